#pragma once
// Records and folders for the archive and transfer tests.
#include "platform/Datei.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "shell/archiv/Archiv.h"
#include "shell/archiv/TransferDatei.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace archivtest
{
// Set in its environment, a test program stops (SIGSTOP) once a test has mounted a file system.
inline constexpr const char EINGEHAENGT_ANHALTEN[] = "ZELVO_TEST_EINGEHAENGT_ANHALTEN";

// A test with record id, test number and sampling date, and values that the XML must carry
// unchanged: markup characters, quotes, umlauts and a trailing blank.
inline std::unique_ptr<CVersuch> Pruefung(const std::string& id, const std::string& nr, const std::string& entnahme)
{
    auto p = std::make_unique<CVersuch>();
    p->SetFeldTeil(0, 0, id);
    p->SetFeldTeil(1, 0, nr);
    p->SetFeldTeil(1, 11, entnahme);
    p->SetFeldTeil(1, 19, "K-" + nr);
    p->SetFeldTeil(1, 20, "Müller & Söhne <Nord> \"A\" 'B'");
    p->SetFeldDirekt(5, "SDM;;Kies 0/32;;;;;;[SDM-0001-0001];");
    p->SetFeldDirekt(18, "Kies 0/32|TL Gestein|x;y;z");
    p->SetFeldDirekt(21, "Bemerkung mit Blank am Ende ");
    p->SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:8]");
    p->SetFeldDirekt(30, nr + "||0/32|RK|Kies 0/32|TL Gestein|Kunde|||||||||");
    return p;
}

// The 33 fields of a record, for comparisons.
inline std::vector<std::string> Felder(const CVersuch& v)
{
    std::vector<std::string> a;
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
        a.push_back(v.GetFeld(n));
    return a;
}

inline std::string Lies(const std::string& pfad)
{
    std::string s;
    LeseDatei(pfad, s);
    return s;
}

// A test's mounts live in a mount namespace of the test program's own: killed (SIGKILL, the
// test run's timeout) while a file system is mounted, the program takes its mounts with it, and
// with its last mount the loop device of an image ("mount -o loop" clears it then). The calling
// thread, the one that runs the tests, enters it at the first mount and stays there; whatever
// it starts or forks afterwards (threads, "killed plants", mount itself) is in it too. Nothing
// mounted in it reaches the namespace it came from. Empty when it is had, else why not.
inline const std::string& EigenerEinhaengRaum()
{
    static const std::string s_grund = []() -> std::string {
        if (::geteuid() != 0)
            return "only root mounts a file system";
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace of its own: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("its mounts would reach the system's: ") + std::strerror(errno);
        return {};
    }();
    return s_grund;
}

// First base of a fixture whose tests mount: for the test, the temporary folder is a tmpfs of
// the namespace above, so the fixture's temporary folders (made after this) and an image in
// them go with the program however it ends. Without that namespace the folders are the usual
// ones (the test then mounts nothing).
class CFluechtigeTempOrdner
{
public:
    CFluechtigeTempOrdner()
    {
        if (!EigenerEinhaengRaum().empty())
            return;
        const std::string tmp = QDir::tempPath().toStdString();
        if (::mount("zelvo-test-tmp", tmp.c_str(), "tmpfs", 0, "mode=1777") == 0)
            m_ordner = tmp;
    }
    ~CFluechtigeTempOrdner()
    {
        if (!m_ordner.empty())
            ::umount2(m_ordner.c_str(), MNT_DETACH);
    }
    CFluechtigeTempOrdner(const CFluechtigeTempOrdner&) = delete;
    CFluechtigeTempOrdner& operator=(const CFluechtigeTempOrdner&) = delete;

private:
    std::string m_ordner;
};

// A file system mounted on a folder for a test, unmounted at the end: a tmpfs (a share) or
// another file system without a device (typ), or an image file made with mkfs.ext2 and its
// arguments. Only root mounts, and only in the namespace above; grund says why it is not
// mounted.
class CEinhaengung
{
public:
    explicit CEinhaengung(const std::string& ordner, const char* typ = "tmpfs") : m_ordner(ordner)
    {
        if (!(m_grund = EigenerEinhaengRaum()).empty())
            return;
        if (::mount("zelvo-test", ordner.c_str(), typ, 0, "size=8m") != 0)
            m_grund = std::string("no ") + typ + " can be mounted here: " + std::strerror(errno);
        HalteAn();
    }
    CEinhaengung(const std::string& ordner, const std::string& abbild, const std::string& mkfsArgumente)
        : m_ordner(ordner)
    {
        if (!(m_grund = EigenerEinhaengRaum()).empty())
            return;
        const std::string mkfs = "truncate -s 32M '" + abbild + "' && mkfs.ext2 -q -F " + mkfsArgumente + " '" +
                                 abbild + "' >/dev/null 2>&1";
        if (std::system(mkfs.c_str()) != 0) {
            m_grund = "mkfs.ext2 failed (not installed?)";
            return;
        }
        if (std::system(("mount -o loop '" + abbild + "' '" + ordner + "' >/dev/null 2>&1").c_str()) != 0)
            m_grund = "the image cannot be mounted (no loop device?)";
        HalteAn();
    }
    ~CEinhaengung() { Aushaengen(); }
    CEinhaengung(const CEinhaengung&) = delete;
    CEinhaengung& operator=(const CEinhaengung&) = delete;

    bool Ok() const { return m_grund.empty() && !m_bAusgehaengt; }
    const std::string& Grund() const { return m_grund; }
    void Aushaengen()
    {
        if (m_grund.empty() && !m_bAusgehaengt)
            m_bAusgehaengt = ::umount2(m_ordner.c_str(), MNT_DETACH) == 0;
    }

private:
    // The test of what a killed test leaves behind stops the program here, mounted.
    void HalteAn() const
    {
        if (m_grund.empty() && std::getenv(EINGEHAENGT_ANHALTEN))
            ::raise(SIGSTOP);
    }
    std::string m_ordner, m_grund;
    bool m_bAusgehaengt = false;
};

// A run test's fresh start: the archive folder emptied, the note gone, the store saved anew.
inline void SpeichereNeuanfang(const std::string& daten, const std::string& archiv,
                               const std::vector<std::unique_ptr<CVersuch>>& bestand)
{
    for (const std::string& name : DateienImOrdner(archiv))
        LoescheDatei(PfadVerbinden(archiv, name));
    LoescheDatei(PfadVerbinden(daten, ARCHIV_VERMERK));
    std::vector<CVersuch*> a;
    for (auto& p : bestand)
        a.push_back(p.get());
    ASSERT_TRUE(SpeichereDatenbank(a, daten));
}

// The store as a start loads it.
inline std::unique_ptr<CListenBestand> LadeBestand(const std::string& daten)
{
    auto b = std::make_unique<CListenBestand>();
    b->m_strDatenordner = daten;
    std::vector<CVersuch*> a;
    EXPECT_TRUE(LadeDatenbank(a, daten));
    for (CVersuch* p : a)
        b->Haenge(std::unique_ptr<CVersuch>(p));
    return b;
}
} // namespace archivtest

// --- the main view on a temporary data folder, with scripted dialogs ---
#include "platform/fenster/Befehle.h"
#include "platform/IniFile.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/archiv/ArchivDlg.h"
#include "shell/archiv/ImportStatistikDlg.h"
#include "tests/shell/test_form1view_hilfe.h"

#include <functional>
#include <gtest/gtest.h>

namespace archivtest
{
// Runs the command dialogs without windows: keeps each one's caption, icon and texts, and
// answers through the script (cancel without one).
class CSkriptLaeufer : public CModalLaeufer
{
public:
    CSkriptLaeufer() { SetzeModalLaeufer(this); }
    ~CSkriptLaeufer() override { SetzeModalLaeufer(nullptr); }
    std::function<int(CDialog&)> fnDialog;
    std::vector<std::string> m_aDialoge;    // captions in order
    std::vector<std::string> m_aProtokolle; // texts of the logs
    std::vector<UINT> m_aIcons;
    bool m_bHinweis = false;
    int m_nImportiert = -1, m_nNichtImportiert = -1;
    std::vector<std::string> m_aAngeboten; // periods the last choice dialog offered

    int Fuehre(QDialog& d) override
    {
        auto* pDlg = dynamic_cast<CDialog*>(&d);
        if (!pDlg)
            return IDCANCEL;
        CDialog& dlg = *pDlg;
        m_aDialoge.push_back(dlg.GetWindowText());
        if (auto* p = dynamic_cast<CqxDialog*>(&dlg))
            m_aIcons.push_back(p->m_nIconID);
        if (auto* p = dynamic_cast<CZeitraumAuswahlDlg*>(&dlg))
            m_aAngeboten = p->m_aZeitraeume;
        if (auto* p = dynamic_cast<CArchivierungsProtokollDlg*>(&dlg)) {
            m_aProtokolle.push_back(p->m_strProtokoll);
            m_bHinweis = p->m_bHinweis;
        } else if (auto* p = dynamic_cast<CDearchivierungsProtokollDlg*>(&dlg)) {
            m_aProtokolle.push_back(p->m_strProtokoll);
        } else if (auto* p = dynamic_cast<CImportStatistikDlg*>(&dlg)) {
            m_nImportiert = p->m_nImportiert;
            m_nNichtImportiert = p->m_nNichtImportiert;
        }
        if (!fnDialog)
            return IDCANCEL;
        return fnDialog(dlg);
    }
};

// A script for a choice dialog: ticks the rows with these keys and presses OK.
inline std::function<int(CDialog&)> Waehle(std::vector<std::string> aKeys)
{
    return [aKeys](CDialog& dlg) {
        auto* p = dynamic_cast<CZeitraumAuswahlDlg*>(&dlg);
        if (!p)
            return int(IDOK);
        const int nSpalte = p->m_list.GetColumnCount() - 1;
        for (int i = 0; i < p->m_list.GetItemCount(); ++i)
            for (const std::string& k : aKeys)
                if (p->m_list.GetItemText(i, nSpalte) == k) {
                    p->m_list.SetCheck(i, true);
                    mvtest::WarteBis([p] { return !p->IstTimerAktiv(); });
                }
        p->SendeBefehl(IDOK, BN_CLICKED);
        return p->result();
    };
}

// A plant's data folder with a fixed clock, an application object and scripted services.
class CViewTest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    CFesteUhr uhr{MacheZeit(2024, 3, 15, 10, 30, 45)};
    std::unique_ptr<CZelvoApp> app;
    CScriptUiScope ui;
    std::unique_ptr<CZelvoDoc> doc;
    CSkriptLaeufer laeufer;
    std::unique_ptr<CForm1View> view;

    void SetUp() override
    {
        SetzeUhr(&uhr);
        app = std::make_unique<CZelvoApp>();
        app->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        app->m_einstellungen.m_strIniPfad = Pfad("zelvo.ini");
        ErzeugeOrdner(Pfad("archiv"));
    }
    void TearDown() override
    {
        view.reset();
        doc.reset();
        app.reset();
        SetzeUhr(nullptr);
    }
    std::string Pfad(const std::string& name) const { return PfadVerbinden(ordner.path().toStdString(), name); }
    void Starte(std::vector<std::unique_ptr<CVersuch>> aVersuche)
    {
        view.reset();
        // another start: the key sets are rebuilt from the store
        app->m_mapVersuchIDs.clear();
        app->m_mapPruefnummern.clear();
        app->m_mapKunden.clear();
        doc = std::make_unique<CZelvoDoc>();
        for (auto& p : aVersuche)
            doc->m_aVersuche.push_back(p.release());
        view = std::make_unique<CForm1View>(doc.get());
        view->resize(1000, 600);
        ASSERT_TRUE(view->Create());
    }
    std::vector<std::string> Nummern() const
    {
        std::vector<std::string> a;
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            a.push_back(view->GetVersuch(z)->GetFeldTeil(1, 0));
        return a;
    }
    void Markiere(std::initializer_list<int> zeilen)
    {
        view->GetListe()->clearSelection();
        for (int z : zeilen)
            view->GetListe()->SetAuswahl(z, true);
        if (zeilen.size())
            view->GetListe()->SetFokusZeile(*zeilen.begin());
    }
    std::vector<std::string> GespeicherteNummern() const
    {
        std::vector<CVersuch*> a;
        std::vector<std::string> nummern;
        if (LadeDatenbank(a, ordner.path().toStdString()))
            for (CVersuch* p : a)
                nummern.push_back(p->GetFeldTeil(1, 0));
        for (CVersuch* p : a)
            delete p;
        return nummern;
    }
};

// Five tests over three months of two years.
inline std::vector<std::unique_ptr<CVersuch>> Bestand()
{
    std::vector<std::unique_ptr<CVersuch>> a;
    a.push_back(Pruefung("1-2-240301080000", "2024-001", "20240305"));
    a.push_back(Pruefung("1-2-240302080000", "2024-002", "20240412"));
    a.push_back(Pruefung("1-2-240303080000", "2024-003", "20240320"));
    a.push_back(Pruefung("1-2-231201080000", "2023-050", "20231201"));
    a.push_back(Pruefung("1-2-970101080000", "1997-001", "19970101"));
    return a;
}

} // namespace archivtest
