#pragma once
// The "Grafik" pages of the armourstone sheets: the size distribution (CWBS1PropPage2) or the
// mass distribution (CWBS2PropPage2) drawn in frame 1027 from the Daten page's text, which
// the Daten page stores (recalculated) whenever it is left. Drawn in 0.01 mm with y upward,
// the diagram 10 mm inside the frame.
#include "platform/fenster/PropertySheet.h"
#include "reports/VersuchsDiagramm.h"

#include <QWidget>
#include <functional>

class CWBSDatenSeite;

// The frame the diagram is drawn in: repainted through its page whenever it is painted.
class CWBSGrafikRahmen : public QWidget
{
public:
    std::function<void(CDC*, CSize)> m_zeichne; // DC of the frame in pixels, client size

protected:
    void paintEvent(QPaintEvent*) override;
};

class CWBSGrafikSeite : public CPropertyPage
{
public:
    static constexpr int IDC_RAHMEN = 1027;
    CWBSDatenSeite* m_pDaten = nullptr;
    CVersuchsDiagramm m_diagramm;

    // The frame and its diagram on a DC whose client area is nGroesse pixels; leaves the DC
    // in 0.01 mm with y upward.
    void Zeichne(CDC* pDC, CSize nGroesse);
    BOOL OnSetActive() override;

protected:
    explicit CWBSGrafikSeite(const SDlgTemplate& vorlage);
    virtual void ZeichneDiagramm(CDC* pDC, const CRect& r, const std::string& daten) = 0;

private:
    CWBSGrafikRahmen m_rahmen;
};

class CWBS1PropPage2 : public CWBSGrafikSeite
{
public:
    static constexpr UINT IDD = 572;
    CWBS1PropPage2();

protected:
    void ZeichneDiagramm(CDC* pDC, const CRect& r, const std::string& daten) override;
};

class CWBS2PropPage2 : public CWBSGrafikSeite
{
public:
    static constexpr UINT IDD = 563;
    CWBS2PropPage2();

protected:
    void ZeichneDiagramm(CDC* pDC, const CRect& r, const std::string& daten) override;
};
