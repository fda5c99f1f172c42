/*
 * Fills and places a small window with a title line and a remark. Erzeuge has to succeed before
 * Zeige has any effect; after that Zeige sets both texts and decides by the remark whether the
 * window is seen, while Verschiebe and Verstecke act on the window alone.
 */
#include "shell/ansicht/AnzeigeBemerkungDlg.h"

#include "platform/Ansi.h"

namespace
{
// COLOR_ACTIVECAPTION and COLOR_CAPTIONTEXT of the system palette.
constexpr COLORREF FARBE_TITEL_HINTERGRUND = RGB(153, 180, 209);
constexpr COLORREF FARBE_TITEL_TEXT = RGB(0, 0, 0);
constexpr COLORREF FARBE_BEMERKUNG_HINTERGRUND = RGB(255, 255, 191);
constexpr COLORREF FARBE_BEMERKUNG_TEXT = RGB(0, 0, 0);

const SDlgControl kControls[] = {
    {CAnzeigeBermerkungDlg::IDC_TITEL, DlgKind::Static, "", 0, 0, 190, 11, DLG_NOWRAP | DLG_VCENTER},
    {CAnzeigeBermerkungDlg::IDC_BEMERKUNG, DlgKind::Static, "", 0, 11, 190, 35},
};
// The height of 46 is the title's 11 plus the remark's 35; change them together.
const SDlgTemplate kVorlage = {CAnzeigeBermerkungDlg::IDD, "", 190, 46, kControls};
} // namespace

CAnzeigeBermerkungDlg::CAnzeigeBermerkungDlg() : CqxDialog(kVorlage, nullptr)
{
    BindeControl(IDC_TITEL, &m_lblTitel);
    BindeControl(IDC_BEMERKUNG, &m_lblBemerkung);
    // A pop-up that never takes the focus from the list under the mouse.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

CAnzeigeBermerkungDlg::~CAnzeigeBermerkungDlg() = default;

// A failed Create leaves m_bErzeugt false, so the next call tries again; after a success later
// calls do nothing.
bool CAnzeigeBermerkungDlg::Erzeuge()
{
    if (m_bErzeugt)
        return true;
    m_bErzeugt = Create();
    return m_bErzeugt;
}

BOOL CAnzeigeBermerkungDlg::OnInitDialog()
{
    const BOOL b = CqxDialog::OnInitDialog();
    m_lblTitel.SetBkColor(FARBE_TITEL_HINTERGRUND);
    m_lblTitel.SetTextColor(FARBE_TITEL_TEXT);
    m_lblTitel.SetFontBold(TRUE);
    m_lblBemerkung.SetBkColor(FARBE_BEMERKUNG_HINTERGRUND);
    m_lblBemerkung.SetTextColor(FARBE_BEMERKUNG_TEXT);
    return b;
}

void CAnzeigeBermerkungDlg::Zeige(const std::string& titel, const std::string& bemerkung)
{
    if (!m_bErzeugt)
        return;
    SetDlgItemText(IDC_TITEL, titel);
    SetDlgItemText(IDC_BEMERKUNG, bemerkung);
    if (bemerkung.empty())
        hide();
    else
        show();
}

void CAnzeigeBermerkungDlg::Verschiebe(int x, int y)
{
    // The point itself stays 20 pixels left of the window, so the window does not come to lie
    // under the mouse.
    move(x + 20, y - 10);
}

void CAnzeigeBermerkungDlg::Verstecke()
{
    hide();
}
