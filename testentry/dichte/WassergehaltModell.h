#pragma once
// The water content (side test "VA_WASSERG", items of record field 17): wet and dry mass,
// the content in % judged against the material's limit. Texts as the dialog shows them.
#include <string>

class CWassergehaltModell
{
public:
    std::string m_strAnforderung; // for example "6_LE"
    std::string m_strWasser;      // water content [%]
    std::string m_strNass, m_strTrocken;
    int m_nErgebnis = 0; // the label: 0 not evaluated, 1 met, 2 not met (also while no result stands)
    // Why a mass gives no content (EWertMangel: no number, negative, a dry mass of 0, a dry
    // mass above the wet one by more than its rounding); the test is then not judged.
    int m_nMangelNass = 0, m_nMangelTrocken = 0;
    // A stored content that is no number or negative (MANGEL_KEINE_ZAHL, MANGEL_WERT_NEGATIV;
    // a record editor's or an import's "abc", "nan", "-5"): it stays as stored, marked, and
    // nothing is judged until the masses give a content of their own.
    int m_nMangelWasser = 0;

    // Field 17 items 0, 1, 4, 5. A record holding only the content opens with dry 100.0 and
    // wet 100 + w, so the content stays what it was.
    void Lies(const std::string& feld17);
    void Berechne();
    // "0" no content, "1" no requirement, "8" met, "9" not met.
    std::string Status() const;
    // Result 14: the content, "_*" appended when not met.
    std::string Ergebnis() const;
    // Item 3, the row of the requirement table; empty while nothing is judged or entered.
    std::string Zeile() const;

private:
    std::string m_strGespeichert; // item 0 as the record held it
};
