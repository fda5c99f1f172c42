#pragma once
// Property sheets: a dialog with tabbed pages and the buttons OK, Abbrechen and
// Übernehmen (ids IDOK, IDCANCEL, ID_APPLY_NOW). Pages are built from their templates
// when the sheet is initialised, but a page's OnInitDialog runs only when it is first
// shown (the start page at once); "Übernehmen" is enabled while a page is marked
// modified. OK: the active page is left (OnKillActive), every initialised page applies
// (OnApply), the sheet ends with IDOK. Abbrechen: every initialised page's OnCancel, then
// IDCANCEL. A page never shown keeps its data as it was handed in.
//
//   class CMeinSheet : public CqxPropertySheet {
//   public:
//       explicit CMeinSheet(QWidget* p) : CqxPropertySheet("Wasserbausteine", p) { AddPage(&m_seite1); }
//       CSeite1 m_seite1; // a CqxPropertyPage on its template
//   };
#include "platform/fenster/DlgTemplate.h"

#include <vector>

class QTabWidget;
class QPushButton;

class CPropertyPage : public QWidget, public CDlgFenster
{
public:
    explicit CPropertyPage(const SDlgTemplate& vorlage);
    ~CPropertyPage() override;

    virtual BOOL OnInitDialog(); // data exchange into the controls
    virtual BOOL OnSetActive();  // later activations: data exchange into the controls
    virtual BOOL OnKillActive(); // data exchange out of the controls; FALSE keeps the page
    virtual BOOL OnApply();      // OnOK, TRUE; FALSE keeps the sheet open on this page
    virtual void OnOK() {}
    virtual void OnCancel() {}
    virtual void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // True once OnInitDialog ran (the page was shown).
    bool IstInitialisiert() const { return m_bInitialisiert; }
    class CPropertySheet* GetParentSheet() const { return m_pSheet; }

    // The caption is the tab label.
    void SetFensterText(const QString& text) override;
    QString GetFensterText() const override;

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
    QString m_strCaption;
    bool m_bModified = false;
    bool m_bErsteAktivierung = true;
    bool m_bInitialisiert = false;
};

class CPropertySheet : public QDialog
{
public:
    explicit CPropertySheet(const std::string& caption, QWidget* pParent = nullptr, int nStartSeite = 0);
    ~CPropertySheet() override;

    // Pages are not owned (usually members of the derived sheet); add them before DoModal.
    void AddPage(CPropertyPage* pSeite);
    int GetPageCount() const { return int(m_aSeiten.size()); }
    CPropertyPage* GetPage(int i) const;
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    BOOL SetActivePage(int i);

    virtual int DoModal();
    // Builds and initialises the pages, activates the start page.
    virtual BOOL OnInitDialog();
    void EndDialog(int nErgebnis);

    // The buttons IDOK, IDCANCEL, ID_APPLY_NOW.
    QPushButton* GetDlgItem(int nID) const;
    void EnableDlgItem(int nID, BOOL bEnable = TRUE);
    // Presses a button in code, with the same rules as a click.
    void PressButton(int nID);

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

    // A page changed its modified state: "Übernehmen" follows.
    void SeiteGeaendert();
    // Takes a page out (its destructor does this).
    void EntferneSeite(CPropertyPage* pSeite);

    void accept() override;
    void reject() override;
    void done(int r) override;

protected:
    // OK and Übernehmen: leave the active page, apply every initialised page.
    bool Uebernimm();
    void InitialisiereSeite(CPropertyPage* pSeite);

private:
    friend class CPropertyPage;
    QTabWidget* m_pTabs;
    QPushButton* m_pOK;
    QPushButton* m_pAbbrechen;
    QPushButton* m_pUebernehmen;
    std::vector<CPropertyPage*> m_aSeiten;
    int m_nStartSeite;
    int m_nAktiv = -1;
    bool m_bInitialisiert = false;
    bool m_bImExec = false;
    bool m_bWechselSperre = false;
    int m_nVorzeitig = -1;
};
