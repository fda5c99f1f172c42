// Armourstone beside a damaged value (a record editor's "abc", a negative stone, 16 digits): the
// sheets show and store nothing derived from the stones, the size sheet's shape counts follow
// the stored lengths at every OK, and a negative mass names its reason in the status line.
// After the value is corrected everything is as it was.
#include "platform/Ansi.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/WertMangel.h"
#include "testentry/wbs/WBSDlg.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace
{

// Five stones of LMA 10/60 ("Leicht"), four of them badly shaped, and 2 kg of dust: items 1 to 6.
const std::string kMassen = "2|1.00@5.00@30.00@30.00@80.00@|LMA 10/60|1|2.00|40.0@40.0@40.0@40.0@40.0@|"
                            "10.0@10.0@10.0@10.0@20.0@|";

// A value of the text replaced: item 1, 5 or 6 at stone nStein ("@"-separated), or item 4 (dust).
struct SSchaden {
    const char* name;
    int nItem;
    int nStein;
    const char* wert;
};
const SSchaden kSchaeden[] = {
    {"Masse keine Zahl", 1, 1, "abc"},  {"Masse negativ", 1, 1, "-5"},   {"Masse 16 Stellen", 1, 1, "1234567890123456"},
    {"Laenge keine Zahl", 5, 2, "abc"}, {"Laenge negativ", 5, 2, "-40"}, {"Dicke 16 Stellen", 6, 0, "1234567890123456"},
    {"Staub keine Zahl", 4, -1, "abc"}, {"Staub negativ", 4, -1, "-2"},
};

std::string MitWert(std::string text, const SSchaden& s, const std::string& wert)
{
    if (s.nStein < 0) {
        StrSetFeld(text, '|', s.nItem, wert);
        return text;
    }
    std::string liste = StrGetFeld(text, '|', s.nItem);
    StrSetFeld(liste, '@', s.nStein, wert);
    StrSetFeld(text, '|', s.nItem, liste);
    return text;
}
std::string Beschaedigt(const std::string& text, const SSchaden& s)
{
    return MitWert(text, s, s.wert);
}

// The listing's lines from the first sum line on (below the second dashed line).
std::string Summenteil(const std::string& listing)
{
    const size_t p = listing.rfind("---------+---------+---------+---------+---------+---------+");
    return p == std::string::npos ? std::string() : listing.substr(p);
}

bool HatZiffer(const std::string& s)
{
    return s.find_first_of("0123456789") != std::string::npos;
}

// The listing's line that begins (after blanks) with the text.
std::string Zeile(const std::string& listing, const std::string& anfang)
{
    const size_t p = listing.find(anfang);
    if (p == std::string::npos)
        return {};
    return listing.substr(p, listing.find_first_of("\r\n", p) - p);
}

} // namespace

// The mass sheet's model beside each kind of damaged value: the category list keeps its ranges and
// limits but shows no sum, count, share or verdict; the listing keeps each stone's own line but no
// sums, total or shape shares; nothing of them is stored. Corrected, all is as before.
TEST(WBSBeschaedigt, MassenModellOhneSummenAnteileUndZahlen)
{
    CWBS2Modell gut;
    gut.Lies(kMassen);
    gut.Speichere();
    ASSERT_EQ(gut.m_astrKat[0][1], "3 kg"); // 1 kg below 2 kg and the dust
    ASSERT_EQ(gut.m_strStatus, "9");
    const std::string gutSummen = Summenteil(gut.m_strErgebnis);
    ASSERT_TRUE(HatZiffer(gutSummen));
    for (const SSchaden& s : kSchaeden) {
        SCOPED_TRACE(s.name);
        CWBS2Modell m;
        m.Lies(Beschaedigt(kMassen, s));
        m.Berechne();
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(m.m_astrKat[r][1], "");
            EXPECT_EQ(m.m_astrKat[r][2], "");
            EXPECT_EQ(m.m_astrKat[r][4], "");
            EXPECT_EQ(m.m_astrKat[r][0], gut.m_astrKat[r][0]); // the limits stay
            if (r < 4) {
                EXPECT_EQ(m.m_astrKat[r][3], gut.m_astrKat[r][3]); // and the ranges
            }
        }
        const std::string summen = Summenteil(m.m_strErgebnis);
        ASSERT_FALSE(summen.empty());
        // the dust is typed, not derived: it stands where it is a number
        std::string ohneStaub = summen;
        const size_t nStaub = ohneStaub.find("Staub:");
        ohneStaub.erase(nStaub, ohneStaub.find('\n', nStaub) - nStaub);
        EXPECT_FALSE(HatZiffer(ohneStaub)) << summen;
        EXPECT_EQ(Zeile(summen, "Staub:") == "Staub:   2.00", s.nItem != 4);
        // the other stones' own lines stand
        EXPECT_NE(m.m_strErgebnis.find("80.00"), std::string::npos);
        m.Speichere();
        EXPECT_EQ(m.m_strStatus, "0");
        for (int i : {11, 12, 13})
            EXPECT_FALSE(HatZiffer(StrGetFeld(m.m_strWBSDaten, '|', i))) << i;

        // corrected: as the clean record
        CWBS2Modell k;
        const std::string vorher = s.nStein < 0 ? StrGetFeld(kMassen, '|', s.nItem)
                                                : StrGetFeld(StrGetFeld(kMassen, '|', s.nItem), '@', s.nStein);
        k.Lies(MitWert(Beschaedigt(kMassen, s), s, vorher));
        k.Speichere();
        for (int r = 0; r < 6; ++r)
            for (int j = 0; j < 5; ++j)
                EXPECT_EQ(k.m_astrKat[r][j], gut.m_astrKat[r][j]) << r << "/" << j;
        EXPECT_EQ(k.m_strErgebnis, gut.m_strErgebnis);
        EXPECT_EQ(k.m_strWBSDaten, gut.m_strWBSDaten);
        EXPECT_EQ(k.m_strStatus, "9");
    }
}

// The mass sheet on screen: the category list's columns and the listing as the model leaves them;
// a negative mass typed into a row names its reason in the main window's status line, as a typed
// text that is no number does; corrected, the list shows the values and the line is empty again.
TEST(WBSBeschaedigt, MassenSheetZeigtNichtsAbgeleitetesUndDenGrund)
{
    QMainWindow haupt;
    haupt.show();
    const auto meldung = [&] { return toAnsi(haupt.statusBar()->currentMessage()); };
    CWBS2Modell gut;
    gut.Lies(kMassen);
    CTestModalLaeufer laeufer;
    laeufer.Antworte([&](QDialog& d) {
        auto& seite = dynamic_cast<CWBSDlg02&>(d).m_pageDaten;
        auto spalten = [&seite](std::initializer_list<int> js) {
            std::string r;
            for (int i = 0; i < 6; ++i)
                for (int j : js)
                    r += seite.m_listKategorie.GetItemText(i, j);
            return r;
        };
        EXPECT_NE(spalten({1, 2, 4}), "");
        EXPECT_EQ(meldung(), "");
        // stone 2 typed negative, left
        seite.SetDlgItemText(1441, "-5");
        seite.SendeBefehl(1441, EN_KILLFOCUS);
        EXPECT_EQ(spalten({1, 2, 4}), "");
        EXPECT_NE(spalten({0, 3}), "");
        const std::string listing = seite.GetDlgItemText(1432);
        EXPECT_NE(Zeile(listing, "Masse Gesamtprobe"), "");
        EXPECT_FALSE(HatZiffer(Zeile(listing, "Masse Gesamtprobe"))) << listing;
        EXPECT_NE(Zeile(listing, "  5:").find("80.00"), std::string::npos); // the stones' own lines stand
        EXPECT_EQ(meldung(), MangelText(MANGEL_NEGATIV));
        EXPECT_EQ(toAnsi(seite.GetDlgItem(1441)->toolTip()), MangelText(MANGEL_NEGATIV));
        // typed as no number: it counts as empty, and as a marked value nothing derived shows
        auto* e = seite.Item<QLineEdit>(1441);
        e->setText("abc");
        e->setModified(true);
        seite.SendeBefehl(1441, EN_KILLFOCUS);
        EXPECT_TRUE(seite.IstKeineZahl(1441));
        EXPECT_EQ(spalten({1, 2, 4}), "");
        EXPECT_NE(meldung().find("Keine gültige Zahl"), std::string::npos) << meldung();
        // corrected: as the clean record
        seite.SetDlgItemText(1441, "5");
        seite.SendeBefehl(1441, EN_KILLFOCUS);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 5; ++j)
                EXPECT_EQ(seite.m_listKategorie.GetItemText(i, j), gut.m_astrKat[i][j]) << i << "/" << j;
        EXPECT_EQ(meldung(), "");
        return IDCANCEL;
    });
    CWBSDlg02 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-1";
    sheet.m_pageDaten.m_strWBSDaten = kMassen;
    sheet.DoModal();
}

// Every value the sheet marks on opening names its reason in the status line, the damaged as the
// negative ones; the dialog takes it with it when it closes.
TEST(WBSBeschaedigt, GespeicherteMarkeNenntIhrenGrundInDerStatuszeile)
{
    QMainWindow haupt;
    haupt.show();
    for (const SSchaden& s : kSchaeden) {
        SCOPED_TRACE(s.name);
        std::string gesehen;
        CTestModalLaeufer laeufer;
        laeufer.Antworte([&](QDialog& d) {
            gesehen = toAnsi(haupt.statusBar()->currentMessage());
            dynamic_cast<CWBSDlg02&>(d).PressButton(IDCANCEL);
            return CTestModalLaeufer::kWieBeendet;
        });
        CWBSDlg02 sheet;
        sheet.m_pageDaten.m_strWBSDaten = Beschaedigt(kMassen, s);
        sheet.DoModal();
        const int nErwartet = s.nItem == 1 || s.nItem == 4 ? MassenMangel(s.wert) : WertMangel(s.wert);
        EXPECT_EQ(gesehen, MangelText(nErwartet));
        EXPECT_EQ(toAnsi(haupt.statusBar()->currentMessage()), "");
    }
}

// The mass diagram (the "Grafik" page, and page E, which draws the same) has no measured curve
// beside a damaged value: it would be the other stones' grading. Corrected, it is there again.
TEST(WBSBeschaedigt, MassenDiagrammOhneKurve)
{
    // the curve ends at the heaviest stone, 80 kg, at 100 %
    auto mitKurve = [](const std::string& text) {
        CWBS2Modell m;
        m.Lies(text);
        m.Speichere();
        CRecorderDC dc(96, 576, 288);
        dc.SetMapMode(MM_HIMETRIC);
        CVersuchsDiagramm dia;
        dia.ZeichneWBSMassenverteilung(&dc, CRect(1000, -1000, 14000, -6500), m.m_strWBSDaten);
        const CPoint ende = dia.m_logDia.Punkt(80, 100);
        for (const SAufruf& a : dc.Rec().m_aAufrufe)
            if ((a.op == "LineTo" || a.op == "MoveTo") && !a.punkte.empty() && a.punkte.back() == ende)
                return true;
        return false;
    };
    ASSERT_TRUE(mitKurve(kMassen));
    for (const SSchaden& s : kSchaeden) {
        SCOPED_TRACE(s.name);
        const std::string text = Beschaedigt(kMassen, s);
        EXPECT_FALSE(mitKurve(text));
        EXPECT_TRUE(mitKurve(MitWert(text, s, s.nStein < 0 ? "2.00" : "40.0")));
    }
}

namespace
{
// Size kind: four stones, two of them badly shaped (31/10 and 40/10), against "LT A" (20 %), and
// the counts of an earlier state in item 7.
std::string GroessenText(const std::string& laengen, const std::string& dicken)
{
    return "1|@@@10@20@30@40@@@@@@|CP 45/125|20@0@LT A@||" + laengen + "|" + dicken + "|LT A@60@7@11.7@20@1@|";
}
const char* const kLaengen = "31.0@30.0@40.0@20.0@";
const char* const kDicken = "10.0@10.0@10.0@10.0@";
const char* const kGezaehlt = "LT A@4@2@50.0@20@2@";
const char* const kNichts = "LT A@@@@20@@";

struct SGroessenLauf {
    std::string daten;
    std::string gueltig, schlecht; // statics 1549 and 1545 when the page was shown
};

// The size sheet on a text, OK pressed with or without showing the "Steinform" page.
SGroessenLauf OkGroesse(const std::string& text, bool bSteinform)
{
    SGroessenLauf lauf;
    CTestModalLaeufer laeufer;
    laeufer.Antworte([&](QDialog& d) {
        auto& sheet = dynamic_cast<CWBSDlg01&>(d);
        if (bSteinform) {
            sheet.SetActivePage(1);
            lauf.gueltig = sheet.m_pageSteinform.GetDlgItemText(1549);
            lauf.schlecht = sheet.m_pageSteinform.GetDlgItemText(1545);
        }
        sheet.PressButton(IDOK);
        return CTestModalLaeufer::kWieBeendet;
    });
    CWBSDlg01 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-2";
    sheet.m_pageDaten.m_strWBSDaten = text;
    EXPECT_EQ(sheet.DoModal(), IDOK);
    lauf.daten = sheet.m_pageDaten.m_strWBSDaten;
    return lauf;
}
} // namespace

// The size sheet's shape counts follow the stored lengths and thicknesses at every OK, whether the
// "Steinform" page was shown or not: the counts of an earlier state do not stay, and beside a
// damaged or negative length or thickness neither counts nor verdict are stored or shown.
// Corrected, the counts are there again.
TEST(WBSBeschaedigt, GroessenSheetZaehltSteinformBeiJedemOk)
{
    const struct {
        const char* name;
        int nItem, nStein;
        const char* wert;
    } faelle[] = {
        {"gueltig", 0, 0, nullptr},          {"Laenge keine Zahl", 5, 1, "abc"},
        {"Laenge negativ", 5, 3, "-20"},     {"Dicke 16 Stellen", 6, 2, "1234567890123456"},
        {"Dicke keine Zahl", 6, 0, "1e400"},
    };
    for (const auto& f : faelle)
        for (bool bSteinform : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (bSteinform ? " mit Steinform" : " ohne Steinform"));
            std::string text = GroessenText(kLaengen, kDicken);
            if (f.wert) {
                std::string liste = StrGetFeld(text, '|', f.nItem);
                StrSetFeld(liste, '@', f.nStein, f.wert);
                StrSetFeld(text, '|', f.nItem, liste);
            }
            const SGroessenLauf lauf = OkGroesse(text, bSteinform);
            EXPECT_EQ(StrGetFeld(lauf.daten, '|', 7), f.wert ? kNichts : kGezaehlt);
            // each stone's own ratio as the page computes it, none for the damaged one
            const char* verhaeltnis[4] = {"3.1", "3.0", "4.0", "2.0"};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(StrGetFeld(StrGetFeld(lauf.daten, '|', 19), '@', i),
                          f.wert && i == f.nStein ? "" : verhaeltnis[i])
                    << i;
            if (bSteinform) {
                EXPECT_EQ(lauf.gueltig, f.wert ? "" : "4");
                EXPECT_EQ(lauf.schlecht, f.wert ? "" : "2");
            }
            if (!f.wert)
                continue;
            // corrected in the record: counted again at the next OK
            std::string korrigiert = lauf.daten;
            std::string liste = StrGetFeld(korrigiert, '|', f.nItem);
            StrSetFeld(liste, '@', f.nStein, StrGetFeld(f.nItem == 5 ? kLaengen : kDicken, '@', f.nStein));
            StrSetFeld(korrigiert, '|', f.nItem, liste);
            EXPECT_EQ(StrGetFeld(OkGroesse(korrigiert, bSteinform).daten, '|', 7), kGezaehlt);
        }
}

// With ZELVO_BILDER naming a folder, the mass sheet's Daten page is saved there with a damaged
// stone and after its correction.
TEST(WBSBeschaedigt, Bilder)
{
    const char* ziel = std::getenv("ZELVO_BILDER");
    if (!ziel)
        GTEST_SKIP();
    QMainWindow haupt;
    haupt.show();
    CTestModalLaeufer laeufer;
    laeufer.Antworte([ziel](QDialog& d) {
        auto& seite = dynamic_cast<CWBSDlg02&>(d).m_pageDaten;
        d.show();
        d.grab().save(QString::fromUtf8(ziel) + "/wbs_masse_stein_beschaedigt.png");
        seite.SetDlgItemText(1441, "5");
        seite.SendeBefehl(1441, EN_KILLFOCUS);
        d.grab().save(QString::fromUtf8(ziel) + "/wbs_masse_stein_korrigiert.png");
        return IDCANCEL;
    });
    CWBSDlg02 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-1";
    sheet.m_pageDaten.m_strWBSDaten = Beschaedigt(kMassen, kSchaeden[0]);
    sheet.DoModal();
}
