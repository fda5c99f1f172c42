#include "records/KundenDlg.h"

#include "platform/Ansi.h"
#include "platform/UiServices.h"
#include "platform/Uhr.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

void CKundenVerwaltung::LadeKunden()
{
    m_aZeilen.clear();
    std::vector<SKunde> kunden;
    LeseKundenDatei(KundenDateiPfad(), kunden);
    for (const SKunde& k : kunden)
        FuegeZeileEin(k);
}

bool CKundenVerwaltung::SpeichereKunden()
{
    if (!SchreibeKundenDatei(KundenDateiPfad(), m_aZeilen))
        return false;
    m_bGeaendert = false;
    return true;
}

int CKundenVerwaltung::FuegeZeileEin(const SKunde& kunde)
{
    // the list sorts ascending by name as rows are inserted; equal names keep their order
    size_t i = 0;
    while (i < m_aZeilen.size() && AnsiVergleicheNoCase(m_aZeilen[i].strName, kunde.strName) <= 0)
        ++i;
    m_aZeilen.insert(m_aZeilen.begin() + long(i), kunde);
    return int(i);
}

bool CKundenVerwaltung::IstIDVergeben(const std::string& id) const
{
    for (const SKunde& k : m_aZeilen) {
        if (k.strID == id)
            return true;
    }
    // ids of customers already deleted from the list may still stand in records
    return ZelvoApp() && ZelvoApp()->m_mapKunden.count(id) > 0;
}

int CKundenVerwaltung::NeuerKunde()
{
    std::string name;
    if (!FrageName(TranslateMsg(5246, "neuer Kunde"), name))
        return -1;
    name = BereinigeKundenText(AnsiTrim(name));
    if (name.empty())
        return -1;
    const std::string betreiber = ZelvoApp() ? ZelvoApp()->m_strBetreiberNr : std::string();
    const std::string werk = ZelvoApp() ? ZelvoApp()->m_strWerkNr : std::string();
    const std::string id =
        NeueKundenID(Uhr().Jetzt(), betreiber, werk, [this](const std::string& s) { return IstIDVergeben(s); });
    m_bGeaendert = true;
    return FuegeZeileEin({id, name});
}

bool CKundenVerwaltung::NameAendern(int iZeile)
{
    if (iZeile < 0 || size_t(iZeile) >= m_aZeilen.size())
        return false;
    std::string name = m_aZeilen[size_t(iZeile)].strName;
    if (!FrageName(TranslateMsg(5245, "Kundenbezeichung ändern"), name))
        return false;
    name = BereinigeKundenText(name); // as entered, blanks kept
    if (name == m_aZeilen[size_t(iZeile)].strName)
        return false;
    m_aZeilen[size_t(iZeile)].strName = name;
    m_bGeaendert = true;
    return true;
}

bool CKundenVerwaltung::Loeschen(int iZeile)
{
    if (iZeile < 0 || size_t(iZeile) >= m_aZeilen.size())
        return false;
    const std::string text = TranslateMsg(5242, "Kunde") + " '" + m_aZeilen[size_t(iZeile)].strName + "' " +
                             TranslateMsg(5243, "wirklich löschen?");
    if (ZMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION, BoxOwner(), TranslateMsg(5244, "Kunde löschen")) != IDYES)
        return false;
    m_aZeilen.erase(m_aZeilen.begin() + iZeile);
    m_bGeaendert = true;
    return true;
}

void CKundenVerwaltung::ZeigeSpeicherFehler()
{
    ZMessageBox(TranslateMsg(7561, "Die Kundendatei konnte nicht gespeichert werden!"), MB_OK | MB_ICONERROR,
                BoxOwner());
}

bool CKundenVerwaltung::Speichern()
{
    if (!m_bGeaendert)
        return true;
    if (SpeichereKunden())
        return true;
    ZeigeSpeicherFehler();
    return false;
}

bool CKundenVerwaltung::KannSchliessen()
{
    if (!m_bGeaendert)
        return true;
    const std::string frage = TranslateMsg(5241, "Änderungen speichern?");
    switch (ZMessageBox(frage, MB_YESNOCANCEL | MB_ICONQUESTION, BoxOwner(), frage)) {
    case IDYES:
        if (SpeichereKunden())
            return true;
        // the changes would be lost with the dialog: keep it open
        ZeigeSpeicherFehler();
        return false;
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CKundenVerwaltung::FrageName(const std::string&, std::string&) { return false; }
