#pragma once
// CMomentBitteDlg: the modeless please-wait window ("Moment bitte!"), a small frame without
// caption in the middle of the screen. The application creates it once and shows or hides
// it around long operations:
//
//     m_pMomentBitte = std::make_unique<CMomentBitteDlg>();
//     m_pMomentBitte->Create();                 // built hidden, without parent
//     m_pMomentBitte->Zeige(true);              // shown and painted at once
//     ... work ...
//     m_pMomentBitte->Zeige(false);
#include "records/QxDialog.h"

class CMomentBitteDlg : public CqxDialog
{
    Q_OBJECT
public:
    explicit CMomentBitteDlg(QWidget* pParent = nullptr);
    // Builds the window (hidden).
    bool Create();
    // Shows it centred on the screen and paints it before returning, or hides it.
    void Zeige(bool bZeigen);

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* e) override;
};
