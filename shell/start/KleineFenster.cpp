/*
 * Hands out the small windows as plain QWidget pointers, and the later calls cast back to the
 * concrete class, so a null pointer or some other widget is ignored without an error.
 */
#include "shell/start/KleineFenster.h"

#include "controls/MomentBitte.h"
#include "controls/Splash.h"
#include "controls/Versionsinfo.h"

std::unique_ptr<QWidget> ErzeugeMomentBitteFenster()
{
    auto p = std::make_unique<CMomentBitteDlg>();
    p->Create();
    return p;
}

void ZeigeMomentBitteFenster(QWidget* pFenster, bool bZeigen)
{
    if (auto* p = dynamic_cast<CMomentBitteDlg*>(pFenster))
        p->Zeige(bZeigen);
}

std::unique_ptr<QWidget> ErzeugeSplashFenster()
{
    auto p = std::make_unique<CSplash>();
    p->Create();
    return p;
}

void SetzeSplashFertig(QWidget* pSplash)
{
    if (auto* p = dynamic_cast<CSplash*>(pSplash))
        p->SetzeFertig();
}

void ZeigeVersionsUndSystemdaten(QWidget* pParent)
{
    // Lives on the stack: the dialog is destroyed when this function returns, and the result of
    // DoModal is dropped.
    CVersionsUndSystemDatenDlg dlg(pParent);
    dlg.DoModal();
}
