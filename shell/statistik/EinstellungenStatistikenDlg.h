#pragma once
// "Einstellungen für die Statistiken": print options of the statistics program, kept in the
// section "Statistiken" of zelvo.ini. Nothing else in this program reads them.
#include "records/QxDialog.h"

#include <array>

// The section as plain values; any stored non-zero value reads as 1.
struct CStatistikEinstellungen {
    int m_bFirmenlogo = 0;
    int m_bStatistikdruck = 0;
    int m_bLeereSpalten = 0;
    std::array<int, 10> m_abPrint = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0};

    void Laden();
    // Writes all 13 keys; false (after a message) when zelvo.ini could not be written.
    bool Speichern() const;
};

class CEinstellungenStatistikenDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 516;
    static constexpr int IDC_PRINT0 = 1570; // 1570-1579: m_abPrint
    static constexpr int IDC_FIRMENLOGO = 1580;
    static constexpr int IDC_STATISTIKDRUCK = 1581;
    static constexpr int IDC_LEERE_SPALTEN = 1582;

    explicit CEinstellungenStatistikenDlg(QWidget* pParent = nullptr);

    CStatistikEinstellungen m_einstellungen;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
