#pragma once
// The settings object of the application: data folder, ini path, archive folder,
// program folder, print margins, logo, 17 curve pens.
#include "platform/WinTypes.h"
#include "records/Dib.h"

#include <string>

class QComboBox;
class QPrinter;

// What a curve pen is made of: pen style (0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot), width in logical units, colour.
struct SKurvenStift {
    int nStil = 0;
    int nBreite = 0;
    COLORREF farbe = 0;
};

// The printer's paper and the unprintable edge, as BerechneDruckbereich needs them.
struct SDruckerMasse {
    double dBreiteMm = 0; // paper width in millimetres
    double dHoeheMm = 0;  // paper height in millimetres
    int nOffsetX = 0;     // origin's distance from the left paper edge in 0.01 mm
    int nOffsetY = 0;     // origin's distance from the top paper edge in 0.01 mm
    // The printer's unprintable edges in 0.01 mm (0 for PDF output): a side of the page is
    // moved inward only where its edge is wider than the page's own margin.
    int nMinLinks = 0, nMinOben = 0, nMinRechts = 0, nMinUnten = 0;
};
// Margins of a printed page from the paper edge in 0.01 mm, on paper and in a PDF file alike:
// left and right, top and bottom (18300 x 27500 centred on A4).
constexpr int PDF_RAND_SEITLICH = 1350, PDF_RAND_OBEN_UNTEN = 1100;

class QPageLayout;
// The measures of a page layout in full-page mode (origin at the paper corner), with the
// layout's minimum margins as the unprintable edges; a PDF file has none.
SDruckerMasse DruckerMasse(const QPageLayout& layout, bool bPdf);

class CDC;
class CPen;

class CEinstellungen
{
public:
    CEinstellungen();

    std::string m_strDatenpfad;      // data folder, without trailing slash
    std::string m_strIniPfad;        // data folder + "/zelvo.ini"
    CDib m_dibLogo;                  // logo bitmap for the first report page
    std::string m_strArchivOrdner;   // folder of the monthly archive files (LoeseArchivOrdnerAuf)
    std::string m_strProgrammOrdner; // folder of the program file, without trailing slash
    int m_bLogoDrucken = 1;
    double m_dBreite = 18.3;
    double m_dHoehe = 27.5;
    // The printer's unprintable left edge in the page's x (0.01 mm) for the last print area;
    // 0 for a PDF file.
    int m_nDruckerRandLinks = 0;
    int m_bNoDatasaveInfo = 1;

    static constexpr int ANZ_STIFTE = 17;
    COLORREF m_aFarbe[ANZ_STIFTE]{};
    int m_aBreite[ANZ_STIFTE]{};
    int m_aStil[ANZ_STIFTE]{};
    int m_aExtra[ANZ_STIFTE]{};

    // Finds the data folder through datapfad.dat beside the program, sets program folder,
    // current directory and ini path, then loads without writing anything (the folder may not
    // become this run's: a plant may be chosen). FALSE only when datapfad.dat names a folder
    // that cannot be reached, after the message when bMelden is set.
    BOOL InitDatenpfad(bool bMelden = true);
    // The message of a data folder named in datapfad.dat that cannot be reached.
    void MeldeUnerreichbarenDatenpfad() const;
    // Archive folder, pens, language code, print-in-German flag, backup-reminder switch. Writes
    // nothing: the archive folder's setting is taken as it stands (LoeseArchivOrdnerAuf).
    void Laden();
    // Archive folder, backup-reminder switch and pens. A failed write is reported
    // ("Die Einstellungen konnten nicht gespeichert werden.", text 5990) and gives false. The
    // archive folder is written as it was stored while it is still that folder, and empty while
    // it is the data folder's "archiv", so the setting follows a data folder copied elsewhere.
    bool Speichern();

    // The curve pen of an index 0..16 at a scale; false (pen untouched) for other indexes.
    bool GetKurvenStift(int nIndex, int nSkala, SKurvenStift& stift) const;
    // Creates that pen in the pen object; an index above 16 leaves it empty.
    void ErzeugeKurvenStift(CPen& stift, int nIndex, int nSkala) const;
    // The logo box of a report page (0.01 mm, y upward): left and bottom frame line, the logo
    // inset by 40 units when one is loaded, else (when asked) the crossed rectangle.
    void ZeichneLogo(CDC* pDC, const CRect& box, bool bKreuz) const;

    // Recomputes m_dBreite and m_dHoehe for the paper and returns the page rectangle in
    // 0.01 mm, y growing upward: the margins above from the paper edge, a side moved inward
    // where the printer cannot print as far out.
    void BerechneDruckbereich(const SDruckerMasse& drucker, CRect& seite);
    // For a printer in full-page mode: its origin is the paper corner; a real printer's
    // unprintable edges are kept clear, a PDF file has none.
    void BerechneDruckbereich(const QPrinter& drucker, CRect& seite);

private:
    std::string m_strArchivEintrag; // the archive folder's setting as stored

    int ProfilInt(const std::string& sektion, const std::string& schluessel, int vorgabe);
    std::string ProfilText(const std::string& sektion, const std::string& schluessel, const std::string& vorgabe);
    bool SchreibeProfilText(const std::string& sektion, const std::string& schluessel, const std::string& wert);
};

// The folder a path file names (datapfad.dat, a plant's path file): a Windows path turned and
// looked up case-insensitively, trailing slashes dropped. A relative path ("data", ".\data",
// "../x") is taken from the program folder, as the default "data" is, whatever the working
// folder: a copied program folder finds its own. A path from the root, a drive path
// ("C:\...") and a share stay as they are.
std::string LoeseDatenpfadAuf(std::string_view pfad, const std::string& programmOrdner);

// The archive folder of a setting ("Archivierung" / "Ordner"): an empty one is the data folder's
// "archiv", a relative one is taken from the data folder, a Windows path is turned and looked
// up as LoeseDatenpfadAuf does.
std::string LoeseArchivOrdnerAuf(std::string_view eintrag, const std::string& datenpfad);
// The other data folder whose "archiv" the archive folder is (the folder holding it has a
// data.db and is not this data folder); empty when it is none.
std::string FremderDatenordner(const std::string& archivOrdner, const std::string& datenpfad);

// The width and style combo boxes of the general settings dialog. Item data: width code
// 1..5, pen style 0..4.
void FuelleBreitenCombo(QComboBox* pCombo, int nIndex);
void FuelleStilCombo(QComboBox* pCombo, int nStil);
