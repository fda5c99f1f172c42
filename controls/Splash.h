#pragma once
// CSplash: the start-up picture with "Daten werden geladen ...". It stays until the test
// list is loaded (SetzeFertig), then goes at its next 2-second tick; a mouse click on it
// closes it at once.
//
//     m_pSplash = std::make_unique<CSplash>();
//     m_pSplash->Create();                      // shown at once, centred on the screen
//     ... load ...
//     m_pSplash->SetzeFertig();
#include "controls/Label.h"
#include "records/QxDialog.h"

#include <QTimer>

class CSplash : public CqxDialog
{
    Q_OBJECT
public:
    explicit CSplash(QWidget* pParent = nullptr);
    // Builds and shows the window.
    bool Create();
    // The test list is loaded: the window hides itself at the next tick.
    void SetzeFertig() { m_bFertig = TRUE; }
    // A tick of timer 69: hides the window once it is ready.
    void OnTimer(int nIDEvent);
    // The picture of the splash, drawn for this program.
    static QImage SplashBild();

    BYTE m_bFertig = FALSE;
    CLabel m_label;

protected:
    BOOL OnInitDialog() override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QTimer m_timer;
};
