#include "platform/Datei.h"
#include "platform/ZeilenDatei.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

TEST(Datei, ZeilenMitCrLfUndLf)
{
    // a lone CR is part of its line, as the original's text mode read it
    EXPECT_EQ(ZerlegeZeilen("a\r\nb\nc\r\rd\n\r\nx\ry\r"),
              (std::vector<std::string>{"a", "b", "c\r\rd", "", "x\ry"}));
    EXPECT_TRUE(ZerlegeZeilen("").empty());
    EXPECT_EQ(ZerlegeZeilen("x\r\n"), std::vector<std::string>{"x"});
    EXPECT_EQ(ZerlegeZeilen("\r"), std::vector<std::string>{""});
    EXPECT_EQ(ZerlegeZeilen("\n\n"), (std::vector<std::string>{"", ""}));
    // the line reader of the large files splits the same way
    const std::string text = "a\r\nb\nc\r\rd\n\r\nx\ry\r";
    CZeilenLeser leser{std::string_view(text)};
    std::vector<std::string> gelesen;
    for (std::string_view z; leser.Naechste(z);)
        gelesen.emplace_back(z);
    EXPECT_EQ(gelesen, ZerlegeZeilen(text));
    EXPECT_EQ(VerbindeZeilen({"a", "b"}), "a\r\nb\r\n");
}

TEST(Datei, AtomarErsetzenUndKopieren)
{
    QTemporaryDir dir;
    const std::string ordner = dir.path().toStdString();
    const std::string pfad = PfadVerbinden(ordner, "data.db");
    ASSERT_TRUE(SchreibeDateiAtomar(pfad, "alt"));
    ASSERT_TRUE(SchreibeDateiAtomar(pfad, "neu\r\n"));
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(pfad, inhalt));
    EXPECT_EQ(inhalt, "neu\r\n");
    EXPECT_EQ(DateienImOrdner(ordner).size(), 1u); // no temporary file left behind
    EXPECT_FALSE(SchreibeDateiAtomar(PfadVerbinden(ordner, "fehlt/x.db"), "x"));
    EXPECT_TRUE(KopiereDatei(pfad, pfad + ".01"));
    EXPECT_FALSE(KopiereDatei(pfad, pfad + ".01", true));
    EXPECT_EQ(DateiGroesse(pfad + ".01"), 5);
}

TEST(Datei, SchreibeAllesAufDeskriptor)
{
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const std::string daten(4000, 'x');
    EXPECT_TRUE(SchreibeAlles(rohr[1], daten.data(), daten.size()));
    std::string gelesen(daten.size(), '\0');
    size_t n = 0;
    while (n < gelesen.size()) {
        const ssize_t k = ::read(rohr[0], gelesen.data() + n, gelesen.size() - n);
        ASSERT_GT(k, 0);
        n += size_t(k);
    }
    EXPECT_EQ(gelesen, daten);
    ::close(rohr[0]);
    ::close(rohr[1]);
    // a descriptor that cannot be written is a failure, not a silent success
    const int nurLesen = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(nurLesen, 0);
    EXPECT_FALSE(SchreibeAlles(nurLesen, "x", 1));
    ::close(nurLesen);
    EXPECT_FALSE(SchreibeAlles(-1, "x", 1));
}

TEST(Datei, WindowsPfadeUndMuster)
{
    QTemporaryDir dir;
    const std::string ordner = dir.path().toStdString();
    ASSERT_TRUE(ErzeugeOrdnerPfad(PfadVerbinden(ordner, "Daten/MatDef")));
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner, "Daten/MatDef/Material_Def.dat"), "x"));
    EXPECT_EQ(NormalisierePfad("C:\\zelvo\\data"), "C:/zelvo/data");
    EXPECT_EQ(LoesePfadAuf(ordner + "\\daten\\matdef\\material_def.dat"), ordner + "/Daten/MatDef/Material_Def.dat");
    EXPECT_EQ(FindeDatei(PfadVerbinden(ordner, "Daten/MatDef"), "MATERIAL_DEF.DAT"),
              PfadVerbinden(ordner, "Daten/MatDef/Material_Def.dat"));
    EXPECT_TRUE(PasstMuster("arch_2024_05.xml", "arch_*.XML"));
    EXPECT_TRUE(PasstMuster("abc", "*.*"));
    EXPECT_FALSE(PasstMuster("abc.txt", "*.xml"));
    EXPECT_TRUE(PasstMuster("T20240101-101010.sta", "T????????-??????.sta"));
}

// The writer's temporary file carries the recognisable name while it is open, and a target with
// a name near the system's limit still gets one.
TEST(Datei, TempDateiMitErkennbaremNamen)
{
    QTemporaryDir dir;
    const std::string ordner = dir.path().toStdString();
    {
        CAtomareDatei datei(PfadVerbinden(ordner, "data.db"));
        ASSERT_TRUE(datei.IstOffen());
        const auto namen = DateienImOrdner(ordner);
        ASSERT_EQ(namen.size(), 1u);
        EXPECT_EQ(namen[0].rfind("~zelvo-data.db-", 0), 0u) << namen[0];
        EXPECT_TRUE(IstTempDateiName(namen[0]));
        ASSERT_TRUE(datei.Schreibe("x") && datei.Schliesse());
    }
    EXPECT_EQ(DateienImOrdner(ordner), std::vector<std::string>{"data.db"});
    const std::string lang = PfadVerbinden(ordner, std::string(120, 'ä') + ".xml"); // 243 bytes in UTF-8
    EXPECT_TRUE(SchreibeDateiAtomar(lang, "x"));
    EXPECT_TRUE(DateiExistiert(lang));
    for (const char* name : {"~zelvo-a-abcdef.tmp", "~zelvo-data.db.01-Zz09aA.tmp"})
        EXPECT_TRUE(IstTempDateiName(name)) << name;
    for (const char* name : {"data.db.01", "data.db.a1B2c3", "~zelvo--abcdef.tmp", "~zelvo-a-abcde.tmp", "~zelvo-a-abc.ef.tmp",
                             "~zelvo-a-abcdef.TMP", "zelvo-a-abcdef.tmp", "~zelvo-a_abcdef.tmp"})
        EXPECT_FALSE(IstTempDateiName(name)) << name;

    // leftovers go when they are older than the given time; files that cannot go stay
    const std::string rest = PfadVerbinden(ordner, "~zelvo-data.db-a1B2c3.tmp");
    ASSERT_TRUE(SchreibeDatei(rest, "Rest"));
    ASSERT_TRUE(SetzeDateiZeit(rest, 1000000));
    ASSERT_TRUE(ErzeugeOrdner(PfadVerbinden(ordner, "~zelvo-ordner-abcdef.tmp"))); // a folder is no leftover
    EXPECT_EQ(RaeumeTempDateienAuf(ordner, 999999 * 1000000000LL), 0);
    EXPECT_EQ(RaeumeTempDateienAuf(ordner, 1000001 * 1000000000LL), 1);
    EXPECT_FALSE(DateiExistiert(rest));
    EXPECT_TRUE(OrdnerExistiert(PfadVerbinden(ordner, "~zelvo-ordner-abcdef.tmp")));
    EXPECT_EQ(RaeumeTempDateienAuf(PfadVerbinden(ordner, "fehlt"), 1000001 * 1000000000LL), 0);
    EXPECT_GT(ProzessStartZeit(), 0);
    EXPECT_LE(ProzessStartZeit(), std::time(nullptr));
}

namespace
{
long long JetztNs(clockid_t uhr = CLOCK_REALTIME)
{
    struct timespec t {};
    ::clock_gettime(uhr, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

bool SetzeZeitNs(const std::string& pfad, long long ns)
{
    const struct timespec t = {std::time_t(ns / 1000000000LL), long(ns % 1000000000LL)};
    const struct timespec ts[2] = {t, t};
    return ::utimensat(AT_FDCWD, pfad.c_str(), ts, 0) == 0;
}
} // namespace

// The start of a process is known to a clock tick, not a few seconds early in whole seconds.
TEST(Datei, ProzessStartAufEinenTakt)
{
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const long long vorher = JetztNs();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const long long start = ProzessStartNs();
        (void)!::write(rohr[1], &start, sizeof start);
        ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    const long long nachher = JetztNs();
    long long start = 0;
    ASSERT_EQ(::read(rohr[0], &start, sizeof start), ssize_t(sizeof start));
    ::waitpid(pid, nullptr, 0);
    ::close(rohr[0]);
    ::close(rohr[1]);
    // one tick of the start's rounding and some slack for a busy machine
    EXPECT_GE(start, vorher - 60 * 1000000LL);
    EXPECT_LE(start, nachher + 20 * 1000000LL);
    EXPECT_EQ(ProzessStartZeit(), std::time_t(ProzessStartNs() / 1000000000LL));
    // on the clock of a local folder's files the start is the same, a little early
    QTemporaryDir dir;
    const long long aufOrdner = ProzessStartAufOrdnerUhr(dir.path().toStdString());
    EXPECT_LE(aufOrdner, ProzessStartNs());
    EXPECT_GE(aufOrdner, ProzessStartNs() - 200 * 1000000LL);
    EXPECT_TRUE(DateienImOrdner(dir.path().toStdString()).empty()); // the probe is gone
}

// Leftovers whatever their age, or to the nanosecond, in the folder alone: not in a folder
// below it, nor through a link to a folder elsewhere.
TEST(Datei, TempDateienNurImOrdnerSelbst)
{
    QTemporaryDir dir, woanders;
    const std::string ordner = dir.path().toStdString();
    const std::string fremd = woanders.path().toStdString();
    ASSERT_TRUE(ErzeugeOrdnerPfad(PfadVerbinden(ordner, "stat/tief")));
    ASSERT_EQ(::symlink(fremd.c_str(), PfadVerbinden(ordner, "verweis").c_str()), 0);
    const std::string rest = PfadVerbinden(ordner, "~zelvo-data.db-a1B2c3.tmp");
    const std::string darunter = PfadVerbinden(ordner, "stat/~zelvo-x.sta-000000.tmp");
    const std::string draussen = PfadVerbinden(fremd, "~zelvo-z.xml-abcdef.tmp");
    for (const std::string& r : {rest, darunter, draussen})
        ASSERT_TRUE(SchreibeDatei(r, "Rest"));
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner, "data_tmp.db"), "bleibt"));

    EXPECT_EQ(RaeumeTempDateienAuf(ordner, kJedesAlter), 1);
    EXPECT_FALSE(DateiExistiert(rest));
    EXPECT_TRUE(DateiExistiert(darunter));
    EXPECT_TRUE(DateiExistiert(draussen));
    EXPECT_TRUE(DateiExistiert(PfadVerbinden(ordner, "data_tmp.db")));

    const long long grenze = JetztNs() - 5000000000LL;
    const std::string alt = PfadVerbinden(ordner, "~zelvo-a.sta-aaaaaa.tmp");
    const std::string neu = PfadVerbinden(ordner, "~zelvo-b.sta-bbbbbb.tmp");
    ASSERT_TRUE(SchreibeDatei(alt, "alt") && SchreibeDatei(neu, "neu"));
    ASSERT_TRUE(SetzeZeitNs(alt, grenze - 1000) && SetzeZeitNs(neu, grenze));
    EXPECT_EQ(RaeumeTempDateienAuf(ordner, grenze), 1);
    EXPECT_FALSE(DateiExistiert(alt));
    EXPECT_TRUE(DateiExistiert(neu));
}

TEST(Datei, PfadZeileInWindows1252OderUtf8)
{
    struct SFall
    {
        std::string inhalt, pfad;
    };
    const SFall faelle[] = {
        {"/daten/werk\r\nzweite", "/daten/werk"},
        {"  D:\\Zelvo\\Daten  \t\r\n", "D:\\Zelvo\\Daten"},
        {"/daten/Pr\xFC" "fstelle/Qualit\xE4t\r\n", "/daten/Prüfstelle/Qualität"},          // Windows-1252
        {"/daten/Pr\xC3\xBC" "fstelle/Qualit\xC3\xA4t\n", "/daten/Prüfstelle/Qualität"},   // UTF-8
        {"\xEF\xBB\xBF/daten/S\xC3\xBC" "d\r\n", "/daten/Süd"},                           // with a BOM
        {"\xEF\xBB\xBF/daten/nord\r\n", "/daten/nord"},
        {"/daten/S\xC3\xBC" "d\rzweite\r", "/daten/Süd"},                                  // CR only
        {"/daten/S\xFC" "d\r", "/daten/Süd"},
        {"/daten/\xC3\x28x\n", "/daten/\xC3\x28x"},                                        // invalid UTF-8
        {"/daten/\xC0\xAF\n", "/daten/\xC0\xAF"},                                          // overlong form
        {"/daten/\xED\xA0\x80\n", "/daten/\xED\xA0\x80"},                                  // a surrogate
        {"/daten/\xC3", "/daten/\xC3"},                                                    // cut short
        {"/daten/\xC5\x81\xC3\xB3" "d\xC5\xBA\n", "/daten/?\xF3" "d?"},                     // no Windows-1252 form
        {"\xEF\xBB\xBF", ""},
        {"", ""},
    };
    for (const SFall& f : faelle)
        EXPECT_EQ(LiesPfadZeile(f.inhalt), f.pfad) << f.inhalt;
    EXPECT_TRUE(IstGueltigesUtf8("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"));
    for (const char* s : {"\x80", "\xC1\xBF", "\xE0\x80\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xE2\x82"})
        EXPECT_FALSE(IstGueltigesUtf8(s)) << s;
}

TEST(Datei, LiegtImOrdner)
{
    QTemporaryDir dir, woanders;
    const std::string o = dir.path().toStdString();
    ASSERT_TRUE(ErzeugeOrdnerPfad(PfadVerbinden(o, "archiv/2026")));
    ASSERT_TRUE(ErzeugeOrdner(o + "-x"));
    ASSERT_EQ(::symlink(woanders.path().toStdString().c_str(), PfadVerbinden(o, "verweis").c_str()), 0);
    EXPECT_TRUE(LiegtImOrdner(o, o));
    EXPECT_TRUE(LiegtImOrdner(PfadVerbinden(o, "archiv/2026"), o));
    EXPECT_TRUE(LiegtImOrdner(PfadVerbinden(o, "archiv/../archiv"), o + "/"));
    EXPECT_FALSE(LiegtImOrdner(o + "-x", o)); // a name that merely begins the same
    EXPECT_FALSE(LiegtImOrdner(PfadVerbinden(o, "verweis"), o));
    EXPECT_FALSE(LiegtImOrdner(PfadVerbinden(o, "fehlt"), o));
    ::rmdir((o + "-x").c_str());
}

// The archive note stores DateiKennung as text: it must stay DateiIdentitaet written out, and the
// state after it must follow what is written into the file.
TEST(Datei, KennungIstDieIdentitaetAlsText)
{
    QTemporaryDir dir;
    const std::string a = PfadVerbinden(dir.path().toStdString(), "a.xml");
    const std::string b = PfadVerbinden(dir.path().toStdString(), "b.xml");
    ASSERT_TRUE(SchreibeDatei(a, "eins"));
    ASSERT_TRUE(VerknuepfeDatei(a, b));
    SDateiIdentitaet id;
    ASSERT_TRUE(DateiIdentitaet(a, id));
    const std::string text = std::to_string(id.nGeraet) + ":" + std::to_string(id.nKnoten);
    EXPECT_EQ(DateiKennung(a), text);
    EXPECT_EQ(DateiKennung(b), text); // one file under two names
    const std::string stand = DateiKennung(a, true);
    ASSERT_EQ(stand.rfind(text + ":4:", 0), 0u) << stand;
    EXPECT_GT(stand.size(), text.size() + 3);

    ASSERT_TRUE(SchreibeDatei(a, "zweimal")); // written in place: same file, other state
    EXPECT_EQ(DateiKennung(b), text);
    EXPECT_EQ(DateiKennung(b, true).rfind(text + ":7:", 0), 0u);
    ASSERT_TRUE(SchreibeDateiAtomar(a, "zweimal")); // replaced: another file
    EXPECT_NE(DateiKennung(a), text);
    EXPECT_EQ(DateiKennung(b), text);

    EXPECT_EQ(DateiKennung(PfadVerbinden(dir.path().toStdString(), "fehlt")), "");
    EXPECT_FALSE(DateiIdentitaet(PfadVerbinden(dir.path().toStdString(), "fehlt"), id));
}
