#pragma once
// The small pop-up beside the cursor that shows the remark of a test while the mouse rests
// on its "i.B." mark in the test list: a title line (test number and material) above the
// remark. Created once, modeless and without parent; shown without taking the focus.
#include "controls/Label.h"
#include "records/QxDialog.h"

#include <string>

class CAnzeigeBermerkungDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 102;
    static constexpr int IDC_TITEL = 1199;
    static constexpr int IDC_BEMERKUNG = 1200;

    CAnzeigeBermerkungDlg();
    ~CAnzeigeBermerkungDlg() override;

    // Creates the window (once).
    bool Erzeuge();
    // Sets both texts; shows the window without activating it when the remark is not
    // empty, hides it otherwise.
    void Zeige(const std::string& titel, const std::string& bemerkung);
    // Moves the window to (x + 20, y - 10), screen coordinates; size unchanged.
    void Verschiebe(int x, int y);
    void Verstecke();
    bool IstErzeugt() const { return m_bErzeugt; }

    CLabel m_lblTitel;
    CLabel m_lblBemerkung;

protected:
    BOOL OnInitDialog() override;

private:
    bool m_bErzeugt = false;
};
