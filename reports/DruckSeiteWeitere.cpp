// The page kinds B to F, X and Y. Each letter has its one builder, called by Drucken after
// the furniture (and, for B to F, after the header block): petrography (B) is in
// DruckSeiteB.cpp, the further tests (C) in DruckSeiteC.cpp, alkali (D) in DruckSeiteD.cpp,
// armourstone (E, F) in DruckSeiteWBS.cpp, railway ballast (X, Y) in DruckSeiteX.cpp and
// DruckSeiteY.cpp.
#include "reports/DruckSeite.h"

void CDruckSeite::ZeichneSeiteB(CDC* pDC) { ZeichnePetrographieSeite(pDC); } // DruckSeiteB.cpp
// page C is composed in DruckSeiteC.cpp
void CDruckSeite::ZeichneSeiteD(CDC* pDC) { ZeichneAlkaliSeite(pDC); } // DruckSeiteD.cpp
