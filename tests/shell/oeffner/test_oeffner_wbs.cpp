// The armourstone opener on a temporary data folder with a scripted modal runner: the choice
// when the record holds no kind, the sheet by kind, and that field 26 and the status are
// written when the text changed, whatever the sheet returned.
#include "test_oeffner_hilfe.h"

#include "records/StrHelfer.h"
#include "testentry/wbs/WBSDlg.h"

namespace
{

class OeffnerWBSTest : public COeffnerTestBasis
{
protected:
    CVersuch& Starte(const std::string& feld26)
    {
        laeufer.m_aLaeufe.clear();
        CVersuch* p = mvtest::VersuchNr("P-24", "[VA_GRUND:1][VA_WBS:0]");
        p->SetFeldTeil(1, 6, "20200101");
        p->SetFeldDirekt(26, feld26);
        doc.m_aVersuche = {p};
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        EXPECT_TRUE(view->Create());
        view->GetListe()->SetAuswahl(0, true);
        view->GetListe()->SetFokusZeile(0);
        EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nAuswahlTimer == 0; }));
        return *p;
    }
    static std::string Status(const CVersuch& v)
    {
        const std::string liste = v.GetStatusliste();
        const size_t p = liste.find("[VA_WBS:");
        return p == std::string::npos ? "?" : liste.substr(p + 8, 1);
    }
};

} // namespace

TEST_F(OeffnerWBSTest, ChoiceCancelledOpensNothing)
{
    CVersuch& v = Starte("");
    laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
    view->OeffneWBS();
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, 559u);
    EXPECT_EQ(v.GetFeld(26), "");
    EXPECT_EQ(Status(v), "0");
    EXPECT_EQ(v.GetFeldTeil(1, 6), "20200101");
}

TEST_F(OeffnerWBSTest, ChoiceOpensTheSheetOfThatKind)
{
    struct {
        int nKnopf;
        const char *art, *titel;
    } faelle[] = {
        {1439, "1", "Größenverteilung von Wasserbausteinen  Prüf-Nr.: P-24"},
        {1438, "2", "Massenverteilung von Wasserbausteinen       Prüf-Nr.: P-24"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        CVersuch& v = Starte("");
        laeufer.Antworte(CTestModalLaeufer::Druecke(f.nKnopf));
        laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));
        view->OeffneWBS();
        ASSERT_EQ(laeufer.m_aLaeufe.size(), 2u);
        EXPECT_EQ(laeufer.m_aLaeufe[1].titel, f.titel);
        EXPECT_EQ(laeufer.m_aLaeufe[1].nErgebnis, IDOK);
        // OK stores the kind, so the choice is not offered again
        EXPECT_EQ(v.GetFeldTeil(26, 0), f.art);
        EXPECT_EQ(Status(v), "0");
        EXPECT_EQ(v.GetFeldTeil(1, 6), "20260421");
        TearDown();
        SetUp();
    }
}

TEST_F(OeffnerWBSTest, StoredKindSkipsTheChoiceAndCancelKeepsTheRecord)
{
    for (const char* feld : {"1|||||", "2|||0|0.0|", "7|x|"}) {
        SCOPED_TRACE(feld);
        CVersuch& v = Starte(feld);
        laeufer.Antworte(CTestModalLaeufer::Druecke(IDCANCEL));
        v.SetFeldDirekt(30, "alte Zeile");
        view->OeffneWBS();
        ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
        const bool bGroesse = feld[0] == '1';
        EXPECT_EQ(laeufer.m_aLaeufe[0].titel.rfind(bGroesse ? "Größen" : "Massen", 0), 0u);
        EXPECT_EQ(v.GetFeld(26), feld);
        EXPECT_EQ(v.GetFeld(30), "alte Zeile"); // no refresh ...
        EXPECT_EQ(DatenDb(), "");               // ... and no save
        EXPECT_EQ(Status(v), "0");
        EXPECT_EQ(v.GetFeldTeil(1, 6), "20200101");
        TearDown();
        SetUp();
    }
}

TEST_F(OeffnerWBSTest, ChangedTextIsStoredWhateverTheSheetReturned)
{
    // an earlier Apply changed the text; the sheet is then closed without OK
    for (const char* feld : {"1|", "2|"}) {
        SCOPED_TRACE(feld);
        CVersuch& v = Starte(feld);
        laeufer.Antworte([](QDialog& d) {
            if (auto* p1 = dynamic_cast<CWBSDlg01*>(&d)) {
                p1->m_pageDaten.m_strWBSDaten = "1|neu|";
                p1->m_pageDaten.m_strStatus = "8";
            } else {
                auto& p2 = dynamic_cast<CWBSDlg02&>(d);
                p2.m_pageDaten.m_strWBSDaten = "2|neu|";
                p2.m_pageDaten.m_strStatus = "9";
            }
            return IDCANCEL;
        });
        v.SetFeldDirekt(30, "alte Zeile");
        view->OeffneWBS();
        EXPECT_EQ(v.GetFeld(26), feld[0] == '1' ? "1|neu|" : "2|neu|");
        EXPECT_EQ(Status(v), feld[0] == '1' ? "8" : "9");
        EXPECT_EQ(v.GetFeldTeil(1, 6), "20260421");
        // the row is rebuilt after either sheet, then the store saved
        EXPECT_NE(v.GetFeld(30), "alte Zeile");
        EXPECT_NE(DatenDb().find(feld[0] == '1' ? "26~1|neu|" : "26~2|neu|"), std::string::npos);
        TearDown();
        SetUp();
    }
}
