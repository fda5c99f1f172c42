#pragma once
// Grains longer than 100 mm: CLaenger100Dlg (template 501, "VA_100MM") and its railway-ballast
// twin CLaenger100GSDlg (template 535, "VA_GS_LAENGER100"). The opener hands in the
// requirement line, the test number, field 16, the reference mass and the record; on IDOK
// m_strDaten holds field 16 and m_strStatus the status. The calculation: CLaenger100Modell.
#include "testentry/gemeinsam/PruefDlg.h"
#include "testentry/gleisschotter/Laenger100Modell.h"

#include <string>

class CVersuch;

class CLaenger100Dlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 501;
    explicit CLaenger100Dlg(QWidget* pParent = nullptr);

    std::string m_strAnforderungszeile; // field 5, not used
    std::string m_strBezugsmasse;       // field 18 item 2
    std::string m_strPruefNr;           // not used: the caption takes the record's number
    CVersuch* m_pVersuch = nullptr;
    CLaenger100Modell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;
    CLaenger100Dlg(const SDlgTemplate& vorlage, const char* key, QWidget* pParent);
};

class CLaenger100GSDlg : public CLaenger100Dlg
{
public:
    static constexpr UINT IDD = 535;
    explicit CLaenger100GSDlg(QWidget* pParent = nullptr);
};
