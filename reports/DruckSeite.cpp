// One page of a record: fonts, layout from the printable rectangle, and the page drawn by its
// letter (the sheet flow is in SeitenFluss.cpp).
#include "reports/DruckSeite.h"

#include "platform/zeichnen/CDCRecorder.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "records/ZelvoApp.h"
#include "records/StrHelfer.h"
#include "reports/DCZustand.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
// Draws what follows smaller by a factor about a fixed logical point, until it goes out of
// scope (nothing changes at factor 1).
class CMassstab
{
public:
    // (the fixed point may also move by nVersatz along y, down where negative, also at factor 1)
    CMassstab(CDC* pDC, CPoint ptFest, double dFaktor, int nVersatz = 0) : m_pDC(pDC)
    {
        if ((dFaktor >= 1.0 && nVersatz == 0) || !pDC)
            return;
        dFaktor = std::min(1.0, dFaktor);
        m_bAktiv = true;
        m_nModus = pDC->GetMapMode();
        m_szWindow = pDC->GetWindowExt();
        m_szViewport = pDC->GetViewportExt();
        m_ptWindow = pDC->GetWindowOrg();
        m_ptViewport = pDC->GetViewportOrg();
        double dx = 0, dy = 0;
        pDC->LPtoDPF(ptFest.x, ptFest.y + nVersatz, dx, dy);
        CSize w = m_szWindow, v = m_szViewport;
        if (m_nModus == MM_HIMETRIC) {
            w = CSize(254000, 254000);
            v = CSize(std::max(1, pDC->GetDeviceCaps(LOGPIXELSX)) * 100, -std::max(1, pDC->GetDeviceCaps(LOGPIXELSY)) * 100);
        }
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(w);
        pDC->SetViewportExt(int(std::lround(v.cx * dFaktor)), int(std::lround(v.cy * dFaktor)));
        // the window origin stays (diagrams move it for their own offsets): the viewport
        // origin alone keeps the fixed point where it was
        pDC->SetViewportOrg(int(std::lround(dx - (ptFest.x - m_ptWindow.x) * pDC->SkalaX())),
                            int(std::lround(dy - (ptFest.y - m_ptWindow.y) * pDC->SkalaY())));
    }
    ~CMassstab()
    {
        if (!m_bAktiv)
            return;
        m_pDC->SetMapMode(m_nModus);
        if (m_nModus == MM_ANISOTROPIC) {
            m_pDC->SetWindowExt(m_szWindow);
            m_pDC->SetViewportExt(m_szViewport);
        }
        m_pDC->SetWindowOrg(m_ptWindow);
        m_pDC->SetViewportOrg(m_ptViewport);
    }
    CMassstab(const CMassstab&) = delete;
    CMassstab& operator=(const CMassstab&) = delete;

private:
    CDC* m_pDC;
    bool m_bAktiv = false;
    int m_nModus = MM_TEXT;
    CSize m_szWindow, m_szViewport;
    CPoint m_ptWindow, m_ptViewport;
};

// The lowest y (logical, in the page's own origin) a drawing on the recorder reached: its
// lines' and shapes' points, an upright text's cell below its reference (a turned text's
// reference only: on these pages they stand inside their table's rules).
int TiefsterPunkt(const CRecorderDC& dc)
{
    int nTief = INT_MAX;
    for (const SAufruf& a : dc.Rec().m_aAufrufe) {
        const int dy = int(std::lround(a.viewportOrg.y / dc.SkalaY())) - a.windowOrg.y;
        auto punkt = [&](int y) { nTief = std::min(nTief, y + dy); };
        for (const CPoint& p : a.punkte)
            punkt(p.y);
        if (a.op == "TextOut" || a.op == "DrawText") {
            const bool bAufrecht = a.font.lfEscapement % 3600 < 450;
            const int nZelle = std::abs(int(a.font.lfHeight));
            for (const CPoint& p : a.punkte)
                punkt(p.y - (!bAufrecht                               ? 0
                             : (a.flags & TA_BASELINE) == TA_BASELINE ? nZelle / 4
                             : (a.flags & TA_BOTTOM)                  ? 0
                                                                      : nZelle));
        }
        if (a.rect != CRect())
            punkt(std::min(a.rect.top, a.rect.bottom));
    }
    return nTief;
}

struct SFontDef {
    const char* face;
    int nHoehe, nGewicht, nEscapement;
};
constexpr SFontDef kFonts[CDruckSeite::ANZ_FONTS] = {
    {"Courier New", 330, 400, 1},     {"Courier New", 330, 700, 1},
    {"Courier New", 280, 600, 1},     {"Courier New", 330, 600, 2701},
    {"Times New Roman", 250, 400, 1}, {"Times New Roman", 310, 400, 1},
    {"Times New Roman", 310, 700, 1}, {"Times New Roman", 310, 400, 2701},
    {"Times New Roman", 420, 400, 1}, {"Times New Roman", 450, 400, 2701},
    {"Symbol", 330, 600, 1},          {"Arial", 350, 400, 1},
    {"Courier New", 450, 400, 1}};
} // namespace

const char* ProgrammVersion()
{
    return ZELVO_VERSION;
}

std::string FusszeilenText()
{
    return std::string("erstellt mit zelvo ") + ProgrammVersion();
}

bool MitAuswaschen(const CVersuch& versuch)
{
    const std::string art = versuch.GetFeldTeil(3, 0);
    return (art == "0" && versuch.GetFeldTeil(7, 2) == "0") || (art == "1" && versuch.GetFeldTeil(8, 2) == "0");
}

std::string GetSiebungsgrundlage(const CVersuch& versuch)
{
    return versuch.GetFeldTeil(27, 4);
}

bool CDruckSeite::SetVersuch(CVersuch* pVersuch, int nSeite)
{
    m_pVersuch = pVersuch;
    m_nSeite = nSeite;
    LeseVersuch(pVersuch);
    if (pVersuch) {
        m_anforderungen.SetDefinition(pVersuch->GetFeld(5), pVersuch->GetFeld(25));
        m_anforderungen.SetZweiterWert(pVersuch->GetFeldTeil(1, 1) == "2");
    }
    return true;
}

char CDruckSeite::Seitenbuchstabe() const
{
    return Blatt().cSeite;
}

void CDruckSeite::VerschiebeBloecke(int dy)
{
    for (CPoint* p : {&m_ptBruch, &m_ptRCZus, &m_ptWeitere})
        p->y += dy;
}

void CDruckSeite::BerechneLayout()
{
    const int L = m_rcSeite.left, T = m_rcSeite.top, R = m_rcSeite.right, B = m_rcSeite.bottom;
    const bool bGS = m_pVersuch && m_pVersuch->IstGleisschotter();

    int nLogoBreite = 1498, nLogoHoehe = 310;
    const CEinstellungen& e = Einstellungen();
    if (e.m_bLogoDrucken && !e.m_dibLogo.IsEmpty() && e.m_dibLogo.Width() > 0 && e.m_dibLogo.Height() != 0) {
        nLogoBreite = e.m_dibLogo.Width();
        nLogoHoehe = std::abs(e.m_dibLogo.Height());
    }
    m_rcLogo = CRect(R - 9000, T, R, T - int(9000LL * nLogoHoehe / nLogoBreite));
    m_rcFuss = bGS ? CRect(L, B + 6200, R, B + 4500) : CRect(L, B + 2300, R, B);
    m_rcUeberFuss = CRect(L, m_rcFuss.top + 2250, R, m_rcFuss.top);
    m_ptHinweis = CPoint(L + 300, m_rcFuss.top + 2750);
    m_rcFussband = CRect(L, m_rcFuss.bottom - 80, R, B);
    m_rcTitel = CRect(R - 9000, m_rcLogo.bottom, R, m_rcLogo.bottom - 900);
    m_ptKopf = CPoint(L + 300, T - 100);
    m_ptKopf2 = CPoint(L + 300, T - 3600);
    m_rcDiagramm =
        bGS ? CRect(L + 2200, T - 6200, R - 1400, T - 12700) : CRect(L + 2100, T - 6200, R - 1300, T - 13000);
    m_rcTabellen = CRect(L + 300, m_rcDiagramm.bottom - (bGS ? 1000 : 1500), R, B);

    const int H = GetSiebtabellenHoehe();
    const int tt = m_rcTabellen.top;
    if (m_pVersuch && m_pVersuch->GetFeldTeil(3, 0) == "1") {
        m_ptProbemengen = CPoint(m_rcDiagramm.left + 2000, tt - H - 500);
        m_ptAnforderungen = CPoint(R - 6500, tt - H - 500);
    } else {
        m_ptProbemengen = bGS ? CPoint(L + 15000, tt) : CPoint(R - 7500, tt);
        m_ptAnforderungen = bGS ? CPoint(R - 8800, tt - 1300) : CPoint(R - 8000, tt - 3900);
    }
    m_ptKennwerte = CPoint(R - 3200, tt);
    m_ptRCZus = m_ptWeitere = CPoint(L + 300, T - 5500);
    m_ptBruch = m_ptAlkali = CPoint(L + 500, T - 5500);
    m_ptPetro = CPoint(L + 2500, T - 4000);
    m_ptWBS = m_ptWBSTabelle = CPoint(L + 500, T - 4500);
    m_ptBemerkung = bGS ? CPoint(L + 200, m_rcFuss.bottom - 590) : CPoint(L + 200, B);
    m_ptUnterschrift = CPoint(R - 100, B + 300);
    // 1.5 mm inside the frame's corner (at 0.5 mm the number touched the frame)
    m_ptSeitenzahl = CPoint(R - 150, B + 150);
    m_ptGSKornform = CPoint(L + 500, T - 2400);
    m_ptGSPlattigkeit = CPoint(L + 8200, T - 2400);
    m_ptGS100mm = CPoint(L + 500, T - 6700);
    m_ptGSReinheit = CPoint(L + 500, T - 9400);
    m_ptGSUmwelt = m_ptGSWasser = CPoint(L + 500, T - 16500);
    m_ptGSKristall = CPoint(L + 500, T - 24500);
}

void CDruckSeite::ErzeugeFonts()
{
    for (int i = 0; i < ANZ_FONTS; ++i)
        ErzeugeBerichtsFont(m_aFont[i], kFonts[i].face, kFonts[i].nHoehe, kFonts[i].nGewicht, kFonts[i].nEscapement);
}

void CDruckSeite::ErzeugeFont(CFont& font, int i)
{
    ErzeugeBerichtsFont(font, kFonts[i].face, kFonts[i].nHoehe, kFonts[i].nGewicht, kFonts[i].nEscapement);
}

void CDruckSeite::ErzeugeFontsSkaliert(CFont (&aFonts)[ANZ_FONTS], double dSkala)
{
    for (int i = 0; i < ANZ_FONTS; ++i)
        ErzeugeBerichtsFont(aFonts[i], kFonts[i].face, std::max(1, int(kFonts[i].nHoehe * dSkala)),
                            kFonts[i].nGewicht, kFonts[i].nEscapement);
}

int CDruckSeite::AnforderungsGrenze() const
{
    return UntereGrenze(m_nSeite == 1);
}

void CDruckSeite::LoescheFonts()
{
    for (CFont& f : m_aFont)
        f.DeleteObject();
}

void CDruckSeite::Drucken(CDC* pDC, int left, int top, int right, int bottom)
{
    // A sheet shorter than A4 (Letter, or a printer with wide unprintable edges): the pages
    // laid out from the top (ballast details, armourstone) would run off the paper, so the
    // page keeps its full height and is drawn smaller, in proportion.
    // the version stands left of the frame where the printer reaches that far out
    m_bVersionImRahmen = left - VERSION_HOEHE < Einstellungen().m_nDruckerRandLinks;
    const int nHoehe = top - bottom;
    const bool bVerkleinert = nHoehe > 0 && nHoehe < LAYOUT_HOEHE && pDC->GetMapMode() == MM_HIMETRIC;
    if (bVerkleinert) {
        const double s = double(nHoehe) / LAYOUT_HOEHE;
        const double dpiX = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
        const double dpiY = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(254000, 254000);
        pDC->SetViewportExt(int(std::lround(dpiX * 100 * s)), -int(std::lround(dpiY * 100 * s)));
        const CRect r = LayoutBereich(CRect(left, top, right, bottom));
        left = r.left;
        right = r.right;
        top = r.top;
        bottom = r.bottom;
    }
    DruckeSeite(pDC, left, top, right, bottom);
    if (bVerkleinert)
        pDC->SetMapMode(MM_HIMETRIC);
}

void CDruckSeite::DruckeSeite(CDC* pDC, int left, int top, int right, int bottom)
{
    m_rcSeite = CRect(left, top, right, bottom);
    BerechneLayout();
    if (!m_pVersuch)
        return;
    const std::vector<SBlatt> blaetter = BerechneBlaetter();
    if (m_nSeite < 1 || size_t(m_nSeite) > blaetter.size())
        return; // an empty page
    m_blatt = blaetter[size_t(m_nSeite) - 1];
    m_nAnzahlBlaetter = int(blaetter.size());
    const char cSeite = m_blatt.cSeite;

    ErzeugeFonts();
    CFont* pAltFont = pDC->GetCurrentFont();
    ZeichneVersion(pDC);
    ZeichneSeitenzahl(pDC);

    CPen stift(PS_SOLID, 10, RGB(0, 0, 0));
    CPen* pAltStift = pDC->SelectObject(&stift);
    const bool bGS = m_pVersuch->IstGleisschotter();
    if (m_nSeite == 1) {
        ZeichneLogoKasten(pDC);
        // an armourstone record keeps its title where page A, with its particle density, comes first
        const bool bWBS = std::any_of(blaetter.begin(), blaetter.end(), [](const SBlatt& b) { return b.cSeite == 'E'; });
        ZeichneTitel(pDC, bWBS ? "WASSERBAUSTEINE" : "KORNSUMMENLINIE");
        if (!bGS) {
            ZeichneFusslinien(pDC);
            ZeichneDatumUnterschrift(pDC);
            ZeichneBemerkung(pDC);
        }
    }

    // Pages B, D, E and F are one table or one diagram with its tables: below a header taller
    // than the layout allows for they move down, so that their top keeps 3 mm below the
    // header, as far as the room under them allows; only what still does not fit above the
    // lower limit makes them smaller, in proportion, about their top.
    int nOben = 0;
    switch (cSeite) {
    case 'B':
        // the petrography table's upper right part stands beside the header; the header only
        // has to end above it where one of its lower rows reaches that far right
        nOben = KopfRechtsUnter(pDC, m_ptPetro.y) > m_ptPetro.x + 4600 ? m_ptPetro.y : m_ptPetro.y - 5400;
        break;
    case 'D':
        nOben = m_ptAlkali.y;
        break;
    case 'E':
    case 'F':
        nOben = m_ptWBS.y;
        break;
    default:
        break;
    }
    double dMassstab = 1.0;
    m_nDiagrammKuerzer = 0;
    m_nEigenschaftenKuerzer = 0;
    const int nVersatz = nOben != 0 ? KopfVersatz(nOben) : 0;
    if (nVersatz < 0) {
        // page E's stone table reaches the frame's right side (page F's blocks keep their
        // own limits as they are shared out)
        const int nUnten =
            cSeite == 'E' ? UntereGrenzeWBS(m_nSeite == 1, m_rcSeite.right) : UntereGrenze(m_nSeite == 1);
        auto tief = [&] {
            CRecorderDC dc;
            dc.SetMapMode(MM_HIMETRIC);
            ZeichneBlockBDEF(&dc, cSeite);
            return std::min(nOben, TiefsterPunkt(dc));
        };
        int nTief = tief();
        // page E's diagram gives up that room first, down to half its height
        if (cSeite == 'E' && nTief + nVersatz < nUnten) {
            m_nDiagrammKuerzer = std::min(nUnten - nTief - nVersatz, DIAGRAMM_KUERZER_MAX);
            nTief = tief();
        }
        // page B's properties' column likewise, down to half its length
        if (cSeite == 'B' && nTief + nVersatz < nUnten) {
            m_nEigenschaftenKuerzer = std::min(nUnten - nTief - nVersatz, EIGENSCHAFTEN_KUERZER_MAX);
            nTief = tief();
        }
        if (nTief + nVersatz < nUnten)
            dMassstab = std::max(0.1, double(nOben + nVersatz - nUnten) / std::max(1, nOben - nTief));
    }
    const CPoint ptFest((m_rcSeite.left + m_rcSeite.right) / 2, nOben);

    switch (cSeite) {
    case 'A': {
        if (m_blatt.nTeil > 0) {
            ZeichneSeiteAFortsetzung(pDC);
            break;
        }
        ZeichneSeiteA(pDC);
        break;
    }
    case 'B':
    case 'D':
    case 'E':
    case 'F': {
        ZeichneKopf(pDC);
        CMassstab massstab(pDC, ptFest, dMassstab, nVersatz);
        ZeichneBlockBDEF(pDC, cSeite);
        break;
    }
    case 'C':
        ZeichneKopf(pDC);
        ZeichneSeiteC(pDC);
        break;
    case 'X':
        if (!m_pVersuch->GetFeldTeil(3, 1).empty()) {
            LeseVersuch(m_pVersuch);
            ZeichneSiebtabelle(pDC);
            ZeichneGleisschotter(pDC, m_rcDiagramm);
            ZeichneProbemengen(pDC, 0);
        }
        ZeichneSeiteX(pDC);
        break;
    case 'Y':
        ZeichneSeiteY(pDC);
        break;
    default:
        break;
    }
    if (cSeite != 'X')
        ZeichneRahmen(pDC, m_rcSeite);

    WaehleZurueck(pDC, pAltFont);
    WaehleZurueck(pDC, pAltStift);
    LoescheFonts();
}

void CDruckSeite::ZeichneBlockBDEF(CDC* pDC, char cSeite)
{
    switch (cSeite) {
    case 'B':
        ZeichneSeiteB(pDC);
        break;
    case 'D':
        ZeichneSeiteD(pDC);
        break;
    case 'E':
        ZeichneSeiteE(pDC);
        break;
    case 'F':
        ZeichneSeiteF(pDC);
        break;
    default:
        break;
    }
}

void CDruckSeite::ZeichneSeiteA(CDC* pDC)
{
    const int y = ZeichneKopf(pDC);
    const int nHoehe = m_rcDiagramm.top - m_rcDiagramm.bottom;
    m_rcDiagramm.top = y - 800;
    m_rcDiagramm.bottom = m_rcDiagramm.top - nHoehe;
    const std::string art = m_pVersuch->GetFeldTeil(3, 0);
    const bool bSpline = (art == "0" && m_pVersuch->GetFeldTeil(7, 3) == "1") ||
                         (art == "1" && m_pVersuch->GetFeldTeil(8, 3) == "1");
    // A sieve analysis that is not entered (a record whose material was changed keeps its old
    // values) prints no curve, no grading table, no sample masses and no characteristic values;
    // the requirement block, with the rows of the tests that are entered, starts at the table's
    // place.
    const bool bSiebung = IstEingetragen(*m_pVersuch, VA_SIEBL);
    std::string durchgang;
    if (!bSiebung)
        durchgang.swap(m_strDurchgang);
    const int nKurven = ZeichneSieblinie(pDC, m_rcDiagramm, bSpline, &m_anforderungen);
    if (!bSiebung)
        durchgang.swap(m_strDurchgang);
    // the legend of the built-in curves reaches 1220 below the diagram: the tables
    // start below it instead of under its second line
    m_rcTabellen.top = m_rcDiagramm.bottom - (nKurven > 2 ? 1700 : 1200);
    if (!bSiebung) {
        m_nAnfOben = m_rcTabellen.top;
        if (m_blatt.nAnfBis != 0)
            ZeichneAnforderungstabelle(pDC, m_nAnfOben);
        return;
    }
    ZeichneSiebtabelle(pDC);
    // field 8 holds the settings and nothing was washed: the sample masses go under the
    // grading table (at its top they would print over its middle column)
    // (a table that continues takes them along to its last part)
    const bool bFortsetzung = m_blatt.nBis >= 0 && m_blatt.nBis < StrAnzahlFelder(m_pVersuch->GetFeldTeil(3, 8), ';');
    const bool bUnten = art == "1" && !MitAuswaschen(*m_pVersuch);
    int yProbe = m_rcTabellen.top;
    if (bUnten)
        yProbe = m_rcTabellen.top - GetSiebtabellenHoehe() - 500;
    int yWeiter = yProbe - 400;
    if (!(bUnten && bFortsetzung))
        yWeiter = ZeichneProbemengen(pDC, yProbe) - 400;
    // there, with many sieves and a long requirement block, the values and the block would
    // not fit under the table: they start at its top in the free column beside it
    if (yProbe != m_rcTabellen.top &&
        (bFortsetzung || yWeiter - KennwerteTiefe() - 400 - AnforderungsTiefe() < AnforderungsGrenze()))
        yWeiter = m_rcTabellen.top;
    yWeiter = ZeichneKennwerte(pDC, yWeiter) - 400;
    m_nAnfOben = yWeiter;
    if (m_blatt.nAnfBis != 0)
        ZeichneAnforderungstabelle(pDC, yWeiter);
}
