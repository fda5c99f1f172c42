#pragma once
// Plant selection: every configured plant has its own data folder. werkeauswahl/ in the
// program folder holds configmap.dat (own order, last starts, and the plants' names and
// numbers under "WERKNAME_", "WERKNR_", "BETREIBERNAME_", "BETREIBERNR_" + key) and one
// key + "_datapfad.dat" per plant. A plant is configured when it has a path file or a
// name in configmap.dat. The chosen plant's path file becomes the program's
// datapfad.dat once the start has opened the plant, for the next start.
#include "platform/WinTypes.h"
#include "records/QxDialog.h"

#include <QTreeWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

struct CWerkEintrag
{
    std::string m_strWerkName, m_strWerkNr;
    std::string m_strBetreiberName, m_strBetreiberNr;
    std::string m_strDatenpfad;
    std::string m_strSchluessel;
    std::string m_strLetzterAufruf; // 12 digits or empty
    std::map<std::string, std::string> m_mapSortTexte;
};

// The plant list of the selection dialog, without widgets: the dialog shows its rows and
// passes the user's actions on.
class CWerkauswahl
{
public:
    explicit CWerkauswahl(const std::string& programmOrdner);
    CWerkauswahl(const CWerkauswahl&) = delete;
    CWerkauswahl& operator=(const CWerkauswahl&) = delete;

    // Steps of the dialog's initialisation: loads plants, last starts and paths, fills
    // the rows and applies the own order. False when no plant is configured.
    bool Initialisiere();

    void LadeWerke();
    void LeseConfigmap();
    // Applies this run's change (the confirmed plant's last start, an order the user changed)
    // to configmap.dat as the file is at this moment, through the atomic writer; nothing else of
    // what was read is written back. Nothing when nothing changed.
    void SchreibeConfigmap();
    void SpeichereReihenfolge();
    void WendeReihenfolgeAn();
    void TauscheZeilen(int a, int b, bool bRauf);
    void AktualisiereZeile(int zeile);
    static int VergleicheWerke(const CWerkEintrag& a, const CWerkEintrag& b, int spalte, bool bAufsteigend);

    // Texts of the four visible columns (0 plant, 1 operator, 2 last start, 3 path).
    std::string SpaltenText(int zeile, int spalte) const;
    int AnzahlZeilen() const { return int(m_aZeilen.size()); }
    CWerkEintrag* Zeile(int zeile) const;

    // User actions.
    void Rauf();
    void Runter();
    void EigeneSortierung();
    void SpaltenKlick(int spalte);
    bool OkMoeglich() const; // a selected row with a data path
    // The picker's folder for a row: refused with a message when another plant uses it.
    enum class EPfad { Unveraendert, Vergeben, Gesetzt };
    EPfad SetzeDatenpfad(int zeile, const std::string& ordner, QWidget* pOwner = nullptr);
    // Start folder of the picker for a row.
    std::string StartOrdner(int zeile) const;
    // OK or double click: true when the dialog ends with OK.
    bool Bestaetige(QWidget* pOwner = nullptr);
    // The confirmed plant's path file becomes datapfad.dat, so the next start opens it again:
    // only once the start has made the plant's folder its own.
    void SchreibeDatenpfad(QWidget* pOwner = nullptr);
    // Closing, any way: stores the order shown as a change when the user changed it. Without a
    // confirmed plant (cancelled) the change is written at once; a confirmed plant's start calls
    // SchreibeConfigmap once the plant's folder is its own, so a refused start writes nothing.
    void Schliesse();

    std::string WerkeOrdner() const;
    // The folder a stored data path names; a relative one is taken from the program folder.
    std::string Ordner(const std::string& pfad) const;
    std::string PfadDatei(const std::string& schluessel) const;
    // Both stored paths lead to the same folder (by its device and inode).
    bool GleicherOrdner(const std::string& a, const std::string& b) const;

    std::map<std::string, std::string> m_mapConfig;
    BOOL m_bKeineWerke = FALSE;
    BYTE m_bEigeneSortierung = 1;
    std::string m_strLetzterPfad;
    int m_nAuswahl = -1; // selected row, -1 none
    // The plant confirmed with OK (kept after the rows are gone).
    CWerkEintrag m_werkGewaehlt;
    bool m_bGewaehlt = false;

    // Direction of the column sort, shared by all columns and all runs of the process.
    static bool s_bAufsteigend;

private:
    std::string m_strProgrammOrdner;
    std::vector<std::unique_ptr<CWerkEintrag>> m_aWerke; // load order, owned
    std::vector<CWerkEintrag*> m_aZeilen;                // display order
    bool m_bGeschlossen = false;
    std::string ReihenfolgeText() const; // the keys of the rows in display order, joined by ","
    std::string m_strReihenfolgeGezeigt; // as the list first showed them
    std::map<std::string, std::string> m_mapAenderungen; // what this run changes in configmap.dat
};

// The folders of the configured plants other than the one of the folder given: each data
// folder, and the archive and transfer folders its zelvo.ini names (read, never written).
std::vector<std::string> OrdnerAndererWerke(const std::string& programmOrdner, const std::string& eigenerOrdner);

// The owner-drawn list of the plants: full-row selection, the "..." button in the path cell.
class CWerkauswahlListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CWerkauswahlListCtrl(QWidget* pParent = nullptr);
    // Draws one row as the original's owner drawing did.
    void DrawItem(QPainter& p, const QModelIndex& index, const QRect& zeile) const;
    // Widens each column that is narrower than its widest text as the row drawing shows it.
    void PasseSpaltenAn();

signals:
    // A click on the "..." button of a row.
    void PfadKnopf(int nZeile);

protected:
    void drawRow(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The plant selection at start: the user picks the plant whose data folder the next start opens.
class CWerkauswahlDlg : public CqxDialog
{
public:
    CWerkauswahlDlg(CWerkauswahl& auswahl, QWidget* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CWerkauswahl& m_auswahl;
    CWerkauswahlListCtrl m_listWerke;

    // The list shows the rows of the selection again.
    void FuelleListe();
    // The folder picker for a row.
    void WaehleOrdner(int nZeile);

private:
    void AuswahlGeaendert();
};
