// Page A, the sieve analysis: grading table, sample masses, characteristic values and the
// requirement table under the sieve-curve diagram.
#include "platform/Zahl.h"
#include "platform/zeichnen/CDC.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "records/MaterialDefinition.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "reports/DruckTabelle.h"
#include "reports/TextKasten.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
bool EndetMit(const std::string& s, const char* ende)
{
    const size_t n = std::char_traits<char>::length(ende);
    return s.size() >= n && s.compare(s.size() - n, n, ende) == 0;
}

// The fulfilled code of a requirement row as printed.
std::string ErfuelltCode(const std::string& code)
{
    if (code == "2")
        return DruckText(6000, "ja");
    if (code == "1")
        return DruckText(6001, "nein");
    if (code == "1a")
        return DruckText(6002, "nein !");
    if (code == "0")
        return std::string();
    return code;
}
} // namespace

int CDruckSeite::GetSiebtabellenHoehe() const
{
    const std::string siebe = m_pVersuch ? m_pVersuch->GetFeldTeil(3, 2) : std::string();
    // a sheet with part of the rows, or rows closed up: as far as they reach
    const int n = m_pVersuch ? StrAnzahlFelder(m_pVersuch->GetFeldTeil(3, 8), ';') : 0;
    if (m_blatt.nBis >= 0 && (m_blatt.nVon > 0 || m_blatt.nBis < n || m_blatt.nAbstand != 320))
        return (m_blatt.nBis - m_blatt.nVon) * m_blatt.nAbstand + 1520;
    return StrAnzahlFelder(siebe, ';') * 320 + 1520;
}

void CDruckSeite::ZeichneSiebtabelle(CDC* pDC)
{
    if (m_pVersuch && m_pVersuch->IstGleisschotter())
        ZeichneSiebtabelleGS(pDC);
    else
        ZeichneSiebtabelleNormal(pDC);
}

void CDruckSeite::ZeichneSiebtabelleNormal(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    const int l = m_rcTabellen.left, t = m_rcTabellen.top;
    const std::string massen = v.GetFeldTeil(3, 8), anteile = v.GetFeldTeil(3, 9), durchgang = v.GetFeldTeil(3, 10),
                      siebe = v.GetFeldTeil(3, 2);
    // this sheet's rows at its pitch; the sum under the last part
    const int nAlle = StrAnzahlFelder(massen, ';');
    const int nVon = std::clamp(m_blatt.nVon, 0, nAlle);
    const int nBis = m_blatt.nBis < 0 ? nAlle : std::clamp(m_blatt.nBis, nVon, nAlle);
    const int n = nBis - nVon, p = m_blatt.nAbstand;
    const bool bSumme = nBis == nAlle;
    CDCZustand zustand(pDC, TRANSPARENT);
    CFont aEng[2];
    if (p != 320) {
        ErzeugeBerichtsFont(aEng[0], "Courier New", 330 * p / 320, FW_NORMAL, 1);
        ErzeugeBerichtsFont(aEng[1], "Times New Roman", 310 * p / 320, FW_NORMAL, 1);
    }
    CFont& fWert = p != 320 ? aEng[0] : m_aFont[0];
    CFont& fSieb = p != 320 ? aEng[1] : m_aFont[5];

    const int x[6] = {l, l + 1400, l + 2800, l + 4200, l + 5400, l + 6600};
    const int y1 = t - 800, y2 = t - 800 - p * n - 50;
    for (int y : {t, y1, y2}) {
        pDC->MoveTo(l, y);
        pDC->LineTo(l + 6600, y);
    }
    for (int xs : x) {
        pDC->MoveTo(xs, t);
        pDC->LineTo(xs, y2);
    }

    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SelectObject(&fWert);
    // each value in its column, whatever a damaged or imported record holds
    auto zelle = [&](int c, int xRechts, int y, const std::string& text) {
        WertImKasten(pDC, CRect(x[c] + 60, y, xRechts, y - 1), text);
    };
    for (int i = nVon; i < nBis; ++i) {
        const int y = y1 - p * (i - nVon);
        zelle(1, l + 2700, y, StrGetFeld(massen, ';', i));
        zelle(2, l + 3966, y, StrGetFeld(anteile, ';', i));
        zelle(3, l + 5266, y, StrGetFeld(durchgang, ';', i));
        // the target value of the material at exactly this sieve
        const double dSieb = ZahlAtof(StrGetFeld(siebe, ';', i));
        for (const CPunkt& pt : m_aSollPunkte) {
            if (pt.x == dSieb) {
                zelle(4, l + 6466, y, ZahlFormat(pt.y, 1));
                break;
            }
        }
    }
    const std::string summe = v.GetFeldTeil(3, 17).empty() ? v.GetFeldTeil(3, 11) : v.GetFeldTeil(3, 17);
    pDC->SelectObject(&m_aFont[0]);
    if (bSumme)
        zelle(1, l + 2700, y1 - p * n - 100, summe);

    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SelectObject(&fSieb);
    for (int i = nVon; i < nBis; ++i)
        WertImKasten(pDC, CRect(l + 60, y1 - p * (i - nVon), l + 1340, y1 - p * (i - nVon) - 1),
                     StrGetFeld(siebe, ';', i));
    pDC->SelectObject(&m_aFont[5]);
    if (bSumme)
        pDC->TextOut(l + 700, y1 - p * n - 100, "Summe:");

    const std::string titel[5] = {DruckText(6137, "Siebgröße"), DruckText(6138, "Rückstand"),
                                  DruckText(6139, "Rückstand"), DruckText(6140, "Durchg."),
                                  DruckText(6141, "Werktyp.")};
    const char* einheiten[5] = {"[mm]", "[g]", "[M.-%]", "[M.-%]", "[M.-%]"};
    for (int c = 0; c < 5; ++c) {
        CRect rTitel(x[c], t - 50, x[c + 1], y1);
        pDC->DrawText(titel[c], &rTitel, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        CRect rEinheit(x[c], y1 + 400, x[c + 1], y1);
        pDC->DrawText(einheiten[c], &rEinheit, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
}

int CDruckSeite::ZeichneProbemengen(CDC* pDC, int y)
{
    if (y != 0)
        m_ptProbemengen.y = y;
    if (!m_pVersuch)
        return m_ptProbemengen.y;
    const CVersuch& v = *m_pVersuch;
    const bool bGS = v.IstGleisschotter();
    const bool bAuswaschen = MitAuswaschen(v);
    const int y0 = m_ptProbemengen.y;
    int x1 = m_ptProbemengen.x, w = 1500;
    if (bAuswaschen) {
        // ballast: the longest label would reach into the grading table at 1000
        x1 = m_ptKennwerte.x + (bGS ? 1400 : 0);
        w = bGS ? 1300 : 2900;
        m_ptKennwerte.y = y0 - 1440;
        m_ptAnforderungen.y = y0 - 4640;
    }

    std::string nach = v.GetFeldTeil(3, 11), vor = v.GetFeldTeil(3, 13), verlust = v.GetFeldTeil(3, 14);
    // ballast prints whole grams: a ".0" ending goes when all three have one
    if (!bAuswaschen && bGS && EndetMit(nach, ".0") && EndetMit(vor, ".0") && EndetMit(verlust, ".0")) {
        for (std::string* p : {&nach, &vor, &verlust})
            p->replace(p->size() - 2, 2, "  ");
    }

    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SetTextColor(RGB(0, 0, 0));
    auto zeile = [&](int nZeile, const std::string& label, const std::string& wert) {
        const int yz = y0 - 320 * nZeile;
        pDC->SelectObject(&m_aFont[5]);
        pDC->TextOut(x1, yz, label);
        pDC->SelectObject(&m_aFont[0]);
        WertImKasten(pDC, CRect(x1 + 40, yz, x1 + w, yz - 1), wert);
    };
    if (bAuswaschen) {
        zeile(0, DruckText(6122, "getr. Probe M1 vor dem Auswaschen") + " [g]:", v.GetFeldTeil(7, 7));
        zeile(1, DruckText(6123, "getr. Probe M2 nach dem Auswaschen") + " [g]:", v.GetFeldTeil(7, 8));
        zeile(2, DruckText(6124, "Siebverlust") + " [M.-%]:", v.GetFeldTeil(7, 9));
        zeile(3, DruckText(6125, "Feinanteil") + " f [M.-%]:", v.GetFeldTeil(7, 10));
        return y0 - 1040;
    }
    if (vor.empty()) {
        zeile(0, DruckText(6130, "Probemenge") + " [g]:", nach);
        return y0 + 320;
    }
    zeile(0, DruckText(6131, "Probe vor Siebung") + " [g]:", vor);
    zeile(1, DruckText(6132, "Siebverlust") + " [g]:", verlust);
    zeile(2, DruckText(6133, "Probe nach Siebung") + " [g]:", nach);
    return y0 - 320;
}

int CDruckSeite::ZeichneKennwerte(CDC* pDC, int y)
{
    if (y != 0)
        m_ptKennwerte.y = y;
    const int x = m_ptKennwerte.x;
    y = m_ptKennwerte.y;
    if (!m_pVersuch)
        return y;
    const std::string werte = m_pVersuch->GetFeldTeil(3, 32), zusatz = m_pVersuch->GetFeldTeil(3, 33);
    CDCZustand zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SetTextColor(RGB(0, 0, 0));
    // each text in its box, whatever a damaged or imported record holds: a label from 1 mm
    // right of the grading table to its point, a value from 1 mm right of the label's end,
    // the supplement under the value as far left as the label
    const int xLinks = m_rcTabellen.left + 6600 + 100;
    for (int k = 0;; k += 2) {
        const std::string label = StrGetFeld(werte, '@', k);
        if (label.empty())
            break;
        pDC->SelectObject(&m_aFont[5]);
        TextImKasten(pDC, CRect(xLinks, y, x, y - 1), label);
        pDC->SelectObject(&m_aFont[0]);
        WertImKasten(pDC, CRect(x + 100, y, x + 2900, y - 1), StrGetFeld(werte, '@', k + 1));
        if (label.compare(0, 2, "U ") == 0 && !zusatz.empty()) {
            y -= 300;
            pDC->SelectObject(&m_aFont[5]);
            TextImKasten(pDC, CRect(xLinks, y, x + 2900, y - 1), zusatz);
            y -= 20;
        }
        y -= 320;
    }
    return y;
}

namespace
{
enum EAnfArt { Kopf, Zeile, Organisch, Organisch2, Verlust, OrganischWeiter };

// The columns of a requirement row from the labels' right end: sieve, actual value, required
// value and fulfilled code centred at these offsets.
constexpr int ANF_SIEB = 800, ANF_IST = 2200, ANF_SOLL = 3700, ANF_CODE = 4900;
// The category column's usual offset and the furthest it moves right for a wide code.
constexpr int ANF_KATEGORIE = 5400, ANF_KATEGORIE_MAX = 5600;
// The organic notes and the warning start this far left of the labels' end; a note's text
// starts this far right of it.
constexpr int ANF_NOTIZ_LINKS = 2300, ANF_NOTIZ_TEXT = 300;
// The most lines an organic note takes, and their pitch (font 5's cell).
constexpr int ANF_NOTIZ_ZEILEN = 4, ANF_NOTIZ_ABSTAND = 310;

// The width of a category as ZeichneKategorie sets it in the selected font (its lowered
// parts counted at full size).
int KategorieBreite(CDC* pDC, std::string kategorie)
{
    ErsetzeFormatMarken(kategorie);
    StrReplace(kategorie, ",", "");
    StrReplace(kategorie, "@", "");
    return int(pDC->GetTextExtent(kategorie).cx);
}
} // namespace

int CDruckSeite::KennwerteTiefe() const
{
    if (!m_pVersuch)
        return 0;
    const std::string werte = m_pVersuch->GetFeldTeil(3, 32), zusatz = m_pVersuch->GetFeldTeil(3, 33);
    int nTiefe = 0;
    for (int k = 0;; k += 2) {
        const std::string label = StrGetFeld(werte, '@', k);
        if (label.empty())
            break;
        if (label.compare(0, 2, "U ") == 0 && !zusatz.empty())
            nTiefe += 320;
        nTiefe += 320;
    }
    return nTiefe;
}

std::vector<CDruckSeite::SAnfPosten> CDruckSeite::AnforderungsPosten() const
{
    std::vector<SAnfPosten> posten;
    if (!m_pVersuch)
        return posten;
    const CVersuch& v = *m_pVersuch;
    const SAnforderungsZeilen z = AnforderungsZeilen(v);
    if (!z.strSieb.empty()) {
        posten.push_back({Kopf, 0, DruckText(6119, "@Siebe [mm]@Ist [%]@Soll [%]@erfüllt@Kategorie")});
        std::vector<std::string> zeilen = ZeilenGruppen(z.strSieb);
        // many sieves: rows closer together so the table keeps to the page
        const int nAbstand = zeilen.size() > 17 ? 310 : 350;
        for (std::string& zeile : zeilen)
            posten.push_back({Zeile, nAbstand, std::move(zeile)});
    }
    for (std::string& zeile : ZeilenGruppen(z.strWeitere))
        posten.push_back({Zeile, 350, std::move(zeile)});
    // the sieve analysis' warning and the organic notes only while their tests are entered
    std::vector<SAnfPosten> warnung;
    const std::string verlust = IstEingetragen(v, VA_SIEBL) ? v.GetFeldTeil(7, 9) : std::string();
    if (!verlust.empty() && ZahlAtof(verlust) >= 1)
        warnung.push_back(
            {Verlust, 400,
             "*** " + DruckText(6121, "Der Siebverlust ist >= 1 M.-%, die Siebung muss wiederholt werden")});
    // The organic notes wrap in their column up to the block's right end, each a line of the
    // block of its own (so that a sheet can end between them); a note longer than its lines
    // ends with "…". The columns do not depend on them.
    const bool bOrganisch = IstEingetragen(v, VA_ORGAN);
    const std::string notiz[2] = {bOrganisch ? v.GetFeldTeil(19, 2) : std::string(),
                                  bOrganisch ? v.GetFeldTeil(19, 3) : std::string()};
    if (!notiz[0].empty() || !notiz[1].empty()) {
        std::vector<SAnfPosten> alle = posten;
        alle.insert(alle.end(), warnung.begin(), warnung.end());
        const SAnfSpalten sp = AnforderungsSpalten(alle);
        const int nBreite = BlockRechts() - (sp.x0 + ANF_NOTIZ_TEXT);
        CMessDC dc(2540, 2100, 2970, true);
        dc.SetMapMode(MM_HIMETRIC);
        CFont font;
        ErzeugeFont(font, 5);
        CFont* pAlt = dc.SelectObject(&font);
        for (int k = 0; k < 2; ++k) {
            if (notiz[k].empty())
                continue;
            std::vector<std::string> zeilen = BrichText(&dc, notiz[k], nBreite);
            if (zeilen.size() > size_t(ANF_NOTIZ_ZEILEN)) {
                std::string& letzte = zeilen[size_t(ANF_NOTIZ_ZEILEN - 1)];
                letzte = KuerzeText(&dc, letzte + " " + zeilen[size_t(ANF_NOTIZ_ZEILEN)] + " …", nBreite);
                zeilen.resize(size_t(ANF_NOTIZ_ZEILEN));
            }
            for (size_t i = 0; i < zeilen.size(); ++i)
                posten.push_back({i ? OrganischWeiter : k == 0 ? Organisch : Organisch2,
                                  i ? ANF_NOTIZ_ABSTAND : k == 0 ? 450 : 400, std::move(zeilen[i])});
        }
        WaehleZurueck(&dc, pAlt);
    }
    posten.insert(posten.end(), warnung.begin(), warnung.end());
    return posten;
}

CDruckSeite::SAnfSpalten CDruckSeite::AnforderungsSpalten(const std::vector<SAnfPosten>& posten) const
{
    // Measured on the measuring device at full size, so that every sheet of the block and the
    // sheet flow find the same columns whatever the device and however far the block closes up.
    CMessDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    CFont aFont[3];
    ErzeugeFont(aFont[0], 0);
    ErzeugeFont(aFont[1], 5);
    ErzeugeFont(aFont[2], 6);
    CFont* pAlt = dc.SelectObject(&aFont[0]);
    // "nein !" is wider than its column: the categories move right just as far as keeps them
    // clear of the widest fulfilled text, no further than ANF_KATEGORIE_MAX
    SAnfSpalten sp{m_ptAnforderungen.x, ANF_KATEGORIE};
    for (const SAnfPosten& p : posten)
        if (p.nArt == Zeile) {
            const int nRechts = ANF_CODE + int(dc.GetTextExtent(ErfuelltCode(StrGetFeld(p.text, '@', 4))).cx) / 2;
            sp.nKategorieX = std::clamp(nRechts + 100, sp.nKategorieX, ANF_KATEGORIE_MAX);
        }
    // The block's right end (categories, the warning) stays 1 mm before the banner inside the
    // frame: where it would not, the whole block moves left, no further than keeps its notes'
    // left end 1 mm right of the grading table (what still does not fit is fitted to its box).
    int nRechts = 0;
    for (const SAnfPosten& p : posten) {
        if (p.nArt == Kopf || p.nArt == Zeile) {
            dc.SelectObject(&aFont[p.nArt == Kopf ? 1 : 0]);
            nRechts = std::max(nRechts, sp.nKategorieX + KategorieBreite(&dc, StrGetFeld(p.text, '@', 5)));
        } else if (p.nArt == Verlust) {
            dc.SelectObject(&aFont[2]);
            nRechts = std::max(nRechts, -ANF_NOTIZ_LINKS + int(dc.GetTextExtent(p.text).cx));
        }
    }
    WaehleZurueck(&dc, pAlt);
    sp.x0 = std::max(std::min(sp.x0, BlockRechts() - nRechts), AnforderungsLinks() + ANF_NOTIZ_LINKS);
    sp.x0 = std::min(sp.x0, m_ptAnforderungen.x);
    return sp;
}

int CDruckSeite::AnforderungsLinks() const
{
    return m_rcTabellen.left + 6600 + 100;
}

int CDruckSeite::AnforderungsTiefe() const
{
    return TeilTiefe(AnforderungsPosten());
}

int CDruckSeite::TeilTiefe(const std::vector<SAnfPosten>& teil)
{
    int nTiefe = 450;
    for (const SAnfPosten& p : teil)
        nTiefe += p.dy;
    return nTiefe;
}

std::vector<CDruckSeite::SAnfPosten> CDruckSeite::AnforderungsTeil(const std::vector<SAnfPosten>& posten, int nVon,
                                                                   int nBis)
{
    const int n = int(posten.size());
    nVon = std::clamp(nVon, 0, n);
    nBis = nBis < 0 ? n : std::clamp(nBis, nVon, n);
    std::vector<SAnfPosten> teil;
    if (nVon > 0 && nVon < nBis && posten[0].nArt == Kopf && posten[size_t(nVon)].nArt == Zeile)
        teil.push_back(posten[0]); // the columns' heading again above the rows that continue
    for (int i = nVon; i < nBis; ++i) {
        teil.push_back(posten[size_t(i)]);
        if (nVon > 0 && teil.size() == 1)
            teil.back().dy = 0; // a continuation's first line stands where its part starts
    }
    return teil;
}

int CDruckSeite::AnforderungsTeilBis(const std::vector<SAnfPosten>& posten, int nVon, int nPlatz)
{
    int nBis = nVon;
    while (nBis < int(posten.size()) && TeilTiefe(AnforderungsTeil(posten, nVon, nBis + 1)) <= nPlatz)
        ++nBis;
    // a heading without a row under it goes with its rows
    if (nBis == 1 && posten[0].nArt == Kopf)
        nBis = 0;
    return nBis;
}

int CDruckSeite::ZeichneAnforderungstabelle(CDC* pDC, int y)
{
    if (y != 0)
        m_ptAnforderungen.y = y;
    int x0 = m_ptAnforderungen.x;
    y = m_ptAnforderungen.y;
    if (!m_pVersuch)
        return y - 450;
    // the columns and the pitch follow the whole block, so that its parts on several sheets
    // line up; this sheet draws its part
    const std::vector<SAnfPosten> posten = AnforderungsPosten();
    const bool bGanz = m_blatt.nAnfVon <= 0 && (m_blatt.nAnfBis < 0 || m_blatt.nAnfBis >= int(posten.size()));
    const std::vector<SAnfPosten> teil = bGanz ? posten : AnforderungsTeil(posten, m_blatt.nAnfVon, m_blatt.nAnfBis);
    int nAbstand = 350;
    for (const SAnfPosten& p : posten)
        if (p.nArt == Zeile) {
            nAbstand = p.dy; // the sieve rows' pitch
            break;
        }

    // The block ends 450 below its last line. Where that would run into the remark box, the
    // lines of a block printed whole close up and the fonts shrink with them, no further than
    // to the floor that keeps them readable (the sheet flow continues a longer block on the
    // next sheets); other records print as they are.
    const int nTiefe = TeilTiefe(teil);
    const int nPlatz = y - AnforderungsGrenze();
    double f = 1.0;
    if (bGanz && nTiefe > nPlatz)
        f = std::max(ANF_BODEN, double(nPlatz) / nTiefe);
    CFont aKlein[ANZ_FONTS];
    if (f < 1.0) {
        ErzeugeFontsSkaliert(aKlein, f);
        m_pZeilenFonts = aKlein;
    }
    m_dZeilenSkala = f;
    m_nZeilenAbstand = int(nAbstand * f);

    const SAnfSpalten sp = AnforderungsSpalten(posten);
    x0 = sp.x0;
    m_nKategorieX = sp.nKategorieX;

    // every text in its box: the notes' label up to their text, a note's line and the warning
    // up to the block's right end
    const int xRechts = BlockRechts();
    for (const SAnfPosten& p : teil) {
        y -= f < 1.0 ? int(std::lround(p.dy * f)) : p.dy;
        switch (p.nArt) {
        case Kopf:
            ZeichneAnforderungszeile(pDC, x0, y, p.text, TRUE);
            break;
        case Zeile:
            ZeichneAnforderungszeile(pDC, x0, y, p.text, FALSE);
            break;
        case Organisch:
            ZeichneText(pDC, x0 - ANF_NOTIZ_LINKS, y, DruckText(6120, "Stoffe organ. Urspr.:"),
                        x0 + ANF_NOTIZ_TEXT - 100);
            ZeichneText(pDC, x0 + ANF_NOTIZ_TEXT, y, p.text, xRechts);
            break;
        case Organisch2:
        case OrganischWeiter:
            ZeichneText(pDC, x0 + ANF_NOTIZ_TEXT, y, p.text, xRechts);
            break;
        case Verlust: {
            CDCZustand zustand(pDC, -1);
            pDC->SetTextAlign(TA_LEFT | TA_TOP);
            pDC->SetTextColor(RGB(255, 0, 0));
            pDC->SelectObject(&ZeilenFont(6));
            TextImKasten(pDC, CRect(x0 - ANF_NOTIZ_LINKS, y, xRechts, y - 1), p.text);
            break;
        }
        }
    }
    if (m_pZeilenFonts) {
        // the small fonts die here: the page's own font takes their place in the DC
        pDC->SelectObject(&m_aFont[0]);
        m_pZeilenFonts = nullptr;
    }
    m_dZeilenSkala = 1.0;
    m_nZeilenAbstand = 0;
    m_nKategorieX = ANF_KATEGORIE;
    return y - 450;
}

void CDruckSeite::ZeichneAnforderungszeile(CDC* pDC, int x, int y, const std::string& zeile, BOOL bKopf)
{
    const std::string label = StrGetFeld(zeile, '@', 0), sieb = StrGetFeld(zeile, '@', 1),
                      soll = StrGetFeld(zeile, '@', 3), kategorie = StrGetFeld(zeile, '@', 5);
    std::string ist = StrGetFeld(zeile, '@', 2);
    const std::string code = ErfuelltCode(StrGetFeld(zeile, '@', 4));

    // Every cell keeps to its column (a stored value of any length): the label from 1 mm right
    // of the grading table to its end at x, each centred cell halfway to its neighbours' centres
    // less 0.5 mm, the category up to the block's right end. A number is set smaller and then
    // shows "###", a text is set smaller and then ends with "…"; what fits stands where it did.
    auto zelle = [&](int nMitte, int nHalb, const std::string& text) {
        WertImKasten(pDC, CRect(x + nMitte - nHalb, y, x + nMitte + nHalb, y - 1), text);
    };
    CFont* pDaten = &ZeilenFont(bKopf ? 5 : 0);
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SelectObject(&ZeilenFont(5));
    TextImKasten(pDC, CRect(std::min(AnforderungsLinks(), x), y, x, y - 1), label);

    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SelectObject(pDaten);
    // (the sieve's column reaches from 0.5 mm right of the label to 0.5 mm before the actual
    // value's, whose texts are short)
    zelle(ANF_SIEB, ANF_SIEB - 50, sieb);
    // flow coefficients keep their decimals as entered
    if (label.find("Fließ") == std::string::npos && ist.find('.') != std::string::npos) {
        while (!ist.empty() && ist.back() == '0')
            ist.pop_back();
        if (!ist.empty() && ist.back() == '.')
            ist.pop_back();
    }
    const int nSiebRechts = ANF_SIEB + (ANF_SIEB - 50);
    zelle(ANF_IST, ANF_IST - nSiebRechts - 50, ist);
    // the fulfilled code takes what it needs up to the category column, the required value
    // the rest up to 0.5 mm before it
    const int nCodeHalb = std::clamp(int(pDC->GetTextExtent(code).cx) / 2, (ANF_CODE - ANF_SOLL) / 2 - 200,
                                     m_nKategorieX - 100 - ANF_CODE);
    const int nSollRechts = x + ANF_CODE - nCodeHalb - 100;
    if (bKopf)
        zelle(ANF_SOLL, nSollRechts - x - ANF_SOLL, soll);
    else
        ZeichneAnforderungswert(pDC, x + ANF_SOLL, y, soll, nSollRechts);
    pDC->SelectObject(pDaten);
    zelle(ANF_CODE, nCodeHalb, code);

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const CRect rKategorie(x + m_nKategorieX, y, std::max(x + m_nKategorieX, BlockRechts()), y - 1);
    if (bKopf) {
        TextImKasten(pDC, rKategorie, kategorie);
    } else if (KategorieBreite(pDC, kategorie) <= rKategorie.Width()) {
        ZeichneKategorie(pDC, rKategorie.left, y, kategorie);
    } else {
        // too wide with its index: as plain text fitted to its box
        std::string text = kategorie;
        ErsetzeFormatMarken(text);
        StrReplace(text, ",", "");
        StrReplace(text, "@", "");
        TextImKasten(pDC, rKategorie, text);
    }
}

void CDruckSeite::ZeichneAnforderungswert(CDC* pDC, int x, int y, const std::string& wert, int nRechts)
{
    std::string t = wert;
    // a stored limit code ("20_LE", as the shape index's rows carry it, also behind the simple
    // dialog's "<=") reads as the other rows
    const std::string code = t.substr(std::min(t.size(), t.find_first_not_of("<>= ")));
    for (const char* endung : {"_LE", "_LT", "_GE", "_GT", "_EQ"})
        if (code.find(endung) != std::string::npos && !FormatAnforderungText(code, 1).empty()) {
            t = FormatAnforderungText(code, 1);
            break;
        }
    if (EndetMit(t, ".0"))
        t.resize(t.size() - 2);
    int nVergleich = 0;
    if (t.find(">=") != std::string::npos)
        nVergleich = 1;
    else if (t.find('>') != std::string::npos)
        nVergleich = 2;
    else if (t.find("<=") != std::string::npos)
        nVergleich = 3;
    else if (t.find('<') != std::string::npos)
        nVergleich = 4;
    std::string zahl;
    for (char c : t)
        if (c != '>' && c != '<' && c != '=')
            zahl += c;
    const size_t a = zahl.find_first_not_of(' '), e = zahl.find_last_not_of(' ');
    zahl = a == std::string::npos ? std::string() : zahl.substr(a, e - a + 1);

    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SelectObject(&ZeilenFont(0));
    // the value keeps to its box: centred, as far to either side as to nRechts; with its
    // comparison, from x to nRechts
    const int nHalb = nRechts == INT_MAX ? INT_MAX / 4 : std::max(0, nRechts - x);
    if (nVergleich == 0) {
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        WertImKasten(pDC, CRect(x - nHalb, y, x + nHalb, y - 1), wert);
        return;
    }
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    WertImKasten(pDC, CRect(x, y, x + nHalb, y - 1), zahl);
    // the comparison in the Symbol font, just left of the number
    static const char* const kZeichen[] = {"", "\xB3", ">", "\xA3", "<"};
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SelectObject(&ZeilenFont(10));
    pDC->TextOut(x - 100, y, kZeichen[nVergleich]);
}

void CDruckSeite::ZeichneKategorie(CDC* pDC, int x, int y, const std::string& kategorie)
{
    std::string text = kategorie;
    const std::string buchstaben = ErsetzeFormatMarken(text);
    StrReplace(text, ",", "");
    // In the requirement table a lowered part prints as an index: three quarters of the font
    // with its baseline a little below the row's, so that it keeps 1 mm from the row below
    // (100 lower in the full font it touched it). Elsewhere it stays 100 lower.
    CFont* pFont = pDC->GetCurrentFont();
    CFont tief;
    int nTiefY = y - 100;
    if (pFont && m_nZeilenAbstand > 0 && buchstaben.find('t') != std::string::npos) {
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        LOGFONT lf = pFont->Log();
        lf.lfHeight = lf.lfHeight * 3 / 4;
        tief.CreateFontIndirect(&lf);
        CFont* pAlt = pDC->SelectObject(&tief);
        TEXTMETRIC tmTief;
        pDC->GetTextMetrics(&tmTief);
        WaehleZurueck(pDC, pAlt);
        const int nUnter = int(std::clamp(m_nZeilenAbstand - int(310 * m_dZeilenSkala), 0, int(40 * m_dZeilenSkala)));
        nTiefY = y - int(tm.tmAscent) - nUnter + int(tmTief.tmAscent);
    }
    int xc = x;
    for (size_t i = 0; i < buchstaben.size(); ++i) {
        const std::string segment = StrGetFeld(text, '@', int(i));
        if (buchstaben[i] == 't' && tief.GetSafeHandle()) {
            CFont* pAlt = pDC->SelectObject(&tief);
            pDC->TextOut(xc, nTiefY, segment);
            xc += pDC->GetTextExtent(segment).cx;
            WaehleZurueck(pDC, pAlt);
            continue;
        }
        const int ys = buchstaben[i] == 'h' ? y + 100 : y;
        pDC->TextOut(xc, ys, segment);
        xc += pDC->GetTextExtent(segment).cx;
    }
}

void CDruckSeite::ZeichneText(CDC* pDC, int x, int y, const std::string& text, int nRechts)
{
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&ZeilenFont(5));
    if (nRechts == INT_MAX)
        pDC->TextOut(x, y, text);
    else
        TextImKasten(pDC, CRect(x, y, std::max(x, nRechts), y - 1), text);
}
