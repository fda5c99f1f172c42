#pragma once
// "Tipps und Tricks": a rich-text file of the program folder (hlp/<topic>.rtf) in a resizable
// window that keeps its place and size per topic. Modeless from the view's command 9014,
// modal for the backup topic of the general settings.
#include "controls/AutoResize.h"
#include "controls/AutoRichEdit.h"
#include "records/QxDialog.h"

#include <QRect>

#include <string>

class CForm1View;

class CHilfeDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 512;
    static constexpr int IDC_TEXT = 1062;

    explicit CHilfeDlg(QWidget* pParent = nullptr);

    std::string m_strThema = "tipps_und_tricks";

    // The topic's file: <program folder>/hlp/<topic>.rtf.
    std::string TextPfad() const;
    // Loads the topic's file into the text (lines joined with CR LF; plain text when it is
    // no RTF). A file that cannot be read leaves the text as it is.
    void LadeText();
    CAutoRichEditCtrl& Text() { return m_text; }

    BOOL OnInitDialog() override;
    void done(int r) override;
    // True when the window took a place stored from an earlier opening.
    bool HatGespeichertenPlatz() const { return m_bGespeicherterPlatz; }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    CAutoRichEditCtrl m_text;
    JAutoResize m_resize;
    bool m_bGespeicherterPlatz = false;
};

// Where a window of the size gewuenscht (frame included) goes beside the main window haupt on
// the screen's free area: on the side with more room, as wide as that room allows but not
// narrower than nMinBreite, at the main window's top; where neither side has nMinBreite, that
// wide at the screen's edge on the side with more room (the right one on a tie), so it covers
// as little of the main window as it can.
QRect PlatzNebenHauptfenster(const QRect& haupt, const QSize& gewuenscht, int nMinBreite, const QRect& bildschirm);

// Command 9014: the view's one tips window, a window of its own owned by the main window,
// made on first use beside the main window (unless a place of an earlier opening is stored);
// each choice reads its text again, shows it, raises and activates it. "Schließen" only
// hides it.
void OnTippsUndTricks(CForm1View& view);
// The view's tips window, nullptr before the first command.
CHilfeDlg* TippsFenster(const CForm1View& view);
