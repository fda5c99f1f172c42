// Printing and preview of the selected tests' report pages: the view's four print hooks as
// one flow on the application's printer (full-page mode, so margins count from the paper
// edge). The print dialog and the preview go through UiServices; the page loop draws on any
// paged device, so a PDF writer gets the same pages as the printer.
#include "platform/zeichnen/CDCPainter.h"
#include "platform/fenster/UiServices.h"
#include "records/Einstellungen.h"
#include "records/Sprache.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/ansicht/TestListe.h"
#include "shell/start/ZelvoWinApp.h"

#include <QPainter>
#include <QPrinter>

namespace
{
// The application's printer (a test without the application object gets one of its own).
QPrinter& AnwendungsDrucker()
{
    if (CZelvoWinApp* pApp = ZelvoWinApp())
        return pApp->Drucker();
    static QPrinter s_drucker(QPrinter::HighResolution);
    return s_drucker;
}
} // namespace

void CForm1View::LoescheDruckseiten()
{
    m_aDruckseiten.clear();
}

void CForm1View::ErzeugeDruckseiten(std::string* pOhneSeiten)
{
    LoescheDruckseiten();
    // the sheets are counted for the area they will be printed in (the PDF's area where
    // none is known yet)
    const CRect rcBereich = m_rectDruck == CRect() ? CDruckSeite::StandardBereich() : m_rectDruck;
    m_rectDruckseiten = rcBereich;
    for (int nZeile : GetAusgewaehlteZeilen()) {
        CVersuch* pVersuch = GetVersuch(nZeile);
        if (!pVersuch)
            continue;
        const size_t n = m_aDruckseiten.size();
        ::ErzeugeDruckseiten(*pVersuch, m_aDruckseiten, rcBereich);
        if (pOhneSeiten && m_aDruckseiten.size() == n)
            *pOhneSeiten += "\n" + pVersuch->GetFeldTeil(1, 0);
    }
}

BOOL CForm1View::OnPreparePrinting(CPrintInfo& info)
{
    QPrinter& drucker = AnwendungsDrucker();
    if (CZelvoWinApp* pApp = ZelvoWinApp())
        pApp->SetzeHochformat();
    else
        drucker.setPageOrientation(QPageLayout::Portrait);
    // the sheets are counted for the printer's area, the one the print run takes unless the
    // print dialog chooses another printer or paper: the run then draws these pages
    Einstellungen().BerechneDruckbereich(drucker, m_rectDruck);
    std::string ohneSeiten;
    ErzeugeDruckseiten(&ohneSeiten);
    info.SetMaxPage(int(m_aDruckseiten.size()));
    if (GetAusgewaehlteZeilen().empty()) {
        ZMessageBox(TranslateMsg(5150, "Es muss mindestens ein Eintrag ausgewählt sein!"), MB_OK | MB_ICONEXCLAMATION,
                    this, TranslateMsg(5151, "Druck/Seitenansicht"));
        return FALSE;
    }
    // tests with basic data only (or tests not yet processed) have no page: say which
    if (!ohneSeiten.empty()) {
        ZMessageBox(TranslateMsg(7071, "Für folgende Prüfungen gibt es nichts zu drucken:") + ohneSeiten,
                    MB_OK | MB_ICONINFORMATION, this, TranslateMsg(5151, "Druck/Seitenansicht"));
        if (m_aDruckseiten.empty())
            return FALSE;
    }
    if (info.m_bPreview || info.m_bDirect)
        return TRUE;
    if (!Ui().DruckDialog(this, drucker, info.m_nMaxPage))
        return FALSE;
    info.m_nFromPage = drucker.fromPage() > 0 ? drucker.fromPage() : 1;
    info.m_nToPage = drucker.toPage() > 0 ? drucker.toPage() : info.m_nMaxPage;
    return TRUE;
}

void CForm1View::OnBeginPrinting(QPagedPaintDevice& geraet, CPrintInfo& info)
{
    CEinstellungen& e = Einstellungen();
    if (auto* pDrucker = dynamic_cast<QPrinter*>(&geraet)) {
        e.BerechneDruckbereich(*pDrucker, m_rectDruck);
    } else {
        // a PDF writer: the area of a PDF file (the margins a printer would keep)
        e.BerechneDruckbereich(DruckerMasse(geraet.pageLayout(), true), m_rectDruck);
    }
    // pages made for another area (another printer or paper) are made again; those counted
    // for this one are drawn as they are, also at each of the preview's repaints
    if (m_aDruckseiten.empty() || m_rectDruckseiten != m_rectDruck)
        ErzeugeDruckseiten(nullptr);
    if (info.m_nToPage <= 0 || info.m_nToPage > int(m_aDruckseiten.size()))
        info.m_nToPage = int(m_aDruckseiten.size());
    info.SetMaxPage(info.m_nToPage);
    if (CMainFrame* pFrame = HauptFenster())
        pFrame->m_bVorschau = info.m_bPreview;
}

void CForm1View::OnPrint(CDC* pDC, CPrintInfo& info)
{
    const int i = info.m_nCurPage - 1;
    if (i < 0 || size_t(i) >= m_aDruckseiten.size())
        return;
    m_aDruckseiten[size_t(i)]->Drucken(pDC, m_rectDruck.left, m_rectDruck.top, m_rectDruck.right, m_rectDruck.bottom);
}

void CForm1View::OnEndPrinting(CPrintInfo&)
{
    LoescheDruckseiten();
    if (CMainFrame* pFrame = HauptFenster())
        pFrame->m_bVorschau = false;
}

int CForm1View::DruckeSeiten(QPagedPaintDevice& geraet, CPrintInfo& info)
{
    OnBeginPrinting(geraet, info);
    const int nVon = info.m_nFromPage < 1 ? 1 : info.m_nFromPage;
    const int nBis = info.m_nToPage;
    if (nVon > nBis)
        return 0;
    QPainter painter;
    if (!painter.begin(&geraet)) {
        ZMessageBox(TranslateMsg(7592, "Der Druck konnte nicht gestartet werden.\nBitte prüfen Sie den Drucker."),
                    MB_OK | MB_ICONERROR, this, TranslateMsg(5151, "Druck/Seitenansicht"));
        return 0;
    }
    int nSeiten = 0;
    for (int m = nVon; m <= nBis; ++m) {
        if (m > nVon)
            geraet.newPage();
        // a fresh DC per page: no pen, font or origin carries over from the last page
        CQtDC dc(&painter);
        dc.SetMapMode(MM_HIMETRIC);
        info.m_nCurPage = m;
        OnPrint(&dc, info);
        ++nSeiten;
    }
    painter.end();
    return nSeiten;
}

namespace
{
// Print and print without dialog: the pages chosen go to the printer.
void DruckeAufDrucker(CForm1View& ansicht, bool bDirekt)
{
    CPrintInfo info;
    info.m_bDirect = bDirekt;
    if (!ansicht.OnPreparePrinting(info)) {
        ansicht.LoescheDruckseiten();
        return;
    }
    QPrinter& drucker = AnwendungsDrucker();
    drucker.setFullPage(true);
    ansicht.DruckeSeiten(drucker, info);
    ansicht.OnEndPrinting(info);
}
} // namespace

void CForm1View::OnFilePrint()
{
    DruckeAufDrucker(*this, false);
}

void CForm1View::OnFilePrintDirect()
{
    DruckeAufDrucker(*this, true);
}

void CForm1View::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = true;
    if (!OnPreparePrinting(info)) {
        LoescheDruckseiten();
        return;
    }
    QPrinter& drucker = AnwendungsDrucker();
    drucker.setFullPage(true);
    // the preview asks for its pages again when it needs them (zoom, page set-up)
    Ui().Seitenansicht(this, drucker, [this, info](QPrinter* pDrucker) {
        CPrintInfo lauf = info;
        lauf.m_nFromPage = 1;
        lauf.m_nToPage = 0;
        DruckeSeiten(*pDrucker, lauf);
    });
    OnEndPrinting(info);
}

bool CForm1View::SchliesseVorschau()
{
    return Ui().SchliesseSeitenansicht();
}
