#pragma once
// The dialogs of a new test, a material reassignment and a duplicate: CNeuDlg (template
// 543) takes the test number and the material of a new test, or a new material for an
// existing one; CDublizierenDlg (589) takes the number of a copy.
#include "controls/MaterialListe.h"
#include "controls/RestrictEdit.h"
#include "records/QxDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMaterialDefinition;
class CVersuch;

// Control ids of template 543.
constexpr int IDC_NEU_MATERIAL = 101;
constexpr int IDC_NEU_DBMATERIAL = 1001;
constexpr int IDC_NEU_DEFINITIONEN = 3;
constexpr int IDC_NEU_NUMMER = 1033;
constexpr int IDC_NEU_PREFIX = 1063;
constexpr int IDC_NEU_WERK = 1060;
constexpr int IDC_NEU_BETREIBER = 1061;
constexpr int IDC_NEU_DEFINIERT = 1018;
constexpr int IDC_NEU_DB = 1019;

class CNeuDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 543;
    explicit CNeuDlg(QWidget* pParent = nullptr);
    ~CNeuDlg() override;

    CMaterialListCtrl m_listMaterial;
    CMaterialListCtrl m_listDBMaterial;
    CRestrictEdit m_editNummer;
    std::string m_strPruefnummer;
    int m_nAnzeige = -1; // 0 defined materials, 1 railway materials
    bool m_bNeu = true;
    std::string m_strFehler; // why the material list could not be read; not shown
    CVersuch* m_pVersuch = nullptr;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAnzeigeWechsel();
    void OnMaterialdefinitionen();
    void OnDblClkMaterial();
    bool FuelleMateriallisten();
    bool IstPruefnummerFrei(const std::string& nummer) const;
    bool UebernehmeMaterial(CMaterialDefinition* pDef);
    // Frees the definitions of both lists and empties them (when the dialog goes).
    void OnDestroy();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // One block of definitions per filling of the lists; a block never grows once filled,
    // as the rows point into it.
    std::vector<std::vector<CMaterialDefinition>> m_aDefinitionen;
};

constexpr int IDC_DUPL_NUMMER = 1065;
constexpr int IDC_DUPL_PREFIX = 1064;

class CDublizierenDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 589;
    explicit CDublizierenDlg(QWidget* pParent = nullptr);

    std::string m_strPrefix; // the source's "<operator>-<plant>-"
    CRestrictEdit m_editNummer;
    std::string m_strPruefnummer;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The key the copy will have (the source's prefix and the number) is not taken.
    bool IstPruefnummerFrei(const std::string& nummer) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
