#pragma once
// Settings with the lab's usual curve pens and the layout the diagram part of a test uses,
// shared by the diagram tests.
#include "records/ZelvoApp.h"
#include "reports/GleisschotterDia.h"
#include "reports/LogDia.h"
#include "reports/VersuchsDiagramm.h"

#include <QImage>
#include <QString>
#include <string>

struct CDiagrammUmgebung {
    CZelvoApp app;
    CDiagrammUmgebung()
    {
        CEinstellungen& e = app.m_einstellungen;
        const COLORREF farben[17] = {
            RGB(150, 150, 150), RGB(0, 0, 0),     RGB(0, 0, 255),   RGB(255, 0, 0),   RGB(0, 0, 160),  RGB(0, 0, 200),
            RGB(0, 128, 0),     RGB(220, 0, 0),   RGB(200, 0, 0),   RGB(200, 0, 0),   RGB(0, 140, 0),  RGB(255, 128, 0),
            RGB(128, 0, 128),   RGB(0, 128, 128), RGB(128, 128, 0), RGB(90, 90, 200), RGB(200, 90, 90)};
        const int breiten[17] = {1, 1, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1};
        for (int i = 0; i < 17; ++i) {
            e.m_aFarbe[i] = farben[i];
            e.m_aBreite[i] = breiten[i];
            e.m_aStil[i] = PS_SOLID;
        }
        e.m_aStil[10] = PS_DASH;
    }
};

// The layout record of the diagram part for a rectangle (left, top, right, bottom; y upward),
// as the report pages set it.
template <class T> T DiagrammParameter(int l, int t, int r, int b)
{
    T p;
    CVersuchsDiagramm::InitParameter(p, l, t, r, b);
    return p;
}

// A sieve-analysis diagram as a page draws it: requirement markers and lines, target
// points, two limit curves and the measured spline.
inline const char* kSollkurven = "{0.063;0}{0.25;8}{1;22}{4;45}{16;75}{31.5;95}{63;100}|1|U|"
                                 "{0.063;5}{0.25;18}{1;38}{4;65}{16;92}{31.5;100}|1|O|";
inline const char* kSiebAnforderungen = "0.063|0-5||1|0|1|||0@"  // range, filled triangles
                                        "2|35_GE||1|0|0|||0@"    // lower limit, outline
                                        "31,5|90_GE||1|0|1|||0@" // decimal comma
                                        "0.25|10_LE||1|0|1|||1@" // requirement line 1
                                        "1|30_LE||1|0|1|||1@"
                                        "4|60_LE||1|0|1|||1@"
                                        "8|80_LE||1|0|1||x|0@" // excluded
                                        "16|95_LE||0|0|1|||0"; // not drawn
inline const char* kSiebAnfLinien = "|Sollbereich oben|Sollbereich unten";

void ZeichneSieblinienDiagramm(CDC* pDC, CLogDia& dia, int l, int t, int r, int b);
void ZeichneGleisschotterDiagramm(CDC* pDC, CGleisschotterDia& dia, int l, int t, int r, int b);

// A white 24-bit bitmap file of w x h pixels.
std::string Bitmap(int w, int h);
// Path of a picture the tests write to be looked at (testausgabe/ beside the build's bin/).
QString TestAusgabe(const std::string& name);
// A page drawn on an A4 picture at 254 dpi (one pixel is 0.1 mm), on the usual page rectangle.
class CDruckSeite;
QImage SeitenBild254(CDruckSeite& seite);
