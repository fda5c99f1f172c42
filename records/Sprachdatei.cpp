#include "records/Sprachdatei.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/fenster/DlgTemplate.h"
#include "platform/Prozess.h"
#include "records/Dienste.h"
#include "records/Sprache.h"

#include <QAction>
#include <algorithm>
#include <map>
#include <unistd.h>

namespace
{

FUebersetzer g_uebersetzer;

constexpr std::string_view kSektionsEnde = "\r\n[";

bool IstFolgeByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Drops an incomplete UTF-8 character at the end (a value cut at its length limit).
void OhneHalbesZeichen(std::string& s)
{
    size_t i = s.size();
    while (i > 0 && IstFolgeByte(s[i - 1]))
        --i;
    if (i == 0)
        return;
    const auto b = static_cast<unsigned char>(s[i - 1]);
    const size_t laenge = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (s.size() - (i - 1) < laenge)
        s.resize(i - 1);
}

// Cuts to at most n bytes; in UTF-8 never inside a character.
std::string Kuerze(std::string s, size_t n, bool bUtf8)
{
    if (s.size() <= n)
        return s;
    s.resize(n);
    if (bUtf8)
        OhneHalbesZeichen(s);
    return s;
}

bool IstWeiss(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void EntferneVorn(std::string& s, std::string_view was)
{
    while (!was.empty() && s.compare(0, was.size(), was) == 0)
        s.erase(0, was.size());
}

void EntferneHinten(std::string& s, std::string_view was)
{
    while (!was.empty() && s.size() >= was.size() && s.compare(s.size() - was.size(), was.size(), was) == 0)
        s.erase(s.size() - was.size());
}

// Language files whose changes could not be written: the file as it stood then and the
// buffer with the additions. While the file stays as it was, the additions are used for the
// rest of the run, so a missing text asks the translator once, not at every call.
struct SUngeschrieben {
    std::string basis;
    std::string puffer;
};

std::map<std::string, SUngeschrieben>& Ungeschrieben()
{
    static std::map<std::string, SUngeschrieben> s_map;
    return s_map;
}

} // namespace

// ---------------------------------------------------------------------------------------

CFileTool::~CFileTool()
{
    Close();
}

bool CFileTool::Oeffne(const std::string& pfad)
{
    Close();
    std::string inhalt;
    if (!LeseDatei(pfad, inhalt))
        return false;
    auto it = Ungeschrieben().find(pfad);
    if (it != Ungeschrieben().end()) {
        if (it->second.basis == inhalt)
            inhalt = it->second.puffer;
        else
            Ungeschrieben().erase(it); // changed since: the file holds what counts
    }
    m_strPuffer = std::move(inhalt);
    m_strPfad = pfad;
    m_nCursor = 0;
    m_bGeaendert = false;
    m_bGeladen = true;
    // the file is replaced through a temporary file beside it: both must be writable
    const std::string ordner = OrdnerVon(pfad);
    m_bSchreibbar = IstSchreibbar(pfad) && IstSchreibbar(ordner);
    return true;
}

bool CFileTool::ErzeugeMitText(const std::string& pfad, std::string_view text)
{
    Close();
    if (!SchreibeDateiAtomar(pfad, text))
        return false;
    return Oeffne(pfad);
}

bool CFileTool::Close()
{
    bool ok = true;
    if (m_bGeladen && m_bGeaendert) {
        const bool bGeschrieben = m_bSchreibbar && SchreibeDateiAtomar(m_strPfad, m_strPuffer);
        ok = bGeschrieben || !m_bSchreibbar;
        std::string basis;
        if (bGeschrieben)
            Ungeschrieben().erase(m_strPfad);
        else if (LeseDatei(m_strPfad, basis))
            Ungeschrieben()[m_strPfad] = {std::move(basis), m_strPuffer};
    }
    m_strPuffer.clear();
    m_strPfad.clear();
    m_nCursor = 0;
    m_bGeaendert = false;
    m_bGeladen = false;
    m_bSchreibbar = false;
    return ok;
}

void CFileTool::Einfuegen(std::string_view text)
{
    const size_t pos = std::min(size_t(std::max(m_nCursor, 0)), m_strPuffer.size());
    m_strPuffer.insert(pos, text);
    m_nCursor = int(pos + text.size());
    m_bGeaendert = true;
}

bool CFileTool::Suche(std::string_view text)
{
    const size_t p = m_strPuffer.find(text, size_t(std::max(m_nCursor, 0)));
    if (p == std::string::npos)
        return false;
    m_nCursor = int(p);
    return true;
}

bool CFileTool::SucheVor(std::string_view text, std::string_view grenze)
{
    const size_t von = size_t(std::max(m_nCursor, 0));
    size_t l = m_strPuffer.find(grenze, von);
    if (l == std::string::npos)
        l = m_strPuffer.size();
    const size_t p = m_strPuffer.find(text, von);
    if (p != std::string::npos && p < l) {
        m_nCursor = int(p);
        return true;
    }
    m_nCursor = int(l);
    return false;
}

bool CFileTool::SucheNach(std::string_view text, std::string_view grenze)
{
    if (!SucheVor(text, grenze))
        return false;
    m_nCursor += int(text.size());
    return true;
}

int CFileTool::LeseZeile(std::string& ziel, int nMax)
{
    ziel.clear();
    size_t i = size_t(std::max(m_nCursor, 0));
    while (i < m_strPuffer.size() && m_strPuffer[i] != '\r' && m_strPuffer[i] != '\0' && int(ziel.size()) < nMax - 1)
        ziel.push_back(m_strPuffer[i++]);
    m_nCursor = int(i);
    return int(ziel.size());
}

int CFileTool::GeheZuSektion(std::string_view ueberschrift)
{
    m_nCursor = 0;
    if (Suche(ueberschrift)) {
        m_nCursor += int(ueberschrift.size());
    } else {
        m_nCursor = int(m_strPuffer.size());
        Einfuegen(ueberschrift);
    }
    return m_nCursor;
}

// ---------------------------------------------------------------------------------------

std::string Qm7LangFile::Pfad(const std::string& sprache)
{
    std::string ordner;
    GetProgrammOrdner(ordner);
    return FindeDatei(ordner, "ZelvoLang-" + sprache + ".txt");
}

BOOL Qm7LangFile::Oeffnen()
{
    m_strSprache = g_szSprachcode;
    const std::string pfad = Pfad(m_strSprache);
    if (!Oeffne(pfad)) {
        if (DateiExistiert(pfad) || !ErzeugeMitText(pfad, "#Qm7-Manager Language-File: " + m_strSprache + "\r\n"))
            return FALSE;
    }
    m_bUtf8 = m_strPuffer.compare(0, 3, "\xEF\xBB\xBF") == 0;
    return TRUE;
}

std::string Qm7LangFile::ZuDatei(const QString& text) const
{
    if (m_bUtf8) {
        const QByteArray b = text.toUtf8();
        return std::string(b.constData(), size_t(b.size()));
    }
    return toAnsi(text);
}

QString Qm7LangFile::AusDatei(const std::string& text) const
{
    return m_bUtf8 ? QString::fromUtf8(text.data(), qsizetype(text.size())) : fromAnsi(text);
}

std::string Qm7LangFile::Extern(const std::string& text) const
{
    return UebersetzeExtern(m_strSprache, text, m_bUtf8);
}

void Qm7LangFile::HaengeAn(std::string_view schluessel, const std::string& deutsch, const std::string& uebersetzung)
{
    // At the end of a section the cursor stands before the line break of the next heading.
    // When an empty line separates the two, the entry goes before that empty line:
    // otherwise a dialog heading ("\r\n\r\n[Dialog-...]") would lose its empty line, no
    // longer be found, and its translations would be shadowed by a new section.
    const size_t pos = size_t(m_nCursor);
    if (pos >= size_t(m_nSektion) + 2 && m_strPuffer.compare(pos, 3, "\r\n[") == 0 &&
        m_strPuffer.compare(pos - 2, 2, "\r\n") == 0)
        m_nCursor = int(pos - 2);
    const std::string k(schluessel);
    if (m_strSprache == "nb")
        Einfuegen("\r\n" + k + SetzeEscapes(deutsch));
    else
        Einfuegen("\r\n" + k.substr(0, k.size() - 1) + "-de=" + SetzeEscapes(deutsch) + "\r\n" + k +
                  SetzeEscapes(uebersetzung));
}

bool Qm7LangFile::LeseEintrag(std::string_view schluessel, int nMax, std::string& wert)
{
    m_nCursor = m_nSektion;
    if (!SucheNach(schluessel, kSektionsEnde))
        return false;
    LeseZeile(wert, nMax);
    if (m_bUtf8)
        OhneHalbesZeichen(wert);
    return true;
}

void Qm7LangFile::Uebersetze(std::string& text, std::string_view schluessel)
{
    std::string v;
    // only values read from the file carry escapes; a fresh text is shown as it is
    bool bAusDatei = false;
    if (LeseEintrag(schluessel, 2000, v)) {
        bAusDatei = true;
        if (v.empty()) {
            // an empty value is no translation
            text = "#" + text;
            return;
        }
    } else {
        const bool bTabListe = text.find('\t') != std::string::npos;
        std::string b = text.substr(0, 1999);
        if (bTabListe)
            std::replace(b.begin(), b.end(), '\t', ';');
        if (m_bUtf8)
            b = AnsiZuUtf8(b);
        std::string t = Extern(b);
        if (t.empty()) {
            t = "#" + b;
        } else {
            t = PasseUebersetzungAn(b.empty() ? '\0' : b[0], t);
            if (bTabListe) {
                // translators like commas where the German list had semicolons
                std::string r;
                for (char c : t) {
                    if (c == ',') {
                        if (!r.empty() && r.back() == ' ')
                            r.pop_back();
                        r.push_back(';');
                    } else {
                        r.push_back(c);
                    }
                }
                t.clear();
                for (size_t i = 0; i < r.size(); ++i) {
                    t.push_back(r[i]);
                    if (r[i] == ';' && i + 1 < r.size() && r[i + 1] == ' ')
                        ++i;
                }
            }
        }
        HaengeAn(schluessel, b, t);
        v = t;
    }
    // a tab list: ';' separates its parts; missing parts show as "#"; the file stays as it is
    const auto tabs = std::count(text.begin(), text.end(), '\t');
    if (tabs > 0) {
        long anzahl = 0;
        for (char& c : v)
            if (c == ';') {
                c = '\t';
                ++anzahl;
            }
        for (; anzahl < tabs; ++anzahl)
            v += "\t#";
    }
    if (bAusDatei)
        v = EntferneEscapes(v);
    text = m_bUtf8 ? Utf8ZuAnsi(v) : v;
}

void Qm7LangFile::UebersetzeFenster(const STextZugriff& fenster, std::string_view schluessel, BOOL bCaption)
{
    std::string v;
    if (LeseEintrag(schluessel, 300, v)) {
        if (v.empty()) {
            const QString g = fenster.lies();
            if (g.size() >= 3)
                fenster.setze(QStringLiteral("#") + g);
            return;
        }
    } else {
        const QString gq = fenster.lies().left(299);
        if (gq.size() < 3)
            return;
        const std::string g = ZuDatei(gq);
        std::string t = Extern(OhneMnemonik(g));
        if (t.empty())
            t = "#" + g;
        else
            t = Kuerze(PasseUebersetzungAn(g[0], t), 299, m_bUtf8);
        if (bCaption)
            m_nCursor = m_nSektion; // the caption goes directly behind the heading
        HaengeAn(schluessel, g, t);
        fenster.setze(AusDatei(t));
        return;
    }
    fenster.setze(AusDatei(EntferneEscapes(v)));
}

void Qm7LangFile::UebersetzeMenuEintrag(QAction* pEintrag, int nNummer, bool bPosition)
{
    if (!pEintrag || (!bPosition && nNummer < 1000))
        return;
    const std::string schluessel = (bPosition ? "POS-" : "IDM-") + std::to_string(nNummer) + "=";
    const std::string g = ZuDatei(pEintrag->text().left(499));
    std::string v;
    if (LeseEintrag(schluessel, 500, v)) {
        if (v.empty()) {
            pEintrag->setText(QStringLiteral("#") + pEintrag->text());
            return;
        }
    } else {
        std::string t = Kuerze(Extern(OhneMnemonik(g)), 499, m_bUtf8);
        if (t.empty())
            t = "#" + g;
        HaengeAn(schluessel, g, t);
        pEintrag->setText(AusDatei(t));
        return;
    }
    pEintrag->setText(AusDatei(EntferneEscapes(v)));
}

// ---------------------------------------------------------------------------------------

void SetzeUebersetzer(FUebersetzer f)
{
    g_uebersetzer = std::move(f);
}

std::string UebersetzeMitProgramm(const std::string& utf8Text, const std::string& sprache)
{
    const std::string ziel = sprache == "en" ? "en-us" : sprache;
    const SProzessErgebnis e = FuehreAus("deepl", {"--fr", "de", "--to", ziel, "-s"}, utf8Text + "\n", 15000);
    if (!e.bGestartet || e.bZeitUeberschritten || e.nExitCode != 0)
        return {};
    return e.ausgabe;
}

std::string UebersetzeExtern(const std::string& sprache, const std::string& text, bool bUtf8)
{
    const std::string ein = bUtf8 ? text : AnsiZuUtf8(text);
    std::string aus = g_uebersetzer ? g_uebersetzer(ein, sprache) : UebersetzeMitProgramm(ein, sprache);
    while (!aus.empty() && (aus.back() == '\n' || aus.back() == '\r'))
        aus.pop_back();
    size_t a = 0;
    while (a < aus.size() && IstWeiss(aus[a]))
        ++a;
    size_t e = aus.size();
    while (e > a && IstWeiss(aus[e - 1]))
        --e;
    aus = aus.substr(a, e - a);
    EntferneHinten(aus, "\"");
    EntferneVorn(aus, "\"");
    // typographic quotes, in UTF-8 and as Windows-1252 bytes
    EntferneVorn(aus, "\xE2\x80\x9C");
    EntferneVorn(aus, "\x93");
    EntferneHinten(aus, "\xE2\x80\x9D");
    EntferneHinten(aus, "\x94");
    return bUtf8 ? aus : Utf8ZuAnsi(aus);
}

std::string PasseUebersetzungAn(char f, std::string t)
{
    if (const size_t p = t.find(" :"); p != std::string::npos && p > 0)
        t.erase(p, 1);
    if (f >= 'A' && f <= 'Z') {
        if (!t.empty() && t[0] >= 'a' && t[0] <= 'z')
            t[0] = char(t[0] - 'a' + 'A');
    } else if (f == ' ' && (t.empty() || t[0] != ' ')) {
        t.insert(0, " ");
    }
    return t;
}

std::string SetzeEscapes(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
        case '&':
            if (i + 1 < s.size() && s[i + 1] == '&') {
                r.push_back('&');
                ++i;
            }
            break;
        case '\t':
            r += "\\t";
            break;
        case '\n':
            r += "\\n";
            break;
        case '\r':
            r += "\\r";
            break;
        case '\\':
            r += "\\\\";
            break;
        default:
            r.push_back(c);
        }
    }
    return r;
}

std::string EntferneEscapes(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[i + 1];
            const char c = n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n == '\\' ? '\\' : '\0';
            if (c) {
                r.push_back(c);
                ++i;
                continue;
            }
        }
        r.push_back(s[i]);
    }
    return r;
}
