#pragma once
// The armourstone sheets: size distribution (CWBSDlg01) and mass distribution (CWBSDlg02).
// The Daten page owns field 26 while the sheet is open; the caller hands in the test number
// and the field and compares the text afterwards, whatever the sheet returned.
#include "records/QxDialog.h"
#include "testentry/wbs/WBS1Modell.h"
#include "testentry/wbs/WBS2Modell.h"
#include "testentry/wbs/WBSGrafik.h"
#include "testentry/wbs/WBSKatListCtrl.h"
#include "testentry/wbs/WBSSteinformSeite.h"

// What both Daten pages share: the text and status as of the last Apply (as handed in before
// any), so Cancel keeps only what was applied.
class CWBSDatenSeite : public CqxPropertyPage
{
public:
    explicit CWBSDatenSeite(const SDlgTemplate& vorlage);
    std::string m_strPruefnummer;
    std::string m_strWBSDaten;
    std::string m_strStatus;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnCancel() override;
    // Another page applied its items into the text: Cancel keeps them too.
    void TextUebernommen() { m_strDatenUebernommen = m_strWBSDaten; }

protected:
    // The model reads the text / rebuilds it with the status.
    virtual void LiesModell() = 0;
    virtual void SpeichereModell() = 0;
    // EN_CHANGE of an input: a change by the user, not the page filling its own controls
    // (opening, paging, showing a normalised number), marks the page modified.
    void Geaendert();
    // Marks a field whose stored value judges nothing (EWertMangel, 0 takes the mark away); a
    // field marked for a typed non-number keeps that mark.
    void MarkiereMangel(int nID, int nMangel);
    int m_nSelbstGefuellt = 0;
    struct CFuellt {
        explicit CFuellt(CWBSDatenSeite& s) : m_s(s) { ++m_s.m_nSelbstGefuellt; }
        ~CFuellt() { --m_s.m_nSelbstGefuellt; }
        CWBSDatenSeite& m_s;
    };

private:
    void Uebernimm();
    std::string m_strDatenUebernommen, m_strStatusUebernommen;
};

class CWBS1PropPage1 : public CWBSDatenSeite
{
public:
    static constexpr UINT IDD = 557;
    CWBS1PropPage1();
    CWBS1Modell m_modell;
    CWBSKatListCtrl m_listKategorie;
    // The sheet's "Steinform" page (set by the sheet): until it is shown the Daten page
    // computes its items when it stores.
    CWBS1PropPageSt* m_pSteinform = nullptr;
    BOOL OnInitDialog() override;

protected:
    void LiesModell() override;
    void SpeichereModell() override;

private:
    void UebernimmMassen();
    void Zeige();
};

class CWBSDlg01 : public CqxPropertySheet
{
public:
    explicit CWBSDlg01(QWidget* pParent = nullptr);
    BOOL OnInitDialog() override;
    CWBS1PropPage1 m_pageDaten;
    CWBS1PropPageSt m_pageSteinform;
    CWBS1PropPage2 m_pageGrafik;
};

class CWBS2PropPage1 : public CWBSDatenSeite
{
public:
    static constexpr UINT IDD = 558;
    CWBS2PropPage1();
    CWBS2Modell m_modell;
    CWBSKatListCtrl m_listKategorie;
    BOOL OnInitDialog() override;

protected:
    void LiesModell() override;
    void SpeichereModell() override;

private:
    // The 20 visible stones from the storage, and back (normalised) with a recalculation.
    void ZeigeSeite();
    void UebernimmSeite();
    void UebernimmStaub();
    void ZeigeErgebnis();
    // The marks of the stones shown and the dust, from the last calculation.
    void ZeigeMarken();
};

class CWBSDlg02 : public CqxPropertySheet
{
public:
    explicit CWBSDlg02(QWidget* pParent = nullptr);
    BOOL OnInitDialog() override;
    CWBS2PropPage1 m_pageDaten;
    CWBS2PropPage2 m_pageGrafik;
};
