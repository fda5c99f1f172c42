#include "records/QxDialog.h"

#include "platform/Zahl.h"
#include "platform/Zwischenablage.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPalette>

namespace
{

QFont CourierZu(const QFont& dialogSchrift)
{
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::TypeWriter);
    if (dialogSchrift.pixelSize() > 0)
        f.setPixelSize(dialogSchrift.pixelSize());
    else
        f.setPointSizeF(dialogSchrift.pointSizeF());
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

// Edit-like controls paint their background with the Base role, all others with Window.
bool HatEingabeFlaeche(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

QPalette::ColorRole HintergrundRolle(const QWidget* w)
{
    return HatEingabeFlaeche(w) ? QPalette::Base : QPalette::Window;
}

constexpr QPalette::ColorGroup kGruppen[3] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Gives the control the background brush; the first time it remembers what it replaces.
void FaerbeHintergrund(QWidget* w, CIDColor& eintrag)
{
    if (!w)
        return;
    const QPalette::ColorRole rolle = HintergrundRolle(w);
    QPalette pal = w->palette();
    if (!eintrag.m_bGemerkt) {
        for (int g = 0; g < 3; ++g)
            eintrag.m_aAlterHintergrund[g] = pal.brush(kGruppen[g], rolle);
        eintrag.m_bAltesAutoFill = w->autoFillBackground();
        eintrag.m_bGemerkt = true;
    }
    pal.setBrush(rolle, *eintrag.m_pBrush);
    w->setPalette(pal);
    if (rolle == QPalette::Window)
        w->setAutoFillBackground(true);
    w->update();
}

// Puts back only the background the entry changed; colours set otherwise (texts) stay.
void EntfaerbeHintergrund(QWidget* w, CIDColor& eintrag)
{
    if (!w || !eintrag.m_bGemerkt)
        return;
    eintrag.m_bGemerkt = false;
    QPalette pal = w->palette();
    for (int g = 0; g < 3; ++g)
        pal.setBrush(kGruppen[g], HintergrundRolle(w), eintrag.m_aAlterHintergrund[g]);
    w->setPalette(pal);
    w->setAutoFillBackground(eintrag.m_bAltesAutoFill);
    w->update();
}

std::string Teil(const std::string& s, size_t von, size_t n)
{
    return von < s.size() ? s.substr(von, n) : std::string();
}

} // namespace

bool IstBearbeitbar()
{
    const CZelvoApp* app = ZelvoApp();
    return !app || app->m_bBearbeitbar != 0;
}

// ---------------------------------------------------------------------------------------

CqxDialog::CqxDialog(const SDlgTemplate& vorlage, QWidget* pParent) : CDialog(vorlage, pParent), m_nIDD(vorlage.nIDD) {}

CqxDialog::~CqxDialog() = default;

BOOL CqxDialog::OnInitDialog()
{
    // translated before the data exchange, so the first paint shows the translation
    TranslateDialog(*this, m_nIDD, m_nSprachVariante);
    if (!IstBearbeitbar() && !m_bButtonsBehalten) {
        m_bOkGesperrt = true;
        EnableDlgItem(IDOK, FALSE);
    }
    const BOOL r = CDialog::OnInitDialog();
    if (m_nIconID != 0)
        if (CZelvoApp* app = ZelvoApp()) {
            const QIcon icon = app->GetCommandIcon(m_nIconID);
            if (!icon.isNull())
                setWindowIcon(icon);
        }
    return r;
}

void CqxDialog::done(int r)
{
    if (r == IDOK && m_bOkGesperrt)
        return;
    CDialog::done(r);
}

void CqxDialog::SetzeFarbe(UINT nID, COLORREF farbe, bool bAn)
{
    auto it = std::find_if(m_aFarben.begin(), m_aFarben.end(), [nID](const CIDColor& c) { return c.m_nID == nID; });
    if (!bAn) {
        if (it == m_aFarben.end() || !it->m_bAktiv)
            return;
        EntfaerbeHintergrund(GetDlgItem(int(nID)), *it);
        it->m_bAktiv = FALSE;
        return;
    }
    if (it == m_aFarben.end()) {
        m_aFarben.push_back(CIDColor{});
        it = std::prev(m_aFarben.end());
        it->m_nID = nID;
    }
    if (!it->m_pBrush || it->m_farbe != farbe) {
        it->m_pBrush = std::make_unique<QBrush>(QColor(GetRValue(farbe), GetGValue(farbe), GetBValue(farbe)));
        it->m_farbe = farbe;
    }
    FaerbeHintergrund(GetDlgItem(int(nID)), *it);
    it->m_bAktiv = TRUE;
}

const QBrush* CqxDialog::OnCtlColor(UINT nID) const
{
    if (nID == 0)
        return nullptr;
    for (const auto& c : m_aFarben)
        if (c.m_nID == nID && c.m_bAktiv)
            return c.m_pBrush.get();
    return nullptr;
}

void CqxDialog::SetzeCourierFont(UINT nID)
{
    if (!m_fontCourier)
        m_fontCourier = CourierZu(font());
    if (QWidget* w = GetDlgItem(int(nID)))
        w->setFont(*m_fontCourier);
}

void CqxDialog::EnableControl(UINT nID, BOOL bEnable)
{
    EnableDlgItem(int(nID), bEnable);
}
void CqxDialog::ShowControl(UINT nID, int nCmdShow)
{
    ShowDlgItem(int(nID), nCmdShow);
}
void CqxDialog::CopyToClipboard(const std::string& text)
{
    CopyTextToClipboard(this, text);
}
std::string CqxDialog::PasteFromClipboard()
{
    return GetClipboardText(this);
}

// ---------------------------------------------------------------------------------------

CqxPropertyPage::CqxPropertyPage(const SDlgTemplate& vorlage) : CPropertyPage(vorlage), m_nIDD(vorlage.nIDD) {}

BOOL CqxPropertyPage::OnInitDialog()
{
    TranslateDialog(*this, m_nIDD, m_nSprachVariante);
    return CPropertyPage::OnInitDialog();
}

void CqxPropertyPage::SetModified(BOOL bChanged)
{
    if (IstBearbeitbar())
        CPropertyPage::SetModified(bChanged);
}

void CqxPropertyPage::SetzeCourierFont(UINT nID)
{
    if (!m_fontCourier)
        m_fontCourier = CourierZu(font());
    if (QWidget* w = GetDlgItem(int(nID)))
        w->setFont(*m_fontCourier);
}

void CqxPropertyPage::EnableControl(UINT nID, BOOL bEnable)
{
    EnableDlgItem(int(nID), bEnable);
}

CqxPropertySheet::CqxPropertySheet(const std::string& caption, QWidget* pParent, int nStartSeite)
    : CPropertySheet(caption, pParent, nStartSeite)
{
}

BOOL CqxPropertySheet::OnInitDialog()
{
    if (!IstBearbeitbar()) {
        m_bOkGesperrt = true;
        EnableDlgItem(IDOK, FALSE);
    }
    return CPropertySheet::OnInitDialog();
}

void CqxPropertySheet::done(int r)
{
    if (r == IDOK && m_bOkGesperrt)
        return;
    CPropertySheet::done(r);
}

CqxFormView::CqxFormView(const SDlgTemplate& vorlage, QWidget* pParent)
    : CFormView(vorlage, pParent), m_nIDD(vorlage.nIDD)
{
}

void CqxFormView::OnInitialUpdate()
{
    TranslateDialog(*this, m_nIDD, m_nSprachVariante);
    CFormView::OnInitialUpdate();
}

// ---------------------------------------------------------------------------------------

void EnableDlgItem(QWidget* pFenster, UINT nID, BOOL bEnable)
{
    if (QWidget* w = FindeDlgItem(pFenster, int(nID)))
        w->setEnabled(bEnable != FALSE);
}

BOOL SelectComboItemByData(QComboBox* pCombo, long long nDaten)
{
    if (!pCombo)
        return FALSE;
    for (int i = 0; i < pCombo->count(); ++i) {
        const QVariant v = pCombo->itemData(i, Qt::UserRole);
        if (v.isValid() && v.toLongLong() == nDaten) {
            CbSetCurSel(pCombo, i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CopyTextToClipboard(QWidget*, const std::string& text)
{
    return SetzeZwischenablageText(text) ? TRUE : FALSE;
}

std::string GetClipboardText(QWidget*)
{
    return HoleZwischenablageText();
}

std::string FormatDatumZeit(const std::string& datum)
{
    if (datum.size() < 8)
        return datum;
    std::string r = Teil(datum, 6, 2) + "." + Teil(datum, 4, 2) + "." + Teil(datum, 0, 4);
    if (datum.size() > 8) {
        r += " " + Teil(datum, 8, 2) + ":" + Teil(datum, 10, 2);
        if (ZahlAtoi(Teil(datum, 12, 2)) > 0)
            r += ":" + Teil(datum, 12, 2);
    }
    return r;
}

std::string GetMapWert(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}
