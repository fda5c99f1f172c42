#pragma once
// The small windows of the application that the frame and start-up create: the
// please-wait window, the start-up splash and the version and system data dialog. These
// functions are the one place where the windows are made.
#include <memory>

class QWidget;

// The modeless please-wait window ("Moment bitte!"), created hidden, without parent.
std::unique_ptr<QWidget> ErzeugeMomentBitteFenster();
// Shows it (and paints it at once) or hides it.
void ZeigeMomentBitteFenster(QWidget* pFenster, bool bZeigen);

// The start-up splash ("Daten werden geladen ..."), shown at once.
std::unique_ptr<QWidget> ErzeugeSplashFenster();
// The main view has loaded the records: the splash goes at its next tick.
void SetzeSplashFertig(QWidget* pSplash);

// The version and system data dialog, run modally.
void ZeigeVersionsUndSystemdaten(QWidget* pParent);
