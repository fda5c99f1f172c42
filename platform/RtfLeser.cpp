#include "platform/RtfLeser.h"

#include "platform/Ansi.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{

// Deeper groups are counted but share their parent's state; no real file nests this deep.
constexpr size_t kMaxTiefe = 1000;
// Twips to pixels at 96 dpi.
constexpr double kTwipsProPixel = 15.0;

enum class Ziel { Text, Ueberspringen, Schriften, Farben };

struct SZustand {
    Ziel ziel = Ziel::Text;
    // character
    bool bFett = false;
    bool bKursiv = false;
    bool bUnterstrichen = false;
    bool bDurchgestrichen = false;
    int nHochTief = 0; // 1 superscript, -1 subscript
    int nGroesse = 0;  // half points; 0 = the document's font size
    int nFarbe = 0;    // index into the colour table; 0 = automatic
    int nHinterlegt = 0;
    int nSchrift = -1;
    int nUc = 1; // characters of the fallback after \u
    // paragraph
    int nAusrichtung = 0; // 0 left, 1 centre, 2 right, 3 justified
    int nEinzugLinks = 0; // twips
    int nEinzugRechts = 0;
    int nEinzugErste = 0;
    std::vector<int> aTabs; // twips

    bool ZeichenGleich(const SZustand& o) const
    {
        return bFett == o.bFett && bKursiv == o.bKursiv && bUnterstrichen == o.bUnterstrichen &&
               bDurchgestrichen == o.bDurchgestrichen && nHochTief == o.nHochTief && nGroesse == o.nGroesse &&
               nFarbe == o.nFarbe && nHinterlegt == o.nHinterlegt && nSchrift == o.nSchrift;
    }
    void ZeichenZuruecksetzen()
    {
        bFett = bKursiv = bUnterstrichen = bDurchgestrichen = false;
        nHochTief = 0;
        nGroesse = 0;
        nFarbe = 0;
        nHinterlegt = 0;
        nSchrift = -1;
    }
    void AbsatzZuruecksetzen()
    {
        nAusrichtung = 0;
        nEinzugLinks = nEinzugRechts = nEinzugErste = 0;
        aTabs.clear();
    }
};

// Destinations whose contents are not shown.
constexpr const char* kUebersprungen[] = {"annotation",
                                          "atnauthor",
                                          "atnid",
                                          "author",
                                          "bkmkend",
                                          "bkmkstart",
                                          "colorschememapping",
                                          "comment",
                                          "datastore",
                                          "docvar",
                                          "doccomm",
                                          "filetbl",
                                          "fldinst",
                                          "footer",
                                          "footerf",
                                          "footerl",
                                          "footerr",
                                          "footnote",
                                          "generator",
                                          "header",
                                          "headerf",
                                          "headerl",
                                          "headerr",
                                          "info",
                                          "keywords",
                                          "latentstyles",
                                          "listoverridetable",
                                          "listtable",
                                          "nonshppict",
                                          "object",
                                          "operator",
                                          "pgdsctbl",
                                          "pict",
                                          "private",
                                          "revtbl",
                                          "rsidtbl",
                                          "rxe",
                                          "stylesheet",
                                          "subject",
                                          "tc",
                                          "themedata",
                                          "title",
                                          "txe",
                                          "userprops",
                                          "xe",
                                          "xmlnstbl"};

bool IstUebersprungen(const std::string& w)
{
    return std::any_of(std::begin(kUebersprungen), std::end(kUebersprungen), [&](const char* p) { return w == p; });
}

bool IstBuchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexWert(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class CRtfLeser
{
public:
    CRtfLeser(std::string_view s, QTextDocument& doc) : m_s(s), m_cursor(&doc) {}

    void Lese()
    {
        m_cursor.beginEditBlock();
        while (m_i < m_s.size() && !m_bEnde) {
            const char c = m_s[m_i++];
            switch (c) {
            case '{':
                GruppeAuf();
                break;
            case '}':
                GruppeZu();
                break;
            case '\\':
                Steuerzeichen();
                break;
            case '\r':
            case '\n':
                break;
            default:
                Zeichen(static_cast<unsigned char>(c));
                break;
            }
        }
        Ausgeben();
        m_cursor.setBlockFormat(AbsatzFormat(m_z));
        m_cursor.endEditBlock();
    }

private:
    void GruppeAuf()
    {
        m_nFallback = 0;
        if (m_aStapel.size() >= kMaxTiefe) {
            ++m_nUeberlauf;
            return;
        }
        m_aStapel.push_back(m_z);
    }

    void GruppeZu()
    {
        m_nFallback = 0;
        if (m_nUeberlauf > 0) {
            --m_nUeberlauf;
            return;
        }
        if (m_z.ziel == Ziel::Schriften)
            SchriftEintragEnde();
        else if (m_z.ziel == Ziel::Farben && m_bFarbeBegonnen)
            FarbEintragEnde();
        if (m_aStapel.empty()) {
            m_bEnde = true; // a closing brace without an open group
            return;
        }
        m_z = std::move(m_aStapel.back());
        m_aStapel.pop_back();
        if (m_aStapel.empty())
            m_bEnde = true; // the document's group is closed: what follows is not part of it
    }

    void Steuerzeichen()
    {
        if (m_i >= m_s.size())
            return;
        const char c = m_s[m_i];
        if (IstBuchstabe(c)) {
            std::string wort;
            while (m_i < m_s.size() && IstBuchstabe(m_s[m_i]))
                wort.push_back(m_s[m_i++]);
            bool bParam = false;
            bool bNegativ = false;
            long long nWert = 0;
            if (m_i + 1 < m_s.size() && m_s[m_i] == '-' && m_s[m_i + 1] >= '0' && m_s[m_i + 1] <= '9') {
                bNegativ = true;
                ++m_i;
            }
            while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9') {
                bParam = true;
                if (nWert < 10000000000LL)
                    nWert = nWert * 10 + (m_s[m_i] - '0');
                ++m_i;
            }
            if (m_i < m_s.size() && m_s[m_i] == ' ')
                ++m_i;
            nWert = std::clamp(bNegativ ? -nWert : nWert, -2147483647LL, 2147483647LL);
            Steuerwort(wort, bParam, int(nWert));
            return;
        }
        ++m_i;
        switch (c) {
        case '\'': {
            const int h = m_i < m_s.size() ? HexWert(m_s[m_i]) : -1;
            const int l = m_i + 1 < m_s.size() ? HexWert(m_s[m_i + 1]) : -1;
            if (h >= 0 && l >= 0) {
                m_i += 2;
                Zeichen(static_cast<unsigned char>(h * 16 + l));
            }
            break;
        }
        case '\\':
        case '{':
        case '}':
            Zeichen(static_cast<unsigned char>(c));
            break;
        case '~':
            Text(QChar(0x00A0));
            break;
        case '_':
            Text(QChar(0x2011));
            break;
        case '*':
            if (m_z.ziel == Ziel::Text)
                m_z.ziel = Ziel::Ueberspringen; // an optional destination we do not know
            break;
        case '\r':
        case '\n':
            if (m_z.ziel == Ziel::Text)
                Absatz();
            break;
        case '\t':
            Text(QChar('\t'));
            break;
        default: // \- (optional hyphen) and unknown symbols
            break;
        }
    }

    void Steuerwort(const std::string& w, bool bParam, int n)
    {
        if (w == "bin") {
            // binary data follows; its bytes are never text
            const size_t nBytes = bParam && n > 0 ? size_t(n) : 0;
            m_i += std::min(nBytes, m_s.size() - m_i);
            return;
        }
        if (m_z.ziel == Ziel::Ueberspringen)
            return;
        if (w != "u")
            m_nFallback = 0;

        if (m_z.ziel == Ziel::Farben) {
            const int v = std::clamp(n, 0, 255);
            if (w == "red")
                m_nRot = v, m_bFarbeBegonnen = true;
            else if (w == "green")
                m_nGruen = v, m_bFarbeBegonnen = true;
            else if (w == "blue")
                m_nBlau = v, m_bFarbeBegonnen = true;
            return;
        }
        if (m_z.ziel == Ziel::Schriften) {
            if (w == "f") {
                SchriftEintragEnde();
                m_nSchriftNr = n;
            } else if (IstUebersprungen(w) || w == "panose" || w == "falt") {
                m_z.ziel = Ziel::Ueberspringen;
            }
            return;
        }

        // destinations
        if (w == "fonttbl") {
            m_z.ziel = Ziel::Schriften;
            m_nSchriftNr = -1;
            m_strSchrift.clear();
            return;
        }
        if (w == "colortbl") {
            m_z.ziel = Ziel::Farben;
            m_aFarben.clear();
            m_nRot = m_nGruen = m_nBlau = 0;
            m_bFarbeBegonnen = false;
            return;
        }
        if (IstUebersprungen(w)) {
            m_z.ziel = Ziel::Ueberspringen;
            return;
        }

        const bool bAn = !bParam || n != 0;
        // character formatting
        if (w == "b")
            m_z.bFett = bAn;
        else if (w == "i")
            m_z.bKursiv = bAn;
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulw" || w == "ulth" || w == "ulwave")
            m_z.bUnterstrichen = bAn;
        else if (w == "ulnone")
            m_z.bUnterstrichen = false;
        else if (w == "strike")
            m_z.bDurchgestrichen = bAn;
        else if (w == "super")
            m_z.nHochTief = 1;
        else if (w == "sub")
            m_z.nHochTief = -1;
        else if (w == "nosupersub")
            m_z.nHochTief = 0;
        else if (w == "fs")
            m_z.nGroesse = bParam ? std::clamp(n, 1, 3276) : 0;
        else if (w == "cf")
            m_z.nFarbe = std::max(n, 0);
        else if (w == "highlight" || w == "cb")
            m_z.nHinterlegt = std::max(n, 0);
        else if (w == "f")
            m_z.nSchrift = n;
        else if (w == "plain")
            m_z.ZeichenZuruecksetzen();
        else if (w == "uc")
            m_z.nUc = std::clamp(n, 0, 16);
        else if (w == "u") {
            int c = n < 0 ? n + 65536 : n;
            if (c < 0 || c > 0xFFFF)
                c = '?';
            Text(QChar(char16_t(c)));
            m_nFallback = m_z.nUc;
        }
        // paragraph formatting
        else if (w == "par" || w == "page" || w == "sect" || w == "row")
            Absatz();
        else if (w == "pard")
            m_z.AbsatzZuruecksetzen();
        else if (w == "ql")
            m_z.nAusrichtung = 0;
        else if (w == "qc")
            m_z.nAusrichtung = 1;
        else if (w == "qr")
            m_z.nAusrichtung = 2;
        else if (w == "qj")
            m_z.nAusrichtung = 3;
        else if (w == "li")
            m_z.nEinzugLinks = std::clamp(n, 0, 1000000);
        else if (w == "ri")
            m_z.nEinzugRechts = std::clamp(n, 0, 1000000);
        else if (w == "fi")
            m_z.nEinzugErste = std::clamp(n, -1000000, 1000000);
        else if (w == "tx") {
            if (m_z.aTabs.size() < 64)
                m_z.aTabs.push_back(std::clamp(n, 0, 1000000));
        }
        // special characters
        else if (w == "tab" || w == "cell")
            Text(QChar('\t'));
        else if (w == "line")
            Text(QChar(QChar::LineSeparator));
        else if (w == "emdash")
            Text(QChar(0x2014));
        else if (w == "endash")
            Text(QChar(0x2013));
        else if (w == "bullet")
            Text(QChar(0x2022));
        else if (w == "lquote")
            Text(QChar(0x2018));
        else if (w == "rquote")
            Text(QChar(0x2019));
        else if (w == "ldblquote")
            Text(QChar(0x201C));
        else if (w == "rdblquote")
            Text(QChar(0x201D));
        // everything else is not needed for these texts
    }

    void Zeichen(unsigned char b)
    {
        switch (m_z.ziel) {
        case Ziel::Ueberspringen:
            return;
        case Ziel::Schriften:
            if (b == ';')
                SchriftEintragEnde();
            else if (b >= 0x20)
                m_strSchrift.push_back(char(b));
            return;
        case Ziel::Farben:
            if (b == ';')
                FarbEintragEnde();
            return;
        case Ziel::Text:
            break;
        }
        if (m_nFallback > 0) {
            --m_nFallback; // the reader's fallback for the \u character before
            return;
        }
        if (b < 0x20 && b != '\t')
            return;
        const char c = char(b);
        Text(fromAnsi(std::string_view(&c, 1)).at(0));
    }

    void Text(QChar c)
    {
        if (m_z.ziel != Ziel::Text)
            return;
        if (!m_strLauf.isEmpty() && !m_zLauf.ZeichenGleich(m_z))
            Ausgeben();
        if (m_strLauf.isEmpty())
            m_zLauf = m_z;
        m_strLauf.append(c);
    }

    void Ausgeben()
    {
        if (m_strLauf.isEmpty())
            return;
        m_cursor.insertText(m_strLauf, ZeichenFormat(m_zLauf));
        m_strLauf.clear();
    }

    void Absatz()
    {
        Ausgeben();
        m_cursor.setBlockFormat(AbsatzFormat(m_z));
        m_cursor.insertBlock();
    }

    void SchriftEintragEnde()
    {
        std::string name = AnsiTrim(m_strSchrift);
        if (m_nSchriftNr >= 0 && !name.empty())
            m_mapSchriften[m_nSchriftNr] = fromAnsi(name);
        m_strSchrift.clear();
    }

    void FarbEintragEnde()
    {
        m_aFarben.push_back(m_bFarbeBegonnen ? QColor(m_nRot, m_nGruen, m_nBlau) : QColor());
        m_nRot = m_nGruen = m_nBlau = 0;
        m_bFarbeBegonnen = false;
    }

    QColor Farbe(int n) const { return n > 0 && size_t(n) < m_aFarben.size() ? m_aFarben[size_t(n)] : QColor(); }

    QTextCharFormat ZeichenFormat(const SZustand& z) const
    {
        QTextCharFormat f;
        f.setFontWeight(z.bFett ? QFont::Bold : QFont::Normal);
        f.setFontItalic(z.bKursiv);
        f.setFontUnderline(z.bUnterstrichen);
        f.setFontStrikeOut(z.bDurchgestrichen);
        if (z.nHochTief != 0)
            f.setVerticalAlignment(z.nHochTief > 0 ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
        if (z.nGroesse > 0)
            f.setFontPointSize(z.nGroesse / 2.0);
        const QColor vorne = Farbe(z.nFarbe);
        if (vorne.isValid())
            f.setForeground(vorne);
        const QColor hinten = Farbe(z.nHinterlegt);
        if (hinten.isValid())
            f.setBackground(hinten);
        auto it = m_mapSchriften.find(z.nSchrift);
        if (it != m_mapSchriften.end())
            f.setFontFamilies(QStringList{it->second});
        return f;
    }

    static QTextBlockFormat AbsatzFormat(const SZustand& z)
    {
        QTextBlockFormat f;
        static constexpr Qt::Alignment kAusrichtung[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                         Qt::AlignJustify};
        f.setAlignment(kAusrichtung[z.nAusrichtung]);
        f.setLeftMargin(z.nEinzugLinks / kTwipsProPixel);
        f.setRightMargin(z.nEinzugRechts / kTwipsProPixel);
        f.setTextIndent(z.nEinzugErste / kTwipsProPixel);
        if (!z.aTabs.empty()) {
            QList<QTextOption::Tab> tabs;
            for (int t : z.aTabs)
                tabs.append(QTextOption::Tab(t / kTwipsProPixel, QTextOption::LeftTab));
            f.setTabPositions(tabs);
        }
        return f;
    }

    std::string_view m_s;
    size_t m_i = 0;
    bool m_bEnde = false;
    QTextCursor m_cursor;
    SZustand m_z;
    std::vector<SZustand> m_aStapel;
    size_t m_nUeberlauf = 0;
    int m_nFallback = 0;

    QString m_strLauf; // text of one format not yet inserted
    SZustand m_zLauf;

    std::map<int, QString> m_mapSchriften;
    int m_nSchriftNr = -1;
    std::string m_strSchrift;
    std::vector<QColor> m_aFarben;
    int m_nRot = 0, m_nGruen = 0, m_nBlau = 0;
    bool m_bFarbeBegonnen = false;
};

} // namespace

bool LeseRtf(std::string_view rtf, QTextDocument& doc)
{
    doc.clear();
    size_t start = 0;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n'))
        ++start;
    if (rtf.substr(start, 5) != "{\\rtf") {
        std::string text;
        text.reserve(rtf.size());
        for (size_t i = 0; i < rtf.size(); ++i) {
            const char c = rtf[i];
            if (c == '\r') {
                text.push_back('\n');
                if (i + 1 < rtf.size() && rtf[i + 1] == '\n')
                    ++i;
            } else if (c != '\0') {
                text.push_back(c);
            }
        }
        doc.setPlainText(fromAnsi(text));
        return false;
    }
    CRtfLeser leser(rtf.substr(start), doc);
    leser.Lese();
    return true;
}
