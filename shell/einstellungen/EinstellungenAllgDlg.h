#pragma once
// "Allgemeine Einstellungen": the data folder (changed only through datapfad.dat and a
// restart), the archive folder, the curve pens of the diagrams and the backup-reminder
// switch, edited on a copy of the application's settings.
#include "records/Einstellungen.h"
#include "records/QxDialog.h"

#include <string>

class CEinstellungenAllgDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 515;
    static constexpr int IDC_ANDERN0 = 1066; // + pen: "ändern"
    static constexpr int IDC_FARBE0 = 1537;  // + pen: colour field
    static constexpr int IDC_ARCHIV_WAHL = 1182;
    static constexpr int IDC_DATEN_WAHL = 1183;
    static constexpr int IDC_ARCHIVORDNER = 1235;
    static constexpr int IDC_DATENORDNER = 1236;
    static constexpr int ID_HILFE_BACKUP = 1236; // command no control sends: the backup help
    static constexpr int IDC_LOGO = 1580;
    static constexpr int IDC_KEINE_ERINNERUNG = 1581;

    // Width and style box of a pen (none for pen 1).
    static int BreitenId(int nStift) { return nStift <= 6 ? 1021 + nStift : 1035 + 2 * (nStift - 7); }
    static int StilId(int nStift) { return nStift <= 6 ? 1028 + nStift : 1036 + 2 * (nStift - 7); }

    explicit CEinstellungenAllgDlg(QWidget* pParent = nullptr);

    CEinstellungen m_einstellungen;
    // set when a new data folder was stored in datapfad.dat: the program is to end
    bool m_bBeenden = false;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The style box of a pen is usable only with the thin width.
    void PruefeStilAuswahl(int nStift);
    void WaehleFarbe(int nStift);
    void OnArchivordner();
    void OnDatenordner();
    // The help on data backup, modal.
    void ZeigeBackupHilfe();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
