/*
 * Runs template-built windows: it reaches controls by id, routes their notifications to handlers
 * and moves values between controls and variables. A control's report arrives in OnCommand, which
 * tries handlers for the exact code and id, then id ranges; a dialog adds its own treatment of
 * IDOK and IDCANCEL after that. UpdateData creates one exchange object and passes it through
 * DoDataExchange, where the first failure turns the remaining DDX_ calls into no-ops. Create must
 * have built the controls before anything here can find them, and DoModal sees to that itself.
 */
#include "platform/fenster/DlgTemplate.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace
{
// Accepts one optional sign and then digits up to the end, so "-12" passes while "", "-" and "12a"
// fail. On failure wert keeps its old value.
bool ParseGanzzahl(const std::string& text, int& wert)
{
    const std::string t = AnsiTrim(text);
    size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        neg = t[i++] == '-';
    if (i >= t.size())
        return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + (t[i] - '0');
        // The bound is one above the largest int so that the digits of -2147483648 get through;
        // without a sign the same digits fail after the loop. Leaving early also keeps v from
        // overflowing on very long input.
        if (v > 2147483648LL)
            return false;
    }
    v = neg ? -v : v;
    if (v > 2147483647LL)
        return false;
    wert = int(v);
    return true;
}
} // namespace

// Entries whose widget has been destroyed are skipped, because their QPointer is null. With a
// repeated id such as IDC_STATIC the first living entry in template order wins.
CDlgFenster::SDlgItem* CDlgFenster::FindeItem(int nID)
{
    for (auto& it : m_aItems)
        if (it.nID == nID && it.pWidget)
            return &it;
    return nullptr;
}

const CDlgFenster::SDlgItem* CDlgFenster::FindeItem(int nID) const
{
    for (const auto& it : m_aItems)
        if (it.nID == nID && it.pWidget)
            return &it;
    return nullptr;
}

QWidget* CDlgFenster::GetDlgItem(int nID) const
{
    const SDlgItem* it = FindeItem(nID);
    return it ? it->pWidget.data() : nullptr;
}

void CDlgFenster::EnableDlgItem(int nID, BOOL bEnable)
{
    if (QWidget* w = GetDlgItem(nID))
        w->setEnabled(bEnable != FALSE);
}

BOOL CDlgFenster::IsDlgItemEnabled(int nID) const
{
    QWidget* w = GetDlgItem(nID);
    return w && w->isEnabled();
}

void CDlgFenster::ShowDlgItem(int nID, int nCmdShow)
{
    if (QWidget* w = GetDlgItem(nID))
        w->setVisible(nCmdShow != SW_HIDE);
}

void CDlgFenster::SetDlgItemText(int nID, const std::string& text)
{
    SetzeDlgWidgetText(GetDlgItem(nID), fromAnsi(text));
}

std::string CDlgFenster::GetDlgItemText(int nID) const
{
    return toAnsi(DlgWidgetText(GetDlgItem(nID)));
}

void CDlgFenster::SetDlgItemInt(int nID, int nWert)
{
    SetDlgItemText(nID, std::to_string(nWert));
}

// A result of 0 can mean the number 0, a missing control or text that is no integer; only pbOk
// tells them apart.
int CDlgFenster::GetDlgItemInt(int nID, BOOL* pbOk) const
{
    int v = 0;
    const bool ok = GetDlgItem(nID) && ParseGanzzahl(GetDlgItemText(nID), v);
    if (pbOk)
        *pbOk = ok;
    return ok ? v : 0;
}

void CDlgFenster::CheckDlgButton(int nID, int nCheck)
{
    auto* b = Item<QAbstractButton>(nID);
    if (!b)
        return;
    if (auto* cb = qobject_cast<QCheckBox*>(b)) {
        cb->setCheckState(nCheck == 2 ? Qt::PartiallyChecked : nCheck ? Qt::Checked : Qt::Unchecked);
        return;
    }
    QButtonGroup* g = GetRadioGruppe(nID);
    if (g && !nCheck && b->isChecked()) {
        // an exclusive group cannot be emptied without lifting the exclusivity briefly
        g->setExclusive(false);
        b->setChecked(false);
        g->setExclusive(true);
        return;
    }
    b->setChecked(nCheck != 0);
}

int CDlgFenster::IsDlgButtonChecked(int nID) const
{
    auto* b = Item<QAbstractButton>(nID);
    if (!b)
        return 0;
    if (auto* cb = qobject_cast<QCheckBox*>(b))
        return cb->checkState() == Qt::PartiallyChecked ? 2 : cb->isChecked() ? 1 : 0;
    return b->isChecked() ? 1 : 0;
}

// Every living button in the id range is set or cleared, so an nIDCheck outside the range leaves
// none of them checked.
void CDlgFenster::CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck)
{
    for (const auto& it : m_aItems)
        if (it.nID >= nIDFirst && it.nID <= nIDLast && it.pWidget)
            CheckDlgButton(it.nID, it.nID == nIDCheck ? 1 : 0);
}

int CDlgFenster::GetCheckedRadioButton(int nIDFirst, int nIDLast) const
{
    for (const auto& it : m_aItems)
        if (it.nID >= nIDFirst && it.nID <= nIDLast && IsDlgButtonChecked(it.nID))
            return it.nID;
    return 0;
}

void CDlgFenster::GotoDlgCtrl(int nID)
{
    if (QWidget* w = GetDlgItem(nID)) {
        w->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
    }
}

// The lookup goes by widget, not by id, and gives nullptr for controls that are not in a radio
// group.
QButtonGroup* CDlgFenster::GetRadioGruppe(int nID) const
{
    QWidget* w = GetDlgItem(nID);
    auto it = m_mapRadioGruppe.find(w);
    return it == m_mapRadioGruppe.end() ? nullptr : it->second;
}

std::string CDlgFenster::GetWindowText() const
{
    return toAnsi(GetFensterText());
}
void CDlgFenster::SetFensterText(const QString& text)
{
    m_pSelbst->setWindowTitle(text);
}
QString CDlgFenster::GetFensterText() const
{
    return m_pSelbst->windowTitle();
}

// A second registration for the same code and id replaces the first. An empty function makes
// OnCommand pass on to the ranges.
void CDlgFenster::OnNotify(UINT nCode, int nID, std::function<void()> f)
{
    m_mapHandler[{nCode, nID}] = std::move(f);
}

// Ranges are searched in the order of registration and the first match ends the search, so a
// narrow range must be registered before a wide one that contains it.
void CDlgFenster::OnNotifyRange(UINT nCode, int nIDVon, int nIDBis, std::function<void(int)> f)
{
    m_aBereiche.push_back({nCode, nIDVon, nIDBis, std::move(f)});
}

BOOL CDlgFenster::OnCommand(int nID, UINT nCode)
{
    if (auto it = m_mapHandler.find({nCode, nID}); it != m_mapHandler.end() && it->second) {
        const auto f = it->second; // the handler may register others
        f();
        return TRUE;
    }
    for (const auto& b : m_aBereiche)
        if (b.nCode == nCode && nID >= b.nVon && nID <= b.nBis && b.f) {
            // The handler may register another range and make the vector reallocate, so it runs
            // from a copy and the loop is left right after the call.
            const auto f = b.f;
            f(nID);
            return TRUE;
        }
    return FALSE;
}

BOOL CDlgFenster::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFehler;
}

// ---------------------------------------------------------------------------------------

void CDataExchange::Fail(int nID)
{
    // Later DDX_ calls test this flag and return at once, so the focus stays on the first control
    // that failed.
    m_bFehler = true;
    if (m_pDlgWnd)
        m_pDlgWnd->GotoDlgCtrl(nID);
}

void DDX_Text(CDataExchange* pDX, int nID, std::string& wert)
{
    if (pDX->m_bFehler)
        return;
    if (pDX->m_bSaveAndValidate)
        wert = pDX->m_pDlgWnd->GetDlgItemText(nID);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nID, wert);
}

void DDX_Text(CDataExchange* pDX, int nID, int& wert)
{
    if (pDX->m_bFehler)
        return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemInt(nID, wert);
        return;
    }
    // Parsing goes into a local so that a rejected text leaves the variable as it was.
    int v = 0;
    if (!ParseGanzzahl(pDX->m_pDlgWnd->GetDlgItemText(nID), v)) {
        ZMessageBox("Geben Sie eine ganze Zahl ein.", MB_OK | MB_ICONEXCLAMATION, pDX->m_pDlgWnd->Fenster());
        pDX->Fail(nID);
        return;
    }
    wert = v;
}

void DDX_Check(CDataExchange* pDX, int nID, int& wert)
{
    if (pDX->m_bFehler)
        return;
    if (pDX->m_bSaveAndValidate)
        wert = pDX->m_pDlgWnd->IsDlgButtonChecked(nID);
    else
        pDX->m_pDlgWnd->CheckDlgButton(nID, wert);
}

// The value is a position within the group, not an id: with buttons 1001, 1002 and 1003, the value
// 1 stands for 1002. If nIDFirst belongs to no group, nWert stays untouched.
void DDX_Radio(CDataExchange* pDX, int nIDFirst, int& nWert)
{
    if (pDX->m_bFehler)
        return;
    CDlgFenster* f = pDX->m_pDlgWnd;
    QButtonGroup* g = f->GetRadioGruppe(nIDFirst);
    if (!g)
        return;
    // the group's buttons in template order
    std::vector<int> ids;
    for (const auto& it : f->GetDlgItems())
        if (it.pWidget && f->GetRadioGruppe(it.nID) == g)
            ids.push_back(it.nID);
    if (pDX->m_bSaveAndValidate) {
        nWert = -1;
        for (size_t i = 0; i < ids.size(); ++i)
            if (f->IsDlgButtonChecked(ids[i]))
                nWert = int(i);
    } else {
        // An index outside the group, such as -1, matches no button and therefore clears them all.
        for (size_t i = 0; i < ids.size(); ++i)
            f->CheckDlgButton(ids[i], int(i) == nWert ? 1 : 0);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nID, int& nIndex)
{
    if (pDX->m_bFehler)
        return;
    auto* cb = pDX->m_pDlgWnd->Item<QComboBox>(nID);
    if (!cb)
        return;
    if (pDX->m_bSaveAndValidate)
        nIndex = cb->currentIndex();
    else
        CbSetCurSel(cb, nIndex);
}

void DDX_CBString(CDataExchange* pDX, int nID, std::string& text)
{
    if (pDX->m_bFehler)
        return;
    auto* cb = pDX->m_pDlgWnd->Item<QComboBox>(nID);
    if (!cb)
        return;
    if (pDX->m_bSaveAndValidate) {
        text = toAnsi(cb->currentText());
        return;
    }
    // Keeps the combo's own signals quiet until the function returns, so loading does not look
    // like a choice made by the user.
    const QSignalBlocker sperre(cb);
    if (cb->isEditable()) {
        cb->setEditText(fromAnsi(text));
        return;
    }
    // The match ignores case, so "ber" selects "Berlin". Without a match the current selection
    // stays.
    const int i = cb->findText(fromAnsi(text), Qt::MatchStartsWith);
    if (i >= 0)
        cb->setCurrentIndex(i);
}

void DDX_LBIndex(CDataExchange* pDX, int nID, int& nIndex)
{
    if (pDX->m_bFehler)
        return;
    auto* l = pDX->m_pDlgWnd->Item<QListWidget>(nID);
    if (!l)
        return;
    if (pDX->m_bSaveAndValidate)
        nIndex = LbGetCurSel(l);
    else
        LbSetCurSel(l, nIndex);
}

// ---------------------------------------------------------------------------------------

CDialog::CDialog(const SDlgTemplate& vorlage, QWidget* pParent) : QDialog(pParent), CDlgFenster(this, vorlage) {}

CDialog::~CDialog() = default;

bool CDialog::Create()
{
    if (m_bInitialisiert)
        return true;
    // The controls come first because building them sets the dialog font, and MapDialogRect
    // measures with that font.
    ErzeugeControls();
    setFixedSize(MapDialogRect(0, 0, GetVorlage().cx, GetVorlage().cy).size());
    // Set before OnInitDialog so that a nested Create call returns instead of initialising twice.
    m_bInitialisiert = true;
    OnInitDialog();
    return true;
}

// OnInitDialog runs only on the first call for an object; a second DoModal shows the controls as
// they were left. If OnInitDialog calls EndDialog(IDCANCEL), done() stores the code and it is
// returned here without running the dialog.
int CDialog::DoModal()
{
    m_nVorzeitig = -1;
    m_bSchliesst = false;
    Create();
    if (m_nVorzeitig >= 0)
        return m_nVorzeitig; // EndDialog during the initialisation
    m_bImExec = true;
    const int r = ModalLaeufer().Fuehre(*this);
    m_bImExec = false;
    return r;
}

void CDialog::EndDialog(int nErgebnis)
{
    done(nErgebnis);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed validation leaves the dialog open, with the focus on the offending control.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Registered handlers come first. One registered for IDOK or IDCANCEL replaces the default, so it
// has to call OnOK, OnCancel or EndDialog itself if the dialog is to close.
BOOL CDialog::OnCommand(int nID, UINT nCode)
{
    if (CDlgFenster::OnCommand(nID, nCode))
        return TRUE;
    if (nCode == BN_CLICKED && nID == IDOK) {
        OnOK();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::accept()
{
    // a disabled OK button cannot be pressed by other ways either
    if (QWidget* ok = GetDlgItem(IDOK); ok && !ok->isEnabled())
        return;
    OnCommand(IDOK, BN_CLICKED);
}

// Goes through the command instead of closing directly, so an OnCancel override that does not call
// EndDialog keeps the dialog open on Escape too.
void CDialog::reject()
{
    OnCommand(IDCANCEL, BN_CLICKED);
}

void CDialog::done(int r)
{
    // Neither running modally nor visible means there is nothing to close yet, so the code is only
    // kept for DoModal.
    if (!m_bImExec && !isVisible()) {
        m_nVorzeitig = r;
        setResult(r);
        return;
    }
    // Hiding the dialog takes the focus from the current control; the flag keeps that from being
    // reported as a focus loss and starting its handler.
    m_bSchliesst = true;
    QDialog::done(r);
    m_bSchliesst = false;
}

void CDialog::SetFensterText(const QString& text)
{
    setWindowTitle(text);
}
QString CDialog::GetFensterText() const
{
    return windowTitle();
}

void CDialog::keyPressEvent(QKeyEvent* e)
{
    // Enter on the numeric pad carries the keypad modifier, which must be masked out to count as a
    // plain key press.
    const auto mod = e->modifiers() & ~Qt::KeypadModifier;
    if (mod == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // A focused push button with a control id takes Enter ahead of the default button. If
            // it is disabled, the key is swallowed.
            if (auto* fokus = qobject_cast<QPushButton*>(focusWidget()); fokus && GetDlgCtrlID(fokus) != 0) {
                if (fokus->isEnabled())
                    fokus->click();
                return;
            }
            // There is no break, so the last default button in template order wins. If that one is
            // disabled or hidden, Enter does nothing; accept() is reached only when no default
            // button exists.
            QPushButton* def = nullptr;
            for (const auto& it : GetDlgItems())
                if (auto* b = qobject_cast<QPushButton*>(it.pWidget.data()); b && b->isDefault())
                    def = b;
            if (def) {
                if (def->isEnabled() && def->isVisible())
                    def->click();
                return;
            }
            accept();
            return;
        }
        case Qt::Key_Escape:
            reject();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------

CFormView::CFormView(const SDlgTemplate& vorlage, QWidget* pParent) : QWidget(pParent), CDlgFenster(this, vorlage) {}

// Like the dialog's Create, but the template size is only a minimum, so the view can grow with its
// surroundings.
bool CFormView::Create()
{
    if (m_bInitialisiert)
        return true;
    ErzeugeControls();
    setMinimumSize(MapDialogRect(0, 0, GetVorlage().cx, GetVorlage().cy).size());
    m_bInitialisiert = true;
    OnInitialUpdate();
    return true;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
}
