#pragma once
// Dialogs built from control tables.
//
// Every dialog, property page and form view declares its controls once, in template order,
// as a resource script would: control id, kind, text (Windows-1252, as written in the
// source), position and size in dialog units. The base builds one widget per entry, keeps
// the id on it (dynamic property "zelvoId"), and offers the control functions by id.
// Template order is tab order and the order in which translation walks the controls.
//
// Usage (a dialog on the program's base CqxDialog, records/QxDialog.h):
//
//   static const SDlgControl kControls[] = {
//       {IDC_STATIC, DlgKind::Static, "Prüfnummer:", 7, 9, 50, 8},
//       {IDC_NUMMER, DlgKind::Edit, "", 60, 7, 80, 12},
//       {IDC_LISTE, DlgKind::Custom, "", 7, 24, 188, 60},     // a grid goes here
//       {IDOK, DlgKind::DefPushButton, "OK", 90, 90, 50, 14},
//       {IDCANCEL, DlgKind::Button, "Abbrechen", 145, 90, 50, 14}};
//   static const SDlgTemplate kVorlage = {520, "Neue Prüfnummer", 200, 110, kControls};
//
//   class CNeuDlg : public CqxDialog {
//   public:
//       explicit CNeuDlg(QWidget* pParent = nullptr) : CqxDialog(kVorlage, pParent) {
//           BindeControl(IDC_LISTE, &m_grid);                  // own widget at the slot
//           OnEnKillFocus(IDC_NUMMER, [this] { Pruefe(); });  // ON_EN_KILLFOCUS
//       }
//       std::string m_strNummer;
//   protected:
//       BOOL OnInitDialog() override { CqxDialog::OnInitDialog(); /* fill lists */ return TRUE; }
//       void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NUMMER, m_strNummer); }
//       CQxGridCtrl m_grid;
//   };
//   ... CNeuDlg dlg(this); if (dlg.DoModal() == IDOK) use(dlg.m_strNummer);
//
// Notifications keep the Windows codes: BN_CLICKED is clicked, EN_KILLFOCUS is focus-out
// and Enter, EN_CHANGE is any text change, CBN_SELCHANGE and LBN_SELCHANGE come from the
// user only (use CbSetCurSel/LbSetCurSel in code), as on Windows. Register handlers with
// OnNotify/OnBnClicked/... at any time, or override OnCommand.
// Item data of combo and list boxes is an integer under Qt::UserRole.
#include "platform/Ansi.h"
#include "platform/WinTypes.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QListWidget;
class QPushButton;

enum class DlgKind {
    Static,        // QLabel: left-aligned, word-wrapped, transparent for the mouse
    Edit,          // QLineEdit
    MultiEdit,     // QPlainTextEdit; its text uses CR LF like a Windows edit
    Button,        // QPushButton
    DefPushButton, // QPushButton, the default button (Enter)
    CheckBox,      // QCheckBox
    RadioButton,   // QRadioButton; consecutive radio buttons form one group
    GroupBox,      // QGroupBox, a frame behind the controls it surrounds
    ComboBox,      // editable QComboBox (drop-down); the height in the table is the list height
    DropList,      // QComboBox without edit (drop-list)
    ListBox,       // QListWidget
    ListView,      // QTreeWidget in report style; usually replaced through BindeControl
    Custom,        // empty placeholder, replaced through BindeControl
    DateTime,      // QDateTimeEdit (date, or time with DLG_TIME)
    Picture,       // QLabel for a frame, icon or bitmap
};

// Style flags of a table entry.
constexpr UINT DLG_GROUP = 0x0001;    // starts a new radio-button group
constexpr UINT DLG_DISABLED = 0x0002; // created disabled
constexpr UINT DLG_HIDDEN = 0x0004;   // created hidden
constexpr UINT DLG_READONLY = 0x0008; // edits
constexpr UINT DLG_RIGHT = 0x0010;    // text right-aligned (statics, edits)
constexpr UINT DLG_CENTER = 0x0020;   // text centred (statics, edits)
constexpr UINT DLG_VCENTER = 0x0040;  // statics: vertically centred
constexpr UINT DLG_NOWRAP = 0x0080;   // statics: one line
constexpr UINT DLG_BORDER = 0x0100;   // sunken frame (statics, pictures, custom)
constexpr UINT DLG_NUMBER = 0x0200;   // edits: digits only
constexpr UINT DLG_PASSWORD = 0x0400; // edits
constexpr UINT DLG_SORT = 0x0800;     // combo and list boxes keep their items sorted (CbAddString/LbAddString)
constexpr UINT DLG_MULTISEL = 0x1000; // list boxes and list views: extended selection
constexpr UINT DLG_TRISTATE = 0x2000; // check boxes with a third state
constexpr UINT DLG_TIME = 0x4000;     // date-time: time instead of date
constexpr UINT DLG_NOTIFY = 0x8000;   // statics and pictures: report clicks (STN_CLICKED)

constexpr int IDC_STATIC = -1;
constexpr int ID_APPLY_NOW = 0x3021;

// Notification codes (Windows values).
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;
constexpr UINT EN_SETFOCUS = 0x100;
constexpr UINT EN_KILLFOCUS = 0x200;
constexpr UINT EN_CHANGE = 0x300;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;
constexpr UINT DTN_DATETIMECHANGE = 0xFFFFFD09; // -759

// Show commands of ShowDlgItem / ShowControl.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

struct SDlgControl {
    int nID;
    DlgKind kind;
    const char* text; // Windows-1252
    int x, y, cx, cy; // dialog units
    UINT stil = 0;    // DLG_ flags
};

struct SDlgTemplate {
    UINT nIDD;           // template id: also the section of the language file
    const char* caption; // Windows-1252; for a property page the tab label
    int cx, cy;          // client size in dialog units
    std::span<const SDlgControl> controls;
    int nSchriftPunkte = 8; // dialog font size
};

// The dialog font: "MS Shell Dlg" becomes Liberation Sans.
QFont DlgSchrift(int nPunkte = 8);
// Dialog base units of a font (pixels per 4 horizontal and 8 vertical dialog units):
// measured from the font, never below the Windows values of MS Shell Dlg 8 (6 x 13 at
// 96 dpi), so that texts laid out for the original fit.
CSize DlgBasisEinheiten(const QFont& schrift);

// The id a dialog control or command action carries; 0 when none.
int GetDlgCtrlID(const QObject* pObjekt);
void SetDlgCtrlID(QObject* pObjekt, int nID);
// Text of a control as the window text Windows would report (button text, label text,
// edit text with CR LF, combo edit text, group-box title; other widgets: the "text" property).
QString DlgWidgetText(const QWidget* pWidget);
void SetzeDlgWidgetText(QWidget* pWidget, const QString& text);
// The direct child with that id, or nullptr.
QWidget* FindeDlgItem(const QWidget* pFenster, int nID);

class CDataExchange;
class CDlgFenster;

// Combo and list helpers with the Windows meaning (no notification, sorted insertion
// when the control was created with DLG_SORT).
int CbAddString(QComboBox* pCombo, const std::string& text);
std::string CbGetLBText(const QComboBox* pCombo, int nIndex);
int CbFindStringExact(const QComboBox* pCombo, const std::string& text); // -1 when missing
void CbSetCurSel(QComboBox* pCombo, int nIndex);
int LbAddString(QListWidget* pListe, const std::string& text);
std::string LbGetText(const QListWidget* pListe, int nIndex);
void LbSetCurSel(QListWidget* pListe, int nIndex);
int LbGetCurSel(const QListWidget* pListe); // -1 when none

// The controls of one window built from a template. Mixed into the dialog, property page
// and form view bases; pSelbst is the widget itself.
class CDlgFenster
{
public:
    struct SDlgItem {
        int nID;
        DlgKind kind;
        QPointer<QWidget> pWidget;
        const SDlgControl* pVorlage;
    };

    CDlgFenster(QWidget* pSelbst, const SDlgTemplate& vorlage);
    virtual ~CDlgFenster();
    CDlgFenster(const CDlgFenster&) = delete;
    CDlgFenster& operator=(const CDlgFenster&) = delete;

    const SDlgTemplate& GetVorlage() const { return *m_pVorlage; }
    UINT GetIDD() const { return m_pVorlage->nIDD; }
    QWidget* Fenster() const { return m_pSelbst; }

    // Puts an own widget at the slot of a table entry (any kind): before the build the
    // widget is used instead of the standard one; afterwards it replaces the built widget
    // and takes over its text, state, geometry and tab position. Not owned: it becomes a
    // child of the window (member widgets are fine).
    void BindeControl(int nID, QWidget* pWidget);
    // Builds the widgets once (the bases do this before OnInitDialog).
    void ErzeugeControls();
    bool IstErzeugt() const { return m_bErzeugt; }

    QWidget* GetDlgItem(int nID) const;
    template <class T> T* Item(int nID) const { return qobject_cast<T*>(GetDlgItem(nID)); }
    const std::vector<SDlgItem>& GetDlgItems() const { return m_aItems; }

    void EnableDlgItem(int nID, BOOL bEnable = TRUE);
    BOOL IsDlgItemEnabled(int nID) const;
    void ShowDlgItem(int nID, int nCmdShow);
    void SetDlgItemText(int nID, const std::string& text);
    std::string GetDlgItemText(int nID) const;
    void SetDlgItemInt(int nID, int nWert);
    int GetDlgItemInt(int nID, BOOL* pbOk = nullptr) const;
    void CheckDlgButton(int nID, int nCheck); // 0, 1, 2 (indeterminate)
    int IsDlgButtonChecked(int nID) const;
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck);
    int GetCheckedRadioButton(int nIDFirst, int nIDLast) const; // 0 when none
    void GotoDlgCtrl(int nID);

    // Window text (dialog caption, tab label of a page) in Windows-1252, and as QString.
    void SetWindowText(const std::string& text) { SetFensterText(fromAnsi(text)); }
    std::string GetWindowText() const;
    virtual void SetFensterText(const QString& text);
    virtual QString GetFensterText() const;

    // Dialog units to pixels for this window's font.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;
    CSize GetBasisEinheiten() const;

    // Notification handlers: (code, id) as ON_BN_CLICKED, ON_EN_KILLFOCUS ... would map them.
    void OnNotify(UINT nCode, int nID, std::function<void()> f);
    void OnNotifyRange(UINT nCode, int nIDVon, int nIDBis, std::function<void(int nID)> f);
    void OnBnClicked(int nID, std::function<void()> f) { OnNotify(BN_CLICKED, nID, std::move(f)); }
    void OnEnKillFocus(int nID, std::function<void()> f) { OnNotify(EN_KILLFOCUS, nID, std::move(f)); }
    void OnEnChange(int nID, std::function<void()> f) { OnNotify(EN_CHANGE, nID, std::move(f)); }
    void OnCbnSelChange(int nID, std::function<void()> f) { OnNotify(CBN_SELCHANGE, nID, std::move(f)); }
    void OnLbnSelChange(int nID, std::function<void()> f) { OnNotify(LBN_SELCHANGE, nID, std::move(f)); }
    void OnLbnDblClk(int nID, std::function<void()> f) { OnNotify(LBN_DBLCLK, nID, std::move(f)); }
    // A control reports (nID, nCode): runs the registered handler. Returns TRUE when one ran.
    virtual BOOL OnCommand(int nID, UINT nCode);
    // Sends a notification as if the control had sent it (SendMessage WM_COMMAND).
    void SendeBefehl(int nID, UINT nCode) { OnCommand(nID, nCode); }

    // The exclusive group of a radio button (consecutive radio buttons of the table).
    QButtonGroup* GetRadioGruppe(int nID) const;

    // Data exchange between members and controls (DoDataExchange with DDX_ functions).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX) {}

private:
    QWidget* BaueWidget(const SDlgControl& c, QWidget* pGebunden);
    void Verdrahte(SDlgItem& item);
    void SetzeGeometrie(QWidget* w, const SDlgControl& c) const;
    SDlgItem* FindeItem(int nID);
    const SDlgItem* FindeItem(int nID) const;

    QWidget* m_pSelbst;
    const SDlgTemplate* m_pVorlage;
    bool m_bErzeugt = false;
    std::vector<SDlgItem> m_aItems;
    std::map<int, QPointer<QWidget>> m_mapGebunden;
    std::map<std::pair<UINT, int>, std::function<void()>> m_mapHandler;
    struct SBereich {
        UINT nCode;
        int nVon, nBis;
        std::function<void(int)> f;
    };
    std::vector<SBereich> m_aBereiche;
    std::map<QWidget*, QButtonGroup*> m_mapRadioGruppe;
    QObject* m_pFilter = nullptr; // event filter, and the context of every connection

protected:
    // While set, focus losses are not reported (the window is closing).
    bool m_bSchliesst = false;

private:
    friend class CDlgNotifyFilter;
};

// Data exchange in the style of the framework: load (FALSE) or save and validate (TRUE).
class CDataExchange
{
public:
    CDataExchange(CDlgFenster* pFenster, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pFenster)
    {
    }
    BOOL m_bSaveAndValidate;
    CDlgFenster* m_pDlgWnd;
    bool m_bFehler = false;
    // Marks the exchange as failed and puts the focus on the control.
    void Fail(int nID);
};

void DDX_Text(CDataExchange* pDX, int nID, std::string& wert);
// An integer; saving a text that is no integer shows "Geben Sie eine ganze Zahl ein." and fails.
void DDX_Text(CDataExchange* pDX, int nID, int& wert);
void DDX_Check(CDataExchange* pDX, int nID, int& wert);
// Index of the checked radio button in the group that starts with nIDFirst; -1 none.
void DDX_Radio(CDataExchange* pDX, int nIDFirst, int& nWert);
void DDX_CBIndex(CDataExchange* pDX, int nID, int& nIndex);
// Saving: the combo's text. Loading: selects the first item beginning with the text (drop-list), or sets the edit text.
void DDX_CBString(CDataExchange* pDX, int nID, std::string& text);
void DDX_LBIndex(CDataExchange* pDX, int nID, int& nIndex);

// A modal or modeless dialog built from a template. DoModal is exec() and returns IDOK,
// IDCANCEL or the code given to EndDialog. The OK button (id 1), Enter, accept() and
// QDialog's own paths all arrive as the command IDOK; Escape, close and reject() as IDCANCEL.
class CDialog : public QDialog, public CDlgFenster
{
public:
    explicit CDialog(const SDlgTemplate& vorlage, QWidget* pParent = nullptr);
    ~CDialog() override;

    virtual int DoModal();
    // Modeless: builds the controls and runs OnInitDialog (show() is the caller's).
    bool Create();
    void EndDialog(int nErgebnis);

    virtual BOOL OnInitDialog(); // data exchange into the controls
    virtual void OnOK();         // data exchange out of the controls, then EndDialog(IDOK)
    virtual void OnCancel();     // EndDialog(IDCANCEL)
    BOOL OnCommand(int nID, UINT nCode) override;

    void accept() override;
    void reject() override;
    void done(int r) override;

    void SetFensterText(const QString& text) override;
    QString GetFensterText() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_bInitialisiert = false;
    bool m_bImExec = false;
    int m_nVorzeitig = -1; // EndDialog before exec()
};

// A form view built from a template (the main view's form). The shell calls Create and
// puts the widget where it belongs.
class CFormView : public QWidget, public CDlgFenster
{
public:
    explicit CFormView(const SDlgTemplate& vorlage, QWidget* pParent = nullptr);
    // Builds the controls and runs OnInitialUpdate once.
    bool Create();
    virtual void OnInitialUpdate(); // data exchange into the controls

private:
    bool m_bInitialisiert = false;
};
