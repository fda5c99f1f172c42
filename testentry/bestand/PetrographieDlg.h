#pragma once
// The petrography dialog (template 546, "VA_PETRO") and its description editor (template
// 591). The opener hands in the test number and field 21; on IDOK m_strDaten holds field 21
// and m_strStatus the status. The calculation lives in CPetrographieModell.
#include "controls/Label.h"
#include "records/QxDialog.h"
#include "testentry/bestand/PetrographieModell.h"
#include "testentry/gemeinsam/PruefDlg.h"

#include <string>

class CPetroTextEditDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 591;
    explicit CPetroTextEditDlg(QWidget* pParent = nullptr);

    int m_nIndex = 0;              // 0 A1, 1 A2, 2 A3, 3 B, 4 C
    std::string m_strBeschreibung; // in and out, line breaks as "#CRLF#"

    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CPetrographieDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 546;
    explicit CPetrographieDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;
    CPetrographieModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;
    void BearbeiteText(int nIndex);
    // The hover pop-up over the description statics, for a point in client pixels.
    void ZeigeBeschreibung(const QPoint& punkt);

protected:
    bool Uebernehme() override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    CLabel m_popup;
};
