#include "testentry/wbs/WBSGrafik.h"

#include "platform/zeichnen/CDCPainter.h"
#include "testentry/wbs/WBSDlg.h"

#include <QPainter>

namespace
{

// The pages hold nothing but the frame; each page has the size of its sheet's Daten page.
const SDlgControl kGrafik1[] = {{CWBSGrafikSeite::IDC_RAHMEN, DlgKind::Custom, "", 7, 7, 502, 186}};
const SDlgTemplate kGrafik1Vorlage = {CWBS1PropPage2::IDD, "Grafik", 516, 200, kGrafik1};
const SDlgControl kGrafik2[] = {{CWBSGrafikSeite::IDC_RAHMEN, DlgKind::Custom, "", 7, 7, 536, 246}};
const SDlgTemplate kGrafik2Vorlage = {CWBS2PropPage2::IDD, "Grafik", 550, 260, kGrafik2};

// Inset of the diagram from the frame, 10 mm.
constexpr int RAND = 1000;

} // namespace

void CWBSGrafikRahmen::paintEvent(QPaintEvent*)
{
    if (!m_zeichne)
        return;
    QPainter p(this);
    CQtDC dc(&p);
    m_zeichne(&dc, CSize(width(), height()));
}

CWBSGrafikSeite::CWBSGrafikSeite(const SDlgTemplate& vorlage) : CPropertyPage(vorlage)
{
    m_rahmen.m_zeichne = [this](CDC* pDC, CSize nGroesse) { Zeichne(pDC, nGroesse); };
    BindeControl(IDC_RAHMEN, &m_rahmen);
}

void CWBSGrafikSeite::Zeichne(CDC* pDC, CSize nGroesse)
{
    pDC->SetMapMode(MM_HIMETRIC);
    // the client area in 0.01 mm: (0, 0) to (w, -h)
    CRect r(0, 0, nGroesse.cx, nGroesse.cy);
    pDC->DPtoLP(&r);
    pDC->Rectangle(r);
    if (!m_pDaten)
        return;
    ZeichneDiagramm(pDC, CRect(r.left + RAND, r.top - RAND, r.right - RAND, r.bottom + RAND), m_pDaten->m_strWBSDaten);
}

BOOL CWBSGrafikSeite::OnSetActive()
{
    // the Daten page may have stored a new text since the last visit
    m_rahmen.update();
    return CPropertyPage::OnSetActive();
}

CWBS1PropPage2::CWBS1PropPage2() : CWBSGrafikSeite(kGrafik1Vorlage) {}

void CWBS1PropPage2::ZeichneDiagramm(CDC* pDC, const CRect& r, const std::string& daten)
{
    m_diagramm.ZeichneWBSGroessenverteilung(pDC, r, daten);
}

CWBS2PropPage2::CWBS2PropPage2() : CWBSGrafikSeite(kGrafik2Vorlage) {}

void CWBS2PropPage2::ZeichneDiagramm(CDC* pDC, const CRect& r, const std::string& daten)
{
    // a stone typed as no number on the Daten page counts as empty there: no curve of the others
    m_diagramm.ZeichneWBSMassenverteilung(pDC, r, daten, !(m_pDaten && m_pDaten->HatKeineZahl()));
}
