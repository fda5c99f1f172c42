// Generated requirement texts and values with a fixed seed: every verdict is 0, 1 or 2,
// never more than one message, and ',' and '.' are interchangeable in both texts.
#include "platform/fenster/UiServices.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace
{

// Joins 0 to maxTeile randomly chosen parts; nTeile must not be 0. Plain remainders of the mt19937
// output are used because the standard fixes that sequence, but not the results of its
// distributions, so a seed gives the same texts on every platform.
std::string Zufall(std::mt19937& rng, const char* const* teile, size_t nTeile, int maxTeile)
{
    std::string s;
    const int n = int(rng() % unsigned(maxTeile + 1));
    for (int i = 0; i < n; ++i)
        s += teile[rng() % nTeile];
    return s;
}

std::string Punkte(std::string s)
{
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

} // namespace

TEST(AnforderungenFuzz, BewerteAnforderung)
{
    // Fragments rather than single characters, so that operators occur often and also collide;
    // "1e999" exceeds the range of a double.
    static const char* const teile[] = {"0",   "1",   "5",   "9",   "10",  "99.9", "100",   ",",  ".", "-",
                                        "_LE", "_LT", "_GE", "_GT", "_EQ", "_Z",   "_D",    "_R", "_", "#",
                                        " ",   "e",   "x",   "L",   "E",   "+",    "1e999", "\t", "%", "\xE4"};
    std::mt19937 rng(1104);
    for (int i = 0; i < 100000; ++i) {
        const std::string anf = Zufall(rng, teile, std::size(teile), 8);
        const std::string wert = Zufall(rng, teile, std::size(teile), 4);
        CScriptUiScope ui;
        const int r = BewerteAnforderung(anf, wert);
        ASSERT_TRUE(r >= 0 && r <= 2) << anf << " / " << wert;
        // Counted before the calls below, which judge the same texts again in the same scope and
        // may add further boxes.
        ASSERT_LE(ui->m_aBoxen.size(), 1u) << anf;
        ASSERT_EQ(IstAnforderungErfuellt(anf, wert), r == 1) << anf << " / " << wert;
        ASSERT_EQ(BewerteAnforderung(Punkte(anf), Punkte(wert)), r) << anf << " / " << wert;
        if (anf.empty() || wert.empty() || anf == "#") {
            ASSERT_EQ(r, 0);
        }
    }
}

TEST(AnforderungenFuzz, ListenUndNebenpruefungen)
{
    // ";" fills three of twelve places, which makes several items and empty items common.
    static const char* const zahlen[] = {"1", "2.5", "10", "0", "-3", ";", ";", ";", "x", ",5", "1e3", " "};
    static const char* const gruppen[] = {"{", "}", "[", "]", "|", "VA_A", "VA_B", "1_LE", "0", "@"};
    std::mt19937 rng(1105);
    for (int i = 0; i < 50000; ++i) {
        const std::string liste = Zufall(rng, zahlen, std::size(zahlen), 12);
        const std::string ab = SortiereListeAbsteigend(liste);
        const std::string auf = SortiereListeAufsteigend(liste);
        // both are the same items, up to the first empty one
        std::vector<std::string> a, b;
        for (int k = 0; k < StrAnzahlFelder(ab, ';'); ++k)
            a.push_back(StrGetFeld(ab, ';', k));
        for (int k = 0; k < StrAnzahlFelder(auf, ';'); ++k)
            b.push_back(StrGetFeld(auf, ';', k));
        // The two lists differ in order, so both are sorted as text to compare just their
        // contents, duplicates included.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b) << liste;
        ASSERT_TRUE(std::is_sorted(b.begin(), b.end())) << liste;

        const std::string text = Zufall(rng, gruppen, std::size(gruppen), 30);
        const std::string np = GetNebenpruefungAusText(text, "VA_A");
        // rfind with position 0 tests only the start of the text. Random brackets are often
        // unbalanced, so an empty result is valid too.
        ASSERT_TRUE(np.empty() || np.rfind("VA_A", 0) == 0) << text;
        ASSERT_EQ(np.find(']'), std::string::npos) << text;
    }
}
