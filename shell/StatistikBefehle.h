#pragma once
// The statistics commands of the main view: the panel buttons 1034 (Zeitraumstatistik) and
// 1035 (Materialstatistik), 9003 (Statistikverwaltung) and 9013 (Einstellungen für
// Statistiken).
#include <functional>

class CDialog;
class CForm1View;
class QWidget;

// Puts the buttons into the view's hooks and the commands into the command registry.
void RegistriereStatistikBefehle();

void OnZeitraumstatistik(CForm1View& view);
void OnMaterialstatistik(CForm1View& view);
void OnStatistikverwaltung();
void OnEinstellungenStatistiken(QWidget* pParent);

// How the commands run their dialogs (DoModal unless a test answers instead).
std::function<int(CDialog&)>& StatistikDialogAusfuehrer();
