#include "platform/fenster/DlgTemplate.h"

#include "platform/fenster/DatumEdit.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeWidget>


// Read-only edits get the face colour as their background.
void ZeigeNurLesen(QWidget* w);
namespace
{
const char* const kIdProp = "zelvoId";
const char* const kSortProp = "zelvoSortiert";

int MulDiv(int a, int b, int c)
{
    const long long p = (long long)a * b;
    return int(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

// Windows-1252 comparison without case, as sorted combo and list boxes order their items.
bool KleinerOhneFall(const QString& a, const QString& b)
{
    return AnsiVergleicheNoCase(toAnsi(a), toAnsi(b)) < 0;
}

bool IstFokussierbar(DlgKind k)
{
    return k != DlgKind::Static && k != DlgKind::GroupBox && k != DlgKind::Picture;
}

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

// Maps focus and click events of the controls to notifications.
class CDlgNotifyFilter : public QObject
{
public:
    explicit CDlgNotifyFilter(CDlgFenster* pFenster) : m_pFenster(pFenster) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        const int id = GetDlgCtrlID(o);
        if (id == 0)
            return false;
        switch (e->type()) {
        case QEvent::ReadOnlyChange:
            if (auto* w = qobject_cast<QWidget*>(o))
                ZeigeNurLesen(w);
            break;
        case QEvent::FocusIn:
            if (UINT c; FokusCode(o, true, c))
                m_pFenster->OnCommand(id, c);
            break;
        case QEvent::FocusOut: {
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund == Qt::PopupFocusReason || m_pFenster->m_bSchliesst)
                break;
            if (UINT c; FokusCode(o, false, c))
                m_pFenster->OnCommand(id, c);
            break;
        }
        case QEvent::MouseButtonPress:
            if (qobject_cast<QLabel*>(o) && o->property("zelvoNotify").toBool())
                m_pFenster->OnCommand(id, STN_CLICKED);
            break;
        case QEvent::MouseButtonDblClick:
            if (qobject_cast<QLabel*>(o) && o->property("zelvoNotify").toBool())
                m_pFenster->OnCommand(id, STN_DBLCLK);
            else if (qobject_cast<QAbstractButton*>(o))
                m_pFenster->OnCommand(id, BN_DOUBLECLICKED);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool FokusCode(QObject* o, bool bRein, UINT& code)
    {
        if (qobject_cast<CDatumEdit*>(o))
            return false; // a date field reports its changes, not its focus
        if (qobject_cast<QLineEdit*>(o) || qobject_cast<QPlainTextEdit*>(o))
            code = bRein ? EN_SETFOCUS : EN_KILLFOCUS;
        else if (qobject_cast<QComboBox*>(o))
            code = bRein ? CBN_SETFOCUS : CBN_KILLFOCUS;
        else if (qobject_cast<QListWidget*>(o))
            code = bRein ? LBN_SETFOCUS : LBN_KILLFOCUS;
        else
            return false;
        return true;
    }

    CDlgFenster* m_pFenster;
};

QFont DlgSchrift(int nPunkte)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(nPunkte > 0 ? nPunkte : 8);
    return f;
}

CSize DlgBasisEinheiten(const QFont& schrift)
{
    const QFontMetrics fm(schrift);
    // the average character width as Windows measures it for dialog units
    const int breite = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    int bx = (breite / 26 + 1) / 2;
    int by = fm.height();
    double dpi = 96.0;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen())
        dpi = app->primaryScreen()->logicalDotsPerInch();
    const double punkte = schrift.pointSizeF() > 0 ? schrift.pointSizeF() : 8.0;
    const double skala = dpi / 96.0 * punkte / 8.0;
    bx = std::max(bx, int(6 * skala + 0.5));
    by = std::max(by, int(13 * skala + 0.5));
    return {bx, by};
}

int GetDlgCtrlID(const QObject* pObjekt)
{
    if (!pObjekt)
        return 0;
    const QVariant v = pObjekt->property(kIdProp);
    return v.isValid() ? v.toInt() : 0;
}

void SetDlgCtrlID(QObject* pObjekt, int nID)
{
    if (pObjekt)
        pObjekt->setProperty(kIdProp, nID);
}

QString DlgWidgetText(const QWidget* w)
{
    if (!w)
        return {};
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
        QString s = t->toPlainText();
        s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return s;
    }
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w))
        return d->text();
    if (qobject_cast<const QAbstractItemView*>(w))
        return {};
    const QVariant v = w->property("text");
    if (v.isValid())
        return v.toString();
    return w->windowTitle();
}

void SetzeDlgWidgetText(QWidget* w, const QString& text)
{
    if (!w)
        return;
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
    else if (qobject_cast<CDatumEdit*>(w)) {
        // no window text
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
        e->setCursorPosition(0);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        QString s = text;
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t->setPlainText(s);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(text);
        else if (const int i = c->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive); i >= 0)
            c->setCurrentIndex(i);
    } else if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QDateTimeEdit*>(w)) {
        // no window text
    } else if (w->metaObject()->indexOfProperty("text") >= 0) {
        w->setProperty("text", text);
    } else {
        w->setWindowTitle(text);
    }
}

QWidget* FindeDlgItem(const QWidget* pFenster, int nID)
{
    if (!pFenster)
        return nullptr;
    for (QObject* o : pFenster->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && GetDlgCtrlID(w) == nID)
            return w;
    return nullptr;
}

int CbAddString(QComboBox* pCombo, const std::string& text)
{
    if (!pCombo)
        return -1;
    const QString t = fromAnsi(text);
    int i = pCombo->count();
    if (pCombo->property(kSortProp).toBool()) {
        i = 0;
        while (i < pCombo->count() && !KleinerOhneFall(t, pCombo->itemText(i)))
            ++i;
    }
    // adding never selects, as on Windows (Qt selects the first item of an empty box)
    const QSignalBlocker sperre(pCombo);
    const bool bOhneAuswahl = pCombo->currentIndex() < 0;
    const QString editText = pCombo->isEditable() ? pCombo->currentText() : QString();
    pCombo->insertItem(i, t);
    if (bOhneAuswahl) {
        pCombo->setCurrentIndex(-1);
        if (pCombo->isEditable())
            pCombo->setEditText(editText);
    }
    return i;
}

std::string CbGetLBText(const QComboBox* pCombo, int nIndex)
{
    if (!pCombo || nIndex < 0 || nIndex >= pCombo->count())
        return {};
    return toAnsi(pCombo->itemText(nIndex));
}

int CbFindStringExact(const QComboBox* pCombo, const std::string& text)
{
    if (!pCombo)
        return -1;
    for (int i = 0; i < pCombo->count(); ++i)
        if (AnsiGleichNoCase(toAnsi(pCombo->itemText(i)), text))
            return i;
    return -1;
}

void CbSetCurSel(QComboBox* pCombo, int nIndex)
{
    if (!pCombo)
        return;
    const QSignalBlocker sperre(pCombo);
    pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

int LbAddString(QListWidget* pListe, const std::string& text)
{
    if (!pListe)
        return -1;
    const QString t = fromAnsi(text);
    int i = pListe->count();
    if (pListe->property(kSortProp).toBool()) {
        i = 0;
        while (i < pListe->count() && !KleinerOhneFall(t, pListe->item(i)->text()))
            ++i;
    }
    const QSignalBlocker sperre(pListe);
    pListe->insertItem(i, t);
    return i;
}

std::string LbGetText(const QListWidget* pListe, int nIndex)
{
    if (!pListe || nIndex < 0 || nIndex >= pListe->count())
        return {};
    return toAnsi(pListe->item(nIndex)->text());
}

void LbSetCurSel(QListWidget* pListe, int nIndex)
{
    if (!pListe)
        return;
    const QSignalBlocker sperre(pListe);
    if (nIndex >= 0 && nIndex < pListe->count()) {
        pListe->setCurrentRow(nIndex, QItemSelectionModel::ClearAndSelect);
    } else {
        pListe->clearSelection();
        pListe->setCurrentRow(-1);
    }
    pListe->viewport()->update();
}

int LbGetCurSel(const QListWidget* pListe)
{
    if (!pListe)
        return -1;
    const auto sel = pListe->selectedItems();
    if (sel.isEmpty())
        return -1;
    return pListe->row(pListe->currentItem() && pListe->currentItem()->isSelected() ? pListe->currentItem()
                                                                                    : sel.front());
}

// ---------------------------------------------------------------------------------------

CDlgFenster::CDlgFenster(QWidget* pSelbst, const SDlgTemplate& vorlage) : m_pSelbst(pSelbst), m_pVorlage(&vorlage)
{
    m_pFilter = new CDlgNotifyFilter(this);
    m_pSelbst->setFont(DlgSchrift(vorlage.nSchriftPunkte));
    if (vorlage.caption)
        m_pSelbst->setWindowTitle(fromAnsi(vorlage.caption));
}

CDlgFenster::~CDlgFenster()
{
    // ends every connection and event filter before the widgets go
    delete m_pFilter;
    m_pFilter = nullptr;
}

CSize CDlgFenster::GetBasisEinheiten() const
{
    return DlgBasisEinheiten(m_pSelbst->font());
}

QRect CDlgFenster::MapDialogRect(int x, int y, int cx, int cy) const
{
    const CSize b = GetBasisEinheiten();
    return QRect(MulDiv(x, b.cx, 4), MulDiv(y, b.cy, 8), MulDiv(cx, b.cx, 4), MulDiv(cy, b.cy, 8));
}

void CDlgFenster::BindeControl(int nID, QWidget* pWidget)
{
    if (!pWidget)
        return;
    if (!m_bErzeugt) {
        m_mapGebunden[nID] = pWidget;
        return;
    }
    SDlgItem* item = FindeItem(nID);
    if (!item)
        return;
    QWidget* alt = item->pWidget;
    if (alt == pWidget)
        return;
    pWidget->setParent(m_pSelbst);
    SetDlgCtrlID(pWidget, nID);
    if (alt) {
        pWidget->setGeometry(alt->geometry());
        SetzeDlgWidgetText(pWidget, DlgWidgetText(alt));
        pWidget->setEnabled(alt->isEnabled());
        pWidget->setVisible(!alt->isHidden());
        // keep the tab position of the slot
        QWidget::setTabOrder(alt, pWidget);
        alt->hide();
        alt->deleteLater();
    } else {
        SetzeGeometrie(pWidget, *item->pVorlage);
        pWidget->setVisible(true);
    }
    item->pWidget = pWidget;
    Verdrahte(*item);
}

void CDlgFenster::ErzeugeControls()
{
    if (m_bErzeugt)
        return;
    m_bErzeugt = true;
    m_pSelbst->setFont(DlgSchrift(m_pVorlage->nSchriftPunkte));
    m_pSelbst->resize(MapDialogRect(0, 0, m_pVorlage->cx, m_pVorlage->cy).size());

    QButtonGroup* gruppe = nullptr;
    bool vorherRadio = false;
    m_aItems.reserve(m_pVorlage->controls.size());
    for (const SDlgControl& c : m_pVorlage->controls) {
        QWidget* gebunden = nullptr;
        if (c.nID != IDC_STATIC)
            if (auto it = m_mapGebunden.find(c.nID); it != m_mapGebunden.end())
                gebunden = it->second;
        QWidget* w = BaueWidget(c, gebunden);
        if (c.kind == DlgKind::RadioButton) {
            if (!vorherRadio || (c.stil & DLG_GROUP) || !gruppe) {
                gruppe = new QButtonGroup(m_pSelbst);
                gruppe->setExclusive(true);
            }
            if (auto* rb = qobject_cast<QAbstractButton*>(w))
                gruppe->addButton(rb);
            m_mapRadioGruppe[w] = gruppe;
        }
        vorherRadio = c.kind == DlgKind::RadioButton;
        m_aItems.push_back({c.nID, c.kind, w, &c});
    }
    QWidget* vorher = nullptr;
    for (size_t i = 0; i < m_aItems.size(); ++i) {
        SDlgItem& item = m_aItems[i];
        Verdrahte(item);
        QWidget* w = item.pWidget;
        // a mnemonic of a label moves the focus to the next control, as on Windows
        if (auto* l = qobject_cast<QLabel*>(w); l && item.kind == DlgKind::Static && l->text().contains('&')) {
            for (size_t k = i + 1; k < m_aItems.size(); ++k)
                if (IstFokussierbar(m_aItems[k].kind) && m_aItems[k].pWidget) {
                    l->setBuddy(m_aItems[k].pWidget);
                    break;
                }
        }
        // frames lie behind the controls they surround
        if (item.kind == DlgKind::GroupBox || item.kind == DlgKind::Picture)
            w->lower();
        if (IstFokussierbar(item.kind) && w->focusPolicy() != Qt::NoFocus) {
            if (vorher)
                QWidget::setTabOrder(vorher, w);
            vorher = w;
        }
    }
    m_mapGebunden.clear();
}

void ZeigeNurLesen(QWidget* w)
{
    bool bNurLesen = false;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        bNurLesen = e->isReadOnly();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        bNurLesen = t->isReadOnly();
    else
        return;
    // a field that only shows has the face colour behind its text, as on Windows
    QPalette pal = w->palette();
    const QPalette standard = QApplication::palette(w);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(g, QPalette::Base, standard.brush(g, bNurLesen ? QPalette::Window : QPalette::Base));
    w->setPalette(pal);
}

QWidget* CDlgFenster::BaueWidget(const SDlgControl& c, QWidget* pGebunden)
{
    QWidget* w = pGebunden;
    const QString text = fromAnsi(c.text ? c.text : "");
    if (w) {
        w->setParent(m_pSelbst);
        if (!text.isEmpty())
            SetzeDlgWidgetText(w, text);
    } else {
        Qt::Alignment ausrichtung = (c.stil & DLG_RIGHT)    ? Qt::AlignRight
                                    : (c.stil & DLG_CENTER) ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
        switch (c.kind) {
        case DlgKind::Static: {
            auto* l = new QLabel(m_pSelbst);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(ausrichtung | ((c.stil & DLG_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop));
            l->setWordWrap(!(c.stil & DLG_NOWRAP));
            l->setText(text);
            if (c.stil & DLG_BORDER)
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = l;
            break;
        }
        case DlgKind::Edit: {
            auto* e = new QLineEdit(m_pSelbst);
            e->setAlignment(ausrichtung | Qt::AlignVCenter);
            e->setReadOnly(c.stil & DLG_READONLY);
            if (c.stil & DLG_PASSWORD)
                e->setEchoMode(QLineEdit::Password);
            if (c.stil & DLG_NUMBER)
                e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            e->setText(text);
            e->setCursorPosition(0);
            w = e;
            break;
        }
        case DlgKind::MultiEdit: {
            auto* t = new QPlainTextEdit(m_pSelbst);
            t->setReadOnly(c.stil & DLG_READONLY);
            t->setTabChangesFocus(true);
            w = t;
            SetzeDlgWidgetText(t, text);
            break;
        }
        case DlgKind::Button:
        case DlgKind::DefPushButton: {
            auto* b = new QPushButton(text, m_pSelbst);
            // Enter is handled by the dialog itself (focused button, else the default button)
            b->setAutoDefault(false);
            b->setDefault(c.kind == DlgKind::DefPushButton);
            w = b;
            break;
        }
        case DlgKind::CheckBox: {
            auto* b = new QCheckBox(text, m_pSelbst);
            b->setTristate(c.stil & DLG_TRISTATE);
            w = b;
            break;
        }
        case DlgKind::RadioButton:
            w = new QRadioButton(text, m_pSelbst);
            break;
        case DlgKind::GroupBox: {
            auto* g = new QGroupBox(text, m_pSelbst);
            g->setFocusPolicy(Qt::NoFocus);
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = g;
            break;
        }
        case DlgKind::ComboBox:
        case DlgKind::DropList: {
            auto* cb = new QComboBox(m_pSelbst);
            if (c.kind == DlgKind::ComboBox) {
                cb->setEditable(true);
                cb->setInsertPolicy(QComboBox::NoInsert);
                cb->setCompleter(nullptr);
            }
            cb->setProperty(kSortProp, bool(c.stil & DLG_SORT));
            w = cb;
            break;
        }
        case DlgKind::ListBox: {
            auto* l = new QListWidget(m_pSelbst);
            l->setSelectionMode((c.stil & DLG_MULTISEL) ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
            l->setProperty(kSortProp, bool(c.stil & DLG_SORT));
            w = l;
            break;
        }
        case DlgKind::ListView: {
            auto* t = new QTreeWidget(m_pSelbst);
            t->setRootIsDecorated(false);
            t->setUniformRowHeights(true);
            t->setAllColumnsShowFocus(true);
            t->setSelectionMode((c.stil & DLG_MULTISEL) ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
            w = t;
            break;
        }
        case DlgKind::DateTime: {
            if (c.stil & DLG_TIME) {
                auto* d = new QDateTimeEdit(m_pSelbst);
                d->setDisplayFormat(QStringLiteral("HH:mm:ss"));
                d->setDateTime(QDateTime::currentDateTime());
                w = d;
            } else {
                w = new CDatumEdit(m_pSelbst);
            }
            break;
        }
        case DlgKind::Picture: {
            auto* l = new QLabel(m_pSelbst);
            if (c.stil & DLG_BORDER)
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = l;
            break;
        }
        case DlgKind::Custom: {
            auto* f = new QFrame(m_pSelbst);
            if (c.stil & DLG_BORDER)
                f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = f;
            break;
        }
        }
        if ((c.kind == DlgKind::Static || c.kind == DlgKind::Picture)) {
            if (c.stil & DLG_NOTIFY)
                w->setProperty("zelvoNotify", true);
            else
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    SetDlgCtrlID(w, c.nID);
    SetzeGeometrie(w, c);
    if (c.stil & DLG_READONLY)
        ZeigeNurLesen(w);
    if (c.stil & DLG_DISABLED)
        w->setEnabled(false);
    w->setVisible(!(c.stil & DLG_HIDDEN));
    return w;
}

void CDlgFenster::SetzeGeometrie(QWidget* w, const SDlgControl& c) const
{
    QRect r = MapDialogRect(c.x, c.y, c.cx, c.cy);
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // the table gives the height of the dropped list; the box itself is one line high
        const int zeile = std::max(MapDialogRect(0, 0, 0, 12).height(), cb->sizeHint().height());
        const int liste = r.height() - zeile;
        r.setHeight(std::min(r.height(), zeile));
        const int eintrag = std::max(1, QFontMetrics(cb->font()).height() + 2);
        cb->setMaxVisibleItems(std::max(5, liste / eintrag));
    }
    w->setGeometry(r);
}

void CDlgFenster::Verdrahte(SDlgItem& item)
{
    QWidget* w = item.pWidget;
    if (!w)
        return;
    const int id = item.nID;
    QObject* ctx = m_pFilter;
    w->installEventFilter(m_pFilter);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, ctx, [this, id] { OnCommand(id, BN_CLICKED); });
    } else if (auto* d = qobject_cast<CDatumEdit*>(w)) {
        QObject::connect(d, &CDatumEdit::datumGeaendert, ctx, [this, id] { OnCommand(id, DTN_DATETIMECHANGE); });
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(e, &QLineEdit::textChanged, ctx, [this, id] { OnCommand(id, EN_CHANGE); });
        QObject::connect(e, &QLineEdit::returnPressed, ctx, [this, id] { OnCommand(id, EN_KILLFOCUS); });
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(t, &QPlainTextEdit::textChanged, ctx, [this, id] { OnCommand(id, EN_CHANGE); });
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        QObject::connect(cb, &QComboBox::activated, ctx, [this, id] { OnCommand(id, CBN_SELCHANGE); });
        if (cb->lineEdit())
            QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, ctx,
                             [this, id] { OnCommand(id, CBN_EDITCHANGE); });
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        QObject::connect(l, &QListWidget::itemSelectionChanged, ctx, [this, id] { OnCommand(id, LBN_SELCHANGE); });
        QObject::connect(l, &QListWidget::itemDoubleClicked, ctx, [this, id] { OnCommand(id, LBN_DBLCLK); });
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        QObject::connect(d, &QDateTimeEdit::dateTimeChanged, ctx, [this, id] { OnCommand(id, DTN_DATETIMECHANGE); });
    }
}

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

void CDlgFenster::OnNotify(UINT nCode, int nID, std::function<void()> f)
{
    m_mapHandler[{nCode, nID}] = std::move(f);
}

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
    const QSignalBlocker sperre(cb);
    if (cb->isEditable()) {
        cb->setEditText(fromAnsi(text));
        return;
    }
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
    ErzeugeControls();
    setFixedSize(MapDialogRect(0, 0, GetVorlage().cx, GetVorlage().cy).size());
    m_bInitialisiert = true;
    OnInitDialog();
    return true;
}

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
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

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

void CDialog::reject()
{
    OnCommand(IDCANCEL, BN_CLICKED);
}

void CDialog::done(int r)
{
    if (!m_bImExec && !isVisible()) {
        m_nVorzeitig = r;
        setResult(r);
        return;
    }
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
    const auto mod = e->modifiers() & ~Qt::KeypadModifier;
    if (mod == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (auto* fokus = qobject_cast<QPushButton*>(focusWidget()); fokus && GetDlgCtrlID(fokus) != 0) {
                if (fokus->isEnabled())
                    fokus->click();
                return;
            }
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
