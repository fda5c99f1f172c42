// The page kinds B to F, X and Y. Each letter has its one builder here, called by Drucken
// after the furniture (and, for B to F, after the header block); the pages of petrography,
// crushed surfaces and recycled composition, alkali, armourstone and railway ballast fill
// them. Until then such a page prints its furniture and frame only.
#include "reports/DruckSeite.h"

void CDruckSeite::ZeichneSeiteB(CDC*) {}        // petrography
void CDruckSeite::ZeichneSeiteC(CDC*) {}        // crushed surfaces, recycled composition, long grains
void CDruckSeite::ZeichneSeiteD(CDC*) {}        // alkali-sensitive constituents
void CDruckSeite::ZeichneSeiteE(CDC*) {}        // armourstone, variant 0
void CDruckSeite::ZeichneSeiteF(CDC*) {}        // armourstone, variant 1
void CDruckSeite::ZeichneSeiteX(CDC*) {}        // railway ballast: header, summary, frame, signature
void CDruckSeite::ZeichneSeiteY(CDC*) {}        // railway ballast: detail blocks
void CDruckSeite::ZeichneSiebtabelleGS(CDC*) {} // railway-ballast grading table
