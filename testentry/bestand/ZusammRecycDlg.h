#pragma once
// The two dialogs of the recycled-material composition.
// - CZusammRecycDlg (template 561): the opener hands in the test number, field 15 and the
//   names and targets lists of the material's "VA_RCZUS" entry; after IDOK m_strDaten holds
//   field 15, m_strErgebnis the summary for the test list and m_strStatus the status.
// - CZusammRecycDBKGDlg (template 609): for the built-in crushed-mixture materials; the
//   opener hands in the test number, field 15 and the ballast flag; after IDOK m_strDaten
//   and m_strStatus.
#include "controls/AnforderungEdit.h"
#include "controls/Label.h"
#include "testentry/bestand/ZusammRecycModell.h"
#include "testentry/gemeinsam/PruefDlg.h"

#include <string>

class CZusammRecycDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 561;
    explicit CZusammRecycDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;
    std::string m_strNamen, m_strSollwerte; // "@" lists of the material
    std::string m_strErgebnis;              // summary, out
    CZusammRecycModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

    // ids of row r
    static int IdName(int r) { return 1038 + r; }
    static int IdMasse(int r);
    static int IdAnteil(int r) { return r < 10 ? 1020 + r : (r == 10 ? 1033 : 1035); }
    static int IdSoll(int r) { return 1128 + r; }
    static int IdPunkt(int r);

protected:
    bool Uebernehme() override;

private:
    CSollEdit m_aSoll[CZusammRecycModell::ANZ_ZEILEN];
    CLabel m_aPunkt[CZusammRecycModell::ANZ_ZEILEN];
};

class CZusammRecycDBKGDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 609;
    explicit CZusammRecycDBKGDlg(QWidget* pParent = nullptr);

    unsigned char m_bSchotter = 0; // set by the opener: ballast names as defaults
    std::string m_strPruefNr;
    CZusammRecycDBKGModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

    static int IdName(int r) { return 1038 + r; }
    static int IdMasse(int r) { return r == 0 ? 1009 : 1010 + r; }
    static int IdAnteil(int r) { return 1020 + r; }

protected:
    bool Uebernehme() override;
};
