#include "testentry/WBSDlg.h"

namespace
{

const SDlgControl kDaten1[] = {
    {IDC_STATIC, DlgKind::Static, "Größenverteilung", 7, 7, 200, 10},
};
const SDlgTemplate kDaten1Vorlage = {CWBS1PropPage1::IDD, "Daten", 420, 260, kDaten1};

const SDlgControl kDaten2[] = {
    {IDC_STATIC, DlgKind::Static, "Massenverteilung", 7, 7, 200, 10},
};
const SDlgTemplate kDaten2Vorlage = {CWBS2PropPage1::IDD, "Daten", 420, 260, kDaten2};

} // namespace

CWBSDatenSeite::CWBSDatenSeite(const SDlgTemplate& vorlage) : CqxPropertyPage(vorlage) {}

BOOL CWBSDatenSeite::OnInitDialog()
{
    // The Daten page is shown first, before anything could change the text.
    m_strDatenUebernommen = m_strWBSDaten;
    m_strStatusUebernommen = m_strStatus;
    LiesModell();
    return CqxPropertyPage::OnInitDialog();
}

void CWBSDatenSeite::Uebernimm()
{
    SpeichereModell();
}

BOOL CWBSDatenSeite::OnKillActive()
{
    if (!CqxPropertyPage::OnKillActive())
        return FALSE;
    Uebernimm();
    return TRUE;
}

BOOL CWBSDatenSeite::OnApply()
{
    Uebernimm();
    m_strDatenUebernommen = m_strWBSDaten;
    m_strStatusUebernommen = m_strStatus;
    return CqxPropertyPage::OnApply();
}

void CWBSDatenSeite::OnCancel()
{
    m_strWBSDaten = m_strDatenUebernommen;
    m_strStatus = m_strStatusUebernommen;
}

CWBS1PropPage1::CWBS1PropPage1() : CWBSDatenSeite(kDaten1Vorlage) {}

void CWBS1PropPage1::LiesModell()
{
    m_modell.m_strStatus = m_strStatus;
    m_modell.Lies(m_strWBSDaten);
}

void CWBS1PropPage1::SpeichereModell()
{
    m_modell.m_strWBSDaten = m_strWBSDaten;
    m_modell.Speichere();
    m_strWBSDaten = m_modell.m_strWBSDaten;
    m_strStatus = m_modell.m_strStatus;
}

CWBSDlg01::CWBSDlg01(QWidget* pParent) : CqxPropertySheet("..", pParent)
{
    AddPage(&m_pageDaten);
}

BOOL CWBSDlg01::OnInitDialog()
{
    const BOOL b = CqxPropertySheet::OnInitDialog();
    SetWindowText("Größenverteilung von Wasserbausteinen  Prüf-Nr.: " + m_pageDaten.m_strPruefnummer);
    return b;
}

CWBS2PropPage1::CWBS2PropPage1() : CWBSDatenSeite(kDaten2Vorlage) {}

void CWBS2PropPage1::LiesModell()
{
    m_modell.m_strStatus = m_strStatus;
    m_modell.Lies(m_strWBSDaten);
}

void CWBS2PropPage1::SpeichereModell()
{
    m_modell.m_strWBSDaten = m_strWBSDaten;
    m_modell.Speichere();
    m_strWBSDaten = m_modell.m_strWBSDaten;
    m_strStatus = m_modell.m_strStatus;
}

CWBSDlg02::CWBSDlg02(QWidget* pParent) : CqxPropertySheet("..", pParent)
{
    AddPage(&m_pageDaten);
}

BOOL CWBSDlg02::OnInitDialog()
{
    const BOOL b = CqxPropertySheet::OnInitDialog();
    SetWindowText("Massenverteilung von Wasserbausteinen       Prüf-Nr.: " + m_pageDaten.m_strPruefnummer);
    return b;
}
