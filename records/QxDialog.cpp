#include "records/QxDialog.h"

#include "platform/Zahl.h"
#include "platform/fenster/Zwischenablage.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QStatusBar>
#include <QToolTip>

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

// The red status colour of a field that holds no number.
const QBrush& RoterHintergrund()
{
    static const QBrush rot(QColor(255, 0, 0));
    return rot;
}

// Gives the control the background brush; the first time it remembers what it replaces.
void FaerbeHintergrund(QWidget* w, CIDColor& eintrag, const QBrush& brush)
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
    pal.setBrush(rolle, brush);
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

CqxDialog::CqxDialog(const SDlgTemplate& vorlage, QWidget* pParent)
    : CDialog(vorlage, pParent), CZahlfelder(static_cast<CDlgFenster&>(*this)), m_nIDD(vorlage.nIDD)
{
}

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
    if (r == IDOK && ZeigeKeineZahl()) // a typed non-number is never stored as empty unseen
        return;
    CDialog::done(r);
}

void CqxDialog::SetzeFarbe(UINT nID, COLORREF farbe, bool bAn)
{
    auto it = std::find_if(m_aFarben.begin(), m_aFarben.end(), [nID](const CIDColor& c) { return c.m_nID == nID; });
    if (!bAn) {
        if (it == m_aFarben.end() || !it->m_bAktiv)
            return;
        it->m_bAktiv = FALSE;
        ZeigeHintergrund(nID);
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
    it->m_bAktiv = TRUE;
    ZeigeHintergrund(nID);
}

void CqxDialog::ZeigeHintergrund(UINT nID)
{
    auto it = std::find_if(m_aFarben.begin(), m_aFarben.end(), [nID](const CIDColor& c) { return c.m_nID == nID; });
    const bool bRot = IstKeineZahl(int(nID));
    if (!bRot && (it == m_aFarben.end() || !it->m_bAktiv)) {
        if (it != m_aFarben.end())
            EntfaerbeHintergrund(GetDlgItem(int(nID)), *it);
        return;
    }
    if (it == m_aFarben.end()) { // only the red mark: the entry keeps what it replaced
        m_aFarben.push_back(CIDColor{});
        it = std::prev(m_aFarben.end());
        it->m_nID = nID;
    }
    // the red mark wins over the dialog's own colour until the number is corrected
    FaerbeHintergrund(GetDlgItem(int(nID)), *it, bRot ? RoterHintergrund() : *it->m_pBrush);
}

void CqxDialog::FaerbeZahlfeld(int nID, bool)
{
    ZeigeHintergrund(UINT(nID));
}

const QBrush* CqxDialog::OnCtlColor(UINT nID) const
{
    if (nID == 0)
        return nullptr;
    if (IstKeineZahl(int(nID)))
        return &RoterHintergrund();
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

CqxPropertyPage::CqxPropertyPage(const SDlgTemplate& vorlage)
    : CPropertyPage(vorlage), CZahlfelder(static_cast<CDlgFenster&>(*this)), m_nIDD(vorlage.nIDD)
{
}

void CqxPropertyPage::FaerbeZahlfeld(int nID, bool bAn)
{
    CIDColor& e = m_mapZahlFarbe[nID];
    if (bAn)
        FaerbeHintergrund(GetDlgItem(nID), e, RoterHintergrund());
    else
        EntfaerbeHintergrund(GetDlgItem(nID), e);
}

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
    if (r == IDOK)
        for (int i = 0; i < GetPageCount(); ++i)
            if (auto* p = dynamic_cast<CqxPropertyPage*>(GetPage(i)); p && p->HatKeineZahl()) {
                SetActivePage(i);
                p->ZeigeKeineZahl();
                return;
            }
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* p = dynamic_cast<CqxPropertyPage*>(GetPage(i)))
            p->VergissGrundAnzeige();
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

namespace
{
// The status bar of the main window a dialog belongs to (the visible main window when its
// owner does not lead to one).
QStatusBar* StatusLeiste(QWidget* w)
{
    for (QWidget* p = w->window()->parentWidget(); p; p = p->window()->parentWidget())
        if (auto* pHaupt = qobject_cast<QMainWindow*>(p->window()))
            return pHaupt->statusBar();
    for (QWidget* p : QApplication::topLevelWidgets())
        if (auto* pHaupt = qobject_cast<QMainWindow*>(p); pHaupt && pHaupt->isVisible())
            return pHaupt->statusBar();
    return nullptr;
}

// Why a typed text counts as empty (its tooltip): a number with too many digits says so, as it
// looks like a number and the general reason would not tell what is wrong with it.
QString GrundText(const std::string& text)
{
    if (HatZuVieleStellen(text)) {
        std::string grund = TranslateMsg(7480, "Zu viele Stellen: eine Zahl hat höchstens %d gültige Ziffern, vor "
                                               "und nach dem Komma zusammen. Der Wert zählt erst, wenn er "
                                               "korrigiert ist.");
        StrReplace(grund, "%d", ZahlText(ZAHL_STELLEN));
        return fromAnsi(grund);
    }
    return fromAnsi(TranslateMsg(6590, "Keine gültige Zahl: der Wert zählt erst, wenn er korrigiert ist.") + "\n" +
                    TranslateMsg(7124, "Bitte eine Zahl eingeben, z. B. 1894.2"));
}

// A red field alone does not say why, and its tooltip waits for the mouse, which a user who
// types and tabs never rests on it: the reason stands in the main window's status bar while
// the dialog has a marked field (a tooltip beside the field would go with the next key).
void ZeigeGrundInDerStatusleiste(QWidget* w, QString grund)
{
    QStatusBar* pLeiste = StatusLeiste(w);
    if (!pLeiste)
        return;
    if (grund.isEmpty()) {
        pLeiste->clearMessage();
        return;
    }
    pLeiste->showMessage(grund.replace(QLatin1Char('\n'), QLatin1Char(' ')));
    if (auto* pDlg = qobject_cast<QDialog*>(w->window()))
        QObject::connect(pDlg, &QDialog::finished, pLeiste, &QStatusBar::clearMessage, Qt::UniqueConnection);
}
} // namespace

std::string CZahlfelder::LiesZahlfeld(int nID)
{
    const std::string text = m_fenster.GetDlgItemText(nID);
    // only what the user typed is checked; what the program put in is read as always
    const auto* e = m_fenster.Item<QLineEdit>(nID);
    const bool bKeineZahl = e && e->isModified() && !IstZahlEingabe(text);
    Markiere(nID, bKeineZahl, bKeineZahl ? GrundText(text) : QString());
    return bKeineZahl ? std::string() : text;
}

void CZahlfelder::SetzeZahlfeld(int nID, const std::string& text)
{
    if (text.empty() && IstKeineZahl(nID))
        return; // the typed text stays to be corrected
    Markiere(nID, false);
    if (m_fenster.GetDlgItemText(nID) != text)
        m_fenster.SetDlgItemText(nID, text);
}

bool CZahlfelder::ZeigeKeineZahl()
{
    for (const auto& item : m_fenster.GetDlgItems())
        if (IstKeineZahl(item.nID)) {
            m_fenster.GotoDlgCtrl(item.nID);
            // OK's click is over: beside the field the reason stays until the next key or click
            if (QWidget* w = m_fenster.GetDlgItem(item.nID); w && w->isVisible())
                QToolTip::showText(w->mapToGlobal(QPoint(0, w->height())), w->toolTip(), w);
            return true;
        }
    return false;
}

void CZahlfelder::Markiere(int nID, bool bAn, const QString& grund)
{
    const bool bWar = IstKeineZahl(nID);
    if (bWar == bAn && (!bAn || m_mapGrund[nID] == grund))
        return;
    if (bAn) {
        m_setKeineZahl.insert(nID);
        m_mapGrund[nID] = grund;
    } else {
        m_setKeineZahl.erase(nID);
        m_mapGrund.erase(nID);
    }
    if (bWar != bAn)
        FaerbeZahlfeld(nID, bAn);
    QWidget* w = m_fenster.GetDlgItem(nID);
    if (!w)
        return;
    w->setToolTip(grund);
    ZeigeGrund(w, nID);
}

void CZahlfelder::SetzeGrund(int nID, const std::string& grund)
{
    if (IstKeineZahl(nID))
        return;
    const QString text = fromAnsi(grund);
    QWidget* w = m_fenster.GetDlgItem(nID);
    if (w)
        w->setToolTip(text);
    // only a change reaches the status line: the pages mark every field at each recalculation
    const auto it = m_mapGrund.find(nID);
    if (text.isEmpty() ? it == m_mapGrund.end() : it != m_mapGrund.end() && it->second == text)
        return;
    if (text.isEmpty())
        m_mapGrund.erase(it);
    else
        m_mapGrund[nID] = text;
    if (w)
        ZeigeGrund(w, nID);
}

void CZahlfelder::VergissGrundAnzeige()
{
    // a property page marked while it was built was no part of its sheet yet, so the sheet's
    // end did not reach the status line through the dialog's own signal
    for (const auto& [nID, grund] : m_mapGrund)
        if (QWidget* w = m_fenster.GetDlgItem(nID)) {
            ZeigeGrundInDerStatusleiste(w, QString());
            return;
        }
}

void CZahlfelder::ZeigeGrund(QWidget* w, int nID)
{
    auto it = m_mapGrund.find(nID);
    if (it == m_mapGrund.end())
        it = m_mapGrund.begin();
    ZeigeGrundInDerStatusleiste(w, it == m_mapGrund.end() ? QString() : it->second);
}

void DDX_Zahl(CDataExchange* pDX, int nID, std::string& wert)
{
    auto* z = dynamic_cast<CZahlfelder*>(pDX->m_pDlgWnd);
    if (pDX->m_bFehler || !z) {
        DDX_Text(pDX, nID, wert);
        return;
    }
    if (pDX->m_bSaveAndValidate)
        wert = z->LiesZahlfeld(nID);
    else
        z->SetzeZahlfeld(nID, wert);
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
