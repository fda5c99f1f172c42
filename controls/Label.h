#pragma once
// CLabel: a static text with its own colours and font, drawn through a memory device
// context: solid or gradient background, 3-D text, rotated text, blinking, hyperlink and
// mail link; its status look shows a small face behind the text (green smiling: met, red
// or orange frowning: not met).
//
//     CLabel m_status;                                   // member of a dialog
//     BindeControl(IDC_STATUS, &m_status);               // at the static's place
//     m_status.SetStatus(bErfuellt ? 1 : 2);             // face
//     m_titel.SetTextColor(RGB(255, 255, 0)).SetBkColor(RGB(0, 0, 0)).SetFontBold(TRUE);
//
// The setters return the label, so calls can be chained. A click on a label with
// SetLink/SetMailLink(.., TRUE) is reported to the dialog as OnCommand(id, LABEL_NOTIFY)
// and as the signal Geklickt.
#include "platform/zeichnen/CDC.h"
#include "platform/WinTypes.h"

#include <QLabel>
#include <QTimer>

#include <string>

// Static styles (text placement) with the values of the original platform.
constexpr UINT SS_LEFT = 0x0;
constexpr UINT SS_CENTER = 0x1;
constexpr UINT SS_RIGHT = 0x2;
constexpr UINT SS_LEFTNOWORDWRAP = 0xC;
constexpr UINT SS_TYPEMASK = 0x1F;
constexpr UINT SS_NOTIFY = 0x100;
constexpr UINT SS_CENTERIMAGE = 0x200;
// Code of the click notification a label sends its dialog.
constexpr UINT LABEL_NOTIFY = 0x8200;

class CLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CLabel(QWidget* pParent = nullptr);
    ~CLabel() override;

    virtual CLabel& SetBkColor(COLORREF cr, COLORREF crHigh = 0, int nFillMode = 0);
    virtual CLabel& SetTextColor(COLORREF cr);
    virtual CLabel& SetText(const std::string& text);
    virtual CLabel& SetFontBold(BOOL bBold);
    virtual CLabel& SetFontName(const std::string& strFace, BYTE nCharSet = ANSI_CHARSET);
    virtual CLabel& SetFontUnderline(BOOL bSet);
    virtual CLabel& SetFontItalic(BOOL bSet);
    virtual CLabel& SetFontSize(int nPoints);
    virtual CLabel& SetSunken(BOOL bSet);
    virtual CLabel& SetBorder(BOOL bSet);
    virtual CLabel& SetTransparent(BOOL bSet);
    virtual CLabel& FlashText(BOOL bActivate);
    virtual CLabel& FlashBackground(BOOL bActivate);
    virtual CLabel& SetLink(BOOL bLink, BOOL bNotifyParent);
    virtual CLabel& SetLinkCursor(const QCursor& cursor);
    virtual CLabel& SetText3D(BOOL b3D, BOOL bRaised = TRUE);
    virtual CLabel& SetRotationAngle(int nAngle, BOOL bRotation);
    virtual CLabel& SetText3DHiliteColor(COLORREF cr3DHiliteColor);
    virtual CLabel& SetFont(LOGFONT lf);
    virtual CLabel& SetMailLink(BOOL bEnable, BOOL bNotifyParent);
    virtual CLabel& SetLinkTarget(const std::string& strLink);

    // 1 green smiling face, 7 orange frowning, 2 red frowning (behind the text); any other
    // value the face colour. Also sets the background colour for those states.
    void SetStatus(int nStatus);
    int GetStatus() const { return m_nStatus; }

    // Placement of the text (SS_ values). Unless set, it follows the dialog table entry
    // the label was bound to (DLG_CENTER, DLG_RIGHT, DLG_NOWRAP, DLG_VCENTER).
    void SetStaticStyle(UINT nStil);
    UINT GetStaticStyle() const;
    std::string GetWindowText() const;
    const LOGFONT& GetLogFont() const;

    // Draws the label into a device context whose origin is the label's client corner
    // (the memory DC of the paint; a recorder in tests).
    void Zeichne(CDC& dc);
    // The picture of a status (139 green smiling, 140 red frowning, 141 grey, 142 orange frowning),
    // 15 x 15 pixels; an empty picture for any other id.
    static QImage StatusBild(int nBild);

    // Data, as the label keeps it.
    int m_nStatus = -1;
    COLORREF m_crText;
    COLORREF m_cr3DHiliteColor = RGB(255, 255, 255);
    COLORREF m_crFace; // face brush colour
    bool m_bEigenerHintergrund = false;
    COLORREF m_crHintergrund = 0; // own background brush colour (when present)
    BOOL m_bState = FALSE;        // blink phase
    BOOL m_bTimer = FALSE;
    int m_nLinkArt = 0; // 0 none, 1 hyperlink, 2 mail link
    BOOL m_bTransparent = FALSE;
    BOOL m_bFont3d = FALSE;
    BOOL m_bNotifyParent = FALSE;
    BOOL m_bRotation = FALSE;
    int m_nBlinkArt = 0; // 0 none, 1 text, 2 background
    BOOL m_bRaised = TRUE;
    int m_nFillMode = 0;
    COLORREF m_crHiColor = 0;
    COLORREF m_crLoColor = 0;
    std::string m_strLink;

signals:
    // A click with "notify parent" set.
    void Geklickt();

public slots:
    // One blink tick: toggles the phase and repaints.
    void OnTimer();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Opens a link target as the desktop does (tests replace it).
    virtual void OeffneLink(const std::string& ziel);

private:
    void FontBereit() const;
    void ErneuereFont();
    void Rahmen();
    // Stops a running blink; with bActivate starts blinking of kind nArt (1 text, 2 background).
    void Blinke(BOOL bActivate, int nArt);
    // nArt 0 no link, 1 hyperlink, 2 mail link; a link makes the label notify on clicks.
    void SetzeLinkArt(int nArt, BOOL bNotifyParent);
    void Verlauf(CDC& dc, const CRect& r, COLORREF von, COLORREF bis) const;

    mutable bool m_bFontBereit = false;
    mutable LOGFONT m_lf;
    mutable CFont m_font;
    bool m_bStilGesetzt = false;
    UINT m_nStil = SS_LEFT;
    bool m_bSunken = false;
    bool m_bBorder = false;
    QTimer m_timer;
};
