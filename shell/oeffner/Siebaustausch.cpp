#include "shell/oeffner/Siebaustausch.h"

#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/Sprache.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/ansicht/TestListe.h"

std::string SiebTmpInhalt(const CVersuch& versuch)
{
    std::string s;
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n) {
        versuch.HaengeDatensatzZeileAn(s, n);
        s += "\r\n";
    }
    s += "35~W\r\n"; // the receiver may write the test back
    return s;
}

bool SchreibeSiebTmp(const std::string& pfad, const CVersuch& versuch)
{
    return SchreibeDateiAtomar(pfad, SiebTmpInhalt(versuch));
}

ESiebRueck LeseSiebRueckgabe(const std::string& pfad, std::array<std::string, SIEB_ANZ_RUECK>& felder)
{
    std::string inhalt;
    if (!LeseDatei(pfad, inhalt))
        return ESiebRueck::NichtLesbar;
    const std::vector<std::string> zeilen = ZerlegeZeilen(inhalt);
    if (zeilen.size() < size_t(SIEB_ANZ_RUECK))
        return ESiebRueck::ZuKurz;
    for (int n = 0; n < SIEB_ANZ_RUECK; ++n)
        felder[size_t(n)] = zeilen[size_t(n)].size() > 3 ? zeilen[size_t(n)].substr(3) : std::string();
    return ESiebRueck::Ok;
}

void UebernimmSiebFelder(CVersuch& versuch, const std::array<std::string, SIEB_ANZ_RUECK>& felder)
{
    // as the sieve program wrote them back: field 18 went out with its ";" and keeps them
    for (int n = 0; n < SIEB_ANZ_RUECK; ++n)
        versuch.SetFeldDirekt(n, felder[size_t(n)]);
    versuch.SetFeldTeil(1, 6, GetHeuteText());
}

// ---------------------------------------------------------------------------------------
// The view's side of the exchange

namespace
{
std::string SiebTmpPfad()
{
    return PfadVerbinden(Einstellungen().m_strDatenpfad, "sieb.tmp");
}
} // namespace

void CForm1View::OeffneSieblinie()
{
    CZelvoApp* app = ZelvoApp();
    CVersuch* pVersuch = app ? GetFokusVersuch() : nullptr;
    if (!pVersuch)
        return;
    app->m_pSiebVersuch = pVersuch;
    const std::string pfad = SiebTmpPfad();
    // a file that is not written completely must not reach the sieve program
    const std::string inhalt = SiebTmpInhalt(*pVersuch);
    if (!SchreibeDateiAtomar(pfad, inhalt)) {
        FehlerNummerMeldung("Error 3621", pfad, 5172, "konnte nicht zum Schreiben geöffnet werden.");
        return;
    }
    // the sieve program lies beside this program ("orvane1", or "orvane1.exe" as it was named)
    if (!StarteSuitenProgramm("orvane1.exe", pfad)) {
        // Nobody reads the file now. Removed only while it is still the one written here: a
        // sieve program that did start after all may have written it back.
        std::string jetzt;
        if (LeseDatei(pfad, jetzt) && jetzt == inhalt)
            LoescheDatei(pfad);
        return;
    }
    app->m_bSiebprogrammAktiv = 1;
    if (CMainFrame* pFrame = HauptFenster())
        pFrame->setWindowTitle(QStringLiteral("zelvo (inactive)"));
    BefehlsRegister().AktualisiereZustaende();
}

void CForm1View::LeseSiebTmp()
{
    CZelvoApp* app = ZelvoApp();
    if (!app)
        return;
    // Only the test handed out, only while the program has it, and only while it is a row:
    // a report at any other time must not write into whatever record lies there now.
    CVersuch* pVersuch = app->m_bSiebprogrammAktiv ? app->m_pSiebVersuch : nullptr;
    std::vector<int> aZeilen;
    for (int z = 0; pVersuch && z < GetAnzahlZeilen(); ++z)
        if (GetVersuch(z) == pVersuch)
            aZeilen.push_back(z);
    if (aZeilen.empty()) {
        ZMessageBox(TranslateMsg(7404, "Das Kornsummenlinienprogramm hat Daten gemeldet, die zu keiner "
                                       "ausgegebenen Prüfung gehören.\nEs wurden keine Daten übernommen."),
                    MB_OK | MB_ICONHAND);
        return;
    }
    const std::string pfad = SiebTmpPfad();
    std::array<std::string, SIEB_ANZ_RUECK> felder;
    switch (LeseSiebRueckgabe(pfad, felder)) {
    case ESiebRueck::NichtLesbar:
        FehlerNummerMeldung("ERROR 9812", pfad, 5188, "konnte nicht geöffnet werden.");
        return;
    case ESiebRueck::ZuKurz:
        FehlerNummerMeldung("ERROR 4545", pfad, 5189, "Inhalt konnte nicht gelesen werden.");
        return;
    case ESiebRueck::Ok:
        break;
    }
    UebernimmSiebFelder(*pVersuch, felder);
    for (int z : aZeilen)
        AktualisiereZeile(z);
    m_pListe->viewport()->update();
    // saved with the next save of the store
}
