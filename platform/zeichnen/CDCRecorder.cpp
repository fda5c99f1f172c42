/*
 * Turns drawing calls into records that tests can search or compare as text. A drawing override
 * calls Neu, which appends a record and snapshots the DC's pen, brush, font, colours, modes and
 * origins; the override then replaces only what its own arguments decide. Zeile chooses what to
 * print by the op string, so the names passed to Neu and the branches there must stay in step. The
 * measuring base class answers the device questions for both backends, which is why a page
 * measured and a page recorded use the same device values.
 */
#include "platform/zeichnen/CDCRecorder.h"

#include <cstdio>
#include <string_view>

namespace
{

// A COLORREF keeps red in its lowest byte, so 0x000000FF comes out as #ff0000.
std::string Hex(COLORREF c)
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return puffer;
}

std::string Pkt(CPoint p)
{
    // Two ints of up to 11 characters, the punctuation and the final zero need 26 bytes at most.
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "(%d,%d)", p.x, p.y);
    return puffer;
}

std::string Rct(const CRect& r)
{
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
    return puffer;
}

std::string StiftText(const LOGPEN& p)
{
    static const char* namen[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "null", "insideframe"};
    // Styles above 6 have no name in the table and print as "?" instead of reading past its end.
    const char* n = p.lopnStyle <= 6 ? namen[p.lopnStyle] : "?";
    return std::string("pen=") + n + "/" + std::to_string(p.lopnWidth.x) + "/" + Hex(p.lopnColor);
}

std::string PinselText(const LOGBRUSH& b)
{
    if (b.lbStyle == BS_NULL)
        return "brush=null";
    if (b.lbStyle == BS_HATCHED)
        return "brush=hatch" + std::to_string(b.lbHatch) + "/" + Hex(b.lbColor);
    // Styles other than null and hatched are all logged as solid with lbColor.
    return "brush=solid/" + Hex(b.lbColor);
}

std::string AusrichtungText(UINT ta)
{
    std::string s;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so it is compared as a whole and tested
    // first; otherwise centred text would be logged as RIGHT.
    if ((ta & TA_CENTER) == TA_CENTER)
        s = "CENTER";
    else if (ta & TA_RIGHT)
        s = "RIGHT";
    else
        s = "LEFT";
    // The same holds here: TA_BASELINE (24) contains TA_BOTTOM (8).
    if ((ta & TA_BASELINE) == TA_BASELINE)
        s += "|BASELINE";
    else if (ta & TA_BOTTOM)
        s += "|BOTTOM";
    else
        s += "|TOP";
    if (ta & TA_UPDATECP)
        s += "|UPDATECP";
    return s;
}

std::string SchriftText(const LOGFONT& f)
{
    std::string s = "font=\"" + f.lfFaceName + "\"/" + std::to_string(f.lfHeight) + "/w" + std::to_string(f.lfWeight);
    // Angle and style flags appear only when set, so an upright bold italic Arial reads
    // font="Arial"/-12/w700/i.
    if (f.lfEscapement)
        s += "/esc" + std::to_string(f.lfEscapement);
    if (f.lfItalic)
        s += "/i";
    if (f.lfUnderline)
        s += "/u";
    if (f.lfStrikeOut)
        s += "/s";
    return s;
}

} // namespace

// The branches follow op and print only the fields that count for that kind of call. The mapping
// mode and the laid-out runs are recorded but not printed, so a test that needs them has to read
// the fields. Branches that read points use at(), which throws if the record holds too few.
std::string SAufruf::Zeile() const
{
    std::string s = op;
    // Appending piece by piece (no temporary sums of strings).
    auto dazu = [&s](std::initializer_list<std::string_view> teile) {
        // The views may point at temporaries such as the result of Pkt; those live until the end
        // of the calling statement, and append copies them before that.
        for (std::string_view t : teile)
            s.append(t.data(), t.size());
    };
    if (op == "MoveTo" || op == "SetPixel") {
        dazu({" ", Pkt(punkte.at(0))});
        if (op == "SetPixel")
            dazu({" ", Hex(farbe)});
    } else if (op == "LineTo") {
        dazu({" ", Pkt(punkte.at(0)), "-", Pkt(punkte.at(1)), " ", StiftText(pen)});
    } else if (op == "Polyline" || op == "Polygon") {
        dazu({" n=", std::to_string(punkte.size())});
        for (const CPoint& p : punkte)
            dazu({" ", Pkt(p)});
        dazu({" ", StiftText(pen)});
        if (op == "Polygon")
            dazu({" ", PinselText(brush)});
    } else if (op == "Rectangle" || op == "Ellipse") {
        dazu({" ", Rct(rect), " ", StiftText(pen), " ", PinselText(brush)});
    } else if (op == "FillSolidRect") {
        dazu({" ", Rct(rect), " ", Hex(farbe)});
    } else if (op == "FillRect" || op == "FrameRect") {
        dazu({" ", Rct(rect), " ", PinselText(brush)});
    } else if (op == "TextOut" || op == "DrawText") {
        if (op == "TextOut") {
            dazu({" ", Pkt(punkte.at(0)), " \"", text, "\" align=", AusrichtungText(flags)});
        } else {
            char f[16];
            // The format is printed as hex bits: DT_CENTER | DT_VCENTER | DT_SINGLELINE gives
            // 0x25.
            std::snprintf(f, sizeof f, "0x%x", flags);
            dazu({" ", Rct(rect), " \"", text, "\" fmt=", f});
        }
        dazu({" ", SchriftText(font), " color=", Hex(farbe)});
        // The background colour matters only in opaque mode, so transparent text is logged without
        // it.
        if (nBkModus == OPAQUE)
            dazu({" bk=", Hex(bkFarbe)});
    } else if (op == "Clip") {
        dazu({" ", text.empty() ? Rct(rect) : text});
    } else {
        // pictures
        char q[64];
        // Every op not named above ends here, so a new kind of call is logged like a picture until
        // it gets its own branch.
        std::snprintf(q, sizeof q, " src=(%d,%d,%d,%d)", quelle.x(), quelle.y(), quelle.width(), quelle.height());
        dazu({" ", Rct(rect), q});
    }
    // Origins equal to a default point are left out, which keeps the usual lines short.
    if (!(windowOrg == CPoint()))
        dazu({" org=", Pkt(windowOrg)});
    if (!(viewportOrg == CPoint()))
        dazu({" vp=", Pkt(viewportOrg)});
    return s;
}

// A resolution of zero or less becomes 96; width and height are taken as given.
CDCMessung::CDCMessung(int nDpi, int nBreitePx, int nHoehePx, bool bDrucker)
    : m_nDpi(nDpi > 0 ? nDpi : 96), m_nBreite(nBreitePx), m_nHoehe(nHoehePx), m_bDrucker(bDrucker)
{
}

int CDCMessung::GetDeviceCaps(int nIndex) const
{
    return RasterGeraetWert(nIndex, m_nDpi, m_nBreite, m_nHoehe, m_bDrucker);
}

CDCRecorder::CDCRecorder(int nDpi, int nBreitePx, int nHoehePx, bool bDrucker)
    : CDCMessung(nDpi, nBreitePx, nHoehePx, bDrucker)
{
    // room for a whole page at once: a page of stone tables records about 2,000 calls, and
    // growing the log there moved it twice per page
    m_aAufrufe.reserve(4096);
}

// The last line ends with a newline too, and an empty log gives an empty string.
std::string CDCRecorder::Protokoll() const
{
    std::string s;
    for (const SAufruf& a : m_aAufrufe) {
        s += a.Zeile();
        s += "\n";
    }
    return s;
}

// Matches op exactly, including case. The pointers lead into m_aAufrufe, so they dangle after
// Leeren or once a further call makes the vector grow.
std::vector<const SAufruf*> CDCRecorder::Finde(const std::string& op) const
{
    std::vector<const SAufruf*> r;
    for (const SAufruf& a : m_aAufrufe)
        if (a.op == op)
            r.push_back(&a);
    return r;
}

// The returned reference holds only until the next record is added, so callers fill it in at once.
// farbe starts as the text colour, which is what the text calls need; fills and pixels overwrite
// it.
SAufruf& CDCRecorder::Neu(const CDC& dc, const char* op)
{
    SAufruf& a = m_aAufrufe.emplace_back();
    a.op = op;
    a.pen = dc.Stift();
    a.brush = dc.Pinsel();
    a.font = dc.Schrift();
    a.farbe = dc.GetTextColor();
    a.bkFarbe = dc.GetBkColor();
    a.nBkModus = dc.GetBkMode();
    a.windowOrg = dc.GetWindowOrg();
    a.viewportOrg = dc.GetViewportOrg();
    a.nMapMode = dc.GetMapMode();
    return a;
}

void CDCRecorder::ClipGeaendert(const CDC& dc)
{
    SAufruf& a = Neu(dc, "Clip");
    // Without a clip the rectangle stays untouched, and Zeile prints "off" in its place.
    if (!dc.HatClip())
        a.text = "off";
    else
        dc.GetClipBox(&a.rect);
}

void CDCRecorder::MoveTo(const CDC& dc, CPoint p)
{
    Neu(dc, "MoveTo").punkte = {p};
}

void CDCRecorder::LineTo(const CDC& dc, CPoint von, CPoint bis)
{
    Neu(dc, "LineTo").punkte = {von, bis};
}

void CDCRecorder::Polyline(const CDC& dc, const CPoint* p, int n)
{
    // The points are copied, so the caller's array need not outlive the call; p must cover n
    // points.
    Neu(dc, "Polyline").punkte.assign(p, p + n);
}

void CDCRecorder::Polygon(const CDC& dc, const CPoint* p, int n)
{
    Neu(dc, "Polygon").punkte.assign(p, p + n);
}

void CDCRecorder::Rectangle(const CDC& dc, const CRect& r)
{
    Neu(dc, "Rectangle").rect = r;
}

void CDCRecorder::Ellipse(const CDC& dc, const CRect& r)
{
    Neu(dc, "Ellipse").rect = r;
}

void CDCRecorder::FillRect(const CDC& dc, const CRect& r, const LOGBRUSH& b)
{
    SAufruf& a = Neu(dc, "FillRect");
    a.rect = r;
    // The brush passed in replaces the selected one that Neu copied, because it is the one that
    // fills.
    a.brush = b;
}

void CDCRecorder::FillSolidRect(const CDC& dc, const CRect& r, COLORREF farbe)
{
    SAufruf& a = Neu(dc, "FillSolidRect");
    a.rect = r;
    a.farbe = farbe;
}

void CDCRecorder::FrameRect(const CDC& dc, const CRect& r, const LOGBRUSH& b)
{
    SAufruf& a = Neu(dc, "FrameRect");
    a.rect = r;
    a.brush = b;
}

void CDCRecorder::SetPixel(const CDC& dc, CPoint p, COLORREF farbe)
{
    SAufruf& a = Neu(dc, "SetPixel");
    a.punkte = {p};
    a.farbe = farbe;
}

// The angle and the opaque flag are not stored; the log shows the font's escapement and the
// background mode instead.
void CDCRecorder::TextOut(const CDC& dc, CPoint ref, const std::string& text, const std::vector<STextLauf>& laeufe,
                          double, bool)
{
    SAufruf& a = Neu(dc, "TextOut");
    a.laeufe = laeufe;
    a.punkte = {ref};
    a.text = text;
    a.flags = dc.GetTextAlign();
}

void CDCRecorder::DrawText(const CDC& dc, const std::string& text, const CRect& r, UINT format,
                           const std::vector<STextLauf>& laeufe)
{
    SAufruf& a = Neu(dc, "DrawText");
    a.laeufe = laeufe;
    a.rect = r;
    a.text = text;
    a.flags = format;
}

// Keeps the two rectangles but not the pixels. The caller supplies op, so different picture calls
// can be told apart in the log.
void CDCRecorder::Bild(const CDC& dc, const CRect& ziel, const QImage&, const QRect& quelle, const char* op)
{
    SAufruf& a = Neu(dc, op);
    a.rect = ziel;
    a.quelle = quelle;
}

// Rec() casts the backend to CDCRecorder without a check, so this class must keep creating exactly
// that type.
CRecorderDC::CRecorderDC(int nDpi, int nBreitePx, int nHoehePx, bool bDrucker)
    : CDC(std::make_unique<CDCRecorder>(nDpi, nBreitePx, nHoehePx, bDrucker))
{
}

CMessDC::CMessDC(int nDpi, int nBreitePx, int nHoehePx, bool bDrucker)
    : CDC(std::make_unique<CDCMessung>(nDpi, nBreitePx, nHoehePx, bDrucker))
{
}
