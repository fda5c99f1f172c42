/*
 * Keeps a list of pages and a tab widget in the same order, so one index serves both. Controls and
 * members exchange data as pages are entered and left: a page fills its controls when activated
 * and must hand them back before another tab, OK or Übernehmen goes on. OnInitDialog turns the
 * list into tabs once, and DoModal then hands the sheet to the modal runner. Buttons, accept() and
 * reject() meet in PressButton, which ends the sheet through done().
 */
#include "platform/fenster/PropertySheet.h"

#include "platform/fenster/ModalLaeufer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

CPropertyPage::CPropertyPage(const SDlgTemplate& vorlage) : QWidget(nullptr), CDlgFenster(this, vorlage)
{
    m_strCaption = fromAnsi(vorlage.caption ? vorlage.caption : "");
}

CPropertyPage::~CPropertyPage()
{
    // a page that goes first (a member of the derived sheet) leaves the sheet quietly
    if (m_pSheet)
        m_pSheet->EntferneSeite(this);
}

BOOL CPropertyPage::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

// The first activation directly follows the page's OnInitDialog, which has already filled the
// controls, so it only clears the flag. Later ones refill them, as another page may have changed
// the data meanwhile.
BOOL CPropertyPage::OnSetActive()
{
    if (m_bErsteAktivierung)
        m_bErsteAktivierung = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged != FALSE;
    if (m_pSheet)
        m_pSheet->SeiteGeaendert();
}

void CPropertyPage::SetFensterText(const QString& text)
{
    m_strCaption = text;
    setWindowTitle(text);
    // Before the sheet is initialised the page has no tab and indexOf gives -1; OnInitDialog reads
    // the stored caption later.
    if (m_pSheet)
        if (const int i = m_pSheet->m_pTabs->indexOf(this); i >= 0)
            m_pSheet->m_pTabs->setTabText(i, text);
}

QString CPropertyPage::GetFensterText() const
{
    return m_strCaption;
}

// ---------------------------------------------------------------------------------------

CPropertySheet::CPropertySheet(const std::string& caption, QWidget* pParent, int nStartSeite)
    : QDialog(pParent), m_nStartSeite(nStartSeite)
{
    setFont(DlgSchrift());
    setWindowTitle(fromAnsi(caption));
    m_pTabs = new QTabWidget(this);
    m_pOK = new QPushButton(QStringLiteral("OK"), this);
    m_pAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_pUebernehmen = new QPushButton(QString::fromUtf16(u"Übernehmen"), this);
    SetDlgCtrlID(m_pOK, IDOK);
    SetDlgCtrlID(m_pAbbrechen, IDCANCEL);
    SetDlgCtrlID(m_pUebernehmen, ID_APPLY_NOW);
    // An auto-default button becomes the default when it gets the focus; without that, Enter stays
    // with OK.
    for (QPushButton* b : {m_pOK, m_pAbbrechen, m_pUebernehmen})
        b->setAutoDefault(false);
    m_pOK->setDefault(true);
    m_pUebernehmen->setEnabled(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(m_pOK);
    knoepfe->addWidget(m_pAbbrechen);
    knoepfe->addWidget(m_pUebernehmen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addLayout(knoepfe);

    connect(m_pOK, &QPushButton::clicked, this, [this] { PressButton(IDOK); });
    connect(m_pAbbrechen, &QPushButton::clicked, this, [this] { PressButton(IDCANCEL); });
    connect(m_pUebernehmen, &QPushButton::clicked, this, [this] { PressButton(ID_APPLY_NOW); });
    // Qt has already switched when this signal arrives, so a refusal has to switch back. Going
    // from page 0 to 2 with OnKillActive returning FALSE sets tab 0 again, with signals blocked so
    // that this handler does not run a second time, and m_nAktiv stays 0.
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int neu) {
        if (m_bWechselSperre || !m_bInitialisiert || neu == m_nAktiv)
            return;
        CPropertyPage* alt = GetPage(m_nAktiv);
        if (alt && !alt->OnKillActive()) {
            const QSignalBlocker sperre(m_pTabs);
            m_pTabs->setCurrentIndex(m_nAktiv);
            return;
        }
        m_nAktiv = neu;
        if (CPropertyPage* p = GetPage(neu)) {
            InitialisiereSeite(p);
            p->OnSetActive();
        }
    });
}

// Members of a derived sheet are destroyed before this runs, and their destructors have already
// taken those pages out of m_aSeiten.
CPropertySheet::~CPropertySheet()
{
    // pages still here are children that Qt deletes after us: they must not call back
    m_pTabs->disconnect(this);
    for (CPropertyPage* p : m_aSeiten)
        p->m_pSheet = nullptr;
    m_aSeiten.clear();
}

void CPropertySheet::EntferneSeite(CPropertyPage* pSeite)
{
    const auto it = std::find(m_aSeiten.begin(), m_aSeiten.end(), pSeite);
    if (it == m_aSeiten.end())
        return;
    const int i = int(it - m_aSeiten.begin());
    m_aSeiten.erase(it);
    {
        const QSignalBlocker sperre(m_pTabs);
        if (const int t = m_pTabs->indexOf(pSeite); t >= 0)
            m_pTabs->removeTab(t);
        // removeTab leaves the page a child inside the tab widget; without a parent it belongs to
        // its owner alone again.
        pSeite->setParent(nullptr);
    }
    // Keeps m_nAktiv on the same page after the list has closed up: with page 2 active, taking out
    // page 0 makes it 1. If the active page itself goes, the tab Qt selected instead counts, or -1
    // when none is left.
    if (m_nAktiv == i)
        m_nAktiv = m_pTabs->currentIndex();
    else if (m_nAktiv > i)
        --m_nAktiv;
    pSeite->m_pSheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* pSeite)
{
    if (!pSeite)
        return;
    // Only enters the page in the list; its tab is made in OnInitDialog, which works just once, so
    // pages must be added before that.
    pSeite->m_pSheet = this;
    m_aSeiten.push_back(pSeite);
}

CPropertyPage* CPropertySheet::GetPage(int i) const
{
    return i >= 0 && i < int(m_aSeiten.size()) ? m_aSeiten[size_t(i)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    return m_bInitialisiert ? m_nAktiv : m_nStartSeite;
}

BOOL CPropertySheet::SetActivePage(int i)
{
    if (!GetPage(i))
        return FALSE;
    if (!m_bInitialisiert) {
        m_nStartSeite = i;
        return TRUE;
    }
    // The currentChanged handler runs inside this call, so m_nAktiv then shows whether the old
    // page let go.
    m_pTabs->setCurrentIndex(i);
    return m_nAktiv == i;
}

BOOL CPropertySheet::OnInitDialog()
{
    if (m_bInitialisiert)
        return TRUE;
    QSize groesste(0, 0);
    for (CPropertyPage* p : m_aSeiten) {
        p->ErzeugeControls();
        const QSize s = p->MapDialogRect(0, 0, p->GetVorlage().cx, p->GetVorlage().cy).size();
        p->setMinimumSize(s);
        groesste = groesste.expandedTo(s);
        // The first tab added becomes current at once; the change must not be signalled while the
        // sheet is still being built.
        const QSignalBlocker sperre(m_pTabs);
        m_pTabs->addTab(p, p->GetFensterText());
    }
    if (!GetPage(m_nStartSeite))
        m_nStartSeite = 0;
    // only the start page now; the others when their tab is first chosen
    if (CPropertyPage* p = GetPage(m_nStartSeite))
        InitialisiereSeite(p);
    m_nAktiv = m_nStartSeite;
    {
        const QSignalBlocker sperre(m_pTabs);
        m_pTabs->setCurrentIndex(m_nAktiv);
    }
    m_bInitialisiert = true;
    if (CPropertyPage* p = GetPage(m_nAktiv))
        p->OnSetActive();
    setFixedSize(sizeHint());
    return TRUE;
}

void CPropertySheet::InitialisiereSeite(CPropertyPage* pSeite)
{
    if (pSeite->m_bInitialisiert)
        return;
    // Set before the call, so that a page which comes back here from its own OnInitDialog is not
    // initialised twice.
    pSeite->m_bInitialisiert = true;
    pSeite->OnInitDialog();
}

int CPropertySheet::DoModal()
{
    m_nVorzeitig = -1;
    OnInitDialog();
    // A page may call EndDialog from its OnInitDialog. done() then only stores the code, and the
    // sheet returns it without ever being run: EndDialog(IDCANCEL) there makes DoModal return
    // IDCANCEL.
    if (m_nVorzeitig >= 0)
        return m_nVorzeitig;
    // A test runner may leave the sheet hidden, so visibility alone would make done() take a real
    // end for an early one.
    m_bImExec = true;
    const int r = ModalLaeufer().Fuehre(*this);
    m_bImExec = false;
    return r;
}

void CPropertySheet::EndDialog(int nErgebnis)
{
    done(nErgebnis);
}

QPushButton* CPropertySheet::GetDlgItem(int nID) const
{
    switch (nID) {
    case IDOK:
        return m_pOK;
    case IDCANCEL:
        return m_pAbbrechen;
    case ID_APPLY_NOW:
        return m_pUebernehmen;
    default:
        return nullptr;
    }
}

void CPropertySheet::EnableDlgItem(int nID, BOOL bEnable)
{
    if (QPushButton* b = GetDlgItem(nID))
        b->setEnabled(bEnable != FALSE);
}

void CPropertySheet::SetWindowText(const std::string& text)
{
    setWindowTitle(fromAnsi(text));
}
std::string CPropertySheet::GetWindowText() const
{
    return toAnsi(windowTitle());
}

void CPropertySheet::SeiteGeaendert()
{
    bool geaendert = false;
    for (CPropertyPage* p : m_aSeiten)
        geaendert = geaendert || p->IsModified();
    m_pUebernehmen->setEnabled(geaendert);
}

// The active page hands over its controls first; the other initialised pages did so when they were
// left. Pages are applied in order and nothing is taken back: if page 2 refuses, page 0 has
// already applied, tab 2 comes forward and the modified marks stay, as they are cleared only after
// all have agreed.
bool CPropertySheet::Uebernimm()
{
    if (CPropertyPage* akt = GetActivePage(); akt && !akt->OnKillActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = m_aSeiten[size_t(i)];
        if (!p->m_bInitialisiert)
            continue;
        if (!p->OnApply()) {
            SetActivePage(i);
            return false;
        }
    }
    for (CPropertyPage* p : m_aSeiten)
        p->m_bModified = false;
    SeiteGeaendert();
    return true;
}

void CPropertySheet::PressButton(int nID)
{
    switch (nID) {
    case IDOK:
        if (m_pOK->isEnabled() && Uebernimm())
            EndDialog(IDOK);
        break;
    case IDCANCEL:
        for (CPropertyPage* p : m_aSeiten)
            if (p->m_bInitialisiert)
                p->OnCancel();
        EndDialog(IDCANCEL);
        break;
    case ID_APPLY_NOW:
        if (m_pUebernehmen->isEnabled())
            Uebernimm();
        break;
    default:
        break;
    }
}

// Enter, Escape and the window's close button arrive here or in reject(), so they follow the
// button rules too. PressButton ends through done(), not accept(), which would call it again.
void CPropertySheet::accept()
{
    PressButton(IDOK);
}
void CPropertySheet::reject()
{
    PressButton(IDCANCEL);
}

void CPropertySheet::done(int r)
{
    if (!m_bImExec && !isVisible()) {
        m_nVorzeitig = r;
        setResult(r);
        return;
    }
    QDialog::done(r);
}
