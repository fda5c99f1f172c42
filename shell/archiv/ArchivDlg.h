#pragma once
// The dialogs of archiving and dearchiving: the choice of years and months (a check-box list
// whose hidden column holds each row's key; ticks pass between a year and its months one
// timer tick after each change) and the two logs in Courier.
#include "controls/ListCtrl.h"
#include "records/QxDialog.h"

#include <QTimer>

#include <string>
#include <vector>

constexpr UINT TIMER_HAKEN = 33;

// What the archive and the dearchive dialog share: the list, the tick rules and OK.
class CZeitraumAuswahlDlg : public CqxDialog
{
public:
    CZeitraumAuswahlDlg(const SDlgTemplate& vorlage, int nIDOrdner, int nSchluesselSpalte, QWidget* pParent);

    // Before the dialog: the periods to offer; after OK: the ticked months (six characters).
    std::vector<std::string> m_aZeitraeume;
    int m_nGeaendertesItem = -1;
    UINT m_nTimer = 0;
    CListCtrl m_list;
    std::string m_strOrdner;

    // LVN_ITEMCHANGED: remember the row, propagate one timer tick later.
    void OnItemChangedListe(int nZeile);
    void OnTimer(UINT nIDEvent);
    void OnOK() override;
    bool IstTimerAktiv() const { return m_timer.isActive(); }

protected:
    std::vector<std::string> Schluessel() const;
    void DoDataExchange(CDataExchange* pDX) override;
    // After the visible columns: the hidden key column, check boxes, one row at a time.
    void RichteListeEin();

private:
    int m_nIDOrdner;
    int m_nSchluesselSpalte;
    QTimer m_timer;
};

class CArchivierenDlg : public CZeitraumAuswahlDlg
{
public:
    static constexpr UINT IDD = 505;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_ORDNER = 8001;
    explicit CArchivierenDlg(QWidget* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
};

class CDearchivierenDlg : public CZeitraumAuswahlDlg
{
public:
    static constexpr UINT IDD = 508;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_ORDNER = 1007;
    explicit CDearchivierenDlg(QWidget* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
};

// A log in Courier in the read-only edit 1007.
class CProtokollDlg : public CqxDialog
{
public:
    static constexpr int IDC_PROTOKOLL = 1007;
    CProtokollDlg(const SDlgTemplate& vorlage, QWidget* pParent);

    std::string m_strProtokoll;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CArchivierungsProtokollDlg : public CProtokollDlg
{
public:
    static constexpr UINT IDD = 506;
    static constexpr int IDC_HINWEIS = 1237;
    explicit CArchivierungsProtokollDlg(QWidget* pParent = nullptr);

    bool m_bHinweis = false;

protected:
    BOOL OnInitDialog() override;
};

class CDearchivierungsProtokollDlg : public CProtokollDlg
{
public:
    static constexpr UINT IDD = 509;
    explicit CDearchivierungsProtokollDlg(QWidget* pParent = nullptr);
};
