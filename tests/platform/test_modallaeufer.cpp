/*
 * Runs modal dialogs to their end from queued answers, so no event loop and no user is needed. A
 * test first builds a CTestModalLaeufer, then queues answers, and only then calls DoModal, because
 * a run that finds no answer is cancelled at once. Answers are used up in the order they were
 * queued, one per run. What happened is read from the return code, from the dialog's members and
 * from the runner's log m_aLaeufe.
 */
#include "platform/fenster/DlgTemplate.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/PropertySheet.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace
{

constexpr int IDC_TEXT = 1001;
constexpr int IDC_EXTRA = 1002;

const SDlgControl kControls[] = {
    {IDC_TEXT, DlgKind::Edit, "", 7, 7, 100, 12},
    {IDC_EXTRA, DlgKind::Button, "Extra", 7, 25, 50, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 60, 45, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 115, 45, 50, 14},
};
const SDlgTemplate kVorlage = {4711, "Läufer", 170, 65, kControls};

// Probe dialog whose members show which path ended it: m_strText changes only by assignment or
// exchange, m_nCancel counts passes through OnCancel. m_bOkAus has to be set before DoModal, since
// OnInitDialog reads it.
class CLaeuferDlg : public CDialog
{
public:
    CLaeuferDlg() : CDialog(kVorlage)
    {
        OnBnClicked(IDC_EXTRA, [this] { EndDialog(77); });
    }
    std::string m_strText = "vorher";
    bool m_bOkAus = false;
    int m_nCancel = 0;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        EnableDlgItem(IDOK, !m_bOkAus);
        return TRUE;
    }
    void OnCancel() override
    {
        ++m_nCancel;
        CDialog::OnCancel();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_TEXT, m_strText); }
};

} // namespace

TEST(ModalLaeufer, AntwortenOhneEreignisschleife)
{
    CTestModalLaeufer laeufer;
    // members set directly, IDOK without the exchange
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = static_cast<CLaeuferDlg&>(d);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_TEXT), "vorher"); // initialised before the answer
        dlg.SetDlgItemText(IDC_TEXT, "aus dem Feld");
        // Field and member get different texts here, so the "gesetzt" expected below proves that a
        // returned IDOK ends the run without copying the field.
        dlg.m_strText = "gesetzt";
        return IDOK;
    });
    // OK through the dialog's own path: the exchange reads the field
    laeufer.Antworte([](QDialog& d) {
        static_cast<CLaeuferDlg&>(d).SetDlgItemText(IDC_TEXT, "getippt");
        // Druecke(IDOK) gives a callable, which is applied to d at once; typing and pressing OK
        // thus happen within one answer.
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    laeufer.Antworte(CTestModalLaeufer::Druecke(IDC_EXTRA)); // EndDialog(77)
    laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));

    CLaeuferDlg a;
    EXPECT_EQ(a.DoModal(), IDOK);
    EXPECT_EQ(a.m_strText, "gesetzt");
    CLaeuferDlg b;
    EXPECT_EQ(b.DoModal(), IDOK);
    EXPECT_EQ(b.m_strText, "getippt");
    CLaeuferDlg c;
    EXPECT_EQ(c.DoModal(), 77);
    CLaeuferDlg d;
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(d.m_nCancel, 0); // a plain code touches nothing

    ASSERT_EQ(laeufer.m_aLaeufe.size(), 4u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "Läufer");
    EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, 4711u);
    EXPECT_EQ(laeufer.m_aLaeufe[2].nErgebnis, 77);
    EXPECT_FALSE(laeufer.m_aLaeufe[1].bNochOffen);
}

TEST(ModalLaeufer, OffenGebliebenWirdAbgebrochen)
{
    CTestModalLaeufer laeufer;
    laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));
    CLaeuferDlg dlg;
    // With OK disabled the press has no effect and the dialog is still open after its answer. The
    // runner then cancels it through OnCancel, hence one count and an unchanged text.
    dlg.m_bOkAus = true;
    dlg.m_strText = "bleibt";
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strText, "bleibt");
    EXPECT_EQ(dlg.m_nCancel, 1);
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_FALSE(laeufer.m_aLaeufe[0].bOkAktiv);
    EXPECT_TRUE(laeufer.m_aLaeufe[0].bNochOffen);

    // no answer left: cancelled at once, never waits
    CLaeuferDlg ohne;
    EXPECT_EQ(ohne.DoModal(), IDCANCEL);
    EXPECT_EQ(ohne.m_nCancel, 1);
    // A run without an answer is logged too, so the log grows from one entry to two.
    EXPECT_EQ(laeufer.m_aLaeufe.size(), 2u);
}

TEST(ModalLaeufer, EigenschaftsblattUndVerschachtelung)
{
    CTestModalLaeufer aussen;
    {
        CTestModalLaeufer innen;
        // The runner built last is the one in force; the end of this block puts the outer one
        // back, whose log must have stayed empty.
        EXPECT_EQ(&ModalLaeufer(), &innen);
        innen.Antworte(CTestModalLaeufer::Druecke(IDOK));
        CPropertySheet sheet("Blatt");
        EXPECT_EQ(sheet.DoModal(), IDOK);
        innen.Antworte(CTestModalLaeufer::Druecke(IDCANCEL));
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        ASSERT_EQ(innen.m_aLaeufe.size(), 2u);
        EXPECT_EQ(innen.m_aLaeufe[0].titel, "Blatt");
    }
    EXPECT_EQ(&ModalLaeufer(), &aussen);
    EXPECT_TRUE(aussen.m_aLaeufe.empty());
}
