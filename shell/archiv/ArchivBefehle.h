#pragma once
// The commands 9101 "Archivieren", 9104 "Dearchivieren", 9102 "Importieren" and 9103
// "Exportieren der mark. Datensätze" of the main view, and the view's rows as the store the
// archive and transfer functions work on.
#include "shell/archiv/TransferDatei.h"

#include <string>

class CForm1View;
class CHauptansicht;

constexpr unsigned ID_ARCHIVIEREN = 9101;
constexpr unsigned ID_IMPORTIEREN = 9102;
constexpr unsigned ID_EXPORTIEREN = 9103;
constexpr unsigned ID_DEARCHIVIEREN = 9104;

// The archive folder, read anew each time: "Archivierung" / "Ordner", default the data
// folder's "archiv".
std::string ArchivOrdner();
// The remembered folder of transfer files ("Statistik" / "Pfad", default the data folder's
// "transfer", which is created first).
std::string TransferOrdner();
// Remembers the folder of a chosen transfer file.
void MerkeTransferOrdner(const std::string& pfad);

// The rows of the view as archive and transfer see them.
class CViewBestand : public CVersuchsBestand
{
public:
    explicit CViewBestand(CForm1View& view) : m_view(view) {}
    int GetAnzahl() const override;
    CVersuch* GetVersuch(int nZeile) const override;
    bool IstIdBekannt(const std::string& id) const override;
    void FuegeObenEin(std::vector<std::unique_ptr<CVersuch>> aVersuche) override;
    void Entferne(const std::vector<int>& aZeilen) override;
    void SetzeId(int nZeile, const std::string& id) override;
    bool Speichere() override;
    std::string Datenordner() const override;

private:
    CForm1View& m_view;
};

// At start, once the view lists the store and before the data folder's subfolders are made:
// resolves the runs the archive note names (RaeumeArchivAuf), tells the user what was finished
// and what was let go, and asks where only the lab can decide: a folder out of sight, deleted or
// only not connected (wait, or let its runs go), month files not provably the run's (finish,
// forget, or ask again). Each question keeps the run by default.
void SchliesseArchivAbbruchAb(CHauptansicht* pAnsicht);
