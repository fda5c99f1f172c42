/*
 * Turns RTF bytes into the contents of a QTextDocument, or loads them as plain text when the RTF
 * opening is absent. One pass over the bytes tells braces, control words and text apart. The
 * formatting in force sits in a state that is saved at an opening brace and restored at the
 * closing one. Text collects in a run that reaches the document when differently formatted text
 * follows or the paragraph ends. Font and colour tables are gathered on the way and looked up when
 * a run is inserted, so they have to come before the text that uses them.
 */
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
#include <utility>
#include <vector>

namespace
{

// Deeper groups are counted but share their parent's state; no real file nests this deep.
constexpr size_t kMaxTiefe = 1000;
// Twips to pixels at 96 dpi.
constexpr double kTwipsProPixel = 15.0;

// Decides what happens to the bytes of the current group: shown, dropped, collected as font names,
// or read as colour entries.
enum class Ziel { Text, Ueberspringen, Schriften, Farben };

// The character formatting; text of equal formatting goes into the document in one piece.
struct SZeichenArt {
    bool bFett = false;
    bool bKursiv = false;
    bool bUnterstrichen = false;
    bool bDurchgestrichen = false;
    int nHochTief = 0; // 1 superscript, -1 subscript
    int nGroesse = 0;  // half points; 0 = the document's font size
    int nFarbe = 0;    // index into the colour table; 0 = automatic
    int nHinterlegt = 0;
    // -1 matches no font entry, since only numbers from 0 up are stored; the family then stays the
    // document's own.
    int nSchrift = -1;

    // Compares all fields, so a field added here also splits runs and separates cached formats;
    // NeuesZeichenFormat must then be taught to apply it.
    bool operator==(const SZeichenArt&) const = default;
};

struct SAbsatzArt {
    int nAusrichtung = 0; // 0 left, 1 centre, 2 right, 3 justified
    int nEinzugLinks = 0; // twips
    int nEinzugRechts = 0;
    // Relative to the left indent; negative values give a hanging first line.
    int nEinzugErste = 0;
    std::vector<int> aTabs; // twips

    bool operator==(const SAbsatzArt&) const = default;
};

// Everything a group may change and its closing brace undoes. Because the destination is part of
// it, skipping a hidden group ends by itself when that group closes.
struct SZustand {
    Ziel ziel = Ziel::Text;
    int nUc = 1; // characters of the fallback after \u
    SZeichenArt zeichen;
    SAbsatzArt absatz;
};

// What a control word does; words not listed are not needed for these texts.
enum class Wort {
    Unbekannt,
    Bin,
    Rot,
    Gruen,
    Blau,
    Schrift,
    SchriftDetail, // parts of a font entry that are not its name
    Schrifttabelle,
    Farbtabelle,
    Verborgen, // destinations whose contents are not shown
    Fett,
    Kursiv,
    Unterstrichen,
    NichtUnterstrichen,
    Durchgestrichen,
    Hoch,
    Tief,
    NichtHochTief,
    Groesse,
    Farbe,
    Hinterlegt,
    Schlicht,
    Uc,
    U,
    Absatz,
    AbsatzZurueck,
    Links,
    Mitte,
    Rechts,
    Block,
    EinzugLinks,
    EinzugRechts,
    EinzugErste,
    Tabstopp,
    Tab,
    Zeile,
    Geviertstrich,
    Halbgeviertstrich,
    Punkt,
    AnfZeichenEinfach,
    EndZeichenEinfach,
    AnfZeichenDoppelt,
    EndZeichenDoppelt,
};

struct SWortEintrag {
    std::string_view name;
    Wort wort;
};

// Sorted by name for the binary search.
constexpr SWortEintrag kWoerter[] = {
    {"annotation", Wort::Verborgen},
    {"atnauthor", Wort::Verborgen},
    {"atnid", Wort::Verborgen},
    {"author", Wort::Verborgen},
    {"b", Wort::Fett},
    {"bin", Wort::Bin},
    {"bkmkend", Wort::Verborgen},
    {"bkmkstart", Wort::Verborgen},
    {"blue", Wort::Blau},
    {"bullet", Wort::Punkt},
    {"cb", Wort::Hinterlegt},
    {"cell", Wort::Tab},
    {"cf", Wort::Farbe},
    {"colorschememapping", Wort::Verborgen},
    {"colortbl", Wort::Farbtabelle},
    {"comment", Wort::Verborgen},
    {"datastore", Wort::Verborgen},
    {"doccomm", Wort::Verborgen},
    {"docvar", Wort::Verborgen},
    {"emdash", Wort::Geviertstrich},
    {"endash", Wort::Halbgeviertstrich},
    {"f", Wort::Schrift},
    {"falt", Wort::SchriftDetail},
    {"fi", Wort::EinzugErste},
    {"filetbl", Wort::Verborgen},
    {"fldinst", Wort::Verborgen},
    {"fonttbl", Wort::Schrifttabelle},
    {"footer", Wort::Verborgen},
    {"footerf", Wort::Verborgen},
    {"footerl", Wort::Verborgen},
    {"footerr", Wort::Verborgen},
    {"footnote", Wort::Verborgen},
    {"fs", Wort::Groesse},
    {"generator", Wort::Verborgen},
    {"green", Wort::Gruen},
    {"header", Wort::Verborgen},
    {"headerf", Wort::Verborgen},
    {"headerl", Wort::Verborgen},
    {"headerr", Wort::Verborgen},
    {"highlight", Wort::Hinterlegt},
    {"i", Wort::Kursiv},
    {"info", Wort::Verborgen},
    {"keywords", Wort::Verborgen},
    {"latentstyles", Wort::Verborgen},
    {"ldblquote", Wort::AnfZeichenDoppelt},
    {"li", Wort::EinzugLinks},
    {"line", Wort::Zeile},
    {"listoverridetable", Wort::Verborgen},
    {"listtable", Wort::Verborgen},
    {"lquote", Wort::AnfZeichenEinfach},
    {"nonshppict", Wort::Verborgen},
    {"nosupersub", Wort::NichtHochTief},
    {"object", Wort::Verborgen},
    {"operator", Wort::Verborgen},
    {"page", Wort::Absatz},
    {"panose", Wort::SchriftDetail},
    {"par", Wort::Absatz},
    {"pard", Wort::AbsatzZurueck},
    {"pgdsctbl", Wort::Verborgen},
    {"pict", Wort::Verborgen},
    {"plain", Wort::Schlicht},
    {"private", Wort::Verborgen},
    {"qc", Wort::Mitte},
    {"qj", Wort::Block},
    {"ql", Wort::Links},
    {"qr", Wort::Rechts},
    {"rdblquote", Wort::EndZeichenDoppelt},
    {"red", Wort::Rot},
    {"revtbl", Wort::Verborgen},
    {"ri", Wort::EinzugRechts},
    {"row", Wort::Absatz},
    {"rquote", Wort::EndZeichenEinfach},
    {"rsidtbl", Wort::Verborgen},
    {"rxe", Wort::Verborgen},
    {"sect", Wort::Absatz},
    {"strike", Wort::Durchgestrichen},
    {"stylesheet", Wort::Verborgen},
    {"sub", Wort::Tief},
    {"subject", Wort::Verborgen},
    {"super", Wort::Hoch},
    {"tab", Wort::Tab},
    {"tc", Wort::Verborgen},
    {"themedata", Wort::Verborgen},
    {"title", Wort::Verborgen},
    {"tx", Wort::Tabstopp},
    {"txe", Wort::Verborgen},
    {"u", Wort::U},
    {"uc", Wort::Uc},
    {"ul", Wort::Unterstrichen},
    {"uld", Wort::Unterstrichen},
    {"uldash", Wort::Unterstrichen},
    {"uldb", Wort::Unterstrichen},
    {"ulnone", Wort::NichtUnterstrichen},
    {"ulth", Wort::Unterstrichen},
    {"ulw", Wort::Unterstrichen},
    {"ulwave", Wort::Unterstrichen},
    {"userprops", Wort::Verborgen},
    {"xe", Wort::Verborgen},
    {"xmlnstbl", Wort::Verborgen},
};

// The strict comparison rejects equal neighbours too, so a word entered twice fails as well as one
// out of order.
constexpr bool WoerterSortiert()
{
    for (size_t i = 1; i < std::size(kWoerter); ++i)
        if (!(kWoerter[i - 1].name < kWoerter[i].name))
            return false;
    return true;
}
// Stops the build on a misplaced entry; otherwise the binary search would silently miss words.
static_assert(WoerterSortiert());

Wort SucheWort(std::string_view w)
{
    // lower_bound gives the first name not less than w, which need not be w itself: "bo" lands on
    // "bullet". Hence the second comparison before the entry is used. Case counts, so "B" is not
    // found.
    const auto it = std::lower_bound(std::begin(kWoerter), std::end(kWoerter), w,
                                     [](const SWortEintrag& e, std::string_view n) { return e.name < n; });
    return it != std::end(kWoerter) && it->name == w ? it->wort : Wort::Unbekannt;
}

bool IstBuchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes that end a piece of plain text: group, control and line-end characters.
bool EndetText(char c)
{
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n';
}

// Gives 0 to 15, or -1 for a character that is no hex digit.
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

// Windows-1252 to UTF-16, one table for the whole text.
struct SZeichensatz {
    char16_t a[256];
    // Converting each byte value once lets the text loop do a plain lookup; an unsigned byte can't
    // index outside the 256 entries.
    SZeichensatz()
    {
        for (int b = 0; b < 256; ++b)
            a[b] = AnsiZuUnicode(static_cast<unsigned char>(b));
    }
};

// Reads one text once: construct it, then call Lese. It holds only a view of the bytes, so they
// must outlive the reader.
class CRtfLeser
{
public:
    CRtfLeser(std::string_view s, QTextDocument& doc) : m_s(s), m_cursor(&doc) {}

    void Lese()
    {
        // The edit block joins all insertions into one change, so the document does not lay itself
        // out again after each piece.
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
            // Bare line ends only wrap the RTF source; paragraphs come from control words or from
            // a backslash before the line end.
            case '\r':
            case '\n':
                break;
            default:
                // The fast path checks neither destination nor pending fallback characters, so it
                // is taken only when both allow it; otherwise bytes go one by one through Zeichen.
                if (m_z.ziel == Ziel::Text && m_nFallback == 0)
                    Textstueck();
                else
                    Zeichen(static_cast<unsigned char>(c));
                break;
            }
        }
        // Text after the last paragraph mark is still pending here. It keeps its formatting
        // although the closing brace has already restored m_z, because m_zLauf holds a copy.
        Ausgeben();
        SetzeAbsatzFormat();
        m_cursor.endEditBlock();
    }

private:
    void GruppeAuf()
    {
        m_nFallback = 0;
        // Past the limit a group is only counted, which keeps the stack bounded; GruppeZu must
        // take these off first to stay in step.
        if (m_aStapel.size() >= kMaxTiefe) {
            ++m_nUeberlauf;
            return;
        }
        m_aStapel.push_back(m_z);
    }

    void GruppeZu()
    {
        m_nFallback = 0;
        // The groups that were only counted are the innermost ones, so closing braces belong to
        // them until the count is back at 0.
        if (m_nUeberlauf > 0) {
            --m_nUeberlauf;
            return;
        }
        // Completes an entry whose closing semicolon is missing. A font entry already stored
        // leaves an empty name and adds nothing; a colour counts only if a component was seen, so
        // the brace after the last semicolon adds no extra index.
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

    // Called with m_i just behind the backslash. Reads either a word with an optional number or a
    // single symbol, and leaves m_i behind what it used.
    void Steuerzeichen()
    {
        if (m_i >= m_s.size())
            return;
        const char c = m_s[m_i];
        if (IstBuchstabe(c)) {
            const size_t nAnfang = m_i;
            while (m_i < m_s.size() && IstBuchstabe(m_s[m_i]))
                ++m_i;
            const std::string_view wort = m_s.substr(nAnfang, m_i - nAnfang);
            bool bParam = false;
            bool bNegativ = false;
            long long nWert = 0;
            // The minus belongs to the word only when a digit follows; in "\b-x" it stays in the
            // text.
            if (m_i + 1 < m_s.size() && m_s[m_i] == '-' && m_s[m_i + 1] >= '0' && m_s[m_i + 1] <= '9') {
                bNegativ = true;
                ++m_i;
            }
            while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9') {
                bParam = true;
                // Further digits are consumed but no longer added, so the value stays below
                // 100000000000 and can't overflow before it is clamped to the int range.
                if (nWert < 10000000000LL)
                    nWert = nWert * 10 + (m_s[m_i] - '0');
                ++m_i;
            }
            // One blank ends the word and is not text; a second blank is shown.
            if (m_i < m_s.size() && m_s[m_i] == ' ')
                ++m_i;
            nWert = std::clamp(bNegativ ? -nWert : nWert, -2147483647LL, 2147483647LL);
            Steuerwort(SucheWort(wort), bParam, int(nWert));
            return;
        }
        ++m_i;
        switch (c) {
        case '\'': {
            const int h = m_i < m_s.size() ? HexWert(m_s[m_i]) : -1;
            const int l = m_i + 1 < m_s.size() ? HexWert(m_s[m_i + 1]) : -1;
            // For example \'e4 gives 14 * 16 + 4 = 228. Without two valid digits nothing more is
            // consumed, and the characters are read on as ordinary input.
            if (h >= 0 && l >= 0) {
                m_i += 2;
                // Going through Zeichen makes the escape count as one fallback character and lets
                // it appear in font names.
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
            Text(0x00A0);
            break;
        case '_':
            Text(0x2011);
            break;
        case '*':
            // The word after \* is then ignored with the rest of the group. Inside the font and
            // colour tables the mark changes nothing, so their own handling goes on.
            if (m_z.ziel == Ziel::Text)
                m_z.ziel = Ziel::Ueberspringen; // an optional destination we do not know
            break;
        case '\r':
        case '\n':
            // A backslash before a line end means a new paragraph. With "\r\n" only the "\r" is
            // taken here; Lese skips the "\n", so there is one paragraph, not two.
            if (m_z.ziel == Ziel::Text)
                Absatz();
            break;
        case '\t':
            Text(u'\t');
            break;
        default: // \- (optional hyphen) and unknown symbols
            break;
        }
    }

    void Steuerwort(Wort w, bool bParam, int n)
    {
        // Must come before the check for skipped groups: binary data inside a hidden picture may
        // contain brace bytes that would upset the group count.
        if (w == Wort::Bin) {
            // binary data follows; its bytes are never text
            const size_t nBytes = bParam && n > 0 ? size_t(n) : 0;
            // The minimum keeps m_i within the text when the stated length is larger than what is
            // left.
            m_i += std::min(nBytes, m_s.size() - m_i);
            return;
        }
        if (m_z.ziel == Ziel::Ueberspringen)
            return;
        // A control word ends the fallback early, so text after it is not swallowed.
        if (w != Wort::U)
            m_nFallback = 0;

        // Inside the table only the three components matter. They are remembered here; the
        // semicolon turns them into an entry.
        if (m_z.ziel == Ziel::Farben) {
            const int v = std::clamp(n, 0, 255);
            if (w == Wort::Rot)
                m_nRot = v, m_bFarbeBegonnen = true;
            else if (w == Wort::Gruen)
                m_nGruen = v, m_bFarbeBegonnen = true;
            else if (w == Wort::Blau)
                m_nBlau = v, m_bFarbeBegonnen = true;
            return;
        }
        if (m_z.ziel == Ziel::Schriften) {
            if (w == Wort::Schrift) {
                // A new font number first stores the entry before it, in case that had no
                // semicolon.
                SchriftEintragEnde();
                m_nSchriftNr = n;
            } else if (w == Wort::Verborgen || w == Wort::SchriftDetail) {
                m_z.ziel = Ziel::Ueberspringen;
            }
            return;
        }

        SZeichenArt& z = m_z.zeichen;
        SAbsatzArt& a = m_z.absatz;
        // A bare word switches on and a 0 switches off: \b and \b1 give bold, \b0 ends it. n is 0
        // without a number too, so bParam has to decide.
        const bool bAn = !bParam || n != 0;
        switch (w) {
        // destinations
        case Wort::Schrifttabelle:
            m_z.ziel = Ziel::Schriften;
            m_nSchriftNr = -1;
            m_strSchrift.clear();
            break;
        case Wort::Farbtabelle:
            m_z.ziel = Ziel::Farben;
            m_aFarben.clear();
            // Cached formats contain colours already looked up in the old table.
            m_aFormate.clear();
            m_nRot = m_nGruen = m_nBlau = 0;
            m_bFarbeBegonnen = false;
            break;
        case Wort::Verborgen:
            m_z.ziel = Ziel::Ueberspringen;
            break;
        // character formatting
        case Wort::Fett:
            z.bFett = bAn;
            break;
        case Wort::Kursiv:
            z.bKursiv = bAn;
            break;
        case Wort::Unterstrichen:
            z.bUnterstrichen = bAn;
            break;
        case Wort::NichtUnterstrichen:
            z.bUnterstrichen = false;
            break;
        case Wort::Durchgestrichen:
            z.bDurchgestrichen = bAn;
            break;
        case Wort::Hoch:
            z.nHochTief = 1;
            break;
        case Wort::Tief:
            z.nHochTief = -1;
            break;
        case Wort::NichtHochTief:
            z.nHochTief = 0;
            break;
        case Wort::Groesse:
            // Half points, so \fs24 is 12 points; without a number the size returns to the
            // document's own.
            z.nGroesse = bParam ? std::clamp(n, 1, 3276) : 0;
            break;
        case Wort::Farbe:
            z.nFarbe = std::max(n, 0);
            break;
        case Wort::Hinterlegt:
            z.nHinterlegt = std::max(n, 0);
            break;
        case Wort::Schrift:
            z.nSchrift = n;
            break;
        case Wort::Schlicht:
            z = SZeichenArt();
            break;
        case Wort::Uc:
            m_z.nUc = std::clamp(n, 0, 16);
            break;
        case Wort::U: {
            int c = n < 0 ? n + 65536 : n;
            if (c < 0 || c > 0xFFFF)
                c = '?';
            Text(char16_t(c));
            m_nFallback = m_z.nUc;
            break;
        }
        // paragraph formatting
        case Wort::Absatz:
            // Table rows, pages and sections end here too. With cells turned into tabs, a table
            // comes out as lines of tab-separated text.
            Absatz();
            break;
        case Wort::AbsatzZurueck:
            a = SAbsatzArt();
            break;
        case Wort::Links:
            a.nAusrichtung = 0;
            break;
        case Wort::Mitte:
            a.nAusrichtung = 1;
            break;
        case Wort::Rechts:
            a.nAusrichtung = 2;
            break;
        case Wort::Block:
            a.nAusrichtung = 3;
            break;
        case Wort::EinzugLinks:
            a.nEinzugLinks = std::clamp(n, 0, 1000000);
            break;
        case Wort::EinzugRechts:
            a.nEinzugRechts = std::clamp(n, 0, 1000000);
            break;
        case Wort::EinzugErste:
            a.nEinzugErste = std::clamp(n, -1000000, 1000000);
            break;
        case Wort::Tabstopp:
            // Tab stops beyond 64 are ignored, which bounds the list copied with each saved group.
            if (a.aTabs.size() < 64)
                a.aTabs.push_back(std::clamp(n, 0, 1000000));
            break;
        // special characters
        case Wort::Tab:
            Text(u'\t');
            break;
        case Wort::Zeile:
            // Breaks the line but stays in the same paragraph, so its formatting carries on.
            Text(QChar::LineSeparator);
            break;
        case Wort::Geviertstrich:
            Text(0x2014);
            break;
        case Wort::Halbgeviertstrich:
            Text(0x2013);
            break;
        case Wort::Punkt:
            Text(0x2022);
            break;
        case Wort::AnfZeichenEinfach:
            Text(0x2018);
            break;
        case Wort::EndZeichenEinfach:
            Text(0x2019);
            break;
        case Wort::AnfZeichenDoppelt:
            Text(0x201C);
            break;
        case Wort::EndZeichenDoppelt:
            Text(0x201D);
            break;
        default: // everything else is not needed for these texts
            break;
        }
    }

    // Sends one byte, literal or escaped, to the current destination. In body text a pending
    // fallback uses it up before anything is shown.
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
        Text(Zeichensatz().a[b]);
    }

    // Plain text from the byte before m_i up to the next group, control or line-end
    // character, taken in one go (the usual case of Zeichen).
    void Textstueck()
    {
        // Lese has already moved past the first byte, so the piece starts one before m_i.
        const size_t nAnfang = m_i - 1;
        size_t nEnde = m_i;
        while (nEnde < m_s.size() && !EndetText(m_s[nEnde]))
            ++nEnde;
        m_i = nEnde;
        const char16_t* const tabelle = Zeichensatz().a;
        bool bBegonnen = false;
        char16_t* d = nullptr;
        for (size_t k = nAnfang; k < nEnde; ++k) {
            const auto b = static_cast<unsigned char>(m_s[k]);
            if (b < 0x20 && b != '\t')
                continue;
            // The run is prepared only at the first byte that is shown; a piece of nothing but
            // control bytes leaves it untouched.
            if (!bBegonnen) {
                LaufFuer();
                const qsizetype nAlt = m_strLauf.size();
                // Makes room for all remaining bytes, since each gives at most one character. The
                // pointer d stays valid because the string is not resized again until the loop
                // ends.
                m_strLauf.resize(nAlt + qsizetype(nEnde - k));
                d = reinterpret_cast<char16_t*>(m_strLauf.data()) + nAlt;
                bBegonnen = true;
            }
            *d++ = tabelle[b];
        }
        // Cuts off the room left by dropped control bytes: of four bytes with one dropped, three
        // characters remain.
        if (bBegonnen)
            m_strLauf.resize(d - reinterpret_cast<const char16_t*>(m_strLauf.constData()));
    }

    static const SZeichensatz& Zeichensatz()
    {
        static const SZeichensatz s;
        return s;
    }

    // Ends the pending text when its formatting differs from the current one.
    void LaufFuer()
    {
        // Compared only when text arrives, so formatting switched on and off again with no text
        // between does not split the run.
        if (!m_strLauf.isEmpty() && !(m_zLauf == m_z.zeichen))
            Ausgeben();
        if (m_strLauf.isEmpty())
            m_zLauf = m_z.zeichen;
    }

    // For characters produced by control words and symbols; outside the body they vanish, so a
    // dash in a hidden group never shows.
    void Text(char16_t c)
    {
        if (m_z.ziel != Ziel::Text)
            return;
        LaufFuer();
        m_strLauf.append(QChar(c));
    }

    void Ausgeben()
    {
        if (m_strLauf.isEmpty())
            return;
        m_cursor.insertText(m_strLauf, ZeichenFormat(m_zLauf));
        m_strLauf.resize(0); // keeps the buffer for the next piece
    }

    void Absatz()
    {
        // The order matters: the run belongs to the old paragraph, whose format is the one in
        // force at its end, and only then may the new block begin.
        Ausgeben();
        SetzeAbsatzFormat();
        m_cursor.insertBlock();
    }

    // A new paragraph takes the format of the one before; setting the same format again
    // would change nothing.
    void SetzeAbsatzFormat()
    {
        if (m_bAbsatzGesetzt && m_absatzGesetzt == m_z.absatz)
            return;
        m_cursor.setBlockFormat(AbsatzFormat(m_z.absatz));
        m_absatzGesetzt = m_z.absatz;
        m_bAbsatzGesetzt = true;
    }

    void SchriftEintragEnde()
    {
        std::string name = AnsiTrim(m_strSchrift);
        // Makes repeated calls harmless: without a number or a name nothing is stored. A number
        // seen again replaces the earlier name.
        if (m_nSchriftNr >= 0 && !name.empty()) {
            m_mapSchriften[m_nSchriftNr] = fromAnsi(name);
            // Formats made earlier may have been built without this font's name.
            m_aFormate.clear();
        }
        m_strSchrift.clear();
    }

    void FarbEintragEnde()
    {
        // An entry with no components is stored as an invalid colour to keep the numbering. In
        // "{\colortbl;\red255;}" index 0 is the automatic colour and index 1 is red.
        m_aFarben.push_back(m_bFarbeBegonnen ? QColor(m_nRot, m_nGruen, m_nBlau) : QColor());
        m_aFormate.clear();
        m_nRot = m_nGruen = m_nBlau = 0;
        m_bFarbeBegonnen = false;
    }

    // 0 and indexes outside the table give an invalid colour, which callers take as "set nothing".
    QColor Farbe(int n) const { return n > 0 && size_t(n) < m_aFarben.size() ? m_aFarben[size_t(n)] : QColor(); }

    // The formats made so far are kept until the font or colour table changes.
    const QTextCharFormat& ZeichenFormat(const SZeichenArt& z)
    {
        for (const auto& [art, format] : m_aFormate)
            if (art == z)
                return format;
        // The limit keeps the linear search short; when full, the list is simply started afresh.
        if (m_aFormate.size() >= 32)
            m_aFormate.clear();
        // The reference holds only until the list changes again, so use it at once, as Ausgeben
        // does.
        return m_aFormate.emplace_back(z, NeuesZeichenFormat(z)).second;
    }

    QTextCharFormat NeuesZeichenFormat(const SZeichenArt& z) const
    {
        QTextCharFormat f;
        f.setFontWeight(z.bFett ? QFont::Bold : QFont::Normal);
        f.setFontItalic(z.bKursiv);
        f.setFontUnderline(z.bUnterstrichen);
        f.setFontStrikeOut(z.bDurchgestrichen);
        if (z.nHochTief != 0)
            f.setVerticalAlignment(z.nHochTief > 0 ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
        // Halving as a double keeps odd sizes: 21 becomes 10.5 points.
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

    static QTextBlockFormat AbsatzFormat(const SAbsatzArt& a)
    {
        QTextBlockFormat f;
        // The order must match the numbers 0 to 3 of nAusrichtung, which is used as the index
        // unchecked.
        static constexpr Qt::Alignment kAusrichtung[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                         Qt::AlignJustify};
        f.setAlignment(kAusrichtung[a.nAusrichtung]);
        // For example 720 twips / 15 = 48 pixels, half an inch.
        f.setLeftMargin(a.nEinzugLinks / kTwipsProPixel);
        f.setRightMargin(a.nEinzugRechts / kTwipsProPixel);
        f.setTextIndent(a.nEinzugErste / kTwipsProPixel);
        if (!a.aTabs.empty()) {
            QList<QTextOption::Tab> tabs;
            for (int t : a.aTabs)
                tabs.append(QTextOption::Tab(t / kTwipsProPixel, QTextOption::LeftTab));
            f.setTabPositions(tabs);
        }
        return f;
    }

    std::string_view m_s;
    // The next unread byte.
    size_t m_i = 0;
    bool m_bEnde = false;
    QTextCursor m_cursor;
    SZustand m_z;
    std::vector<SZustand> m_aStapel;
    size_t m_nUeberlauf = 0;
    int m_nFallback = 0;

    QString m_strLauf; // text of one format not yet inserted
    // The formatting of m_strLauf, which may differ from m_z until the run is inserted.
    SZeichenArt m_zLauf;
    std::vector<std::pair<SZeichenArt, QTextCharFormat>> m_aFormate;
    SAbsatzArt m_absatzGesetzt; // the current paragraph's format, once set
    bool m_bAbsatzGesetzt = false;

    std::map<int, QString> m_mapSchriften;
    // The font entry being read; -1 until the table has given a number.
    int m_nSchriftNr = -1;
    std::string m_strSchrift;
    std::vector<QColor> m_aFarben;
    int m_nRot = 0, m_nGruen = 0, m_nBlau = 0;
    // Tells an empty colour entry from black, whose components are all 0 as well.
    bool m_bFarbeBegonnen = false;
};

} // namespace

// Replaces the document's contents in either case. True only says that the RTF opening was found,
// not that the rest was well formed; unclosed groups simply end with the text.
bool LeseRtf(std::string_view rtf, QTextDocument& doc)
{
    doc.clear();
    size_t start = 0;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n'))
        ++start;
    // The leading blanks are skipped for this test and for the reader; plain text keeps them.
    if (rtf.substr(start, 5) != "{\\rtf") {
        std::string text;
        text.reserve(rtf.size());
        for (size_t i = 0; i < rtf.size(); ++i) {
            const char c = rtf[i];
            // Brings line ends to "\n" and drops zero bytes: "a\r\nb\rc" becomes "a\nb\nc".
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
