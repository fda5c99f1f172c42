#pragma once
// Water absorption of railway ballast ("VA_GS_WASSER", record field 17): up to 15 stones
// weighed dry and wet, each and the mean judged against the material's limit. Texts as the
// dialog shows them. No widget in here.
#include <string>

class CWasseraufnahmeModell
{
public:
    static constexpr int ANZ_STEINE = 15;
    std::string m_strAnforderung; // for example "0,5_LE"
    std::string m_strNr[ANZ_STEINE], m_strTrocken[ANZ_STEINE], m_strFeucht[ANZ_STEINE];
    std::string m_strGramm[ANZ_STEINE], m_strProzent[ANZ_STEINE], m_strBemerkung[ANZ_STEINE];
    int m_nErgebnis[ANZ_STEINE] = {}; // 0 not evaluated, 1 met, 2 not met
    std::string m_strMittel;
    int m_nMittel = 0;
    std::string m_strStatus = "0";
    // Why a stone gives no verdict (EWertMangel, 0 none): a mass that is no number or negative
    // gives the stone no absorption; a dry mass above the wet one marks the dry mass and leaves
    // the negative absorption shown. Either way no stone and no mean is judged.
    int m_anMangelTrocken[ANZ_STEINE] = {}, m_anMangelFeucht[ANZ_STEINE] = {};

    // The "@"-parts 0, 1, 2 and 6 of items 10 + k.
    void Lies(const std::string& feld17);
    void Berechne();
    // Field 17, every item followed by "|".
    std::string Daten() const;
    // Bitmap of a result: 139 met, 140 not met, 141 not evaluated.
    static int Bild(int nErgebnis) { return nErgebnis == 1 ? 139 : nErgebnis == 2 ? 140 : 141; }
};
