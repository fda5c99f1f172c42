/*
 * Draws a label whose text carries inline tags by cutting it into runs between the tags. A paint
 * event wraps its painter in a CDC for Zeichne, which sets the start position from the alignment,
 * then walks the text, switching font or height at a tag and printing each run. For right-aligned
 * and centred text GetMultiTextBreite walks the same text first to get its width. Both loops cut
 * tags with LeseMarke, but each interprets them itself, so a new font tag must be added to both.
 */
#include "controls/MultiStatic.h"

#include "controls/SysFarben.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"

#include <QPainter>

namespace
{

// The tag starting at '<' (position i): its text and the position after it.
std::string LeseMarke(const std::string& text, size_t& i)
{
    // For an fs tag at position 0 the closing bracket is at 3, so marke is "fs" and i becomes 4;
    // an unclosed tag takes the rest of the text, which ends the caller's loop.
    const size_t ende = text.find('>', i + 1);
    std::string marke = text.substr(i + 1, ende == std::string::npos ? std::string::npos : ende - i - 1);
    i = ende == std::string::npos ? text.size() : ende + 1;
    return marke;
}

bool Beginnt(const std::string& marke, char a, char b)
{
    return marke.size() >= 2 && marke[0] == a && marke[1] == b;
}

} // namespace

int GetMultiTextBreite(CDC* pDC, const std::string& text, CFont* pNormal, CFont* pSymbol)
{
    if (!pDC)
        return 0;
    int nBreite = 0;
    CFont* pErster = nullptr;
    bool bGewechselt = false;
    // Only the first SelectObject returns the caller's font, so just that one is kept for the
    // restore. Text before the first font tag is measured in the font the DC already holds.
    auto waehle = [&](CFont* pFont) {
        CFont* pAlt = pDC->SelectObject(pFont);
        if (!bGewechselt) {
            pErster = pAlt;
            bGewechselt = true;
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::string marke = LeseMarke(text, i);
            if (Beginnt(marke, 'f', 'n'))
                waehle(pNormal);
            else if (Beginnt(marke, 'f', 's'))
                waehle(pSymbol);
        } else {
            const size_t ende = std::min(text.find('<', i), text.size());
            nBreite += pDC->GetTextExtent(text.substr(i, ende - i)).cx;
            i = ende;
        }
    }
    if (bGewechselt)
        pDC->SelectObject(pErster);
    return nBreite;
}

CMultiStatic::CMultiStatic(QWidget* pParent) : QLabel(pParent)
{
    setTextFormat(Qt::PlainText);
}

void CMultiStatic::SetText(const std::string& text)
{
    setText(fromAnsi(text));
    update();
}

std::string CMultiStatic::GetWindowText() const
{
    return toAnsi(text());
}

void CMultiStatic::Zeichne(CDC& dc)
{
    const CRect r(0, 0, width(), height());
    if (!m_fontNormal.GetSafeHandle()) {
        const LOGFONT basis = LogFontAus(font());
        m_fontNormal.CreateFont(basis.lfHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, basis.lfFaceName);
        m_fontSymbol.CreateFont(basis.lfHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Symbol");
    }
    CRect innen = r;
    innen.DeflateRect(1, 1);
    CBrush flaeche(GetSysColor(COLOR_3DFACE));
    dc.FillRect(innen, &flaeche);

    const int nAltBkMode = dc.SetBkMode(TRANSPARENT);
    CFont* pAltFont = dc.SelectObject(&m_fontNormal);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetTextAlign(TA_UPDATECP);

    const std::string text = GetWindowText();
    // Exactly 2 means right-aligned, while 6 (2 + 4) reaches the centred case: in a width of 200,
    // a text 60 wide starts at 140 or at 70.
    if (m_nAusrichtung == 2) {
        const int w = GetMultiTextBreite(&dc, text, &m_fontNormal, &m_fontSymbol);
        dc.MoveTo(r.right - w, r.top + 2);
    } else if ((m_nAusrichtung & 0x2) && (m_nAusrichtung & 0x4)) {
        const int w = GetMultiTextBreite(&dc, text, &m_fontNormal, &m_fontSymbol);
        dc.MoveTo((r.Width() - w) / 2, r.top + 2);
    }

    int s = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::string marke = LeseMarke(text, i);
            if (Beginnt(marke, 'f', 'n'))
                dc.SelectObject(&m_fontNormal);
            else if (Beginnt(marke, 'f', 's'))
                dc.SelectObject(&m_fontSymbol);
            else if (!marke.empty() && marke[0] == 'h')
                s = 3;
            else if (!marke.empty() && marke[0] == 't')
                s = -3;
            else if (!marke.empty() && marke[0] == 'n')
                s = 0;
        } else {
            const size_t ende = std::min(text.find('<', i), text.size());
            // With TA_UPDATECP, TextOut ignores its 0, 0 and advances the current position, so x
            // continues from the last run and only y is set anew: 2 on the line, 5 when lowered (s
            // = -3).
            dc.MoveTo(dc.GetCurrentPosition().x, r.top + 2 - s);
            dc.TextOut(0, 0, text.substr(i, ende - i));
            i = ende;
        }
    }
    dc.SelectObject(pAltFont);
    dc.SetBkMode(nAltBkMode);
}

void CMultiStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CQtDC dc(&p);
    Zeichne(dc);
}
