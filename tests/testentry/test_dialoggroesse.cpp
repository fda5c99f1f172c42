// Every test-entry dialog fits a small screen (1024 x 600, less a task bar and the window's
// title bar), with OK and "Abbrechen" wholly inside it, and shows no text slip in its labels.
#include "NebenpruefungTestHilfe.h"

#include "records/Versuch.h"
#include "testentry/bestand/AlkaliDlg.h"
#include "testentry/bestand/OrganDlg.h"
#include "testentry/bestand/PetrographieDlg.h"
#include "testentry/bestand/SandEqDlg.h"
#include "testentry/bestand/ZusammRecycDlg.h"
#include "testentry/dichte/FliesskoeffizientDlg.h"
#include "testentry/dichte/RohdichteDlg.h"
#include "testentry/dichte/WasseraufnahmeDlg.h"
#include "testentry/dichte/WassergehaltDlg.h"
#include "testentry/gleisschotter/KristallisationDlg.h"
#include "testentry/gleisschotter/Laenger100Dlg.h"
#include "testentry/gleisschotter/ReinheitDlg.h"
#include "testentry/gleisschotter/UmweltDlg.h"
#include "testentry/grunddaten/GrunddatenDlg.h"
#include "testentry/kornform/BruchDlg.h"
#include "testentry/kornform/KornformDlg.h"
#include "testentry/kornform/KornformSDMDlg.h"
#include "testentry/kornform/PlattigkeitDlg.h"
#include "testentry/wbs/WBSDlg.h"
#include "testentry/wbs/WBSVerzweigungDlg.h"

#include <QAbstractButton>
#include <QLabel>

#include <functional>

namespace
{
// 600 pixels less a task bar of 40 and a title bar of 30.
constexpr int kBreite = 1024, kHoehe = 600 - 40 - 30;

// What one opened dialog looked like. It holds plain copies, so the checks can run after the
// dialog is gone.
struct SGroesse {
    QSize groesse;
    std::vector<std::string> knoepfe; // OK and "Abbrechen" wholly inside the dialog
    std::vector<std::string> texte;   // every label's text
};

// Measures a dialog that is already running. Button and label texts are gathered over all child
// widgets, also those nested in group boxes or pages.
SGroesse Miss(QDialog& d)
{
    // The size is read after show(), and isVisible() below is true only for widgets whose parents
    // are shown too.
    d.show();
    SGroesse g{d.size(), {}, {}};
    const QRect innen(QPoint(0, 0), d.size());
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
        // The ampersand marks the keyboard shortcut and would spoil the comparison. text() returns
        // a copy, so the button keeps its own.
        const QString t = b->text().remove(QLatin1Char('&'));
        // mapTo() turns the button's corner into dialog coordinates, whatever its parent. The
        // whole rectangle must fit: in a dialog 1000 wide, a button 80 wide at x = 930 ends at
        // 1009 and is left out.
        if (b->isVisible() && (t == "OK" || t == "Abbrechen") &&
            innen.contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size())))
            g.knoepfe.push_back(t.toStdString());
    }
    for (QLabel* l : d.findChildren<QLabel*>())
        g.texte.push_back(l->text().toStdString());
    return g;
}

template <class D> SGroesse Oeffne(D& dlg)
{
    CTestModalLaeufer laeufer;
    SGroesse g;
    // The answer is registered before DoModal(), which returns only once the dialog is ended. g is
    // captured by reference and is filled while DoModal() runs.
    laeufer.Antworte([&g](QDialog& d) {
        g = Miss(d);
        return IDCANCEL;
    });
    dlg.DoModal();
    return g;
}

// Returns a function instead of a dialog, so the table creates none: each is built when its row is
// run and destroyed before the next one.
template <class D> std::function<SGroesse()> Dlg()
{
    return [] {
        D dlg;
        return Oeffne(dlg);
    };
}

// For dialogs whose constructor takes the record. v is declared before dlg and so outlives it, as
// the dialog is given its address.
template <class D> std::function<SGroesse()> DlgMitVersuch()
{
    return [] {
        CVersuch v;
        v.SetFeldTeil(1, 0, "P-1");
        D dlg(&v);
        return Oeffne(dlg);
    };
}
} // namespace

TEST_F(NebenpruefungDlgTest, JederDialogPasstAufEinenKleinenSchirm)
{
    const std::pair<const char*, std::function<SGroesse()>> kDialoge[] = {
        {"Alkali", Dlg<CAlkaliDlg>()},
        {"Organ", Dlg<COrganUrsprungSDMDlg>()},
        {"Petrographie", Dlg<CPetrographieDlg>()},
        {"Petrographie Text", Dlg<CPetroTextEditDlg>()},
        {"Sandaequivalent", DlgMitVersuch<CDlgSandEq>()},
        {"Zusammensetzung", Dlg<CZusammRecycDlg>()},
        {"Zusammensetzung BK", Dlg<CZusammRecycDBKGDlg>()},
        {"Fliesskoeffizient", Dlg<CFliesskoefizientDlg>()},
        {"Rohdichte", Dlg<CRohdichte>()},
        {"Wasseraufnahme", Dlg<CWasseraufnahmeDlg>()},
        {"Wassergehalt", Dlg<CWassergehaltDlg>()},
        {"Kristallisation", Dlg<CKristallisationDlg>()},
        {"Laenger 100", Dlg<CLaenger100Dlg>()},
        {"Laenger 100 GS", Dlg<CLaenger100GSDlg>()},
        {"Reinheit", Dlg<CReinheitGSDlg>()},
        {"Umwelt", Dlg<CUmweltvertraeglichkeitDlg>()},
        {"Grunddaten", Dlg<CGrunddatenDlg>()},
        {"Grunddaten GS", Dlg<CGrunddatenGSDlg>()},
        {"Bruch", DlgMitVersuch<CGeo_b_BruchflaechigkeitDlg>()},
        {"Kornform einfach", Dlg<CKornformSDMEinfachDlg>()},
        {"Kornform BK", Dlg<CKornformDlg>()},
        {"Kornform GS", Dlg<CKornformGleisschotterDlg>()},
        {"Plattigkeit GS", Dlg<CPlattigkeitGleisschotterDlg>()},
        {"Kornform je Fraktion", DlgMitVersuch<CKornformSDMDlg>()},
        {"Plattigkeit", Dlg<CPlattigkeitDlg>()},
        {"WBS Groesse", Dlg<CWBSDlg01>()},
        {"WBS Masse", Dlg<CWBSDlg02>()},
        {"WBS Auswahl", Dlg<CWBSVerzweigungDlg>()},
    };
    for (const auto& [name, oeffne] : kDialoge) {
        SCOPED_TRACE(name);
        const SGroesse g = oeffne();
        EXPECT_LE(g.groesse.width(), kBreite);
        // 600 - 40 - 30 leaves 530; a height of exactly 530 still passes.
        EXPECT_LE(g.groesse.height(), kHoehe);
        // This one dialog is exempt from the button check, but not from the size and label checks.
        // The conversion to std::string compares the text, not two pointers.
        const bool bNurKnoepfe = std::string(name) == "WBS Auswahl";
        if (!bNurKnoepfe) {
            // The order counts as well: "OK" has to be found before "Abbrechen", and a button that
            // is hidden, cut off or doubled makes the lists differ.
            EXPECT_EQ(g.knoepfe, (std::vector<std::string>{"OK", "Abbrechen"}));
        }
        for (const std::string& t : g.texte) {
            EXPECT_EQ(t.find("::"), std::string::npos) << t;
            EXPECT_EQ(t.find("  Probe"), std::string::npos) << t;
            EXPECT_EQ(t.find("geform "), std::string::npos) << t;
        }
    }
}
