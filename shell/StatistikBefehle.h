#pragma once
// The statistics commands of the main view: the panel buttons 1034 (Zeitraumstatistik) and
// 1035 (Materialstatistik), 9003 (Statistikverwaltung) and 9013 (Einstellungen für
// Statistiken). Their rows in the view's command table (Befehlstabelle.cpp) call these.
class CForm1View;
class QWidget;

void OnZeitraumstatistik(CForm1View& view);
void OnMaterialstatistik(CForm1View& view);
void OnStatistikverwaltung();
void OnEinstellungenStatistiken(QWidget* pParent);
