// The sheet flow: which sheets a record prints for a page area, where a page's blocks have to
// end, how page A's table and page C's blocks continue, and the sheets drawn onto a paged device.
#include "reports/DruckSeite.h"

#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeiteBCD.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// The page kinds in their fixed order and their letters.
constexpr const char* kSeitenArten[] = {"SEITE_A", "SEITE_B", "SEITE_C", "SEITE_D",
                                        "SEITE_E", "SEITE_F", "SEITE_X", "SEITE_Y"};
constexpr char kBuchstaben[] = "ABCDEFXY";

// A measured value: a digit other than 0 (an empty or zeroed form holds none).
bool HatZahl(const std::string& text)
{
    return text.find_first_of("123456789") != std::string::npos;
}

// Whether a text holds more than blanks.
bool HatText(const std::string& text)
{
    return text.find_first_not_of(' ') != std::string::npos;
}

// Whether one of page A's requirement rows (groups in braces of
// "label@sieve@actual@required@code@category") carries an actual value: a row the material's
// limits alone fill in is no result.
bool HatIstWert(const std::string& zeilen)
{
    const std::vector<std::string> gruppen = ZeilenGruppen(zeilen);
    return std::any_of(gruppen.begin(), gruppen.end(),
                       [](const std::string& z) { return HatText(StrGetFeld(z, '@', 2)); });
}

// Page A carries the results of the test types whose rows its requirement block lists, each
// only while the test type is entered (a record whose material was changed has every status
// back at 0 and keeps the old values): of the sieve analysis the weighed residues, the sample
// masses and the characteristic values; the rows with an actual value (sieve rows, particle
// shape, flakiness, water content, particle density, flow coefficient); the organic notes.
bool HatErgebnisA(const CVersuch& v)
{
    if (v.IstGleisschotter())
        return false;
    if (IstEingetragen(v, VA_SIEBL)) {
        if (HatZahl(v.GetFeldTeil(3, 8)))
            return true;
        // the sample masses as the page prints them: of the washing, or before and after sieving
        if (MitAuswaschen(v)) {
            for (int i = 7; i <= 10; ++i)
                if (HatZahl(v.GetFeldTeil(7, i)))
                    return true;
        } else {
            for (int i : {11, 13, 14})
                if (HatZahl(v.GetFeldTeil(3, i)))
                    return true;
        }
        const std::string kennwerte = v.GetFeldTeil(3, 32);
        for (int n = 0; !StrGetFeld(kennwerte, '@', 2 * n).empty(); ++n)
            if (HatText(StrGetFeld(kennwerte, '@', 2 * n + 1)))
                return true;
    }
    const SAnforderungsZeilen zeilen = AnforderungsZeilen(v);
    if (HatIstWert(zeilen.strSieb) || HatIstWert(zeilen.strWeitere))
        return true;
    return IstEingetragen(v, VA_ORGAN) && (HatText(v.GetFeldTeil(19, 2)) || HatText(v.GetFeldTeil(19, 3)));
}

// Whether the record holds what page B, D, E or F prints; a test type listed in the status
// list but not yet processed would print an empty form. Page A decides above, page C by its
// blocks, pages X and Y always print.
bool HatDaten(const CVersuch& v, char cSeite)
{
    switch (cSeite) {
    case 'B': // properties, masses and shares of the rock groups
        for (int i = 11; i <= 33; ++i)
            if (v.GetFeldTeil(21, i).find_first_not_of(" ") != std::string::npos)
                return true;
        return false;
    case 'D': // the masses of the alkali table
        for (const auto& [key, wert] : AlkaliWerte(v.GetAlkaliDaten()))
            if ((key[0] == 'A' || key[0] == 'M') && HatZahl(wert))
                return true;
        return false;
    case 'E':
    case 'F': // stone masses, stone lengths or the masses on the sieves
        return HatZahl(v.GetFeldTeil(26, 1)) || HatZahl(v.GetFeldTeil(26, 5)) || HatZahl(v.GetFeldTeil(26, 9));
    default:
        return true;
    }
}
} // namespace

bool IstEingetragen(const CVersuch& v, const char* key)
{
    const std::string liste = v.GetStatusliste();
    const std::string tag = std::string("[") + key + ":";
    const size_t p = liste.find(tag);
    return p != std::string::npos && p + tag.size() < liste.size() && liste[p + tag.size()] != '0';
}

std::vector<std::string> ZeilenGruppen(const std::string& zeilen)
{
    std::vector<std::string> gruppen;
    for (size_t pos = 0;;) {
        const size_t auf = zeilen.find('{', pos);
        if (auf == std::string::npos)
            break;
        const size_t zu = zeilen.find('}', auf + 1);
        if (zu == std::string::npos || zu == auf + 1)
            break;
        gruppen.emplace_back(zeilen, auf + 1, zu - auf - 1);
        pos = zu + 1;
    }
    return gruppen;
}

std::string KornformZeilen(const CVersuch& v)
{
    if (!IstEingetragen(v, VA_KORNF))
        return {};
    std::string zeilen;
    for (int i = 9; i <= 24; ++i)
        if (const std::string z = v.GetFeldTeil(4, i); !z.empty())
            zeilen += "{" + z + "}";
    // The opener writes the rows only with a verdict on the whole sample, which needs the
    // sieving; the fractions' own verdicts are in field 12 before that (and without a limit
    // their shape indices alone). They print as the opener's rows would.
    const std::string daten = v.GetFeld(12);
    if (!zeilen.empty() || StrGetFeld(daten, '|', 0) != "2")
        return zeilen;
    const auto teile = StrFelder<15>(daten, '|');
    const std::string grenze(teile[2]);
    // each list taken apart once: a damaged record may hold thousands of fractions
    std::vector<std::string_view> fraktionen, indizes, urteile;
    StrZerlegeAlle(teile[4], '_', fraktionen);
    StrZerlegeAlle(teile[7], '_', indizes);
    StrZerlegeAlle(teile[8], '_', urteile);
    auto code = [](std::string_view urteil) { return urteil == "1" ? "2" : urteil == "0" ? "1" : ""; };
    const std::string label = "{" + DruckText(5205, "Kornform für [mm]") + ":@";
    for (size_t i = 0; i < indizes.size(); ++i) {
        const std::string_view si = indizes[i];
        if (si.find_first_not_of(' ') == std::string_view::npos)
            continue;
        zeilen += label;
        zeilen += i < fraktionen.size() ? fraktionen[i] : std::string_view();
        zeilen += "@";
        zeilen += si;
        zeilen += "@" + grenze + "@";
        zeilen += code(i < urteile.size() ? urteile[i] : std::string_view());
        zeilen += "}";
    }
    if (const std::string si(teile[13]); HatText(si))
        zeilen += "{" + DruckText(5206, "Kornformkennzahl") + ":@@" + si + "@" + grenze + "@" + code(teile[14]) + "}";
    return zeilen;
}

namespace
{
// The particle shape of a BK, RK or RC material as page A's row: the opener's row after a
// verdict; a share entered without a limit (status 1), which the opener leaves without a
// row, with its value, the limit as the dialog shows it ("--") and no verdict.
std::string KornformZeileBK(const CVersuch& v)
{
    if (!IstEingetragen(v, VA_GS_KORNFORM))
        return {};
    if (const std::string z = v.GetFeldTeil(4, 2); !z.empty())
        return "{" + z + "}";
    const auto daten = StrFelder<4>(v.GetFeld(12), '|');
    if (daten[0] != "0" || !HatText(std::string(daten[1])))
        return {};
    const char s = GetVersuchsartStatus(v.GetStatusliste(), VA_GS_KORNFORM);
    return "{" + DruckText(5204, "Kornform:") + "@@" + std::string(daten[1]) + "@" + std::string(daten[3]) + "@" +
           (s == '8' ? "2" : s == '9' ? "1" : "") + "}";
}
} // namespace

SAnforderungsZeilen AnforderungsZeilen(const CVersuch& v)
{
    SAnforderungsZeilen z;
    if (v.IstGleisschotter())
        return z;
    auto gruppe = [&v](const char* key, int nFeld, int nTeil) {
        const std::string item = IstEingetragen(v, key) ? v.GetFeldTeil(nFeld, nTeil) : std::string();
        return item.empty() ? std::string() : "{" + item + "}";
    };
    const bool bSiebung = IstEingetragen(v, VA_SIEBL);
    if (bSiebung)
        z.strSieb = v.GetFeldTeil(4, 0);
    z.strSieb += KornformZeileBK(v) + KornformZeilen(v);
    if (bSiebung)
        z.strWeitere = v.GetFeldTeil(4, 1);
    z.strWeitere += gruppe(VA_WASSERG, 17, 3) + gruppe(VA_PLATT, 23, 10);
    if (const std::string dichte = v.GetFeldTeil(26, 21); !dichte.empty() && IstEingetragen(v, VA_ROHDI))
        z.strWeitere += "{" + DruckText(5012, "Rohdichte") + " [Mg/m³]:@@" + dichte + "@@}";
    z.strWeitere += gruppe(VA_FLIESSK, 13, 8) + gruppe(VA_FLIESSK, 13, 10);
    return z;
}

CDruckSeite::SBlatt CDruckSeite::Blatt() const
{
    if (!m_pVersuch)
        return {};
    const std::vector<SBlatt> blaetter =
        Blaetter(*m_pVersuch, m_rcSeite == CRect() ? StandardBereich() : m_rcSeite);
    // the record may have changed since the pages were made (the sieve program's read-back
    // during a preview): a number past its sheets has no letter
    if (m_nSeite < 1 || size_t(m_nSeite) > blaetter.size())
        return {};
    return blaetter[size_t(m_nSeite) - 1];
}

CRect CDruckSeite::LayoutBereich(const CRect& r)
{
    const int nHoehe = r.top - r.bottom;
    if (nHoehe <= 0 || nHoehe >= LAYOUT_HOEHE)
        return r;
    const double s = double(nHoehe) / LAYOUT_HOEHE;
    const int top = int(std::lround(r.top / s));
    return CRect(int(std::lround(r.left / s)), top, int(std::lround(r.right / s)), top - LAYOUT_HOEHE);
}

std::vector<CDruckSeite::SBlatt> CDruckSeite::Blaetter(CVersuch& versuch, const CRect& rcBereich)
{
    CDruckSeite s;
    s.m_pVersuch = &versuch;
    s.m_nSeite = 1;
    s.m_rcSeite = LayoutBereich(rcBereich);
    s.BerechneLayout();
    return s.BerechneBlaetter();
}

std::vector<CDruckSeite::SBlatt> CDruckSeite::BerechneBlaetter()
{
    std::vector<SBlatt> blaetter;
    const CVersuch& v = *m_pVersuch;
    // An entered sand equivalent prints on page C, whether or not the record's other tests of
    // page C give it one.
    const bool bSandaequivalent =
        !v.IstGleisschotter() && IstEingetragen(v, VA_SANDEQ) &&
        (HatText(v.GetFeldTeil(31, 2)) || HatText(v.GetFeldTeil(31, 6)) || HatText(v.GetFeldTeil(31, 8)));
    for (size_t i = 0; i < std::size(kSeitenArten); ++i) {
        const char c = kBuchstaben[i];
        const bool bSeite = c == 'A' ? HatErgebnisA(v) : v.HatSeite(kSeitenArten[i]) && HatDaten(v, c);
        if (!bSeite && !(c == 'C' && bSandaequivalent))
            continue;
        if (c == 'A')
            BlaetterSeiteA(blaetter);
        else if (c == 'C')
            BlaetterSeiteC(blaetter);
        else if (c == 'F')
            BlaetterSeiteF(blaetter);
        else
            blaetter.push_back({c});
    }
    return blaetter;
}

int CDruckSeite::KopfEnde() const
{
    std::vector<SKopfzeile> zeilen;
    std::vector<std::string> vorschrift;
    return m_ptKopf.y + ErzeugeKopfzeilen(zeilen, vorschrift);
}

int CDruckSeite::KopfVersatz(int nOben) const
{
    return std::min(0, KopfEnde() - 300 - nOben);
}

int CDruckSeite::KopfRechtsUnter(CDC* pDC, int y)
{
    std::vector<SKopfzeile> zeilen;
    std::vector<std::string> vorschrift;
    ErzeugeKopfzeilen(zeilen, vorschrift);
    // the value column as the header sets it
    CFont* pAlt = pDC->SelectObject(&m_aFont[5]);
    const int x2 = KopfWertSpalte(pDC, zeilen);
    pDC->SelectObject(&m_aFont[0]);
    int yz = m_ptKopf.y, nRechts = INT_MIN;
    for (const SKopfzeile& z : zeilen) {
        if (z.nArt == SKopfzeile::Abstand) {
            yz -= 120;
            continue;
        }
        const std::vector<std::string> texte = z.nArt == SKopfzeile::Vorschrift ? vorschrift
                                                                                 : std::vector<std::string>{z.strWert};
        for (const std::string& t : texte) {
            if (yz - 330 < y)
                nRechts = std::max(nRechts, x2 + int(pDC->GetTextExtent(t).cx));
            yz -= 330;
        }
    }
    WaehleZurueck(pDC, pAlt);
    return nRechts;
}

int CDruckSeite::UntereGrenze(bool bErstesBlatt) const
{
    const bool bFuss = bErstesBlatt && m_pVersuch && !m_pVersuch->IstGleisschotter();
    return (bFuss ? m_rcFuss.top : m_rcSeite.bottom) + 100;
}

void CDruckSeite::BlaetterSeiteA(std::vector<SBlatt>& blaetter)
{
    // The grading table under the diagram keeps its pitch while it fits above the footer;
    // else its rows close up to the floor (the pitch at which values and sieve sizes, whose
    // fonts shrink with it, keep 7 pt) and the rest continues on sheets of their own below
    // the header. The sample masses that go under the table (field 8 without washing) stay
    // with its last part.
    // without the sieving entered, no grading table: the requirement block alone
    if (!IstEingetragen(*m_pVersuch, VA_SIEBL)) {
        blaetter.push_back({'A'});
        BlattAnforderungen(blaetter);
        return;
    }
    const int n = StrAnzahlFelder(m_pVersuch->GetFeldTeil(3, 8), ';');
    const int nUnten = m_pVersuch->GetFeldTeil(3, 0) == "1" && !MitAuswaschen(*m_pVersuch) ? 1500 : 0;
    const int nKopf = 800 + 50, nSumme = 100 + 330 - 50; // column heads; the sum line's drop below the rows
    const int nDiagramm = m_rcDiagramm.top - m_rcDiagramm.bottom;
    // the table's top with the legend's third line (the lowest it can be)
    const int yOben = KopfEnde() - 800 - nDiagramm - 1700;
    const bool bErstes = blaetter.empty();
    int nPlatz = yOben - UntereGrenze(bErstes) - nKopf;
    if (320 * n + nSumme + nUnten <= nPlatz) {
        blaetter.push_back({'A', 0, 0, n, 320});
        BlattAnforderungen(blaetter);
        return;
    }
    constexpr int nBoden = 285;
    const int nEng = (nPlatz - nSumme - nUnten) / std::max(1, n);
    if (nEng >= nBoden) {
        blaetter.push_back({'A', 0, 0, n, nEng});
        BlattAnforderungen(blaetter);
        return;
    }
    int nVon = std::clamp(nPlatz / nBoden, 1, n);
    blaetter.push_back({'A', 0, 0, nVon, nBoden});
    const size_t nErstes = blaetter.size() - 1;
    // a continuation starts its table where the diagram starts on the first sheet
    nPlatz = KopfEnde() - 800 - UntereGrenze(false) - nKopf;
    for (int nTeil = 1; nVon < n; ++nTeil) {
        int nBis = std::min(n, nVon + std::max(1, nPlatz / 320));
        if (nBis == n && 320 * (nBis - nVon) + nSumme + nUnten > nPlatz && nBis - nVon > 1)
            --nBis; // the last part needs room for the sum (and the masses) too
        SBlatt b{'A', nTeil, nVon, nBis, 320};
        b.nAnfBis = 0; // the requirement block only where it continues (BlattAnforderungen)
        blaetter.push_back(b);
        nVon = nBis;
    }
    BlattAnforderungen(blaetter, nErstes);
}

void CDruckSeite::BlattAnforderungen(std::vector<SBlatt>& blaetter, size_t nErstes)
{
    // Where the requirement block is long, page A's first sheet is drawn on a recorder to see
    // where the block starts. A block that keeps its floor there (closed up to nine tenths at
    // most) stays whole; otherwise the lines that fit at full size stay, and the rest
    // continues on sheets of their own after the table's, below the header, at full size.
    if (nErstes == size_t(-1))
        nErstes = blaetter.size() - 1;
    const int nTiefe = AnforderungsTiefe();
    if (nTiefe <= 3000)
        return;
    const SBlatt alt = m_blatt;
    const int nSeite = m_nSeite;
    m_blatt = blaetter[nErstes];
    m_blatt.nAnfBis = 0; // only where the block starts is asked
    SetVersuch(m_pVersuch, 1);
    CMessDC dc;
    dc.SetMapMode(MM_HIMETRIC);
    ErzeugeFonts();
    const CRect rcDiagramm = m_rcDiagramm, rcTabellen = m_rcTabellen;
    const CPoint ptAnf = m_ptAnforderungen;
    ZeichneSeiteA(&dc);
    LoescheFonts();
    m_rcDiagramm = rcDiagramm;
    m_rcTabellen = rcTabellen;
    m_ptAnforderungen = ptAnf;
    const int nPlatz = m_nAnfOben - AnforderungsGrenze();
    SetVersuch(m_pVersuch, nSeite);
    m_blatt = alt;
    if (nPlatz >= nTiefe * ANF_BODEN)
        return;
    const std::vector<SAnfPosten> posten = AnforderungsPosten();
    const int n = int(posten.size());
    int nVon = AnforderungsTeilBis(posten, 0, nPlatz);
    blaetter[nErstes].nAnfBis = nVon;
    const int nPlatzWeiter = KopfEnde() - 800 - UntereGrenze(false);
    // first beside the grading table where that continues on sheets of its own (each sheet
    // filled before the next is begun), then on sheets of their own
    for (size_t i = nErstes + 1; i < blaetter.size() && nVon < n; ++i) {
        if (blaetter[i].cSeite != 'A' || blaetter[i].bNurAnforderungen)
            continue;
        const int nBis = AnforderungsTeilBis(posten, nVon, nPlatzWeiter);
        if (nBis <= nVon)
            continue;
        blaetter[i].nAnfVon = nVon;
        blaetter[i].nAnfBis = nBis >= n ? -1 : nBis;
        nVon = nBis;
    }
    while (nVon < n) {
        const int nBis = std::max(nVon + 1, AnforderungsTeilBis(posten, nVon, nPlatzWeiter));
        SBlatt b{'A', blaetter.back().nTeil + 1, 0, 0};
        b.bNurAnforderungen = true;
        b.nAnfVon = nVon;
        b.nAnfBis = nBis >= n ? -1 : nBis;
        blaetter.push_back(b);
        nVon = nBis;
    }
}

void CDruckSeite::BlaetterSeiteC(std::vector<SBlatt>& blaetter)
{
    // Each block's height from a drawing on a recorder; blocks that print nothing are left
    // out, and a page with no block has no sheet (an unprocessed test would print a page
    // with the header alone).
    CMessDC dc;
    dc.SetMapMode(MM_HIMETRIC);
    ErzeugeFonts();
    int aHoehe[ANZ_BLOECKE_C] = {};
    for (int b = 0; b < ANZ_BLOECKE_C; ++b)
        aHoehe[b] = ZeichneBlockC(&dc, b, 0);
    LoescheFonts();

    const CPoint anker = m_ptWeitere;
    const int nTeil0 = int(blaetter.size());
    int d = 0;
    int nGrenze = 0, yAnker = 0;
    for (int b = 0; b < ANZ_BLOECKE_C; ++b) {
        if (aHoehe[b] == 0)
            continue;
        const bool bNeu = int(blaetter.size()) == nTeil0;
        if (bNeu || yAnker - d - (aHoehe[b] - 300) < nGrenze) {
            if (!bNeu)
                blaetter.back().nBis = b;
            const bool bErstes = blaetter.empty();
            blaetter.push_back({'C', int(blaetter.size()) - nTeil0, b, ANZ_BLOECKE_C});
            // a block's heading may stand above its anchor
            yAnker = anker.y + KopfVersatz(anker.y + UeberAnkerC(b));
            nGrenze = UntereGrenze(bErstes);
            d = 0;
        }
        d += aHoehe[b];
    }
}

void CDruckSeite::BlaetterSeiteF(std::vector<SBlatt>& blaetter)
{
    // The stone table keeps its rows' size: what does not fit below a tall header continues
    // on the next sheet, in the same blocks. Each sheet is filled before the next is begun;
    // only the last keeps room for the mass kind's sums, and it keeps two rows at least, so
    // that the sums stand under a block with rows.
    const int nLetzteMindestens = m_pVersuch->GetFeldTeil(26, 0) == "1" ? 1 : 2;
    auto zeilen = [this](bool bErstes, bool bSummen) {
        int n = 0;
        for (int k : SteinBloeckeF(bErstes, bSummen))
            n += k;
        return n;
    };
    bool bErstes = blaetter.empty();
    const int n = SteinZeilenF(zeilen(bErstes, true));
    if (n <= zeilen(bErstes, true)) {
        blaetter.push_back({'F'});
        return;
    }
    for (int nVon = 0, nTeil = 0; nVon < n; ++nTeil, bErstes = false) {
        const int nRest = n - nVon;
        const int nBis = nRest <= zeilen(bErstes, true)
                             ? n
                             : nVon + std::clamp(std::min(zeilen(bErstes, false), nRest - nLetzteMindestens), 1, nRest);
        blaetter.push_back({'F', nTeil, nVon, nBis});
        nVon = nBis;
    }
}

void CDruckSeite::ZeichneSeiteAFortsetzung(CDC* pDC)
{
    if (m_blatt.bNurAnforderungen) {
        ZeichneAnforderungstabelle(pDC, ZeichneKopf(pDC) - 800);
        return;
    }
    m_rcTabellen.top = ZeichneKopf(pDC) - 800;
    ZeichneSiebtabelle(pDC);
    // the requirement block's part that continues beside the table
    if (m_blatt.nAnfBis != 0)
        ZeichneAnforderungstabelle(pDC, m_rcTabellen.top);
    const bool bLetztes = m_blatt.nBis >= StrAnzahlFelder(m_pVersuch->GetFeldTeil(3, 8), ';');
    if (bLetztes && m_pVersuch->GetFeldTeil(3, 0) == "1" && !MitAuswaschen(*m_pVersuch))
        ZeichneProbemengen(pDC, m_rcTabellen.top - GetSiebtabellenHoehe() - 500);
}

void ErzeugeDruckseiten(CVersuch& versuch, std::vector<std::unique_ptr<CDruckSeite>>& seiten, const CRect& rcBereich)
{
    const int n = int(CDruckSeite::Blaetter(versuch, rcBereich).size());
    if (n <= 0)
        return;
    versuch.LadeUnterschrift();
    for (int i = 1; i <= n; ++i) {
        auto pSeite = std::make_unique<CDruckSeite>();
        pSeite->SetVersuch(&versuch, i);
        seiten.push_back(std::move(pSeite));
    }
}

void DruckeSeitenAuf(QPagedPaintDevice& geraet, const std::vector<std::unique_ptr<CDruckSeite>>& seiten,
                     const CRect& rcBereich)
{
    QPainter painter(&geraet);
    for (size_t i = 0; i < seiten.size(); ++i) {
        if (i)
            geraet.newPage();
        CQtDC dc(&painter);
        dc.SetMapMode(MM_HIMETRIC);
        seiten[i]->Drucken(&dc, rcBereich.left, rcBereich.top, rcBereich.right, rcBereich.bottom);
    }
    painter.end();
}
