#pragma once
// CGeo_b_BruchflaechigkeitDlg (template 618): crushed and broken surfaces of up to ten size
// classes with three calculation methods. Constructed with the record; on OK it writes
// field 20 and field 10 item 13 itself and leaves the status in m_strStatus. The
// calculation is CBruchModell's.
#include "controls/Label.h"
#include "testentry/gemeinsam/PruefDlg.h"
#include "testentry/kornform/BruchModell.h"

#include <array>
#include <string>

class CVersuch;

constexpr int IDC_BR_BERECHNUNG = 1637;
constexpr int IDC_BR_ALTER_DIALOG = 1635;
constexpr int IDC_BR_KORNKLASSE = 2500; // + row
constexpr int IDC_BR_KORNKLASSE_COMBO = 2510;
constexpr int IDC_BR_EINWAAGE = 2200;    // + row
constexpr int IDC_BR_ABWEICHUNG = 2300;  // + row
constexpr int IDC_BR_ABWEICHUNG_TEXT = 1701;
constexpr int IDC_BR_ERGEBNIS_LABEL = 1702;

class CGeo_b_BruchflaechigkeitDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 618;
    CGeo_b_BruchflaechigkeitDlg(CVersuch* pVersuch, QWidget* pParent = nullptr);

    // Input ids of row r (0-9): M1, Mtc, Mpc, Mop, Mtr.
    static int IdM1(int r);
    static int IdMtc(int r);
    static int IdMpc(int r);
    static int IdMop(int r);
    static int IdMtr(int r);

    CVersuch* m_pVersuch;
    CBruchModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;
    void OnSelChangeBerechnung();
    // Control states, caption and rows of the mode; asks before mode 1 empties inputs.
    void SetzeBerechnungsModus(int nVorher);

protected:
    bool LiesFuerOk() override;
    bool Uebernehme() override;

private:
    void Zeige();
    // The warning line under the grid: what makes a deviation red, one line per cause (class
    // masses above their whole, a deviation above 1 %); empty when no deviation is red.
    std::string Warnung() const;
    std::string m_strVerlustText; // the line of a deviation above 1 %, as the template holds it
    std::array<CLabel, CBruchModell::ANZ_ANF> m_aLabel;
};
