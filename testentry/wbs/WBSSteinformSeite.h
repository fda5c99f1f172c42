#pragma once
// The "Steinform" page of the armourstone size sheet: length and thickness of up to 220
// stones in the grid, the share of badly shaped ones against the category's requirement.
// It reads and writes items 3, 5, 6, 7, 19 and 20 of the Daten page's text; a sheet
// closed without showing this page leaves them as they were.
#include "controls/grid/GridTypen.h"
#include "records/QxDialog.h"
#include "testentry/wbs/WBS1Modell.h"

#include <memory>

class CQxGridCtrl;
class CWBS1PropPage1;

class CWBS1PropPageSt : public CqxPropertyPage, public IGridOwner
{
public:
    static constexpr UINT IDD = 612;
    static constexpr int IDC_GRID = 100;
    CWBS1PropPageSt();
    ~CWBS1PropPageSt() override;

    CWBS1PropPage1* m_pDaten = nullptr; // owns the text (set by the sheet)

private:
    // The grid's header stays out of the sheet's users (the main view declares a print
    // record of its own under the grid's name for it).
    std::unique_ptr<CQxGridCtrl> m_pGrid;

public:
    CQxGridCtrl& m_grid;
    CWBSSteinformModell m_modell;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    // Grid rows to the model, the evaluation, and back into grid, edit and statics.
    void BerechneSteinform();
    // Items 3, 5, 6, 7, 19, 20 into the Daten page's text.
    void SpeichereSteinform();

    // The grid's number cells count with the page's edits.
    bool HatKeineZahl() const override;
    bool ZeigeKeineZahl() override;

    LRESULT OnGridNotify(const GRIDNOTIFY& nm) override;
    void OnGridModified(CGridModell* pGrid) override;

private:
    // Sets a control's text only when it differs (no needless EN_CHANGE or repaint).
    void SetzeText(int nID, const std::string& text);
    // The red status colour on a grid cell whose stored value is no number or negative.
    void MarkiereMangel(int nRow, int nCol, int nMangel);
    bool m_bGefuellt = false; // OnInitDialog has filled the controls
};
