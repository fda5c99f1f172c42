// The main view's column layout and sorting: the stored widths, order and sort state, the
// column clicks and the status sort.
#include "shell/ansicht/Form1View.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/ListenSortierung.h"
#include "shell/ansicht/StatusSortDlg.h"
#include "shell/ansicht/TestListe.h"

#include <QHeaderView>
#include <algorithm>

// Added to the column index to form a sort key: 0 for ascending, 100 for descending. One value
// serves all columns, so a click on another column flips it too: the first click, on column 3,
// gives key 103, the next, on column 5, gives 5.
int g_nSortRichtung = 0;

const char* const CForm1View::STANDARD_BREITEN = "83;147;67;76;200;96;77;77;74;66;69;81;68;75;75;75;75";
// Needs exactly ANZ_SPALTEN entries, or LeseFolge rejects it and a reset leaves the column order
// as it is.
const char* const CForm1View::STANDARD_FOLGE = "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16";

// ---------------------------------------------------------------------------------------
// Layout texts

bool Form1Layout::HatEigeneBreiten(const std::string& breiten)
{
    // Tests the length of the text, not its number of fields; a shorter text counts as no stored
    // widths and the defaults apply.
    return breiten.size() >= 34;
}

std::vector<int> Form1Layout::LeseBreiten(const std::string& breitenText)
{
    const std::string breiten = HatEigeneBreiten(breitenText) ? breitenText : std::string(CForm1View::STANDARD_BREITEN);
    std::vector<int> a;
    // Ends at the first empty field, so a gap inside the text cuts the list there and the columns
    // behind it keep the widths they have.
    for (int k = 0;; ++k) {
        const std::string f = StrGetFeld(breiten, ';', k);
        if (f.empty())
            break;
        a.push_back(ZahlAtoi(f));
    }
    return a;
}

std::vector<int> Form1Layout::LeseFolge(const std::string& folge)
{
    // All or nothing: with any other number of parts the result is empty, which
    // WendeSpaltenLayoutAn takes as "leave the order alone".
    if (StrAnzahlTeile(folge, ";") != CForm1View::ANZ_SPALTEN)
        return {};
    std::vector<int> a;
    for (int k = 0; k < CForm1View::ANZ_SPALTEN; ++k)
        a.push_back(ZahlAtoi(StrGetFeld(folge, ';', k)));
    return a;
}

// Values not reached stay 0: "1; 5;x;7" gives {1, 5, 0, 0}. Blanks are skipped before a number but
// not before a separator, so "1 ;5" gives {1, 0, 0, 0}.
std::array<int, 4> Form1Layout::LeseSortOrder(const std::string& text)
{
    // As "%d;%d;%d;%d" is scanned: stops at the first value or separator that does not fit.
    std::array<int, 4> a{0, 0, 0, 0};
    size_t p = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p >= text.size() || text[p] != ';')
                break;
            ++p;
        }
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n'))
            ++p;
        size_t q = p;
        if (q < text.size() && (text[q] == '-' || text[q] == '+'))
            ++q;
        // Remembers where the digits begin, so that a sign without digits ends the scan instead of
        // counting as 0.
        const size_t nZiffern = q;
        while (q < text.size() && text[q] >= '0' && text[q] <= '9')
            ++q;
        if (q == nZiffern)
            break;
        a[size_t(i)] = ZahlAtoi(text.substr(p, q - p));
        p = q;
    }
    return a;
}

// ---------------------------------------------------------------------------------------
// Column layout and sorting

void CForm1View::WendeSpaltenLayoutAn(std::string breiten, std::string folge, BOOL bReset)
{
    // A reset overrides both arguments; the cleared widths then fail the length test below and
    // lead to the default widths.
    if (bReset) {
        folge = STANDARD_FOLGE;
        breiten.clear();
    }
    const std::vector<int> aBreiten =
        Form1Layout::HatEigeneBreiten(breiten) ? Form1Layout::LeseBreiten(breiten) : StandardSpaltenbreiten();
    for (size_t k = 0; k < aBreiten.size(); ++k)
        m_pListe->SetSpaltenbreite(int(k), aBreiten[k]);
    const std::vector<int> aFolge = Form1Layout::LeseFolge(folge);
    if (!aFolge.empty())
        m_pListe->SetSpaltenfolge(aFolge);
}

std::vector<int> CForm1View::StandardSpaltenbreiten() const
{
    // The default widths were made for a narrower list font than this platform's.
    std::vector<int> a = Form1Layout::LeseBreiten("");
    for (size_t k = 0; k < a.size(); ++k) {
        const int c = int(k);
        const bool bDatum = c == 9 || c == 10 || c == 14 || c == 15;
        const char* beispiel = c == 0 ? "100-12-2024-017" : bDatum ? "2024-12-31" : "";
        // A default width is only ever raised, never reduced: column 9 starts at 66 and grows if
        // its sample date needs more.
        a[k] = std::max(a[k], m_pListe->MindestSpaltenbreite(c, beispiel));
    }
    return a;
}

void CForm1View::OnSpaltenLayoutZuruecksetzen()
{
    WendeSpaltenLayoutAn("", "", TRUE);
    m_pListe->ErweitereSpalteFuerTexte(0, 0, m_pListe->GetItemCount());
    // Calls SortiereListe rather than Sortiere, so the remembered sort stays in the members and
    // OrdneNeueZeilenEin returns to it.
    SortiereListe(1, 0);
    // the list now stands in column 0's order, whatever the sort members say
    m_pListe->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
}

void CForm1View::Sortiere(int nArt, int nSchluessel)
{
    // The remainder drops the direction, so 3 and 103 are the same column. Only a change of column
    // moves the current sort into the previous one: after 5, 103 and 3 the previous key is still
    // 5.
    if (m_nSortSchluessel % 100 != nSchluessel % 100) {
        m_nVorSortArt = m_nSortArt;
        m_nVorSortSchluessel = m_nSortSchluessel;
    }
    m_nSortArt = nArt;
    m_nSortSchluessel = nSchluessel;
    SortiereListe(nArt, nSchluessel);
    ZeigeSortierrichtung();
}

void CForm1View::ZeigeSortierrichtung()
{
    QHeaderView* pHeader = m_pListe->horizontalHeader();
    pHeader->setSortIndicatorShown(true);
    if (m_nSortArt == 2) {
        // the status sort: the status column, in the direction of the chosen group
        pHeader->setSortIndicator(1, m_nSortSchluessel == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    // Splits the key again: 104 is column 4 descending, 4 is column 4 ascending.
    const int nSpalte = m_nSortSchluessel > 99 ? m_nSortSchluessel - 100 : m_nSortSchluessel;
    pHeader->setSortIndicator(nSpalte, m_nSortSchluessel > 99 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Sorts the rows without touching the remembered sort or the header arrow; Sortiere does both
// around this call. Any kind other than 2 counts as a column sort, including the 0 of an unset
// sort state.
void CForm1View::SortiereListe(int nArt, int nSchluessel)
{
    const CTestListeModell* pModell = m_pListe->Modell();
    std::vector<const CVersuch*> aVersuche(size_t(pModell->GetAnzahl()));
    for (int z = 0; z < pModell->GetAnzahl(); ++z)
        aVersuche[size_t(z)] = pModell->GetVersuch(z);
    m_pListe->Modell()->Umordnen(BerechneSortierung(aVersuche, nArt == 2 ? 2 : 1, nSchluessel));
}

void CForm1View::OrdneNeueZeilenEin()
{
    // Sorting may move the current row out of sight, hence the scroll afterwards.
    SortiereListe(m_nSortArt, m_nSortSchluessel);
    if (m_pListe->currentIndex().isValid())
        m_pListe->scrollTo(m_pListe->currentIndex());
}

void CForm1View::OnColumnClickListe(int nSpalte)
{
    // The status column has no simple up and down: the choice follows from the timer, and
    // g_nSortRichtung is not flipped on this path.
    if (nSpalte == 1) {
        ZeigeSortierrichtung(); // unchanged until a choice is made
        StarteTimer(TIMER_STATUSSORTIERUNG);
        return;
    }
    CMomentBitteZeit bitte;
    g_nSortRichtung = g_nSortRichtung == 0 ? 100 : 0;
    Sortiere(1, nSpalte + g_nSortRichtung);
}

int CForm1View::WaehleStatusSortierung()
{
    // The result of DoModal is not used; the caller learns the outcome from m_nAuswahl alone.
    CStatusSortierungDlg dlg(this);
    dlg.DoModal();
    return dlg.m_nAuswahl;
}
