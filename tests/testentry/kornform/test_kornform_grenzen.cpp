// Particle-shape limits with an operator or a range are judged by what the dialogs show: the
// simple and the per-fraction dialog, their stored flags and status, their faces and the line
// page A prints agree for every limit at and around its boundary. A bare number keeps "at most";
// "_EQ" and texts that are no limit give no verdict.
#include "tests/reports/SeitenXYEFHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/kornform/KornformDlg.h"
#include "testentry/kornform/KornformModell.h"
#include "testentry/kornform/KornformSDMDlg.h"
#include "testentry/kornform/KornformSDMModell.h"

#include <gtest/gtest.h>

namespace
{
struct SGrenzFall {
    const char* grenze;
    const char* schlecht; // of 1000 g, so the share is a tenth of it
    int nUrteil;          // 0 none, 1 met, 2 not met
    const char* anzeige;  // as the dialogs show it
    const char* zeichen;  // the sign page A prints before the number (Symbol font), "" for none
    const char* soll;     // the requirement page A prints
};

// clang-format off
const SGrenzFall kGrenzen[] = {
    {"10_GE", "99", 2, ">= 10", "\xB3", "10"},
    {"10_GE", "100", 1, ">= 10", "\xB3", "10"},
    {"10_GE", "101", 1, ">= 10", "\xB3", "10"},
    {"10_GT", "100", 2, "> 10", ">", "10"},
    {"10_GT", "101", 1, "> 10", ">", "10"},
    {"20_LT", "199", 1, "< 20", "<", "20"},
    {"20_LT", "200", 2, "< 20", "<", "20"},
    {"20_LE", "200", 1, "<= 20", "\xA3", "20"},
    {"20_LE", "201", 2, "<= 20", "\xA3", "20"},
    {"10,5_GE", "105", 1, ">= 10.5", "\xB3", "10.5"},
    {"10-30", "99", 2, "10-30", "", "10-30"},
    {"10-30", "100", 1, "10-30", "", "10-30"},
    {"10-30", "300", 1, "10-30", "", "10-30"},
    {"10-30", "301", 2, "10-30", "", "10-30"},
    {"10_EQ", "100", 0, "= 10", "", "= 10"},
    {"20", "200", 1, "<= 20", "\xA3", "20"},
    {"20", "201", 2, "<= 20", "\xA3", "20"},
    {"abc", "200", 0, "abc", "", "abc"},
    {"#", "200", 0, "#", "", "#"},
    {"10-30_GE", "200", 0, ">= 10", "\xB3", "10"},
};
// clang-format on

std::string Material(const SGrenzFall& f, const char* variante)
{
    return std::string("{0}{}{}{}{}{[VA_KORNF|") + f.grenze + "|" + variante + "|4-8]}";
}

std::string Gut(const SGrenzFall& f) { return std::to_string(1000 - std::atoi(f.schlecht)); }

std::string Anteil(const SGrenzFall& f)
{
    std::string t;
    SetZahlText(t, std::atoi(f.schlecht) / 10.0, 1);
    return t;
}

// The share as page A prints it, without trailing zeros.
std::string AnteilGedruckt(const SGrenzFall& f)
{
    std::string t = Anteil(f);
    return t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0 ? t.substr(0, t.size() - 2) : t;
}

const char* Flag(int nUrteil) { return nUrteil == 1 ? "1" : nUrteil == 2 ? "0" : "-1"; }
const char* Status(int nUrteil) { return nUrteil == 1 ? "8" : nUrteil == 2 ? "9" : "1"; }

// What page A prints of the record's particle-shape row: the sign, the requirement and the verdict.
struct SSeitenZeile {
    std::string zeichen, soll, urteil;
};

SSeitenZeile SeiteA(const std::string& zeile, const std::string& label, const std::string& anteil)
{
    CZelvoApp app;
    CVersuch v;
    v.SetFeldTeil(1, 0, "P-1");
    // a weighed residue: page A is printed only for a record with sieve data
    v.SetFeldTeil(3, 2, "4");
    v.SetFeldTeil(3, 8, "100");
    v.SetFeldTeil(4, 24, zeile);
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:1][VA_KORNF:8]");
    xyef::SSeite seite(v);
    SSeitenZeile r;
    const SAufruf* pLabel = seite.Text(label);
    if (!pLabel)
        return r;
    // the row's actual value is the first text of the share right of the label
    const int y = pLabel->punkte[0].y;
    int x = -1;
    for (const SAufruf* a : seite.Texte(anteil))
        if (a->punkte[0].y == y && a->punkte[0].x > pLabel->punkte[0].x && (x < 0 || a->punkte[0].x < x))
            x = a->punkte[0].x;
    if (x < 0)
        return r;
    x -= 2200;
    for (const SAufruf* a : seite.TexteBei(x + 3600, y))
        r.zeichen += a->text;
    for (const SAufruf* a : seite.TexteBei(x + 3700, y))
        r.soll += a->text;
    for (const SAufruf* a : seite.TexteBei(x + 4900, y))
        r.urteil += a->text;
    return r;
}

const char* SeitenUrteil(int nUrteil) { return nUrteil == 1 ? "ja" : nUrteil == 2 ? "nein" : ""; }
} // namespace

TEST(KornformGrenzen, EinfacherDialogUrteiltWieAngezeigt)
{
    for (const SGrenzFall& f : kGrenzen) {
        SCOPED_TRACE(std::string(f.grenze) + " bei " + f.schlecht + " von 1000 g");
        CTestModalLaeufer laeufer;
        CKornformSDMEinfachDlg dlg;
        dlg.m_strMaterialText = Material(f, "0");
        dlg.m_strDaten = std::string("1||") + f.grenze + "|" + f.schlecht + "|" + Gut(f);
        // a bare number gets the simple dialog's own "<=" without a blank
        const std::string anzeige = std::string(f.grenze) == "20" ? "<=20" : f.anzeige;
        laeufer.Antworte([&](QDialog&) {
            dlg.show();
            EXPECT_EQ(dlg.GetDlgItemText(IDC_KFE_SOLL), anzeige);
            EXPECT_EQ(dlg.GetDlgItem(IDC_KF_ERFUELLT)->isVisible(), f.nUrteil == 1);
            EXPECT_EQ(dlg.GetDlgItem(IDC_KF_NICHT_ERFUELLT)->isVisible(), f.nUrteil == 2);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 6), Flag(f.nUrteil));
        EXPECT_EQ(dlg.m_strStatus, Status(f.nUrteil));
        const SSeitenZeile z =
            SeiteA(CKornformEinfachModell::Zusammenfassung(dlg.m_strDaten, dlg.m_strStatus), "Kornform:", AnteilGedruckt(f));
        EXPECT_EQ(z.zeichen, f.zeichen);
        EXPECT_EQ(z.soll, f.soll);
        EXPECT_EQ(z.urteil, SeitenUrteil(f.nUrteil));
    }
}

TEST(KornformGrenzen, DialogJeFraktionUrteiltWieAngezeigt)
{
    for (const SGrenzFall& f : kGrenzen) {
        SCOPED_TRACE(std::string(f.grenze) + " bei " + f.schlecht + " von 1000 g");
        CVersuch v;
        v.SetFeldTeil(3, 2, "4;5.6;8");
        v.SetFeldTeil(3, 8, "100;50;200");
        CTestModalLaeufer laeufer;
        CKornformSDMDlg dlg(&v);
        dlg.m_strMaterialText = Material(f, "1");
        dlg.m_strDaten = std::string("2||") + f.grenze + "||4-8|" + f.schlecht + "|" + Gut(f);
        laeufer.Antworte([&](QDialog&) {
            using D = CKornformSDMDlg;
            dlg.show();
            EXPECT_EQ(dlg.GetDlgItemText(D::Id(0, D::SOLL)), f.anzeige);
            EXPECT_EQ(dlg.GetDlgItemText(D::Id(15, D::SOLL)), f.anzeige);
            EXPECT_EQ(dlg.GetDlgItemText(IDC_KS_SI), Anteil(f));
            for (int i : {0, 15}) {
                EXPECT_EQ(dlg.GetDlgItem(D::Id(i, D::ERFUELLT))->isVisible(), f.nUrteil == 1) << i;
                EXPECT_EQ(dlg.GetDlgItem(D::Id(i, D::NICHT))->isVisible(), f.nUrteil == 2) << i;
            }
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 8), Flag(f.nUrteil));
        EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 14), Flag(f.nUrteil));
        EXPECT_EQ(dlg.m_strStatus, Status(f.nUrteil));
        // the opener writes the rows for a verdict only
        if (f.nUrteil == 0) {
            EXPECT_EQ(CKornformSDMModell::KennzahlZeile(dlg.m_strDaten), "");
            continue;
        }
        const SSeitenZeile z = SeiteA(CKornformSDMModell::KennzahlZeile(dlg.m_strDaten), "Kornformkennzahl:", AnteilGedruckt(f));
        // a bare number is printed as stored, without a sign
        const bool bZahl = std::string(f.grenze) == "20";
        EXPECT_EQ(z.zeichen, bZahl ? "" : f.zeichen);
        EXPECT_EQ(z.soll, f.soll);
        EXPECT_EQ(z.urteil, SeitenUrteil(f.nUrteil));
    }
}
