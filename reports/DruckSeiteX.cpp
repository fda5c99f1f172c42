// Page X, the railway-ballast summary: identification and sampling, the summary of every
// ballast test, the statement box of the plant's manager with the inspector's note, the
// frame, the signature block and the undersize note. Drucken draws the grading table, the
// diagram and the sample masses before it.
#include "records/QxDialog.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "reports/GleisschotterTabelle.h"

#include <algorithm>

namespace
{
// The bold title font of the summary and the statement box, alive for one block.
struct STitelFont {
    // GDI does not delete a font that is still selected into a DC, so a block that uses this one
    // has to select another font or restore the DC before the object goes out of scope. Users
    // declare it ahead of their CDCZustandKurz: locals are destroyed in reverse order, so the font
    // goes last.
    CFont font;
    STitelFont() { ErzeugeBerichtsFont(font, "Times New Roman", 380, 700, 1); }
    ~STitelFont() { font.DeleteObject(); }
};

// "Ort / Datum" and "Name / Unterschrift" centred over their lines at y.
void ZeichneUnterschriftZeile(CDC* pDC, int xR, int y, const std::string& ort, const std::string& name)
{
    // Each text is centred on the middle of its line: xR - 7200 lies halfway between xR - 8100 and
    // xR - 6300, xR - 3000 halfway between xR - 5900 and xR - 100. As y runs upward, TA_TOP hangs
    // the captions below the line and leaves the space above it for writing. The font is the
    // caller's, and the centred alignment stays set on return.
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(xR - 7200, y, ort);
    Linie(pDC, xR - 8100, y, xR - 6300, y);
    pDC->TextOut(xR - 3000, y, name);
    Linie(pDC, xR - 5900, y, xR - 100, y);
}
} // namespace

// The blocks that read the test record check m_pVersuch for themselves, so without a record the
// page still gets its frame and signature captions.
void CDruckSeite::ZeichneSeiteX(CDC* pDC)
{
    ZeichneKopfGS(pDC);
    ZeichneZusammenfassung(pDC);
    ZeichneStellungnahme(pDC);
    ZeichneRahmenGS(pDC, m_rcSeite.left, m_rcSeite.top, m_rcSeite.right, m_rcSeite.bottom);
    ZeichneBemerkung(pDC);
    ZeichneUnterschriftGS(pDC);
    // The note needs exactly "1" in this item; an empty item or any other value leaves it out.
    if (m_pVersuch && m_pVersuch->GetFeldTeil(18, 10) == "1")
        ZeichneUnterkornHinweis(pDC);
}

// Prints two columns of label and value pairs, anchored at m_ptKopf and m_ptKopf2. Each row goes
// through the lambda, which switches between the label font and the value font.
void CDruckSeite::ZeichneKopfGS(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // a label longer than its column pushes its value right, 1 mm clear of it; the rows stand
    // at fixed places, so a value's stored line breaks print as blanks
    auto zeile = [&](int x, int dx, int y, const std::string& label, const std::string& wert) {
        pDC->SelectObject(&m_aFont[5]);
        pDC->TextOut(x, y, label);
        // The label has to be measured while its own font is still selected. With dx 2000, a label
        // 1500 wide leaves the value at x + 2000, while one 2300 wide moves it to x + 2400.
        const int xWert = std::max(x + dx, x + int(pDC->GetTextExtent(label).cx) + 100);
        pDC->SelectObject(&m_aFont[0]);
        // The width passed is what remains up to this row's right limit, so a value pushed right
        // by a long label gets less room.
        TextEingepasst(pDC, xWert, y, AufEinerZeile(wert), KopfWertRechts(y) - xWert, MIN_HOEHE_TITEL);
    };

    // The codes "0", "1" and "2" are replaced by their wording; any other content, empty included,
    // prints as stored.
    std::string pruefart = v.GetFeldTeil(1, 1);
    if (pruefart == "0")
        pruefart = DruckText(6257, "Eigenüberwachung");
    else if (pruefart == "1")
        pruefart = DruckText(6258, "Baustellenüberw. / Lieferzust.");
    else if (pruefart == "2")
        pruefart = DruckText(6259, "Baustellenüberw. / eingeb.Zust.");
    const int x1 = m_ptKopf.x, y1 = m_ptKopf.y;
    // The rows sit on a 350 grid; the places at y1 - 350 and y1 - 1400 stay free and separate the
    // groups.
    zeile(x1, 2000, y1, DruckText(6253, "Prüf.-Nr.:"), v.GetFeldTeil(1, 0));
    zeile(x1, 2000, y1 - 700, DruckText(6254, "Betreiber:"), v.GetFeldTeil(1, 18));
    zeile(x1, 2000, y1 - 1050, DruckText(6255, "Werk:"), v.GetFeldTeil(1, 17));
    zeile(x1, 2000, y1 - 1750, DruckText(6256, "Prüfart:"), pruefart);
    zeile(x1, 2000, y1 - 2100, DruckText(6260, "Vorschrift:"), v.GetFeldTeil(18, 1));
    zeile(x1, 2000, y1 - 2450, DruckText(6261, "geprüft durch:"), v.GetFeldTeil(1, 10));
    zeile(x1, 2000, y1 - 2800, DruckText(6262, "geprüft am:"), FormatDatumZeit(v.GetFeldTeil(1, 9)));

    const int x2 = m_ptKopf2.x, y2 = m_ptKopf2.y;
    // The separators are fixed, so an empty second part prints as "A, , C, D".
    const std::string stelle =
        v.GetFeldTeil(1, 34) + ", " + v.GetFeldTeil(1, 36) + ", " + v.GetFeldTeil(1, 39) + ", " + v.GetFeldTeil(1, 42);
    zeile(x2, 2000, y2, DruckText(6263, "Entnahmestelle:"), stelle);
    zeile(x2, 2000, y2 - 350, DruckText(6264, "Entnahme durch:"), v.GetFeldTeil(1, 13));
    zeile(x2, 2000, y2 - 700, DruckText(6265, "Entnahme am:"), FormatDatumZeit(v.GetFeldTeil(1, 11)));
    // This row and the two after it have longer labels and therefore a wider label column than the
    // 2000 of the others.
    zeile(x2, 3200, y2 - 1050, DruckText(6266, "Witterung bei Probenahme:"), v.GetFeldTeil(1, 43));
    zeile(x2, 2600, y2 - 1400, DruckText(6267, "Sprenghaufwerk-Nr.:"), v.GetFeldTeil(1, 44));
    zeile(x2, 2600, y2 - 1750, DruckText(6268, "Protokoll- lfd.Nr./Jahr:"),
          v.GetFeldTeil(1, 30) + " / " + v.GetFeldTeil(1, 31));
}

// Looks up each test's verdict in the record's status list and prints one row per test beside the
// title.
void CDruckSeite::ZeichneZusammenfassung(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    const int xL = m_rcUeberFuss.left, yT = m_rcUeberFuss.top;
    STitelFont titel;
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&titel.font);
    pDC->TextOut(xL + 200, yT, DruckText(6240, "Zusammenfassende Bewertung /"));
    pDC->TextOut(xL + 200, yT - 400, DruckText(6241, "Ergebnisse"));

    struct SZeile {
        UINT nID;
        const char* name;
        const char* schluessel;
    };
    // The row order here is the print order, and the loop below runs to a fixed 6, so a new entry
    // needs that bound changed too.
    static const SZeile kZeilen[] = {{6242, "Körnung", "VA_SIEBL"},
                                     {6243, "Kornformkennzahl", "VA_GS_KORNFORM"},
                                     {6244, "Plattigkeitskennzahl", "VA_GS_PLATTIGKEIT"},
                                     {6245, "Reinheit/Gesteinsbeschaffenheit", "VA_GS_REINHEIT"},
                                     {5015, "Wasseraufnahme", "VA_GS_WASSER"},
                                     {6247, "Kristallisation", "VA_GS_KRISTALL"}};
    // Entries are searched as "[key:8]" for passed and "[key:9]" for failed. The brackets and the
    // colon make the whole key match, so a key that is merely the start of another is not mistaken
    // for it.
    const std::string liste = v.GetStatusliste();
    pDC->SelectObject(&m_aFont[5]);
    for (int k = 0; k < 6; ++k) {
        const SZeile& z = kZeilen[k];
        // Rows go downward from yT - 80 for k = 0 to yT - 1780 for k = 5.
        const int y = yT - 80 - 340 * k;
        pDC->TextOut(xL + 6000, y, DruckText(6248, "Bestimmung der ") + DruckText(z.nID, z.name) + ":");
        const std::string s = z.schluessel;
        std::string ergebnis;
        // The tolerance check comes first, so a grading it accepts prints as conforming whatever
        // its status entry says. A test with neither status counts as not processed.
        if (s == "VA_SIEBL" && HatDurchgangsToleranz(v))
            ergebnis = DruckText(6252, "bedingungsgemäß");
        else if (liste.find("[" + s + ":8]") != std::string::npos)
            ergebnis = DruckText(6249, "bedingungsgemäß");
        else if (liste.find("[" + s + ":9]") != std::string::npos)
            ergebnis = DruckText(6250, "nicht bedingungsgemäß");
        else
            ergebnis = DruckText(6251, "nicht bearbeitet");
        pDC->TextOut(xL + 12800, y, ergebnis);
    }
    ZeichneOberkante(pDC, m_rcUeberFuss);
    zustand.Wiederherstellen();
    pDC->SelectObject(&m_aFont[5]); // the title font goes with this block
}

void CDruckSeite::ZeichneOberkante(CDC* pDC, const CRect& r)
{
    Linie(pDC, r.left, r.top, r.right, r.top);
}

// The heading and the defect captions hang from the top edge yT, while the finding, the signature
// lines and the inspector's part are measured up from the bottom yB. A change in the box height
// therefore alters the gap between the two groups.
void CDruckSeite::ZeichneStellungnahme(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    const int xL = m_rcFussband.left, yT = m_rcFussband.top, xR = m_rcFussband.right, yB = m_rcFussband.bottom;
    STitelFont titel;
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&titel.font);
    pDC->TextOut(xL + 200, yT,
                 DruckText(6239, "Kenntnis- und Stellungnahme des Betriebsleiters / QS-Verantwortlichen"));

    // the texts of this box have ids of their own: the summary's ids carry other texts
    // an empty item is the basic data's default "0" (only when a test type failed); "-1" and
    // anything else print no defect block
    const std::string version = v.GetFeldTeil(1, 45);
    // "1" prints the defect block regardless of the results. "0" or empty prints it only if some
    // test has status 9; with "-1" it stays away even then.
    const bool bMaengel = version == "1" || ((version == "0" || version.empty()) &&
                                             v.GetStatusliste().find(":9") != std::string::npos);
    pDC->SelectObject(&m_aFont[5]);
    if (bMaengel) {
        pDC->TextOut(xL + 300, yT - 500, DruckText(7585, "Mängel:"));
        pDC->TextOut(xL + 300, yT - 950, DruckText(7586, "Ursachen:"));
        pDC->TextOut(xL + 300, yT - 1400, DruckText(7587, "Abhilfe:"));
        // Baseline alignment sets this sentence on the height yB + 2100, level with the signature
        // lines, whose captions hang below.
        pDC->SetTextAlign(TA_LEFT | TA_BASELINE);
        pDC->TextOut(xL + 200, yB + 2100, DruckText(7588, "Mängel wurden festgestellt/abgestellt am:"));
    } else {
        pDC->SetTextAlign(TA_LEFT | TA_BASELINE);
        pDC->TextOut(xL + 200, yB + 2100, DruckText(7589, "Mängel wurden nicht festgestellt."));
    }
    const std::string ort = DruckText(7591, "Ort / Datum"), name = DruckText(6246, "Name / Unterschrift");
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(xL + 7500, yB + 2100, ort);
    Linie(pDC, xL + 6000, yB + 2100, xL + 9000, yB + 2100);
    pDC->TextOut(xR - 3000, yB + 2100, name);
    Linie(pDC, xR - 5900, yB + 2100, xR - 100, yB + 2100);

    // The centred alignment of the captions has to be undone before the next heading, which starts
    // at the left.
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&titel.font);
    pDC->TextOut(xL + 200, yB + 1700, DruckText(7593, "Vermerk des Prüfers der DB / des externen Prüfers"));
    pDC->SelectObject(&m_aFont[5]);
    Linie(pDC, xL, yB + 1700, xR, yB + 1700);
    Linie(pDC, xL, yB, xR, yB);
    // The divider stands 300 left of the place and date line, which begins at xR - 8100.
    Linie(pDC, xR - 8400, yB + 1700, xR - 8400, yB);
    ZeichneUnterschriftZeile(pDC, xR, yB + 500, ort, name);
}

// Draws two closed outlines, the upper one down to the bottom of m_rcFuss, the lower one from the
// top of m_rcFussband. Polyline does not close a figure by itself, so the first corner is repeated
// as the fifth point.
void CDruckSeite::ZeichneRahmenGS(CDC* pDC, int left, int top, int right, int bottom)
{
    const CPoint oben[5] = {CPoint(left, top), CPoint(right, top), CPoint(right, m_rcFuss.bottom),
                            CPoint(left, m_rcFuss.bottom), CPoint(left, top)};
    pDC->Polyline(oben, 5);
    const CPoint unten[5] = {CPoint(left, m_rcFussband.top), CPoint(right, m_rcFussband.top), CPoint(right, bottom),
                             CPoint(left, bottom), CPoint(left, m_rcFussband.top)};
    pDC->Polyline(unten, 5);
    ZeichneFusszeile(pDC, right, m_rcDiagramm.bottom + 50, 0);
}

void CDruckSeite::ZeichneUnterschriftGS(CDC* pDC)
{
    const int xL = m_rcFuss.left, yT = m_rcFuss.top, xR = m_rcFuss.right, yB = m_rcFuss.bottom;
    // The signature image is placed relative to the page rectangle, the lines and captions
    // relative to m_rcFuss; moving one does not move the other. The image area is 1600 high, from
    // B + 4550 to B + 6150.
    const int L = m_rcSeite.left, R = m_rcSeite.right, B = m_rcSeite.bottom;
    // Both rules are drawn ahead of the image, so they appear whether or not the function returns
    // early.
    Linie(pDC, xL, yT, xR, yT);
    Linie(pDC, xR - 8400, yT, xR - 8400, yB);
    // a signature file that cannot be drawn leaves the captions to sign over
    if (m_pVersuch && !m_pVersuch->m_dib.IsEmpty() &&
        m_pVersuch->m_dib.Paint(pDC, CRect(L + 11200, B + 6150, R - 100, B + 4550)) != 0)
        return;
    // Reached without a record, with an empty image, or when Paint returns 0.
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SelectObject(&m_aFont[5]);
    ZeichneUnterschriftZeile(pDC, xR, yB + 500, DruckText(6104, "Ort / Datum"), DruckText(6105, "Name / Unterschrift"));
}

void CDruckSeite::ZeichneUnterkornHinweis(CDC* pDC)
{
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SelectObject(&m_aFont[5]);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // With y upward the rectangle's bottom is y - 3000, below its top; DrawText clips whatever
    // needs more than this height.
    const int x = m_ptHinweis.x, y = m_ptHinweis.y;
    // the note ends 100 inside the frame's right edge (22000 wide it would run past the page)
    CRect r(x, y, m_rcSeite.right - 100, y - 3000);
    // DT_NOPREFIX prints an ampersand in the text as it stands instead of underlining the next
    // character.
    pDC->DrawText("** " + DruckText(7266, "Der Unterkorn (GS) Anteil ist >= 0,5 M.-%. Die Probe ist zusätzlich "
                                          "abzuschlämmen und nach Abschnitt 5.1.4 der DBS 918 061 zu bewerten."),
                  &r, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}
