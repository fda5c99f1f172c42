#include "platform/Datei.h"

#include "platform/Ansi.h"
#include "platform/ZeilenDatei.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool LeseDatei(const std::string& pfad, std::string& inhalt)
{
    inhalt.clear();
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if (st.st_size > 0)
        inhalt.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            inhalt.clear();
            return false;
        }
        if (n == 0)
            break;
        inhalt.append(buf, size_t(n));
    }
    ::close(fd);
    return true;
}

std::vector<std::string> ZerlegeZeilen(std::string_view inhalt)
{
    std::vector<std::string> zeilen;
    size_t start = 0;
    const size_t n = inhalt.size();
    while (start < n) {
        size_t i = start;
        while (i < n && inhalt[i] != '\n' && inhalt[i] != '\r')
            ++i;
        zeilen.emplace_back(inhalt.substr(start, i - start));
        if (i >= n)
            break;
        if (inhalt[i] == '\r' && i + 1 < n && inhalt[i + 1] == '\n')
            i += 2;
        else
            i += 1;
        start = i;
    }
    return zeilen;
}

bool LeseTextZeilen(const std::string& pfad, std::vector<std::string>& zeilen)
{
    std::string inhalt;
    if (!LeseDatei(pfad, inhalt)) {
        zeilen.clear();
        return false;
    }
    zeilen = ZerlegeZeilen(inhalt);
    return true;
}

std::string VerbindeZeilen(const std::vector<std::string>& zeilen)
{
    size_t groesse = 0;
    for (const auto& z : zeilen)
        groesse += z.size() + 2;
    std::string r;
    r.reserve(groesse);
    for (const auto& z : zeilen) {
        r += z;
        r += "\r\n";
    }
    return r;
}

bool SchreibeDateiAtomar(const std::string& pfad, std::string_view inhalt)
{
    CAtomareDatei datei(pfad);
    return datei.IstOffen() && datei.Schreibe(inhalt) && datei.Schliesse();
}

bool SchreibeDateiAtomarNeu(const std::string& pfad, std::string_view inhalt)
{
    CAtomareDatei datei(pfad);
    datei.ErsetzeNicht();
    return datei.IstOffen() && datei.Schreibe(inhalt) && datei.Schliesse();
}

bool SchreibeDatei(const std::string& pfad, std::string_view inhalt)
{
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = SchreibeAlles(fd, inhalt.data(), inhalt.size());
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool SchreibeAlles(int fd, const void* p, size_t n)
{
    const char* c = static_cast<const char*>(p);
    while (n > 0) {
        const ssize_t w = ::write(fd, c, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        c += w;
        n -= size_t(w);
    }
    return true;
}

bool SchreibeTextZeilen(const std::string& pfad, const std::vector<std::string>& zeilen)
{
    return SchreibeDatei(pfad, VerbindeZeilen(zeilen));
}

bool DateiExistiert(const std::string& pfad)
{
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OrdnerExistiert(const std::string& pfad)
{
    struct stat st {};
    return !pfad.empty() && ::stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ErzeugeOrdner(const std::string& pfad)
{
    if (::mkdir(pfad.c_str(), 0755) == 0)
        return true;
    return OrdnerExistiert(pfad);
}

bool ErzeugeOrdnerPfad(const std::string& pfad)
{
    if (pfad.empty())
        return false;
    if (OrdnerExistiert(pfad))
        return true;
    std::string p = pfad;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const std::string eltern = OrdnerVon(p);
    if (!eltern.empty() && eltern != p && !OrdnerExistiert(eltern))
        if (!ErzeugeOrdnerPfad(eltern))
            return false;
    return ErzeugeOrdner(p);
}

bool LoescheDatei(const std::string& pfad) { return ::unlink(pfad.c_str()) == 0; }

bool BenenneUm(const std::string& von, const std::string& nach) { return ::rename(von.c_str(), nach.c_str()) == 0; }

bool KopiereDatei(const std::string& von, const std::string& nach, bool bNichtUeberschreiben)
{
    if (bNichtUeberschreiben && DateiExistiert(nach))
        return false;
    std::string inhalt;
    if (!LeseDatei(von, inhalt))
        return false;
    if (!SchreibeDatei(nach, inhalt))
        return false;
    // CopyFile keeps the modification time
    struct stat st {};
    if (::stat(von.c_str(), &st) == 0) {
        struct timespec ts[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, nach.c_str(), ts, 0);
    }
    return true;
}

long long DateiGroesse(const std::string& pfad)
{
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return (long long)st.st_size;
}

std::time_t DateiZeit(const std::string& pfad)
{
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0)
        return 0;
    return st.st_mtime;
}

bool PasstMuster(std::string_view name, std::string_view muster)
{
    // iterative wildcard match with backtracking on '*'
    size_t n = 0, m = 0, stern = std::string_view::npos, merk = 0;
    while (n < name.size()) {
        if (m < muster.size() && (muster[m] == '?' || AnsiKlein(muster[m]) == AnsiKlein(name[n]))) {
            ++n;
            ++m;
        } else if (m < muster.size() && muster[m] == '*') {
            stern = m++;
            merk = n;
        } else if (stern != std::string_view::npos) {
            m = stern + 1;
            n = ++merk;
        } else {
            return false;
        }
    }
    while (m < muster.size() && muster[m] == '*')
        ++m;
    // "*.*" matches names without a dot too, as on Windows
    if (m < muster.size() && muster.substr(m) == ".*")
        return true;
    return m == muster.size();
}

namespace {
std::vector<std::string> Eintraege(const std::string& ordner, bool bOrdner)
{
    std::vector<std::string> r;
    DIR* d = ::opendir(ordner.empty() ? "." : ordner.c_str());
    if (!d)
        return r;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string voll = PfadVerbinden(ordner, name);
        if (bOrdner ? OrdnerExistiert(voll) : DateiExistiert(voll))
            r.push_back(name);
    }
    ::closedir(d);
    std::sort(r.begin(), r.end());
    return r;
}
} // namespace

std::vector<std::string> DateienImOrdner(const std::string& ordner, const std::string& muster)
{
    std::vector<std::string> r;
    for (auto& name : Eintraege(ordner, false))
        if (PasstMuster(name, muster))
            r.push_back(name);
    return r;
}

std::vector<std::string> OrdnerImOrdner(const std::string& ordner) { return Eintraege(ordner, true); }

std::string NormalisierePfad(std::string_view pfad)
{
    std::string r(pfad);
    std::replace(r.begin(), r.end(), '\\', '/');
    return r;
}

std::string PfadVerbinden(std::string_view ordner, std::string_view name)
{
    if (ordner.empty())
        return std::string(name);
    std::string r(ordner);
    while (r.size() > 1 && r.back() == '/')
        r.pop_back();
    size_t i = 0;
    while (i < name.size() && name[i] == '/')
        ++i;
    if (r != "/")
        r.push_back('/');
    r.append(name.substr(i));
    return r;
}

std::string FindeDatei(const std::string& ordner, const std::string& name)
{
    const std::string exakt = PfadVerbinden(ordner, name);
    struct stat st {};
    if (::stat(exakt.c_str(), &st) == 0)
        return exakt;
    DIR* d = ::opendir(ordner.empty() ? "." : ordner.c_str());
    if (!d)
        return exakt;
    std::string gefunden;
    while (dirent* e = ::readdir(d)) {
        if (AnsiGleichNoCase(e->d_name, name)) {
            gefunden = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return gefunden.empty() ? exakt : PfadVerbinden(ordner, gefunden);
}

std::string LoesePfadAuf(std::string_view pfad)
{
    std::string p = NormalisierePfad(pfad);
    struct stat st {};
    if (p.empty() || ::stat(p.c_str(), &st) == 0)
        return p;
    // walk the components and look each missing one up case-insensitively
    std::string r = p[0] == '/' ? "/" : "";
    size_t i = p[0] == '/' ? 1 : 0;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos)
            j = p.size();
        const std::string teil = p.substr(i, j - i);
        if (!teil.empty())
            r = FindeDatei(r.empty() ? std::string(".") : r, teil) == PfadVerbinden(r.empty() ? "." : r, teil)
                    ? PfadVerbinden(r, teil)
                    : PfadVerbinden(r, NameVon(FindeDatei(r.empty() ? std::string(".") : r, teil)));
        i = j + 1;
    }
    return r;
}

std::string OrdnerVon(std::string_view pfad)
{
    const size_t p = pfad.find_last_of('/');
    if (p == std::string_view::npos)
        return "";
    if (p == 0)
        return "/";
    return std::string(pfad.substr(0, p));
}

std::string NameVon(std::string_view pfad)
{
    const size_t p = pfad.find_last_of('/');
    return std::string(p == std::string_view::npos ? pfad : pfad.substr(p + 1));
}
