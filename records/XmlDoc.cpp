/*
 * Keeps an XML document as one text plus a table of elements, which hold offsets into that text
 * and index links to parent, first child and next sibling. SetDoc lets Parse fill the table
 * through the token and markup scanners; searches then follow the links and read names and
 * attributes from the text itself. Insertions and attribute changes edit the text and then shift
 * the offsets behind the edit, so the two must change together. Element 0 stands for the document,
 * and index 0 also means "none" in links and in the two cursors, current element and current
 * child.
 */
#include "records/XmlDoc.h"

#include <array>
#include <climits>

namespace
{

constexpr size_t npos = std::string::npos;

bool IstLeerraum(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IstSonderzeichen(char c)
{
    // Each of these ends a run and is a token of its own, so name="x" splits into the name, '='
    // and the quoted text without blanks between them, which is the sequence FindeAttribut looks
    // for.
    return c == '<' || c == '>' || c == '=' || c == '\\' || c == '/' || c == '?' || c == '!';
}

// First character of an element name. A '<' followed by anything else (a blank, a digit)
// is text, so "1 < 2" in a hand-edited file does not break the document.
bool IstNamensAnfang(char c)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
    // last test, and a name beginning with a non-ASCII letter would be taken for text.
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' || b == ':' || b >= 0x80;
}

// A token: a text in double quotes (quotes excluded), a run of characters up to white
// space or a special character, or one special character.
struct SToken {
    // Offsets of the first character and of one past the last, so e - a is the length. For a
    // quoted text both lie inside the quotes, and an empty one has a == e.
    size_t a = 0, e = 0;
    bool bQuote = false;
};

bool NaechstesToken(const std::string& t, size_t& pos, SToken& tok)
{
    const size_t n = t.size();
    while (pos < n && IstLeerraum(t[pos]))
        ++pos;
    if (pos >= n)
        return false;
    const char c = t[pos];
    if (c == '"') {
        // A quote that is not closed takes the rest of the text as its token, so LeseStartTag
        // finds no '>' behind it and reports Fehler.
        size_t e = t.find('"', pos + 1);
        if (e == npos)
            e = n;
        tok = {pos + 1, e, true};
        pos = e < n ? e + 1 : n;
    } else if (IstSonderzeichen(c)) {
        tok = {pos, pos + 1, false};
        ++pos;
    } else {
        const size_t a = pos;
        while (pos < n && !IstLeerraum(t[pos]) && !IstSonderzeichen(t[pos]))
            ++pos;
        tok = {a, pos, false};
    }
    return true;
}

bool IstZeichen(const std::string& t, const SToken& tok, char c)
{
    // A quoted ">" is content, so the bQuote test keeps an attribute value from ending its tag.
    return !tok.bQuote && tok.e == tok.a + 1 && t[tok.a] == c;
}

bool TokenGleich(const std::string& t, const SToken& tok, const std::string& s)
{
    return !tok.bQuote && tok.e - tok.a == s.size() && t.compare(tok.a, s.size(), s) == 0;
}

// The next '<' that can begin markup (a tag, an end tag, a declaration), or the end.
size_t NaechsterTag(const std::string& t, size_t pos)
{
    for (;;) {
        const size_t p = t.find('<', pos);
        // A '<' at the very end begins nothing. This bound also lets NaechstesMarkup read the
        // character after the returned position without a check of its own.
        if (p == npos || p + 1 >= t.size())
            return t.size();
        const char c = t[p + 1];
        if (c == '/' || c == '?' || c == '!' || IstNamensAnfang(c))
            return p;
        pos = p + 1;
    }
}

// End of a declaration such as <!DOCTYPE ...>: its '>', with an internal subset in brackets
// and quoted texts passed over.
size_t EndeDeklaration(const std::string& t, size_t pos)
{
    int tiefe = 0;
    for (size_t i = pos; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"' || c == '\'') {
            const size_t e = t.find(c, i + 1);
            if (e == npos)
                return npos;
            i = e;
        } else if (c == '[') {
            ++tiefe;
        } else if (c == ']') {
            if (tiefe > 0)
                --tiefe;
        } else if (c == '>' && tiefe == 0) {
            return i;
        }
    }
    return npos;
}

enum class EMarkup { Ende, Anfang, EndTag };

// From pos: the next start tag or end tag; processing instructions, comments, CDATA
// sections and declarations are skipped. Ende when none follows or a skipped section is not
// closed.
EMarkup NaechstesMarkup(const std::string& t, size_t pos, size_t& p)
{
    for (;;) {
        p = NaechsterTag(t, pos);
        if (p >= t.size())
            return EMarkup::Ende;
        const char c = t[p + 1];
        if (c == '?') {
            const size_t e = t.find("?>", p + 2);
            if (e == npos)
                return EMarkup::Ende;
            pos = e + 2;
        } else if (c == '!') {
            size_t e;
            // Comments and CDATA sections are told apart from other declarations first, because
            // they may hold quotes, brackets and '>' that EndeDeklaration would count as
            // structure.
            if (t.compare(p, 4, "<!--") == 0) {
                e = t.find("-->", p + 4);
                pos = e == npos ? npos : e + 3;
            } else if (t.compare(p, 3, "<![") == 0) {
                e = t.find("]]>", p + 3);
                pos = e == npos ? npos : e + 3;
            } else {
                e = EndeDeklaration(t, p + 2);
                pos = e == npos ? npos : e + 1;
            }
            if (pos == npos)
                return EMarkup::Ende;
        } else if (c == '/') {
            return EMarkup::EndTag;
        } else {
            return EMarkup::Anfang;
        }
    }
}

enum class EStartTag { Ok, KeinTag, Fehler };

// The start tag at p: the position of its '>'. A '<' inside it (outside quotes) means the
// first '<' was text after all; gt is then that second '<'.
EStartTag LeseStartTag(const std::string& t, size_t p, size_t& gt)
{
    size_t pos = p + 1;
    SToken tok;
    NaechstesToken(t, pos, tok); // the name
    while (NaechstesToken(t, pos, tok)) {
        if (IstZeichen(t, tok, '>')) {
            gt = tok.a;
            return EStartTag::Ok;
        }
        // In "a<b <c>" the tag begun at position 1 meets the '<' at position 4, so gt becomes 4
        // and Parse goes on there, leaving "<b " as text.
        if (IstZeichen(t, tok, '<')) {
            gt = tok.a;
            return EStartTag::KeinTag;
        }
    }
    return EStartTag::Fehler;
}

} // namespace

CXmlDoc::CXmlDoc()
{
    // Whatever the result, element 0 exists after this call; FindElem, FindChildElem and IntoElem
    // index it even when nothing has been read.
    SetDoc();
}

CXmlDoc::~CXmlDoc() = default;

namespace
{
// Appends the text with '<', '&', '>' (and in attributes '\'' and '"') as entities; the runs
// between them are copied whole (record texts are long and hold few of them).
void KodiereAn(std::string& r, const std::string& text, bool bAttribut)
{
    // Class 0 is copied, class 1 is encoded everywhere and class 2 in attributes only. With
    // threshold 1 the text a"b stays as it is; with threshold 2 it becomes a&quot;b.
    static const auto tabelle = [] {
        std::array<unsigned char, 256> t{};
        t[(unsigned char)'<'] = 1;
        t[(unsigned char)'&'] = 1;
        t[(unsigned char)'>'] = 1;
        t[(unsigned char)'\''] = 2;
        t[(unsigned char)'"'] = 2;
        return t;
    }();
    const unsigned char schwelle = bAttribut ? 2 : 1;
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        size_t k = i;
        while (k < n && (tabelle[(unsigned char)p[k]] == 0 || tabelle[(unsigned char)p[k]] > schwelle))
            ++k;
        r.append(p + i, k - i);
        if (k == n)
            break;
        switch (p[k]) {
        case '<':
            r += "&lt;";
            break;
        case '&':
            r += "&amp;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '\'':
            r += "&apos;";
            break;
        default:
            r += "&quot;";
            break;
        }
        i = k + 1;
    }
}
} // namespace

std::string CXmlDoc::Kodiere(const std::string& text, bool bAttribut)
{
    std::string r;
    r.reserve(text.size() + text.size() / 8);
    KodiereAn(r, text, bAttribut);
    return r;
}

std::string CXmlDoc::Dekodiere(const std::string& text)
{
    static const struct {
        const char* entity;
        size_t len;
        char c;
    } entities[] = {{"&lt;", 4, '<'}, {"&amp;", 5, '&'}, {"&gt;", 4, '>'}, {"&apos;", 6, '\''}, {"&quot;", 6, '"'}};
    std::string r;
    r.reserve(text.size());
    // A single pass from left to right decodes nothing twice: "&amp;lt;" yields '&', then "lt;" is
    // copied, so the result is "&lt;" and not '<'. Entities outside the table, numeric references
    // included, stay as written.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            bool bErsetzt = false;
            for (const auto& e : entities) {
                if (text.compare(i, e.len, e.entity) == 0) {
                    r += e.c;
                    i += e.len;
                    bErsetzt = true;
                    break;
                }
            }
            if (bErsetzt)
                continue;
        }
        r += text[i++];
    }
    return r;
}

int CXmlDoc::NeuesElement()
{
    // Grows the table by half, for example from 50 to 75. Growing moves the elements, so a
    // reference taken before this call must not be used after it; Parse and FuegeEin fetch theirs
    // afterwards and carry indexes across.
    if (m_aElements.size() == m_aElements.capacity())
        m_aElements.reserve(m_aElements.capacity() + m_aElements.capacity() / 2);
    m_aElements.emplace_back();
    m_iNextFree = int(m_aElements.size());
    return m_iNextFree - 1;
}

bool CXmlDoc::SetDoc(const std::string& text)
{
    m_iCurrent = 0;
    m_iCurrentChild = 0;
    m_strDocText = text;
    // Offsets are stored as int, so a text of INT_MAX characters or more is refused. After a
    // refusal or a parse error the previous document is gone too; what remains is an empty
    // document to which AddElem can add a root.
    if (m_strDocText.size() < size_t(INT_MAX) && Parse())
        return true;
    m_strDocText.clear();
    m_aElements.clear();
    m_aElements.reserve(50);
    m_aElements.emplace_back();
    m_iNextFree = 1;
    return false;
}

// Reads the first element of the text with everything in it. Nesting is kept on an explicit
// stack, so a deeply nested document cannot exhaust the call stack.
bool CXmlDoc::Parse()
{
    const std::string& t = m_strDocText;
    m_aElements.clear();
    m_aElements.reserve(50);
    m_aElements.emplace_back();
    m_iNextFree = 1;

    // The two stacks grow and shrink together. The top of letzte is the element the next sibling
    // is linked to, or 0 while the open element has no child yet.
    std::vector<int> offen{0};  // open elements, the document at the bottom
    std::vector<int> letzte{0}; // last child read of each open element
    size_t pos = 0;
    for (;;) {
        size_t p = 0;
        const EMarkup art = NaechstesMarkup(t, pos, p);
        if (art == EMarkup::Ende)
            return false; // no root, or an element without its end tag
        if (art == EMarkup::EndTag) {
            if (offen.size() == 1)
                return false;
            const int i = offen.back();
            size_t q = p + 1;
            SToken tok;
            NaechstesToken(t, q, tok); // '/'
            // The end tag must name the innermost open element, so crossed or misspelt end tags
            // make the whole text fail. GetName works here because the start offset was stored
            // when the element was opened.
            if (!NaechstesToken(t, q, tok) || !TokenGleich(t, tok, GetName(i)))
                return false;
            bool bEnde = false;
            while (NaechstesToken(t, q, tok)) {
                if (IstZeichen(t, tok, '>')) {
                    bEnde = true;
                    break;
                }
            }
            if (!bEnde)
                return false;
            SElemPos& e = m_aElements[size_t(i)];
            e.nEndTagBegin = int(p);
            e.nEndTagEnd = int(tok.a);
            // nAfter is the next markup or the end of the text, not the character behind '>'. Text
            // and line breaks between two siblings thus belong to the first, and a new sibling is
            // inserted behind them.
            e.nAfter = int(NaechsterTag(t, tok.a + 1));
            offen.pop_back();
            letzte.pop_back();
            if (offen.size() == 1)
                return true; // text after the root is not examined
            pos = tok.a + 1;
            continue;
        }

        size_t gt = 0;
        const EStartTag st = LeseStartTag(t, p, gt);
        if (st == EStartTag::Fehler)
            return false;
        if (st == EStartTag::KeinTag) {
            pos = gt; // from p up to the next '<' was text
            continue;
        }
        const int i = NeuesElement();
        SElemPos& e = m_aElements[size_t(i)];
        e.nStartTagBegin = int(p);
        e.nStartTagEnd = int(gt);
        e.iParent = offen.back();
        if (letzte.back() == 0)
            m_aElements[size_t(e.iParent)].iFirstChild = i;
        else
            m_aElements[size_t(letzte.back())].iNextSibling = i;
        letzte.back() = i;
        // An empty element has its end tag inside the start tag: nEndTagBegin is the '/', and both
        // end offsets name the same '>'. It is not pushed, as no end tag will follow. FuegeEin
        // records the same layout for elements it writes.
        if (t[gt - 1] == '/') {
            e.nEndTagBegin = int(gt - 1);
            e.nEndTagEnd = int(gt);
            e.nAfter = int(NaechsterTag(t, gt + 1));
            if (offen.size() == 1)
                return true;
        } else {
            offen.push_back(i);
            letzte.push_back(0);
        }
        pos = gt + 1;
    }
}

std::string CXmlDoc::GetName(int i) const
{
    // Names are not stored but read from the text at the start offset, so a missed shift after an
    // edit would show up here as a wrong name. Element 0 has none.
    if (i <= 0 || size_t(i) >= m_aElements.size())
        return {};
    size_t pos = size_t(m_aElements[size_t(i)].nStartTagBegin) + 1;
    SToken tok;
    if (!NaechstesToken(m_strDocText, pos, tok))
        return {};
    return m_strDocText.substr(tok.a, tok.e - tok.a);
}

int CXmlDoc::LetztesKind(int iParent) const
{
    int i = m_aElements[size_t(iParent)].iFirstChild;
    while (i && m_aElements[size_t(i)].iNextSibling)
        i = m_aElements[size_t(i)].iNextSibling;
    return i;
}

bool CXmlDoc::FindElem(const std::string& name)
{
    // The search covers siblings behind the current element, or the root level when there is none,
    // so repeated calls walk forward. An empty name matches each element. A hit clears the child
    // cursor, so the next FindChildElem begins at the first child; a miss leaves both cursors
    // alone.
    int i = m_iCurrent ? m_aElements[size_t(m_iCurrent)].iNextSibling : m_aElements[0].iFirstChild;
    for (; i; i = m_aElements[size_t(i)].iNextSibling) {
        if (name.empty() || GetName(i) == name) {
            m_iCurrent = i;
            m_iCurrentChild = 0;
            return true;
        }
    }
    return false;
}

bool CXmlDoc::FindChildElem(const std::string& name)
{
    // Without a current element the first one at root level becomes current, and it stays so even
    // if the child search then fails.
    if (!m_iCurrent) {
        if (!m_aElements[0].iFirstChild)
            return false;
        m_iCurrent = m_aElements[0].iFirstChild;
        m_iCurrentChild = 0;
    }
    // The search goes on behind the last hit and does not wrap. With children A, B, A, two
    // searches for A reach the third child; a search for B then fails until the child cursor is
    // reset, for instance by FindElem.
    int i = m_iCurrentChild ? m_aElements[size_t(m_iCurrentChild)].iNextSibling
                            : m_aElements[size_t(m_iCurrent)].iFirstChild;
    for (; i; i = m_aElements[size_t(i)].iNextSibling) {
        if (name.empty() || GetName(i) == name) {
            m_iCurrentChild = i;
            return true;
        }
    }
    return false;
}

bool CXmlDoc::IntoElem()
{
    // With neither cursor set, index 0 leads to the document's first child, so this call enters
    // the root element.
    const int i = m_iCurrentChild ? m_iCurrentChild : m_aElements[size_t(m_iCurrent)].iFirstChild;
    if (!i)
        return false;
    m_iCurrent = i;
    m_iCurrentChild = 0;
    return true;
}

bool CXmlDoc::AddElem(const std::string& name, const std::string& text)
{
    if (name.empty())
        return false;
    // The new element goes directly behind the current one under the same parent, or behind the
    // last root-level element when there is no current one. It becomes current, so successive
    // calls keep their order.
    const int iParent = m_iCurrent ? m_aElements[size_t(m_iCurrent)].iParent : 0;
    const int iVor = m_iCurrent ? m_iCurrent : LetztesKind(0);
    m_iCurrent = FuegeEin(iParent, iVor, name, text);
    m_iCurrentChild = 0;
    return true;
}

bool CXmlDoc::AddChildElem(const std::string& name, const std::string& text)
{
    if (!m_iCurrent || name.empty())
        return false;
    // Without a current child the element is appended behind the last one, found by walking the
    // sibling chain. Since it becomes the current child, a series of calls walks that chain once
    // at most, and SetChildAttrib then applies to the new element.
    const int iVor = m_iCurrentChild ? m_iCurrentChild : LetztesKind(m_iCurrent);
    m_iCurrentChild = FuegeEin(m_iCurrent, iVor, name, text);
    return true;
}

void CXmlDoc::VerschiebeBaum(int iElem, int nAb, int nDelta)
{
    // An offset equal to nAb moves as well, because inserted text pushes away the character that
    // stood there. nDelta may be negative when a value gets shorter.
    auto verschiebe = [nAb, nDelta](int& n) {
        if (n >= nAb)
            n += nDelta;
    };
    int i = iElem;
    while (i) {
        SElemPos& e = m_aElements[size_t(i)];
        verschiebe(e.nStartTagBegin);
        verschiebe(e.nStartTagEnd);
        verschiebe(e.nEndTagBegin);
        verschiebe(e.nEndTagEnd);
        verschiebe(e.nAfter);
        // depth first through the subtree of iElem, without a call stack
        if (e.iFirstChild) {
            i = e.iFirstChild;
            continue;
        }
        // Climbs until a sibling is left to visit or iElem is reached. Stopping at iElem keeps its
        // own siblings out; they are the business of VerschiebeDahinter.
        while (i != iElem && !m_aElements[size_t(i)].iNextSibling)
            i = m_aElements[size_t(i)].iParent;
        i = i == iElem ? 0 : m_aElements[size_t(i)].iNextSibling;
    }
}

void CXmlDoc::VerschiebeDahinter(int iParent, int iAb, int nAb, int nDelta)
{
    // Handles what lies behind an edit: the siblings from iAb on, then for each ancestor its own
    // offsets and its later siblings. Earlier siblings are not visited, so the nAfter of the
    // element before an insertion keeps pointing at the insertion point, where the new element now
    // begins.
    for (int s = iAb; s; s = m_aElements[size_t(s)].iNextSibling)
        VerschiebeBaum(s, nAb, nDelta);
    for (int a = iParent; a; a = m_aElements[size_t(a)].iParent) {
        SElemPos& e = m_aElements[size_t(a)];
        for (int* n : {&e.nStartTagBegin, &e.nStartTagEnd, &e.nEndTagBegin, &e.nEndTagEnd, &e.nAfter}) {
            if (*n >= nAb)
                *n += nDelta;
        }
        for (int s = e.iNextSibling; s; s = m_aElements[size_t(s)].iNextSibling)
            VerschiebeBaum(s, nAb, nDelta);
    }
}

int CXmlDoc::FuegeEin(int iParent, int iVor, const std::string& name, const std::string& text)
{
    const int nName = int(name.size());
    std::string elem;
    // Offsets relative to the '<' of the new element. For the name abc and the text hi they are 4,
    // 7 and 12, and the length with CR LF is 15; without text they are 5, 4 and 5.
    int rStartEnde, rEndAnfang, rEndEnde;
    if (text.empty()) {
        elem = "<" + name + "/>\r\n";
        rStartEnde = nName + 2;
        rEndAnfang = nName + 1;
        rEndEnde = nName + 2;
    } else {
        elem.reserve(text.size() + text.size() / 8 + 2 * size_t(nName) + 7);
        elem += '<';
        elem += name;
        elem += '>';
        KodiereAn(elem, text, false);
        rStartEnde = nName + 1;
        rEndAnfang = int(elem.size());
        elem += "</";
        elem += name;
        elem += ">\r\n";
        rEndEnde = rEndAnfang + nName + 2;
    }
    const int nLaenge = int(elem.size());
    const int iNach = iVor ? m_aElements[size_t(iVor)].iNextSibling : m_aElements[size_t(iParent)].iFirstChild;

    int nEinfuege;
    if (iParent && !iVor && !iNach && m_aElements[size_t(iParent)].IstLeer()) {
        // '<p/>' is opened: its '/' becomes ">\r\n" + element + "</p", and the old '>' closes
        // the new end tag.
        const SElemPos p = m_aElements[size_t(iParent)];
        const int nSchraeg = SchraegstrichAnfang(iParent);
        const std::string ersatz = ">\r\n" + elem + "</" + GetName(iParent);
        const int nDelta = int(ersatz.size()) - (p.nStartTagEnd - nSchraeg);
        m_strDocText.replace(size_t(nSchraeg), size_t(p.nStartTagEnd - nSchraeg), ersatz);
        VerschiebeDahinter(iParent, 0, p.nStartTagEnd, nDelta);
        SElemPos& pn = m_aElements[size_t(iParent)];
        pn.nStartTagEnd = nSchraeg;
        pn.nEndTagBegin = nSchraeg + 3 + nLaenge;
        nEinfuege = nSchraeg + 3;
    } else {
        // Behind a predecessor the place is its nAfter. In a parent without children it is just
        // before the end tag, so text already in the parent stays in front of the new element.
        if (iVor)
            nEinfuege = m_aElements[size_t(iVor)].nAfter;
        else if (iNach)
            nEinfuege = m_aElements[size_t(iNach)].nStartTagBegin;
        else if (iParent)
            nEinfuege = m_aElements[size_t(iParent)].nEndTagBegin;
        else
            nEinfuege = int(m_strDocText.size());
        m_strDocText.insert(size_t(nEinfuege), elem);
        VerschiebeDahinter(iParent, iNach, nEinfuege, nLaenge);
    }

    // The element enters the table and the sibling chain after the shift, as its offsets are
    // already final and must not be moved again.
    const int i = NeuesElement();
    SElemPos& e = m_aElements[size_t(i)];
    e.nStartTagBegin = nEinfuege;
    e.nStartTagEnd = nEinfuege + rStartEnde;
    e.nEndTagBegin = nEinfuege + rEndAnfang;
    e.nEndTagEnd = nEinfuege + rEndEnde;
    e.nAfter = nEinfuege + nLaenge;
    e.iParent = iParent;
    e.iNextSibling = iNach;
    if (iVor)
        m_aElements[size_t(iVor)].iNextSibling = i;
    else
        m_aElements[size_t(iParent)].iFirstChild = i;
    return i;
}

int CXmlDoc::SchraegstrichAnfang(int i) const
{
    // a read tag may end in "//>"; all of them go, or the tag would still read as empty
    const SElemPos& e = m_aElements[size_t(i)];
    // For "<a//>" nEndTagBegin is 3 and the result is 2. The lower bound keeps the walk inside the
    // tag.
    int n = e.nEndTagBegin;
    while (n - 1 > e.nStartTagBegin && m_strDocText[size_t(n - 1)] == '/')
        --n;
    return n;
}

bool CXmlDoc::FindeAttribut(int i, const std::string& name, int& nWertAnfang, int& nWertEnde) const
{
    const SElemPos& e = m_aElements[size_t(i)];
    const size_t nEnde = size_t(e.nStartTagEnd);
    size_t pos = size_t(e.nStartTagBegin) + 1;
    SToken tok;
    NaechstesToken(m_strDocText, pos, tok); // the element name
    SToken vor2, vor1;
    int n = 0;
    while (NaechstesToken(m_strDocText, pos, tok) && tok.a < nEnde) {
        if (IstZeichen(m_strDocText, tok, '>') || IstZeichen(m_strDocText, tok, '/'))
            break;
        // A hit needs three tokens in a row: the unquoted name, '=' and a quoted text. Requiring n
        // >= 2 ensures that vor2 and vor1 hold real tokens, and since the element name is not
        // counted it cannot pass for an attribute. The range returned excludes the quotes and is
        // still encoded.
        if (tok.bQuote && n >= 2 && TokenGleich(m_strDocText, vor2, name) && IstZeichen(m_strDocText, vor1, '=')) {
            nWertAnfang = int(tok.a);
            nWertEnde = int(tok.e);
            return true;
        }
        vor2 = vor1;
        vor1 = tok;
        ++n;
    }
    return false;
}

bool CXmlDoc::SetzeAttribut(int i, const std::string& name, const std::string& value)
{
    if (!i || name.empty())
        return false;
    const std::string kodiert = Kodiere(value, true);
    int nWertAnfang = 0, nWertEnde = 0;
    if (FindeAttribut(i, name, nWertAnfang, nWertEnde)) {
        // The length is measured on the encoded text: replacing ab by a<b writes "a&lt;b", 6
        // characters for 2, so nDelta is 4. Offsets move from the old end of the value on, first
        // in this element and its subtree, then in what follows.
        const int nDelta = int(kodiert.size()) - (nWertEnde - nWertAnfang);
        m_strDocText.replace(size_t(nWertAnfang), size_t(nWertEnde - nWertAnfang), kodiert);
        VerschiebeBaum(i, nWertEnde, nDelta);
        VerschiebeDahinter(m_aElements[size_t(i)].iParent, m_aElements[size_t(i)].iNextSibling, nWertEnde, nDelta);
        return true;
    }
    const SElemPos& e = m_aElements[size_t(i)];
    // A new attribute goes to the end of the start tag, in front of the slashes of an empty
    // element; behind them the tag would no longer end in "/>".
    const int nEinfuege = e.IstLeer() ? SchraegstrichAnfang(i) : e.nStartTagEnd;
    const std::string attr = " " + name + "=\"" + kodiert + "\"";
    m_strDocText.insert(size_t(nEinfuege), attr);
    VerschiebeBaum(i, nEinfuege, int(attr.size()));
    VerschiebeDahinter(m_aElements[size_t(i)].iParent, m_aElements[size_t(i)].iNextSibling, nEinfuege,
                       int(attr.size()));
    return true;
}

bool CXmlDoc::SetAttrib(const std::string& name, const std::string& value)
{
    return SetzeAttribut(m_iCurrent, name, value);
}

bool CXmlDoc::SetChildAttrib(const std::string& name, const std::string& value)
{
    return SetzeAttribut(m_iCurrentChild, name, value);
}

std::string CXmlDoc::GetChildAttrib(const std::string& name) const
{
    int a = 0, e = 0;
    // A missing child, a missing attribute and an empty value all give an empty string, so callers
    // cannot tell them apart.
    if (!m_iCurrentChild || !FindeAttribut(m_iCurrentChild, name, a, e))
        return {};
    return Dekodiere(m_strDocText.substr(size_t(a), size_t(e - a)));
}

std::string CXmlDoc::GetChildData() const
{
    if (!m_iCurrentChild)
        return {};
    const SElemPos& e = m_aElements[size_t(m_iCurrentChild)];
    // Text mixed with child elements is not returned; an element with children reads as empty.
    if (e.iFirstChild || e.IstLeer())
        return {};
    const size_t a = size_t(e.nStartTagEnd) + 1, z = size_t(e.nEndTagBegin);
    size_t p = a;
    while (p < z && IstLeerraum(m_strDocText[p]))
        ++p;
    // White space before a CDATA section is passed over, and its content is returned as written,
    // without decoding. The section must close before the end tag. Other text is decoded from a,
    // not p, so leading blanks are kept.
    if (m_strDocText.compare(p, 9, "<![CDATA[") == 0) {
        const size_t ende = m_strDocText.find("]]>", p + 9);
        if (ende != npos && ende + 3 <= z)
            return m_strDocText.substr(p + 9, ende - p - 9);
    }
    return Dekodiere(m_strDocText.substr(a, z - a));
}
