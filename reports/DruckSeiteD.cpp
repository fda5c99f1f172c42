// Page D: classification of the aggregate into alkali-sensitivity classes. Title, grain
// group, the table from its cell and line templates filled from field 24, the sentence of
// the resulting classes and the fixed remark.
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "reports/DruckSeiteBCD.h"
#include "reports/DruckTabelle.h"

// Prints the alkali page from one map of key and value, built once from the record's alkali data.
// The same map fills the table cells and, through the lambda wert, the grain group and the closing
// sentence, so the two cannot differ. The height y is carried downwards: the title sets the top of
// the table, and the line drawing returns where the text below continues.
void CDruckSeite::ZeichneAlkaliSeite(CDC* pDC)
{
    const std::map<std::string, std::string> werte = AlkaliWerte(m_pVersuch->GetAlkaliDaten());
    // A missing key gives an empty text, so an unfilled record still prints the page with blanks.
    auto wert = [&werte](const char* key) {
        const auto it = werte.find(key);
        return it == werte.end() ? std::string() : it->second;
    };
    const int x0 = m_ptAlkali.x, y0 = m_ptAlkali.y;

    CDCZustandKurz zustand(pDC, TRANSPARENT);
    CPen stift(PS_SOLID, 10, RGB(0, 0, 0));
    CPen* pAltStift = pDC->SelectObject(&stift);

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(x0, y0, DruckText(6184, "Einstufung von Gesteinskörnung in Alkaliempfindlichkeitsklassen"));
    int y = y0 - 460;
    pDC->TextOut(x0, y,
                 DruckText(6185, "nach DAfStb-Richtlinie 'Vorbeugende Maßnahmen gegen schädigende Alkalireaktion im "
                                 "Beton Anhang A'"));
    y -= 800;
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(x0, y, DruckText(6186, "Korngruppe:") + "    ");
    pDC->SelectObject(&m_aFont[6]);
    const std::string korngruppe = wert("KG1") + "/" + wert("KG2") + " mm";
    pDC->TextOut(x0 + 2000, y, korngruppe);

    // Cells and lines share these two grids; changing one call's grid alone would part the texts
    // from their rules.
    const std::vector<int> spalten = AlkaliSpalten(x0);
    const std::vector<int> zeilen = AlkaliZeilen(y - 460);
    ZeichneZellenMarkup(pDC, AlkaliZellenVorlage(), spalten, zeilen, werte, &m_aFont[5], &m_aFont[6], &m_aFont[1]);
    y = ZeichneLinienMarkup(pDC, AlkaliLinienVorlage(), spalten, zeilen, zeilen[0]) - 300;

    // the sentence in pieces, each continuing where the one before ended
    pDC->SetTextAlign(TA_UPDATECP);
    pDC->MoveTo(x0, y);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(0, 0, DruckText(6187, "Die Korngruppe/Lieferkörnung        "));
    pDC->SelectObject(&m_aFont[6]);
    pDC->TextOut(0, 0, korngruppe);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(0, 0, "         " + DruckText(6188, "ist als        "));
    pDC->SelectObject(&m_aFont[6]);
    pDC->TextOut(0, 0, wert("E_O") + " - " + wert("E_OF"));
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(0, 0, DruckText(6189, "        einzustufen."));

    y -= 500;
    pDC->MoveTo(x0, y);
    pDC->SelectObject(&m_aFont[6]);
    pDC->TextOut(0, 0, DruckText(6293, "Bemerkungen") + ":");
    pDC->SelectObject(&m_aFont[5]);
    pDC->MoveTo(x0 + 4000, y);
    pDC->TextOut(0, 0,
                 DruckText(7501, "Dies ist eine Einzelprüfung. Die maßgebliche Einstufung erfolgt durch die "
                                 "Zertifizierungsstelle."));
    // Done by hand because stift is destroyed before zustand, and a pen must be out of the context
    // before it is deleted.
    zustand.Wiederherstellen();
    WaehleZurueck(pDC, pAltStift);
}
