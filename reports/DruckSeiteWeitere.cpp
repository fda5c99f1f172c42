// The page kinds B to F, X and Y. Each letter has its one builder here, called by Drucken
// after the furniture (and, for B to F, after the header block); the pages of petrography,
// crushed surfaces and recycled composition, alkali, armourstone and railway ballast fill
// them. Until then such a page prints its furniture and frame only. Armourstone (E, F) is in
// DruckSeiteWBS.cpp, railway ballast (X, Y) in DruckSeiteX.cpp and DruckSeiteY.cpp.
#include "reports/DruckSeite.h"

void CDruckSeite::ZeichneSeiteB(CDC* pDC) { ZeichnePetrographieSeite(pDC); } // DruckSeiteB.cpp
// page C is composed in DruckSeiteC.cpp
void CDruckSeite::ZeichneSeiteD(CDC* pDC) { ZeichneAlkaliSeite(pDC); } // DruckSeiteD.cpp
