// The railway-ballast and armourstone records of the example data folder hold what the basic-data and the
// ballast dialogs store: loading each field into its dialog's model and storing it again
// gives the same text, and the status marker of the test type is the status that the model
// leaves for it. A lab opening and confirming a dialog on the example therefore changes
// nothing, and its report pages print every value at its place.
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/bestand/ZusammRecycModell.h"
#include "testentry/gleisschotter/KristallisationModell.h"
#include "testentry/gleisschotter/Laenger100Modell.h"
#include "testentry/grunddaten/GrunddatenModell.h"
#include "testentry/kornform/KornformModell.h"
#include "testentry/wbs/WBS1Modell.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

// The status digit of the key in the record's status list; empty without a marker.
std::string StatusVon(const CVersuch& v, const std::string& key)
{
    const std::string liste = v.GetStatusliste(), marke = "[" + key + ":";
    const size_t p = liste.find(marke);
    return p == std::string::npos ? std::string() : liste.substr(p + marke.size(), 1);
}

std::string Anforderung(const CVersuch& v, const char* key)
{
    return StrGetFeld(v.GetNebenpruefung(key), '|', 1);
}

// The records of the example data folder, loaded as the program loads them.
struct SBeispielDaten {
    CZelvoApp app;
    CScriptUiScope ui;
    std::vector<std::unique_ptr<CVersuch>> versuche;
    bool bGeladen = false;
    SBeispielDaten()
    {
        std::vector<CVersuch*> a;
        bGeladen = LadeDatenbank(a, ZELVO_SOURCE_DIR "/data");
        for (CVersuch* p : a)
            versuche.emplace_back(p);
    }
};

} // namespace

TEST(Beispieldaten, GleisschotterWieVonDenDialogenGespeichert)
{
    SBeispielDaten b;
    ASSERT_TRUE(b.bGeladen);
    int nGS = 0;
    for (const auto& p : b.versuche) {
        const CVersuch& v = *p;
        if (!v.IstGleisschotter())
            continue;
        ++nGS;
        const std::string nr = v.GetFeldTeil(1, 0);
        SCOPED_TRACE(nr);

        CGrunddatenModell grund(true);
        grund.Lade(v);
        CVersuch kopie = v;
        grund.Schreibe(kopie, {});
        for (int i : {1, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45})
            EXPECT_EQ(kopie.GetFeldTeil(1, i), v.GetFeldTeil(1, i)) << "field 1 item " << i;
        EXPECT_EQ(grund.m_strStatus, StatusVon(v, "VA_GRUND"));

        struct SForm {
            int nFeld;
            const char* key;
        } const formen[] = {{12, "VA_GS_KORNFORM"}, {23, "VA_GS_PLATTIGKEIT"}};
        for (const SForm& f : formen) {
            CKornformGSModell m;
            m.Lade(Anforderung(v, f.key), v.GetFeld(f.nFeld));
            m.Berechne();
            EXPECT_EQ(m.Daten(), v.GetFeld(f.nFeld)) << f.key;
            EXPECT_EQ(m.m_strStatus, StatusVon(v, f.key)) << f.key;
        }

        CLaenger100Modell laenger("VA_GS_LAENGER100");
        laenger.Lies(v.GetFeld(16), Anforderung(v, "VA_GS_LAENGER100"));
        laenger.m_strBezugsmasse = v.GetFeldTeil(18, 2);
        laenger.Berechne();
        EXPECT_EQ(laenger.Daten(), v.GetFeld(16));
        EXPECT_EQ(laenger.m_strStatus, StatusVon(v, "VA_GS_LAENGER100"));

        if (v.IstGleisschotterNeu()) {
            CKristallisationModell kristall;
            kristall.Lies(v.GetFeld(13));
            kristall.Berechne();
            EXPECT_EQ(kristall.Daten(), v.GetFeld(13));
            EXPECT_EQ(kristall.Status(), StatusVon(v, "VA_GS_KRISTALL"));
        }
    }
    EXPECT_EQ(nGS, 2);
}

// The armourstone record of the example holds what the size sheet stores: its Daten page and
// its stone-shape page read field 26 and write it back unchanged.
TEST(Beispieldaten, WasserbausteineWieVomBlattGespeichert)
{
    SBeispielDaten b;
    ASSERT_TRUE(b.bGeladen);
    int nWBS = 0;
    for (const auto& p : b.versuche) {
        const std::string feld = p->GetFeld(26);
        if (StrGetFeld(feld, '|', 0) != "1")
            continue;
        ++nWBS;
        SCOPED_TRACE(p->GetFeldTeil(1, 0));
        CWBS1Modell daten;
        daten.Lies(feld);
        daten.Speichere();
        CWBSSteinformModell form;
        form.Lies(daten.m_strWBSDaten);
        form.Speichere(daten.m_strWBSDaten);
        EXPECT_EQ(daten.m_strWBSDaten, feld);
        EXPECT_EQ(daten.m_strStatus, StatusVon(*p, "VA_WBS"));
    }
    EXPECT_EQ(nWBS, 1);
}

// The RC record's composition is what the dialog of the built-in crushed-mixture materials
// stores, with the status it leaves.
TEST(Beispieldaten, RcZusammensetzungWieVomDialogGespeichert)
{
    SBeispielDaten b;
    ASSERT_TRUE(b.bGeladen);
    int n = 0;
    for (const auto& p : b.versuche) {
        if (StatusVon(*p, "VA_RCZUS").empty() || !p->IstBkRkRcMaterial())
            continue; // a plant's own recycled material has the dialog with targets
        ++n;
        SCOPED_TRACE(p->GetFeldTeil(1, 0));
        CZusammRecycDBKGModell m;
        m.Lies(p->GetFeld(15));
        m.Berechne();
        EXPECT_EQ(m.Daten(), p->GetFeld(15));
        EXPECT_EQ(m.Status(), StatusVon(*p, "VA_RCZUS"));
    }
    EXPECT_EQ(n, 1);
}
