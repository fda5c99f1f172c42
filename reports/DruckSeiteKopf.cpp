// What every report page or a record's first page carries: header block, logo box, title,
// bottom rules, date and signature, remark, version text, page number, frame and footer.
#include "platform/Zahl.h"
#include "records/QxDialog.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "platform/zeichnen/CDCRecorder.h"

#include <algorithm>

void BrecheTextUm(std::vector<std::string>& zeilen, int n)
{
    const std::string text = zeilen.empty() ? std::string() : zeilen.front();
    zeilen.clear();
    // One pass over the text, word by word (blanks between words count once), so a "Vorschrift"
    // of many thousand words costs no more than reading it.
    const size_t a = text.find_first_not_of(" \t\r\n");
    const size_t e = a == std::string::npos ? 0 : text.find_last_not_of(" \t\r\n") + 1;
    std::string zeile;
    for (size_t p = a == std::string::npos ? e : a; p < e;) {
        size_t q = text.find(' ', p);
        if (q == std::string::npos || q > e)
            q = e;
        std::string_view wort(text.data() + p, q - p);
        p = text.find_first_not_of(' ', q);
        if (p == std::string::npos)
            p = e;
        if (int(wort.size() + zeile.size()) < n) {
            zeile.append(wort).push_back(' ');
            continue;
        }
        if (!zeile.empty())
            zeilen.push_back(zeile);
        // a word longer than a line is broken where the line is full, after the last
        // hyphen that fits where it has one
        while (n > 2 && int(wort.size()) >= n - 1) {
            size_t nTeil = size_t(n - 1);
            const size_t h = wort.rfind('-', nTeil - 1);
            if (h != std::string_view::npos && h > 0 && h + 1 < wort.size())
                nTeil = h + 1;
            zeilen.emplace_back(wort.substr(0, nTeil));
            wort.remove_prefix(nTeil);
        }
        zeile = wort.empty() ? std::string() : std::string(wort) + " ";
    }
    if (!zeile.empty())
        zeilen.push_back(zeile);
    if (zeilen.empty())
        zeilen.push_back(" ");
}

namespace
{
// The label of a row named by the lab (the site and layer captions of the basic data), with its
// colon after its last stored line; one made only of stored line breaks is the usual caption.
std::string FreieBeschriftung(const std::string& name, const char* vorgabe)
{
    if (name.find(GESPEICHERTER_UMBRUCH) == std::string::npos)
        return name + ":";
    std::vector<std::string> zeilen = ZeilenMitText(name);
    if (zeilen.empty())
        return std::string(vorgabe) + ":";
    std::string r;
    for (const std::string& z : zeilen)
        r += (r.empty() ? "" : GESPEICHERTER_UMBRUCH) + z;
    return r + ":";
}

// The lines of a label: its stored lines that hold something, or the label itself.
std::vector<std::string> LabelZeilen(const std::string& label)
{
    if (label.find(GESPEICHERTER_UMBRUCH) == std::string::npos)
        return {label};
    return ZeilenMitText(label);
}
} // namespace

int CDruckSeite::ErzeugeKopfzeilen(std::vector<SKopfzeile>& zeilen, std::vector<std::string>& vorschrift) const
{
    zeilen.clear();
    vorschrift.clear();
    if (!m_pVersuch)
        return 0;
    const CVersuch& v = *m_pVersuch;
    auto zeile = [&](const std::string& label, const std::string& wert) {
        zeilen.push_back({SKopfzeile::Zeile, label, wert});
    };
    auto abstand = [&]() { zeilen.push_back({SKopfzeile::Abstand, {}, {}}); };

    zeile(DruckText(6106, "Prüf.-Nr.:"), v.GetFeldTeil(1, 0));
    zeile(DruckText(6107, "Betreiber:"), v.GetFeldTeil(1, 18));
    zeile(DruckText(6108, "Werk:"), v.GetFeldTeil(1, 17));
    if (!v.GetFeldTeil(1, 20).empty())
        zeile(DruckText(6109, "Kunde:"), v.GetFeldTeil(1, 20));
    abstand();
    zeile(DruckText(6110, "Prüfart:"), v.GetMaterialSpez3());
    zeilen.push_back({SKopfzeile::Vorschrift, DruckText(6111, "Vorschrift:"), {}});
    zeile(DruckText(6112, "geprüft durch:"), v.GetFeldTeil(1, 10));
    zeile(DruckText(6113, "geprüft am:"), FormatDatumZeit(v.GetFeldTeil(1, 9)));
    abstand();
    if (!v.GetFeldTeil(1, 7).empty())
        zeile(FreieBeschriftung(v.GetBaustelle(), "Baustelle"), v.GetFeldTeil(1, 7));
    if (!v.GetFeldTeil(1, 8).empty())
        zeile(FreieBeschriftung(v.GetSchicht(), "Schicht"), v.GetFeldTeil(1, 8));
    if (!v.GetFeldTeil(1, 12).empty())
        zeile(DruckText(6116, "Entnahmestelle:"), v.GetFeldTeil(1, 12));
    zeile(DruckText(6117, "Entnahme durch:"), v.GetFeldTeil(1, 13));
    zeile(DruckText(6118, "Entnahme am:"), FormatDatumZeit(v.GetFeldTeil(1, 11)));

    // The value column ends where the logo box begins and starts where the labels leave it
    // (2.3 mm of slack with the usual labels): about six characters per centimetre.
    CMessDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    CFont font;
    ErzeugeFont(font, 5);
    CFont* pAlt = dc.SelectObject(&font);
    // a label's stored lines stand on rows of their own: each is measured alone
    std::vector<SKopfzeile> labels;
    for (const SKopfzeile& z : zeilen)
        for (std::string& l : LabelZeilen(z.strLabel))
            labels.push_back({SKopfzeile::Zeile, std::move(l), {}});
    const int x2 = KopfWertSpalte(&dc, labels);
    WaehleZurueck(&dc, pAlt);
    const int n = int((m_rcLogo.left - std::max(x2, m_ptKopf.x + 2300)) / 1000.0 * 6);
    // each stored line of the "Vorschrift" starts a line of its own and is wrapped alone;
    // one made only of stored line breaks keeps its row, empty
    const std::string text = v.GetFeldTeil(30, 5);
    if (text.find(GESPEICHERTER_UMBRUCH) == std::string::npos) {
        vorschrift.push_back(text);
        BrecheTextUm(vorschrift, n);
    } else {
        for (std::string& teil : ZeilenMitText(text)) {
            std::vector<std::string> umbrochen{std::move(teil)};
            BrecheTextUm(umbrochen, n);
            vorschrift.insert(vorschrift.end(), umbrochen.begin(), umbrochen.end());
        }
        if (vorschrift.empty())
            vorschrift.push_back(" ");
    }
    // A long "Vorschrift" keeps to its lines so that the blocks below the header keep their
    // room at a readable size: the last one ends with "…".
    if (vorschrift.size() > size_t(MAX_VORSCHRIFT_ZEILEN)) {
        std::string& letzte = vorschrift[size_t(MAX_VORSCHRIFT_ZEILEN - 1)];
        while (!letzte.empty() && letzte.back() == ' ')
            letzte.pop_back();
        if (int(letzte.size()) > n - 3)
            letzte.resize(size_t(std::max(0, n - 3)));
        letzte += "…";
        vorschrift.resize(size_t(MAX_VORSCHRIFT_ZEILEN));
    }

    // A value with stored line breaks (as titles and remarks store theirs) takes a row for each
    // line that holds something while the header keeps within its tallest form, the rows and
    // the eight lines of the "Vorschrift"; the lines it has no room for go on its last row,
    // with blanks between them.
    // A label of the lab's own with stored line breaks does the same in the label column, its
    // lines beside the value's.
    int nRaum = MAX_VORSCHRIFT_ZEILEN - int(vorschrift.size());
    for (size_t i = 0; i < zeilen.size(); ++i) {
        if (zeilen[i].nArt != SKopfzeile::Zeile ||
            (zeilen[i].strWert.find(GESPEICHERTER_UMBRUCH) == std::string::npos &&
             zeilen[i].strLabel.find(GESPEICHERTER_UMBRUCH) == std::string::npos))
            continue;
        std::vector<std::string> label = LabelZeilen(zeilen[i].strLabel);
        std::vector<std::string> teile = zeilen[i].strWert.find(GESPEICHERTER_UMBRUCH) == std::string::npos
                                             ? std::vector<std::string>{zeilen[i].strWert}
                                             : ZeilenMitText(zeilen[i].strWert);
        const size_t nZeilen = std::max<size_t>({1, label.size(), teile.size()});
        const size_t n = std::clamp<size_t>(size_t(std::max(0, nRaum)) + 1, 1, nZeilen);
        for (std::vector<std::string>* p : {&label, &teile}) {
            p->resize(std::max(n, p->size()));
            for (size_t k = n; k < p->size(); ++k)
                (*p)[n - 1] += ((*p)[n - 1].empty() ? "" : " ") + (*p)[k];
        }
        zeilen[i].strLabel = std::move(label[0]);
        zeilen[i].strWert = std::move(teile[0]);
        for (size_t k = 1; k < n; ++k)
            zeilen.insert(zeilen.begin() + long(i + k),
                          SKopfzeile{SKopfzeile::Zeile, std::move(label[k]), std::move(teile[k])});
        nRaum -= int(n) - 1;
        i += n - 1;
    }

    int h = 0;
    for (const SKopfzeile& z : zeilen)
        h -= z.nArt == SKopfzeile::Abstand      ? 120
             : z.nArt == SKopfzeile::Vorschrift ? 330 * int(vorschrift.size())
                                                : 330;
    return h;
}

int CDruckSeite::KopfWertSpalte(CDC* pDC, const std::vector<SKopfzeile>& zeilen) const
{
    // a label longer than its column (a lab's own site or layer term) moves the values right,
    // 1 mm clear of it, up to half the width beside the logo box; a longer one is fitted
    const int x1 = m_ptKopf.x;
    int x2 = x1 + 2000;
    for (const SKopfzeile& z : zeilen)
        if (z.nArt != SKopfzeile::Abstand)
            x2 = std::max(x2, x1 + int(pDC->GetTextExtent(z.strLabel).cx) + 100);
    return std::min(x2, x1 + (m_rcLogo.left - x1) / 2);
}

int CDruckSeite::ZeichneKopf(CDC* pDC)
{
    const int x1 = m_ptKopf.x;
    int y = m_ptKopf.y;
    std::vector<SKopfzeile> zeilen;
    std::vector<std::string> vorschrift;
    const int h = ErzeugeKopfzeilen(zeilen, vorschrift);
    // a blank header keeps its space, so the page below stays where it would be
    if (!m_pVersuch || m_pVersuch->GetFeldTeil(18, 8) == "1")
        return y + h;

    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SelectObject(&m_aFont[5]);
    const int x2 = KopfWertSpalte(pDC, zeilen);
    // an empty value prints nothing
    auto wert = [&](const std::string& text) {
        if (text.find_first_not_of(' ') != std::string::npos)
            TextEingepasst(pDC, x2, y, text, KopfWertRechts(y) - x2, MIN_HOEHE_TITEL);
        y -= 330;
    };
    for (const SKopfzeile& z : zeilen) {
        if (z.nArt == SKopfzeile::Abstand) {
            y -= 120;
            continue;
        }
        pDC->SelectObject(&m_aFont[5]);
        if (!z.strLabel.empty()) // a value's further line has none
            TextEingepasst(pDC, x1, y, z.strLabel, x2 - 100 - x1, MIN_HOEHE_TITEL);
        pDC->SelectObject(&m_aFont[0]);
        if (z.nArt == SKopfzeile::Vorschrift) {
            for (const std::string& text : vorschrift)
                wert(text);
        } else {
            wert(z.strWert);
        }
    }
    return y;
}

int CDruckSeite::KopfWertRechts(int y) const
{
    // the ballast title's second line reaches 200 below the title box
    const bool bNebenKasten = y - 330 < m_rcLogo.top && y > m_rcTitel.bottom - 200;
    return (bNebenKasten ? m_rcLogo.left : m_rcSeite.right) - 100;
}

void CDruckSeite::ZeichneLogoKasten(CDC* pDC)
{
    Einstellungen().ZeichneLogo(pDC, m_rcLogo, true);
}

void CDruckSeite::ZeichneTitel(CDC* pDC, const std::string& titel)
{
    const CRect r = m_rcTitel;
    const int cx = (r.left + r.right) / 2;
    // centred lines keep 1.5 mm from the box's line and the frame
    const int nBreite = r.right - r.left - 300;
    CDCZustand zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SelectObject(&m_aFont[11]);
    pDC->SetTextColor(RGB(0, 0, 0));
    TextEingepasst(pDC, cx, r.top - 30, titel, nBreite, MIN_HOEHE_TITEL);

    // A name with a stored line break ("#CRLF#", as the remark stores its lines) prints on
    // the two lines a ballast name with "*1*" takes; lines after the second go on the second.
    auto zweiZeilen = [&](const std::string& eins, const std::string& zwei) {
        pDC->SelectObject(&m_aFont[0]);
        TextEingepasst(pDC, cx, r.bottom + 500, eins, nBreite, MIN_HOEHE_TITEL);
        TextEingepasst(pDC, cx, r.bottom + 220, zwei, nBreite, MIN_HOEHE_TITEL);
    };
    bool bZweizeilig = false;
    if (m_pVersuch && m_pVersuch->IstGleisschotter()) {
        std::string name = m_pVersuch->GetFeldTeil(18, 0);
        pDC->SelectObject(&m_aFont[name.size() > 50 ? 2 : 0]);
        const size_t p1 = name.find("*1*");
        if (p1 != std::string::npos) {
            zweiZeilen(AufEinerZeile(name.substr(0, p1)), AufEinerZeile(name.substr(p1 + 3)));
            bZweizeilig = true;
        } else {
            name = name.substr(0, name.find("*2*"));
            name = name.substr(0, name.find("*3*"));
            const std::vector<std::string> zeilen = ZeilenMitText(name);
            if (zeilen.size() > 1) {
                zweiZeilen(zeilen[0], AufEinerZeile(name.substr(name.find("#CRLF#") + 6)));
                bZweizeilig = true;
            } else {
                TextEingepasst(pDC, cx, r.bottom + 500, AufEinerZeile(name), nBreite, MIN_HOEHE_TITEL);
            }
        }
    } else if (m_pVersuch) {
        pDC->SelectObject(&m_aFont[12]);
        const std::string name =
            m_pVersuch->GetZusatzText(3, m_pVersuch->GetFeldTeil(1, 3)) + " " + m_pVersuch->GetFeldTeil(18, 0);
        const std::vector<std::string> zeilen = ZeilenMitText(name);
        if (zeilen.size() > 1) {
            std::string rest;
            for (size_t i = 1; i < zeilen.size(); ++i)
                rest += (i > 1 ? " " : "") + zeilen[i];
            zweiZeilen(zeilen[0], rest);
            bZweizeilig = true;
        } else {
            TextEingepasst(pDC, cx, r.bottom + 500, AufEinerZeile(name), nBreite, MIN_HOEHE_TITEL);
        }
    }
    const int yb = bZweizeilig ? r.bottom - 200 : r.bottom;
    pDC->MoveTo(r.right, yb);
    pDC->LineTo(r.left, yb);
    pDC->LineTo(r.left, r.top);
}

void CDruckSeite::ZeichneFusslinien(CDC* pDC)
{
    pDC->MoveTo(m_rcFuss.left, m_rcFuss.top);
    pDC->LineTo(m_rcFuss.right, m_rcFuss.top);
    pDC->MoveTo(m_rcFuss.left + 11000, m_rcFuss.top);
    pDC->LineTo(m_rcFuss.left + 11000, m_rcFuss.bottom);
}

void CDruckSeite::ZeichneDatumUnterschrift(CDC* pDC)
{
    const int L = m_rcSeite.left, R = m_rcSeite.right, B = m_rcSeite.bottom;
    CDCZustand zustand(pDC, TRANSPARENT);
    // a signature file that cannot be drawn leaves the line to sign on
    if (m_pVersuch && !m_pVersuch->m_dib.IsEmpty() &&
        m_pVersuch->m_dib.Paint(pDC, CRect(L + 11200, B + 2250, R - 100, B + 50)) != 0)
        return;
    pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut((L + 11200 + m_ptUnterschrift.x) / 2, m_ptUnterschrift.y, DruckText(6136, "Datum / Unterschrift"));
    pDC->MoveTo(L + 11200, m_ptUnterschrift.y + 300);
    pDC->LineTo(m_ptUnterschrift.x, m_ptUnterschrift.y + 300);
}

void CDruckSeite::ZeichneBemerkung(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    CDCZustandKurz zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
    const int x = m_ptBemerkung.x;
    int y = m_ptBemerkung.y + 1890;
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(x, y, DruckText(6100, "Bemerkung:"));
    const int yLabel = y;
    pDC->SelectObject(&m_aFont[0]);

    const char* satz[2] = {nullptr, nullptr};
    switch (ZahlAtoi(GetSiebungsgrundlage(*m_pVersuch))) {
    case 2:
        satz[0] = "Die Korngrößenverteilung wurde gemäß DIN EN 933-1,";
        satz[1] = "Anhang A, ermittelt";
        break;
    case 3:
        satz[0] = "Die Korngrößenverteilung wurde auf der Grundlage von";
        satz[1] = "zwei Siebungen ermittelt";
        break;
    case 4:
        satz[0] = "Die Korngrößenverteilung wurde auf der Grundlage von";
        satz[1] = "drei Siebungen ermittelt";
        break;
    default:
        break;
    }
    std::vector<std::string> zeilen;
    for (const char* zeile : satz)
        if (zeile)
            zeilen.emplace_back(zeile);
    size_t nSatz = zeilen.size();
    // every stored line up to the last one that holds something
    const std::string bemerkung = m_pVersuch->GetFeldTeil(1, 14);
    size_t nBelegt = nSatz;
    for (const std::string_view z : GespeicherteZeilen(bemerkung)) {
        zeilen.emplace_back(z);
        if (!zeilen.back().empty())
            nBelegt = zeilen.size();
    }
    zeilen.resize(nBelegt);

    // The lines stand 300 apart from 50 below the label, and the last one ends 1 mm above
    // the frame. More lines than that room holds close up, and a line wider than the box (up
    // to the rule to the signature) shrinks them all, with a smaller font, down to 6.5 pt.
    // Where that is not enough the words wrap over the lines at the size that lets them fit
    // (not below 6.5 pt); what still does not fit is left out, the last line shown ending
    // with "…".
    // On the ballast summary the box is the one above the statement box, four lines high,
    // and ends at the signature block's rule (four full lines keep their old places there).
    const bool bGS = m_pVersuch->IstGleisschotter();
    const int yUnten = bGS ? m_rcFuss.bottom + 10 : m_ptBemerkung.y + 100;
    const int nBreite = (bGS ? m_rcFuss.right - 8400 : m_rcFuss.left + 11000) - 100 - x;
    const int nZelle = std::max(1, int(m_aFont[0].Log().lfHeight)); // the report font's cell height
    const int nHoehe = ZeichenHoehe(pDC);
    const double dMin = double(MIN_HOEHE_BEMERKUNG) / nHoehe;
    const int nRaum = yLabel - 50 - yUnten;
    auto hoehenSkala = [&](size_t n) { return double(nRaum) / (nZelle + double(std::max<size_t>(n, 1) - 1) * 300); };
    const size_t nPasst = size_t(std::max(0.0, (nRaum / dMin - nZelle) / 300)) + 1;
    // the scale the lines as they are stored need (height and widest line)
    auto skalaUngebrochen = [&]() {
        int nBreitest = 0;
        for (const std::string& z : zeilen)
            nBreitest = std::max(nBreitest, int(pDC->GetTextExtent(z).cx));
        double d = std::min(1.0, hoehenSkala(zeilen.size()));
        if (nBreitest > nBreite)
            d = std::min(d, double(nBreite) / nBreitest);
        return d;
    };
    if (skalaUngebrochen() < dMin && nSatz == 2) {
        zeilen[0] += " " + zeilen[1];
        zeilen.erase(zeilen.begin() + 1);
        --nSatz;
    }
    double dSkala = std::max(skalaUngebrochen(), dMin);
    CFont klein;
    auto waehleSkala = [&](double d) {
        if (d < 1.0) {
            ErzeugeFontMitHoehe(pDC, klein, int(nHoehe * d));
            pDC->SelectObject(&klein);
        } else {
            pDC->SelectObject(&m_aFont[0]);
        }
    };
    if (skalaUngebrochen() < dMin || zeilen.size() > nPasst) {
        // wrapped: a smaller font holds more words on a line, so try the size the wrapped
        // lines' count allows until they fit (at most a few rounds)
        const std::vector<std::string> gespeichert = zeilen;
        dSkala = 1.0;
        for (int nRunde = 0; nRunde < 8; ++nRunde) {
            waehleSkala(dSkala);
            zeilen.clear();
            for (const std::string& z : gespeichert)
                for (std::string& teil : BrichText(pDC, z, nBreite))
                    zeilen.push_back(std::move(teil));
            const double d = std::max(dMin, std::min(1.0, hoehenSkala(zeilen.size())));
            if (d >= dSkala || dSkala <= dMin)
                break;
            dSkala = d;
        }
        if (zeilen.size() > nPasst) {
            zeilen.resize(std::max<size_t>(1, nPasst));
            std::string& letzte = zeilen.back();
            while (!letzte.empty() && letzte.back() == ' ')
                letzte.pop_back();
            while (!letzte.empty() && int(pDC->GetTextExtent(letzte + "…").cx) > nBreite)
                letzte.pop_back();
            letzte += "…";
        }
    } else {
        waehleSkala(dSkala);
    }
    const int nAbstand = std::min(300, int(300 * dSkala));
    y = yLabel - 50 - int(nZelle * dSkala);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        if (i < nSatz || !zeilen[i].empty())
            pDC->TextOut(x, y, KuerzeText(pDC, zeilen[i], nBreite));
        y -= nAbstand;
    }
    if (klein.GetSafeHandle())
        pDC->SelectObject(&m_aFont[0]);
}

void CDruckSeite::ZeichneVersion(CDC* pDC)
{
    CFont font;
    ErzeugeBerichtsFont(font, "Courier New", VERSION_HOEHE, FW_NORMAL, 2701);
    const COLORREF bk = pDC->GetBkColor();
    CDCZustand zustand(pDC, TRANSPARENT);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
    // It reads upward from the frame's lower left corner, just outside the frame; inside, it
    // stands in the strip left of the page's texts, above the footer's rule.
    if (m_bVersionImRahmen)
        pDC->TextOut(m_rcSeite.left + 50 + VERSION_HOEHE, m_rcSeite.bottom + 2400, ProgrammVersion());
    else
        pDC->TextOut(m_rcSeite.left, m_rcSeite.bottom, ProgrammVersion());
    zustand.Wiederherstellen();
    pDC->SetBkColor(bk);
}

void CDruckSeite::ZeichneSeitenzahl(CDC* pDC)
{
    if (!m_pVersuch)
        return;
    const int nSeiten = m_nAnzahlBlaetter;
    if (nSeiten < 2)
        return;
    CDCZustand zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(TA_RIGHT | TA_BASELINE);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(m_ptSeitenzahl.x, m_ptSeitenzahl.y,
                 DruckText(6134, "Seite") + " " + ZahlText(m_nSeite) + " " + DruckText(6135, "von") + " " +
                     ZahlText(nSeiten));
}

void CDruckSeite::ZeichneRahmen(CDC* pDC, const CRect& r)
{
    CPen stift(PS_SOLID, 10, RGB(0, 0, 0));
    CPen* pAlt = pDC->SelectObject(&stift);
    pDC->MoveTo(r.left, r.top);
    pDC->LineTo(r.right, r.top);
    pDC->LineTo(r.right, r.bottom);
    pDC->LineTo(r.left, r.bottom);
    pDC->LineTo(r.left, r.top);
    WaehleZurueck(pDC, pAlt);
    ZeichneFusszeile(pDC, r.right, r.bottom + 2850, 0);
}

int CDruckSeite::BlockRechts() const
{
    // the banner stands at the frame's right edge less FUSSZEILE_EINZUG, its letters reaching
    // its cell height further left
    return m_rcSeite.right - FUSSZEILE_EINZUG - FUSSZEILE_HOEHE - 100;
}

void CDruckSeite::ZeichneFusszeile(CDC* pDC, int x, int y, int nAusrichtung)
{
    CFont font;
    ErzeugeBerichtsFont(font, "Courier New", FUSSZEILE_HOEHE, FW_NORMAL, 2700);
    const COLORREF bk = pDC->GetBkColor();
    CDCZustand zustand(pDC, TRANSPARENT);
    pDC->SetTextAlign(nAusrichtung == 0   ? TA_LEFT | TA_BASELINE
                      : nAusrichtung == 2 ? TA_RIGHT | TA_BASELINE
                                          : TA_CENTER | TA_BASELINE);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->SelectObject(&font);
    pDC->TextOut(x - FUSSZEILE_EINZUG, y, FusszeilenText());
    zustand.Wiederherstellen();
    pDC->SetBkColor(bk);
}
