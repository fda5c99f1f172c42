/*
 * Shows the sand-equivalent test and carries its values between controls, model and record. The
 * constructor reads the material's limit and suitability data, and OnInitDialog adds the heights
 * from field 31. Leaving one of the four height fields runs Berechne, which reads the controls,
 * computes, writes back and refreshes the marks. Uebernehme puts the model's items into field 31.
 * Without a record the dialog still opens, with neither limit nor stored heights, and hands on
 * only the status.
 */
#include "testentry/bestand/SandEqDlg.h"

#include "platform/fenster/DatumEdit.h"
#include "records/MaterialDefinition.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <QDate>

namespace
{

enum {
    IDC_SE_OPERATOR = 1565,
    IDC_SE_SOLL = 1566,
    IDC_SE_EIGNUNG = 1567,
    IDC_SE_DATUM = 1568,
    IDC_SE_LABEL = 1569,
    IDC_SE_ABWEICHUNG = 1570,
    IDC_SE_MITTEL = 1564,
};
// h1, h2, h2/h1 of samples 1 and 2
const int kIds[2][3] = {{1558, 1559, 1560}, {1561, 1562, 1563}};

// Template 569, "Sandäquivalent".
const SDlgControl kSandEq[] = {
    {3002, DlgKind::Static, "Probe 1", 80, 7, 50, 8, DLG_CENTER},
    {3006, DlgKind::Static, "Probe 2", 136, 7, 50, 8, DLG_CENTER},
    {3007, DlgKind::Static, "Mittelwert", 192, 7, 50, 8, DLG_CENTER},
    {3003, DlgKind::Static, "h1 [cm]", 7, 22, 70, 8},
    {1558, DlgKind::Edit, "", 80, 20, 50, 12, DLG_RIGHT},
    {1561, DlgKind::Edit, "", 136, 20, 50, 12, DLG_RIGHT},
    {3004, DlgKind::Static, "h2 [cm]", 7, 38, 70, 8},
    {1559, DlgKind::Edit, "", 80, 36, 50, 12, DLG_RIGHT},
    {1562, DlgKind::Edit, "", 136, 36, 50, 12, DLG_RIGHT},
    {3005, DlgKind::Static, "h2 / h1 [%]", 7, 54, 70, 8},
    {1560, DlgKind::Edit, "", 80, 52, 50, 12, DLG_RIGHT | DLG_READONLY},
    {1563, DlgKind::Edit, "", 136, 52, 50, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_SE_MITTEL, DlgKind::Edit, "", 192, 52, 50, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_SE_LABEL, DlgKind::Static, "", 248, 51, 14, 14},
    {3009, DlgKind::Static, "Sollwerte:", 7, 76, 70, 8},
    {3000, DlgKind::Static, "Mittelwert", 80, 76, 50, 8},
    {IDC_SE_OPERATOR, DlgKind::Edit, "", 136, 74, 22, 12, DLG_CENTER | DLG_READONLY},
    {IDC_SE_SOLL, DlgKind::Edit, "", 162, 74, 40, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "[%]", 206, 76, 20, 8},
    {3001, DlgKind::Static, "Letzte Eignungsprüfung", 7, 94, 90, 8},
    {IDC_SE_EIGNUNG, DlgKind::Edit, "", 100, 92, 40, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "[%]", 144, 94, 16, 8},
    {3008, DlgKind::Static, "vom:", 164, 94, 20, 8},
    {IDC_SE_DATUM, DlgKind::DateTime, "", 186, 92, 62, 12, DLG_DISABLED},
    {IDC_SE_ABWEICHUNG, DlgKind::Static, "Zu große Abweichung vom Wert der Eignungsprüfung!", 7, 112, 240, 8,
     DLG_HIDDEN | DLG_NOWRAP},
    {IDOK, DlgKind::DefPushButton, "OK", 158, 128, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 212, 128, 50, 14},
};
const SDlgTemplate kSandEqVorlage = {CDlgSandEq::IDD, "Sandäquivalent", 269, 149, kSandEq};

} // namespace

CDlgSandEq::CDlgSandEq(CVersuch* pVersuch, QWidget* pParent) : CPruefDlg(kSandEqVorlage, pParent), m_pVersuch(pVersuch)
{
    BindeControl(IDC_SE_LABEL, &m_label);
    // Read this early because the Berechne in OnInitDialog already needs the limit and the
    // suitability value.
    if (m_pVersuch)
        m_modell.LiesMaterial(m_pVersuch->GetNebenpruefung(VA_SANDEQ));
    // Only h1 and h2 of both samples are listed; 1560 and 1563 are read-only results.
    for (int nID : {1558, 1559, 1561, 1562})
        OnEnKillFocus(nID, [this] { Berechne(); });
}

void CDlgSandEq::DoDataExchange(CDataExchange* pDX)
{
    // Heights pass through DDX_Zahl, computed figures as plain text. The material's values are
    // left out because they do not change while the dialog is open; OnInitDialog sets them once.
    for (int i = 0; i < 2; ++i) {
        DDX_Zahl(pDX, kIds[i][0], m_modell.m_strH1[i]);
        DDX_Zahl(pDX, kIds[i][1], m_modell.m_strH2[i]);
        DDX_Text(pDX, kIds[i][2], m_modell.m_strSE[i]);
    }
    DDX_Text(pDX, IDC_SE_MITTEL, m_modell.m_strMittel);
}

BOOL CDlgSandEq::OnInitDialog()
{
    if (m_pVersuch)
        m_modell.Lies(m_pVersuch->GetFeld(31));
    // The model has to be complete before the base call, as no UpdateData(FALSE) follows in this
    // method.
    m_modell.Berechne();
    CqxDialog::OnInitDialog();
    SetDlgItemText(IDC_SE_OPERATOR, GetVergleichszeichen(m_modell.m_strOperator));
    SetDlgItemText(IDC_SE_SOLL, m_modell.m_strSollwert);
    SetDlgItemText(IDC_SE_EIGNUNG, m_modell.m_strEignung);
    // Year 0 means no date, and isValid refuses a day such as 31.2.; in both cases the control
    // keeps the date it has.
    if (m_modell.m_nJahr != 0) {
        const QDate datum(m_modell.m_nJahr, m_modell.m_nMonat, m_modell.m_nTag);
        if (datum.isValid())
            if (auto* p = Item<CDatumEdit>(IDC_SE_DATUM))
                p->setDate(datum);
    }
    Zeige();
    return TRUE;
}

void CDlgSandEq::Zeige()
{
    ShowDlgItem(IDC_SE_ABWEICHUNG, m_modell.m_bAbweichung ? SW_SHOW : SW_HIDE);
    // Passed on for a 0 as well, so that MarkiereMangel also hears of a height that has been
    // corrected.
    for (int i = 0; i < 2; ++i) {
        MarkiereMangel(*this, kIds[i][0], m_modell.m_anMangelH1[i]);
        MarkiereMangel(*this, kIds[i][1], m_modell.m_anMangelH2[i]);
    }
    m_label.SetStatus(m_modell.LabelStatus());
    m_label.update();
}

void CDlgSandEq::Berechne()
{
    // Without this transfer the model would compute from the former heights; without the one after
    // the calculation the new quotients and mean would not appear.
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    Zeige();
}

bool CDlgSandEq::Uebernehme()
{
    m_strStatus = m_modell.m_strStatus;
    // The current field 31 goes in as the base and comes back with this test's items replaced, so
    // the other items survive.
    if (m_pVersuch)
        m_pVersuch->SetFeldDirekt(31, m_modell.Daten(m_pVersuch->GetFeld(31)));
    return true;
}
