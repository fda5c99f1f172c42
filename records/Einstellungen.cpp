/*
 * Finds the data folder, loads and saves the settings in its zelvo.ini, and supplies what drawing
 * and printing need from them: curve pens, the logo box and the printable area. InitDatenpfad
 * comes first, since it sets the data path and ini path that Laden and Speichern work with. The
 * Profil functions carry all reading and writing of values and choose between the application
 * object and direct access to the ini file. The two combo fillers at the end offer the pen widths
 * and styles that the settings store as numbers.
 */
#include "records/Einstellungen.h"

#include "platform/zeichnen/CDC.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/fenster/DlgTemplate.h"
#include "platform/IniFile.h"
#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/Dienste.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

#include <QComboBox>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// sscanf("%d,%d,%d,%d,%d,%d"): fields the text does not supply keep their values.
void LiesZahlenMitKomma(const std::string& text, int* werte, int anzahl)
{
    // A comma must follow a number directly, while blanks may stand before a number: "12, 5,x"
    // sets the first two values and leaves the others, and "12 ,5" sets just the first.
    size_t i = 0;
    const size_t n = text.size();
    for (int k = 0; k < anzahl; ++k) {
        if (k > 0) {
            if (i >= n || text[i] != ',')
                return;
            ++i;
        }
        while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
            ++i;
        size_t j = i;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j >= n || text[j] < '0' || text[j] > '9')
            return;
        const bool neg = text[i] == '-';
        long long v = 0;
        while (j < n && text[j] >= '0' && text[j] <= '9') {
            // Digits are no longer added once v exceeds INT_MAX. This keeps a long row of digits
            // from overflowing v, and the clamp below still sees that the value is too large.
            if (v <= INT_MAX)
                v = v * 10 + (text[j] - '0');
            ++j;
        }
        v = neg ? -v : v;
        werte[k] = int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
        i = j;
    }
}

std::string OhneSchlussStrich(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

} // namespace

std::string LoeseDatenpfadAuf(std::string_view pfad, const std::string& programmOrdner)
{
    const std::string p = NormalisierePfad(AnsiTrim(std::string(pfad)));
    // A drive letter marks a full Windows path, which must not be joined to the program folder.
    // The cast is needed because isalpha is undefined for negative char values, such as umlauts
    // where char is signed.
    const bool bLaufwerk = p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
    if (p.empty() || p[0] == '/' || bLaufwerk || programmOrdner.empty())
        return OhneSchlussStrich(LoesePfadAuf(p));
    // rest points into p, which has to live until the join below. "./data" becomes "data", and "."
    // becomes empty and stands for the program folder itself.
    std::string_view rest(p);
    while (rest.substr(0, 2) == "./")
        rest.remove_prefix(2);
    if (rest == ".")
        rest = {};
    return OhneSchlussStrich(LoesePfadAuf(PfadVerbinden(programmOrdner, rest)));
}

// An empty entry means "archiv" in the data folder. A relative entry is taken from the data folder
// too, which is handed over in the place of the program folder.
std::string LoeseArchivOrdnerAuf(std::string_view eintrag, const std::string& datenpfad)
{
    if (AnsiTrim(std::string(eintrag)).empty())
        return PfadVerbinden(datenpfad, "archiv");
    return LoeseDatenpfadAuf(eintrag, datenpfad);
}

// Returns the folder above the archive folder when that is a data folder other than the current
// one, else an empty text. This takes an archive folder named "archiv", a data.db beside it, and a
// reachable current data folder to compare with.
std::string FremderDatenordner(const std::string& archivOrdner, const std::string& datenpfad)
{
    const std::string ordner = OhneSchlussStrich(archivOrdner);
    if (!AnsiGleichNoCase(NameVon(ordner), "archiv"))
        return {};
    const std::string dort = OrdnerVon(ordner);
    if (dort.empty() || !OrdnerExistiert(datenpfad) || !DateiExistiert(FindeDatei(dort, "data.db")) || IstDieselbeDatei(dort, datenpfad))
        return {};
    return dort;
}

CEinstellungen::CEinstellungen()
{
    // Styles for pens whose ini entry has fewer than five numbers, as the default "0,0,0,1" has;
    // Laden starts from them.
    m_aStil[2] = 1;
    m_aStil[3] = 4;
    m_aStil[10] = 2;
}

// The application's own settings go through its profile functions. Any other object of this class
// reads the ini file of its own path, so it can serve a different data folder.
int CEinstellungen::ProfilInt(const std::string& sektion, const std::string& schluessel, int vorgabe)
{
    if (CZelvoApp* app = ZelvoApp(); app && &app->m_einstellungen == this)
        return app->GetProfileInt(sektion, schluessel, vorgabe);
    return CIniFile(m_strIniPfad).GetInt(sektion, schluessel, vorgabe);
}

std::string CEinstellungen::ProfilText(const std::string& sektion, const std::string& schluessel,
                                       const std::string& vorgabe)
{
    if (CZelvoApp* app = ZelvoApp(); app && &app->m_einstellungen == this)
        return app->GetProfileString(sektion, schluessel, vorgabe);
    return CIniFile(m_strIniPfad).GetString(sektion, schluessel, vorgabe);
}

bool CEinstellungen::SchreibeProfilText(const std::string& sektion, const std::string& schluessel,
                                        const std::string& wert)
{
    if (CZelvoApp* app = ZelvoApp(); app && &app->m_einstellungen == this)
        return app->WriteProfileString(sektion, schluessel, wert);
    return CIniFile(m_strIniPfad).WriteString(sektion, schluessel, wert);
}

// Determines the data folder, then loads the settings from it. The path in datapfad.dat counts if
// that file can be read, else "data" in the program folder. FALSE is possible just in the first
// case, for an empty or unreachable path; a missing default folder is not reported. The settings
// are loaded either way, so the object holds usable values even after a failure.
BOOL CEinstellungen::InitDatenpfad(bool bMelden)
{
    BOOL bOk = TRUE;
    std::string programmOrdner;
    GetModulPfad(programmOrdner);
    const std::string zeiger = FindeDatei(programmOrdner, "datapfad.dat");
    m_strDatenpfad.clear();
    std::string inhalt;
    if (LeseDatei(zeiger, inhalt)) {
        const std::string erste = LiesPfadZeile(inhalt);
        // a Windows path stored there is turned and looked up case-insensitively; a relative
        // one is taken from the program folder, as the default is, whatever the working folder
        m_strDatenpfad = erste.empty() ? std::string() : LoeseDatenpfadAuf(erste, programmOrdner);
        bOk = !m_strDatenpfad.empty() && PfadExistiert(m_strDatenpfad);
    } else {
        m_strDatenpfad = PfadVerbinden(programmOrdner, "data");
    }
    // Set before the message, which names the datapfad.dat of this folder.
    m_strProgrammOrdner = programmOrdner;
    if (!bOk && bMelden)
        MeldeUnerreichbarenDatenpfad();
    if (!programmOrdner.empty())
        (void)WechsleOrdner(programmOrdner);
    // without a data folder there is no ini file: reads give defaults, writes fail
    m_strIniPfad = m_strDatenpfad.empty() ? std::string() : m_strDatenpfad + "/zelvo.ini";
    // Comes last, as it needs both the data path and the ini path.
    Laden();
    return bOk;
}

void CEinstellungen::MeldeUnerreichbarenDatenpfad() const
{
    const std::string text = TranslateMsg(6500, "FEHLER: Auf den Ordner") + " \n  '" + m_strDatenpfad + "'\n" +
                             TranslateMsg(6501, "kann nicht zugegriffen werden!\n\nPrüfen Sie bitte, ob die "
                                                "Pfad-Angabe in der Datei\n") +
                             "  '" + FindeDatei(m_strProgrammOrdner, "datapfad.dat") + "'\n" +
                             TranslateMsg(6502, "korrekt ist und, wenn der Ordner auf einem anderen Rechner "
                                                "liegt,\ndieser z.Z. auch erreichbar ist.\n");
    ZMessageBox(text, MB_OK);
}

void CEinstellungen::Laden()
{
    CIniLesepuffer puffer; // one reading of the file for all the values
    // never written back resolved: a data folder copied elsewhere archives into its own folder
    m_strArchivEintrag = ProfilText("Archivierung", "Ordner", "");
    m_strArchivOrdner = LoeseArchivOrdnerAuf(m_strArchivEintrag, m_strDatenpfad);
    for (int i = 0; i < ANZ_STIFTE; ++i) {
        const std::string text = ProfilText("Layout", "color" + std::to_string(i), "0,0,0,1");
        // The fields are preset with what applies when the text is shorter: "255,0,0,2" gives a
        // red pen of width 2 and keeps the present style and extra value.
        int w[6] = {0, 0, 0, 1, m_aStil[i], m_aExtra[i]};
        LiesZahlenMitKomma(text, w, 6);
        // The mask keeps each colour part within one byte, so 256 becomes 0.
        m_aFarbe[i] = RGB(w[0] & 0xFF, w[1] & 0xFF, w[2] & 0xFF);
        m_aBreite[i] = w[3];
        m_aStil[i] = w[4];
        m_aExtra[i] = w[5];
    }
    // the arrows of the defined-material limits are always thin and solid
    m_aBreite[7] = 0;
    m_aStil[7] = 0;
    g_szSprachcode = ProfilText("General", "LangCode", "").substr(0, 2);
    g_bPrintGerman = ProfilText("General", "PrintGerman", "").substr(0, 1) == "1";
    m_bNoDatasaveInfo = ProfilInt("General", "NoDatasaveInfo", 0);
    // Not read from the ini file and not written by Speichern, so each loading turns the logo on
    // again.
    m_bLogoDrucken = 1;
}

bool CEinstellungen::Speichern()
{
    // The two differ when the archive folder was changed after loading. The new folder then
    // becomes the entry, or an empty entry if it is the default one. Otherwise the entry is
    // written back as it was read, so a relative one stays relative.
    if (m_strArchivOrdner != LoeseArchivOrdnerAuf(m_strArchivEintrag, m_strDatenpfad))
        m_strArchivEintrag = m_strArchivOrdner == PfadVerbinden(m_strDatenpfad, "archiv") ? "" : m_strArchivOrdner;
    bool ok = SchreibeProfilText("Archivierung", "Ordner", m_strArchivEintrag);
    // The write stands before "&& ok" so that it is still tried after an earlier one has failed;
    // one failure is enough for the message.
    ok = SchreibeProfilText("General", "NoDatasaveInfo", std::to_string(m_bNoDatasaveInfo)) && ok;
    for (int i = 0; i < ANZ_STIFTE; ++i) {
        const COLORREF c = m_aFarbe[i];
        const std::string wert = std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
                                 std::to_string(GetBValue(c)) + "," + std::to_string(m_aBreite[i]) + "," +
                                 std::to_string(m_aStil[i]) + "," + std::to_string(m_aExtra[i]);
        ok = SchreibeProfilText("Layout", "color" + std::to_string(i), wert) && ok;
    }
    if (!ok)
        ZMessageBox(TranslateMsg(5990, "Die Einstellungen konnten nicht gespeichert werden.") + "\n\n  '" +
                        m_strIniPfad + "'",
                    MB_OK | MB_ICONERROR);
    return ok;
}

// Works out the pen for a scale. Width 1 becomes 0, the thinnest line whatever the scale, and
// keeps its style. From width 2 on the line is solid, as simple GDI pens show patterns at thin
// widths only: width 3 at scale 10 gives a solid pen of 30. For an index out of range stift stays
// untouched.
bool CEinstellungen::GetKurvenStift(int nIndex, int nSkala, SKurvenStift& stift) const
{
    if (nIndex < 0 || nIndex >= ANZ_STIFTE)
        return false;
    int w = m_aBreite[nIndex];
    if (w == 1)
        w = 0;
    stift.nStil = w < 2 ? m_aStil[nIndex] : 0;
    stift.nBreite = w * nSkala;
    stift.farbe = m_aFarbe[nIndex];
    return true;
}

void CEinstellungen::ErzeugeKurvenStift(CPen& stift, int nIndex, int nSkala) const
{
    SKurvenStift s;
    // With an index out of range no pen is created and the caller's object stays as it was.
    if (GetKurvenStift(nIndex, nSkala, s))
        stift.CreatePen(s.nStil, s.nBreite, s.farbe);
}

void CEinstellungen::ZeichneLogo(CDC* pDC, const CRect& box, bool bKreuz) const
{
    if (!pDC)
        return;
    // The matching RestoreDC at the end also takes the local pen out of the device context before
    // the pen is destroyed.
    const int gespeichert = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    CPen schwarz(PS_SOLID, 10, RGB(0, 0, 0));
    pDC->SelectObject(&schwarz);
    // The left and bottom edges are drawn in any case; the logo or the crossed box is added to
    // them.
    pDC->MoveTo(box.left, box.top);
    pDC->LineTo(box.left, box.bottom);
    pDC->LineTo(box.right, box.bottom);
    if (m_bLogoDrucken && !m_dibLogo.IsEmpty()) {
        // y grows upward on a report page: the inset box has top above bottom; the picture
        // goes upright into its normalised rectangle
        CRect innen(box.left + 40, box.top - 40, box.right - 40, box.bottom + 40);
        m_dibLogo.Paint(pDC, innen);
    } else if (bKreuz) {
        // Without a brush the rectangle leaves its inside unpainted.
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(box);
        pDC->MoveTo(box.left, box.top);
        pDC->LineTo(box.right, box.bottom);
        pDC->MoveTo(box.left, box.bottom);
        pDC->LineTo(box.right, box.top);
    }
    pDC->RestoreDC(gespeichert);
}

void CEinstellungen::BerechneDruckbereich(const SDruckerMasse& drucker, CRect& seite)
{
    // Paper and PDF share one geometry: the same margins on every paper size (18300 x 27500
    // centred on A4), so the frame is centred and the rotated furniture outside it (version,
    // banner) keeps more than 4 mm from the paper edge. A printer only moves a side inward
    // where it cannot print that far out.
    const int nPapierBreite = int(std::lround(drucker.dBreiteMm * 100));
    // Lengths are in hundredths of a millimetre: A4 is 21000 x 29700, which leaves 1350 at each
    // side and 1100 at top and bottom.
    const int nPapierHoehe = int(std::lround(drucker.dHoeheMm * 100));
    const int nLinks = std::max(PDF_RAND_SEITLICH, drucker.nMinLinks);
    const int nRechts = std::max(PDF_RAND_SEITLICH, drucker.nMinRechts);
    const int nOben = std::max(PDF_RAND_OBEN_UNTEN, drucker.nMinOben);
    const int nUnten = std::max(PDF_RAND_OBEN_UNTEN, drucker.nMinUnten);
    // The floor of 0 keeps the area from turning inside out when the margins are larger than the
    // paper.
    const int nBreite = std::max(0, nPapierBreite - nLinks - nRechts);
    const int nHoehe = std::max(0, nPapierHoehe - nOben - nUnten);
    // The offsets move the area to the printer's own origin. y grows upward, so going down the
    // page makes it smaller: A4 without offsets gives left 1350, top -1100, right 19650, bottom
    // -28600.
    seite.left = nLinks - drucker.nOffsetX;
    seite.top = drucker.nOffsetY - nOben;
    seite.right = seite.left + nBreite;
    seite.bottom = seite.top - nHoehe;
    m_nDruckerRandLinks = drucker.nMinLinks - drucker.nOffsetX;
    // In centimetres: 18300 becomes 18.3.
    m_dBreite = nBreite / 1000.0;
    m_dHoehe = nHoehe / 1000.0;
}

SDruckerMasse DruckerMasse(const QPageLayout& layout, bool bPdf)
{
    // A copy, so that changing the unit does not touch the caller's layout.
    QPageLayout mm = layout;
    mm.setUnits(QPageLayout::Millimeter);
    const QRectF papier = mm.fullRect();
    SDruckerMasse m;
    m.dBreiteMm = papier.width();
    m.dHoeheMm = papier.height();
    // For a PDF the minimum margins keep their initial values, since no device limits the
    // printing. The offsets are not set here in either case.
    if (!bPdf) {
        const QMarginsF rand = mm.minimumMargins();
        m.nMinLinks = int(std::lround(rand.left() * 100));
        m.nMinOben = int(std::lround(rand.top() * 100));
        m.nMinRechts = int(std::lround(rand.right() * 100));
        m.nMinUnten = int(std::lround(rand.bottom() * 100));
    }
    return m;
}

void CEinstellungen::BerechneDruckbereich(const QPrinter& drucker, CRect& seite)
{
    BerechneDruckbereich(DruckerMasse(drucker.pageLayout(), drucker.outputFormat() == QPrinter::PdfFormat), seite);
}

void FuelleBreitenCombo(QComboBox* pCombo, int nIndex)
{
    if (!pCombo)
        return;
    static const struct {
        UINT nID;
        const char* text;
    } kBreiten[] = {{5091, "dünn"}, {5092, "2-fach"}, {5093, "3-fach"}, {5094, "4-fach"}, {5095, "5-fach"}};
    // The data of a row is the pen width itself, 1 to 5, whereas nIndex is the row to select and
    // counts from 0. A negative nIndex selects the first row.
    int daten = 1;
    for (const auto& b : kBreiten) {
        const int i = CbAddString(pCombo, TranslateMsg(b.nID, b.text));
        pCombo->setItemData(i, daten++, Qt::UserRole);
    }
    CbSetCurSel(pCombo, nIndex < 0 ? 0 : nIndex);
}

void FuelleStilCombo(QComboBox* pCombo, int nStil)
{
    if (!pCombo)
        return;
    // The order must stay that of the pen styles, PS_SOLID = 0 to PS_DASHDOTDOT = 4, because the
    // row number is stored as the style.
    static const char* const kMuster[] = {"_______", "-------", ".......", "_._._._", "_.._.._"};
    int daten = 0;
    for (const char* m : kMuster) {
        const int i = CbAddString(pCombo, m);
        pCombo->setItemData(i, daten++, Qt::UserRole);
    }
    // A negative style selects nothing here, unlike in the width list.
    if (nStil >= 0)
        CbSetCurSel(pCombo, nStil);
}
