#pragma once
// The raw record editor (Scroll Lock on a list row): the 33 fields of a test record, one per
// line, to repair a damaged record by hand. Two narrow gutters number the lines and scroll
// with the text.
#include "records/QxDialog.h"

#include <string>
#include <vector>

class QPlainTextEdit;

class CDEBUGDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 586;
    static constexpr int IDC_TEXT = 1007;
    static constexpr int IDC_NUMMERN_LINKS = 1008;
    static constexpr int IDC_NUMMERN_RECHTS = 1009;

    explicit CDEBUGDlg(QWidget* pParent = nullptr);

    std::string m_strText; // the record text, fields each followed by CR LF

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // One number per line of the text in both gutters.
    void NummeriereRaender();
    // The gutters take the text's scroll position.
    void FolgeText();

    std::vector<QPlainTextEdit*> m_apRaender;
    int m_nNummern = 0;
};

// Puts the editor into the main view's Scroll Lock hook.
void InstalliereDatensatzEditor();
