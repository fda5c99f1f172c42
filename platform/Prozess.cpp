/*
 * Starts other programs, either detached from this one or supervised with input, captured output
 * and a time limit. Both ways convert the arguments before fork and learn through a close-on-exec
 * pipe whether exec worked, so a missing program is reported as a failed start and not as an exit
 * code. Detached starts go through ProzessStarter(), which tests can redirect to an object that
 * only records the calls; FuehreAus always starts a real process. ZerlegeArgumente splits a
 * command line into the argument list these functions take.
 */
#include "platform/Prozess.h"

#include "platform/Datei.h"
#include "platform/Pfad.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

CProzessStarter g_echterStarter;
CProzessStarter* g_pStarter = nullptr;

// argv built before fork, in the file system's encoding (program and arguments are mostly paths):
// only async-signal-safe calls happen in the child. Ok() is false (errno EILSEQ) when a part has
// no such form.
struct SArgv {
    // zeiger points into these strings, so teile gets its full size at once and must not change
    // afterwards; a copied SArgv would still point into the original.
    std::vector<std::string> teile;
    std::vector<char*> zeiger;
    bool bOk = true;
    SArgv(const std::string& programm, const std::vector<std::string>& argumente)
    {
        teile.resize(argumente.size() + 1);
        bOk = PfadZuSystem(programm, teile[0]);
        for (size_t i = 0; i < argumente.size() && bOk; ++i)
            bOk = PfadZuSystem(argumente[i], teile[i + 1]);
        for (auto& t : teile)
            zeiger.push_back(t.data());
        zeiger.push_back(nullptr);
    }
    bool Ok() const
    {
        if (!bOk)
            errno = EILSEQ;
        return bOk;
    }
};

// Returns only on failure, with errno set. A name without a slash is looked up in PATH.
void Exec(char** argv)
{
    if (std::strchr(argv[0], '/'))
        ::execve(argv[0], argv, environ);
    else
        ::execvp(argv[0], argv);
}

// Reads the errno a failed exec reported through the close-on-exec pipe; 0 when exec worked.
int LiesExecFehler(int fd)
{
    // A successful exec closes the write end, so read returns 0; a failed one sends a whole int
    // first. The caller must close its own write end beforehand, or this read would wait forever.
    int fehler = 0;
    ssize_t n;
    do {
        n = ::read(fd, &fehler, sizeof fehler);
    } while (n < 0 && errno == EINTR);
    return n == ssize_t(sizeof fehler) ? fehler : 0;
}

void WarteAuf(pid_t pid, int* status)
{
    while (::waitpid(pid, status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

bool CProzessStarter::StarteLosgeloest(const std::string& programm, const std::vector<std::string>& argumente,
                                       const std::string& arbeitsordner)
{
    if (programm.empty()) {
        errno = ENOENT;
        return false;
    }
    SArgv argv(programm, argumente);
    std::string ordner;
    if (!argv.Ok() || (!arbeitsordner.empty() && !PfadZuSystem(arbeitsordner, ordner)))
        return false;
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return false;
    const int nullFd = OeffneDatei("/dev/null", O_RDONLY);
    const pid_t pid = ::fork();
    if (pid < 0) {
        // The closes below may overwrite errno, and the caller needs the reason fork failed.
        const int e = errno;
        ::close(rohr[0]);
        ::close(rohr[1]);
        if (nullFd >= 0)
            ::close(nullFd);
        errno = e;
        return false;
    }
    if (pid == 0) {
        // intermediate child: a new session, then the grandchild that becomes the program,
        // so nothing is left for us to reap and the program outlives us
        ::close(rohr[0]);
        ::setsid();
        const pid_t enkel = ::fork();
        if (enkel < 0) {
            const int e = errno;
            SchreibeAlles(rohr[1], &e, sizeof e);
            ::_exit(127);
        }
        if (enkel > 0)
            ::_exit(0);
        if (nullFd >= 0)
            ::dup2(nullFd, STDIN_FILENO);
        // The folder changes before exec, so a relative program path with a slash counts from
        // there: "./tool" with the folder "/srv/x" runs /srv/x/tool.
        if (!ordner.empty() && ::chdir(ordner.c_str()) != 0) {
            const int e = errno;
            SchreibeAlles(rohr[1], &e, sizeof e);
            ::_exit(127);
        }
        Exec(argv.zeiger.data());
        const int e = errno;
        SchreibeAlles(rohr[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(rohr[1]);
    if (nullFd >= 0)
        ::close(nullFd);
    int status = 0;
    // Reaps the intermediate child, which exits right after its own fork. The read that follows
    // lasts until the grandchild has become the program or reported its errno.
    WarteAuf(pid, &status);
    const int fehler = LiesExecFehler(rohr[0]);
    ::close(rohr[0]);
    if (fehler != 0) {
        errno = fehler;
        return false;
    }
    return true;
}

bool CProzessStarter::OeffneDokument(const std::string& pfad)
{
    return StarteLosgeloest("xdg-open", {pfad});
}

CProzessStarter& ProzessStarter()
{
    return g_pStarter ? *g_pStarter : g_echterStarter;
}
// The pointer is not owned: the object must outlive its use here, and nullptr brings back the real
// starter.
void SetzeProzessStarter(CProzessStarter* pStarter)
{
    g_pStarter = pStarter;
}

bool CTestProzessStarter::StarteLosgeloest(const std::string& programm, const std::vector<std::string>& argumente,
                                           const std::string&)
{
    // Recorded even when a failure is simulated; the working folder is dropped. The last field is
    // true for documents.
    m_aStarts.push_back({programm, argumente, false});
    if (!m_bErfolg)
        errno = ENOENT;
    return m_bErfolg;
}

bool CTestProzessStarter::OeffneDokument(const std::string& pfad)
{
    m_aStarts.push_back({pfad, {}, true});
    if (!m_bErfolg)
        errno = ENOENT;
    return m_bErfolg;
}

// Blanks and tabs separate arguments outside quotes, and an unclosed quote runs to the end of the
// text. A lone "" yields an empty argument, because the argument is stored even if nothing was
// added to it.
std::vector<std::string> ZerlegeArgumente(std::string_view text)
{
    std::vector<std::string> r;
    size_t i = 0;
    const size_t n = text.size();
    for (;;) {
        while (i < n && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        std::string arg;
        bool bInQuotes = false;
        while (i < n && (bInQuotes || (text[i] != ' ' && text[i] != '\t'))) {
            if (text[i] == '\\') {
                size_t k = i;
                while (k < n && text[k] == '\\')
                    ++k;
                const size_t anzahl = k - i;
                if (k < n && text[k] == '"') {
                    arg.append(anzahl / 2, '\\');
                    if (anzahl % 2) {
                        arg.push_back('"');
                        i = k + 1;
                    } else {
                        i = k;
                    }
                } else {
                    arg.append(anzahl, '\\');
                    i = k;
                }
            } else if (text[i] == '"') {
                // "" inside quotes is a literal quote
                if (bInQuotes && i + 1 < n && text[i + 1] == '"') {
                    arg.push_back('"');
                    i += 2;
                } else {
                    bInQuotes = !bInQuotes;
                    ++i;
                }
            } else {
                arg.push_back(text[i++]);
            }
        }
        r.push_back(std::move(arg));
    }
    return r;
}

SProzessErgebnis FuehreAus(const std::string& programm, const std::vector<std::string>& argumente,
                           std::string_view eingabe, int nZeitlimitMs)
{
    SProzessErgebnis erg;
    if (programm.empty())
        return erg;
    SArgv argv(programm, argumente);
    if (!argv.Ok())
        return erg;
    int ein[2], aus[2], fehlerRohr[2];
    if (::pipe2(ein, O_CLOEXEC) != 0)
        return erg;
    if (::pipe2(aus, O_CLOEXEC) != 0) {
        ::close(ein[0]);
        ::close(ein[1]);
        return erg;
    }
    if (::pipe2(fehlerRohr, O_CLOEXEC) != 0) {
        for (int fd : {ein[0], ein[1], aus[0], aus[1]})
            ::close(fd);
        return erg;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {ein[0], ein[1], aus[0], aus[1], fehlerRohr[0], fehlerRohr[1]})
            ::close(fd);
        return erg;
    }
    // The child leads its own process group, so a time-out can also kill the processes it started.
    // Standard error stays shared with this program. The parent goes on only after exec, when the
    // group is already set up.
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(ein[0], STDIN_FILENO);
        ::dup2(aus[1], STDOUT_FILENO);
        Exec(argv.zeiger.data());
        const int e = errno;
        SchreibeAlles(fehlerRohr[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(ein[0]);
    ::close(aus[1]);
    ::close(fehlerRohr[1]);
    const int execFehler = LiesExecFehler(fehlerRohr[0]);
    ::close(fehlerRohr[0]);
    if (execFehler != 0) {
        ::close(ein[1]);
        ::close(aus[0]);
        int status = 0;
        WarteAuf(pid, &status);
        return erg;
    }
    erg.bGestartet = true;

    // A program that ends without reading its input must not kill us with SIGPIPE.
    sigset_t pipeMaske, alteMaske;
    sigemptyset(&pipeMaske);
    sigaddset(&pipeMaske, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeMaske, &alteMaske);

    ::fcntl(ein[1], F_SETFL, ::fcntl(ein[1], F_GETFL) | O_NONBLOCK);
    size_t geschrieben = 0;
    int einFd = ein[1];
    // Without input the pipe is closed at once, so a program reading standard input sees its end
    // instead of waiting.
    if (eingabe.empty()) {
        ::close(einFd);
        einFd = -1;
    }
    // The clock starts after exec has succeeded. A limit of 0 or less counts as exceeded on the
    // first pass, and the program is killed.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(nZeitlimitMs);
    char puffer[4096];
    bool bAusOffen = true;
    // Input and output are served in turn, because a program may stop reading until its own output
    // is taken; writing everything first could block both sides. Output ends only when every copy
    // of the write end is closed, including copies held by the program's children.
    while (bAusOffen) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now()).count();
        if (rest <= 0) {
            erg.bZeitUeberschritten = true;
            break;
        }
        pollfd fds[2];
        int anz = 0;
        fds[anz++] = {aus[0], POLLIN, 0};
        if (einFd >= 0)
            fds[anz++] = {einFd, POLLOUT, 0};
        const int p = ::poll(fds, nfds_t(anz), int(rest));
        if (p < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(aus[0], puffer, sizeof puffer);
            if (n > 0)
                erg.ausgabe.append(puffer, size_t(n));
            else if (n == 0 || errno != EINTR)
                bAusOffen = false;
        }
        // fds[1] is filled only while input is open. If the program has closed its side, write
        // fails with EPIPE and the input is given up; EAGAIN and EINTR just wait for the next
        // round.
        if (anz > 1 && fds[1].revents) {
            const ssize_t n = ::write(einFd, eingabe.data() + geschrieben, eingabe.size() - geschrieben);
            if (n > 0)
                geschrieben += size_t(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || geschrieben >= eingabe.size()) {
                ::close(einFd);
                einFd = -1;
            }
        }
    }
    if (einFd >= 0)
        ::close(einFd);
    ::close(aus[0]);

    int status = 0;
    // The negative pid addresses the whole group, the second kill the program itself in case the
    // group was not set. The blocking wait is short after SIGKILL and leaves no zombie.
    if (erg.bZeitUeberschritten) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        WarteAuf(pid, &status);
    } else {
        // output closed: wait for the exit, within what is left of the time-out
        for (;;) {
            const pid_t w = ::waitpid(pid, &status, WNOHANG);
            if (w == pid)
                break;
            if (w < 0 && errno != EINTR)
                break;
            if (std::chrono::steady_clock::now() >= ende) {
                erg.bZeitUeberschritten = true;
                ::kill(-pid, SIGKILL);
                ::kill(pid, SIGKILL);
                WarteAuf(pid, &status);
                break;
            }
            ::usleep(2000);
        }
    }
    // A program ended by a signal has no exit code, so nExitCode keeps its initial value.
    if (!erg.bZeitUeberschritten && WIFEXITED(status))
        erg.nExitCode = WEXITSTATUS(status);

    // swallow a SIGPIPE that our writes raised, then restore the mask
    timespec null{};
    // The zero time-out makes this return at once when nothing is pending. A SIGPIPE left over
    // would be delivered as soon as the old mask is back.
    while (sigtimedwait(&pipeMaske, nullptr, &null) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &alteMaske, nullptr);
    return erg;
}
