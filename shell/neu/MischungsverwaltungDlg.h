#pragma once
// The mixture management (template 596, command 9004): lists the mixture files of the
// mixture folder (or, in the archive view, of the archive folder), opens one in the mixture
// program, copies, deletes and moves them between the two folders. No file is ever
// overwritten by a copy or a move.
#include "controls/ListCtrl.h"
#include "records/QxDialog.h"

#include <memory>
#include <string>
#include <vector>

constexpr int IDC_MISCH_LISTE = 101;
constexpr int IDC_MISCH_OEFFNEN = 1205;
constexpr int IDC_MISCH_LOESCHEN = 1206;
constexpr int IDC_MISCH_DUPLIZIEREN = 1207;
constexpr int IDC_MISCH_ARCHIVIEREN = 1208;
constexpr int IDC_MISCH_DEARCHIVIEREN = 1209;

// Item data of a row: the file and one sort text per column.
struct ITEMINFO {
    std::string pfad;
    std::string sortText[10];
};

// The four parts of the first bracket group of a "LISTCTRLDATEN=" line: name, number of
// materials, creation date, requirement. False when the file holds no such line (or cannot
// be read).
bool LeseMischungsListendaten(const std::string& pfad, std::string teile[4]);
// The row of a mixture file: sort texts from the four parts (date as year, month, day).
std::unique_ptr<ITEMINFO> ErzeugeItemInfo(const std::string& pfad, const std::string teile[4]);
// Moves a file into a folder under its own name; false when a file of that name is there
// already (it is never replaced) or the move fails.
bool VerschiebeOhneUeberschreiben(const std::string& von, const std::string& nach);

class CMischungsverwaltungDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 596;
    explicit CMischungsverwaltungDlg(QWidget* pParent = nullptr);
    ~CMischungsverwaltungDlg() override;

    bool m_bDearchiv = false; // lists the archive instead of the mixture folder
    std::string m_strZielordner;
    std::string m_strOrdner;
    CPersListCtrl m_list;

    // Sort direction of the list, 0 or 100, shared by every management dialog of the run.
    static int s_nSortRichtung;

    BOOL OnInitDialog() override;
    void FuelleListe();
    void OnItemChanged();
    void OnColumnClick(int nSpalte);
    void OnOeffnen();
    void OnDuplizieren();
    void OnLoeschen();
    void OnArchivieren();
    void OnDearchivieren();
    void OnDestroy();

    ITEMINFO* GetInfo(int nZeile) const { return static_cast<ITEMINFO*>(m_list.GetItemData(nZeile)); }
    std::vector<int> GetAuswahl() const;

protected:
    // Pause between two copy attempts (tests move their clock instead).
    virtual void Warte(int nMs);
    void showEvent(QShowEvent* pEvent) override;

private:
    std::vector<std::unique_ptr<ITEMINFO>> m_aInfos;
    bool m_bVersetzt = false;
    int FuegeZeileEin(int nIndex, std::unique_ptr<ITEMINFO> pInfo, const std::string teile[4]);
    void LoescheZeile(int nZeile);
    void Verschiebe();
};
