// The grid's selection through a long run of mixed steps: after every step the state of
// every cell, the count, the bounds, the copy text, the cells repainted and the drawing
// must be what the grid gave when these expectations were taken.
#include "controls/grid/GridModell.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "platform/Datei.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

// Logs the cells whose repaint is asked for.
class CProtokollGrid : public CGridModell
{
public:
    using CGridModell::CGridModell;
    // Holds the "row,column " pairs of the current step; the test empties it before the next one.
    std::string m_strNeu;
    void InvalidateCellRect(int nRow, int nCol) override
    {
        m_strNeu += std::to_string(nRow) + ',' + std::to_string(nCol) + ' ';
        CGridModell::InvalidateCellRect(nRow, nCol);
    }
};

// Puts everything observable about the grid into one string, so that a single comparison covers
// it. Selection is read in several ways, from the cell object, the grid's state and
// IsCellSelected, so a disagreement between them shows up too.
std::string Zustand(CProtokollGrid& g)
{
    std::string s;
    for (int r = 0; r < g.GetRowCount(); ++r) {
        for (int c = 0; c < g.GetColumnCount(); ++c) {
            // A cell may be missing; 999 then stands in for its state.
            const CGridCellBase* p = g.GetCell(r, c);
            s += std::to_string(g.GetItemState(r, c)) + '/' + std::to_string(p ? p->GetState() : 999) + '/' +
                 (p && p->IsSelected() ? "s" : "-") + (g.IsCellSelected(r, c) ? "S" : "-") + '[' + g.GetItemText(r, c) +
                 "] ";
        }
        s += '\n';
    }
    const CCellRange b = g.GetSelectionBounds();
    s += "n=" + std::to_string(g.GetSelectedCount()) + " b=" + std::to_string(b.minRow) + ',' +
         std::to_string(b.minCol) + ',' + std::to_string(b.maxRow) + ',' + std::to_string(b.maxCol) +
         " k=" + std::to_string(g.KannKopieren()) + std::to_string(g.KannAusschneiden()) +
         " f=" + std::to_string(g.GetFocusCell().row) + ',' + std::to_string(g.GetFocusCell().col) + '\n';
    s += "text=" + g.GetKopierText() + '\n';
    s += "neu=" + g.m_strNeu + '\n';
    // Drawing comes after the repaint log has been copied, so cells invalidated while drawing
    // would not appear in it.
    CRecorderDC dc;
    g.OnDraw(&dc);
    s += dc.Rec().Protokoll();
    return s;
}

} // namespace

TEST(GridAuswahl, SchritteBleibenGleich)
{
    CProtokollGrid g(10, 6, 1, 1);
    for (int r = 0; r < 10; ++r)
        g.SetRowHeight(r, 20);
    for (int c = 0; c < 6; ++c)
        g.SetColumnWidth(c, 50);
    // The cells take 300 by 200 in total, more than this area in both directions, so scrolling has
    // an effect.
    g.SetzeFlaeche(216, 140, 16); // part of the grid is visible
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 6; ++c)
            g.SetItemText(r, c, std::to_string(r) + "/" + std::to_string(c));

    // The fixed seed makes each run repeat the same steps. An added, removed or moved draw shifts
    // all later ones and invalidates the stored expectations.
    std::mt19937 zufall(20261212);
    // Both ends are included: zahl(0, 4) gives 0 to 4, so a test for != 0 holds in about four of
    // five cases.
    const auto zahl = [&](int a, int b) { return a + int(zufall() % unsigned(b - a + 1)); };
    std::vector<std::string> ist;
    for (int nSchritt = 0; nSchritt < 700; ++nSchritt) {
        g.m_strNeu.clear();
        // Read anew in each step because kinds 9 and 10 change the size of the grid.
        const int nR = g.GetRowCount(), nC = g.GetColumnCount();
        // selecting steps come often, steps that clear or reshape the grid seldom
        static constexpr int kArt[] = {0, 0, 0, 0, 0,  0,  0,  0,  0,  1,  1,  2,  3,  4,  4,  5,  5,  5,  6, 6,
                                       6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
        // Of the 39 entries nine are 0, while each kind from 7 to 24 has one.
        const int art = kArt[zufall() % std::size(kArt)];
        std::string was = std::to_string(art);
        // In about one of eight calls the range widens by one on both sides, for 10 rows to -1 up
        // to 10, so the grid must also cope with cells that do not exist. The chosen cell is added
        // to the step's text.
        const auto zelle = [&] { // now and then beside the grid
            const bool bAussen = zahl(0, 7) == 0;
            const CCellID z(bAussen ? zahl(-1, nR) : zahl(0, nR - 1), bAussen ? zahl(-1, nC) : zahl(0, nC - 1));
            was += " " + std::to_string(z.row) + "," + std::to_string(z.col);
            return z;
        };
        switch (art) {
        case 0: {
            const CCellID a = zelle(), b = zelle();
            const BOOL bWaehlen = zahl(0, 4) != 0;
            was += bWaehlen ? " +" : " -";
            g.SetSelectedRange(a.row, a.col, b.row, b.col, FALSE, bWaehlen);
            break;
        }
        case 1:
            g.SelectAllCells();
            break;
        case 2:
            g.ClearSelection();
            break;
        case 3:
            g.BehalteAuswahl(zahl(0, 2) != 0);
            break;
        case 4: {
            const CCellID z = zelle();
            // The exclusive or flips the one bit and keeps the others, so repeated steps both
            // select and deselect.
            g.SetItemState(z.row, z.col, g.GetItemState(z.row, z.col) ^ GCS_SELECTED);
            break;
        }
        case 5: {
            // The anchor is set first, since the block runs from there to the second cell.
            g.SetSelectionStart(zelle());
            const CCellID z = zelle();
            const BOOL bWaehlen = zahl(0, 3) != 0;
            switch (zahl(0, 2)) {
            case 0:
                g.SelectCellBlock(z, FALSE, bWaehlen);
                break;
            case 1:
                g.SelectRowBlock(z, FALSE, bWaehlen);
                break;
            default:
                g.SelectColumnBlock(z, FALSE, bWaehlen);
                break;
            }
            break;
        }
        case 6: {
            g.SetMouseMode(zahl(1, 4));
            CCellID z = zelle();
            if (zahl(0, 1))
                g.OnFixedRowClick(z);
            else
                g.OnFixedColumnClick(z);
            // Back to idle, so that later steps do not run in a leftover mouse mode.
            g.SetMouseMode(MM_IDLE);
            break;
        }
        case 7:
            // A height of 0 hides the row; a later step may bring it back with 20.
            g.SetRowHeight(zahl(0, nR - 1), zahl(0, 1) ? 20 : 0);
            break;
        case 8:
            g.SetColumnWidth(zahl(0, nC - 1), zahl(0, 1) ? 50 : 0);
            break;
        case 9:
            // At least 4 rows and 3 columns remain against at most 2 fixed ones, so there is still
            // a cell outside the fixed area.
            g.SetRowCount(zahl(4, 13));
            break;
        case 10:
            g.SetColumnCount(zahl(3, 8));
            break;
        case 11:
            if (zahl(0, 1))
                g.SetFixedRowCount(zahl(0, 2));
            else
                g.SetFixedColumnCount(zahl(0, 2));
            break;
        case 12:
            // The second line has an empty middle cell and the text ends in a line break, two edge
            // cases of splitting it into cells.
            g.PasteTextFromClipboard(zelle(), "a\tb\r\nc\t\td\r\n", zahl(0, 1));
            break;
        case 13:
            g.SetListMode(zahl(0, 1));
            g.SetSingleRowSelection(zahl(0, 1));
            g.SetSingleColSelection(zahl(0, 1));
            break;
        case 14:
            // Disabled selection is switched on again by the next step of this kind; enabled
            // selection is switched off in about one of four.
            g.EnableSelection(!g.IsSelectable() || zahl(0, 3) != 0);
            break;
        case 15:
            g.SetFocusCell(zelle());
            break;
        case 16:
            g.CutSelectedText();
            break;
        case 17: {
            const CCellID z = zelle();
            g.SetModified(TRUE, z.row, z.col);
            if (zahl(0, 1))
                g.SetModified(FALSE);
            break;
        }
        case 18: {
            const CCellID z = zelle();
            g.SetItemState(z.row, z.col, g.GetItemState(z.row, z.col) ^ GCS_READONLY);
            break;
        }
        case 19:
            g.OnVScroll(zahl(0, 1) ? SB_PAGEDOWN : SB_TOP);
            break;
        case 20: {
            const CCellID z = zelle();
            g.SetItemText(z.row, z.col, "x" + std::to_string(nSchritt));
            break;
        }
        case 21:
            g.SetRedraw(zahl(0, 3) != 0);
            break;
        case 22: {
            const CCellID z = zelle();
            g.SetItemState(z.row, z.col, g.GetItemState(z.row, z.col) ^ GCS_MODIFIED ^ GCS_DROPHILITED);
            break;
        }
        case 23: {
            // Changes the cell object directly, past the grid's own SetItemState, and with indexes
            // inside the grid.
            CGridCellBase* p = g.GetCell(zahl(0, nR - 1), zahl(0, nC - 1));
            if (p)
                p->SetState(p->GetState() ^ GCS_FOCUSED);
            break;
        }
        default:
            g.SetMouseMode(MM_SELECT_CELLS);
            g.ExtendSelection(zelle());
            g.SetMouseMode(MM_IDLE);
            break;
        }
        // The hash reduces the long state to one short line per step. It tells which step differs
        // but not what in it; for that the output of Zustand has to be compared.
        const QByteArray abbild = QByteArray::fromStdString(Zustand(g));
        ist.push_back(std::to_string(nSchritt) + " " + was + " " +
                      QCryptographicHash::hash(abbild, QCryptographicHash::Sha1).toHex().toStdString());
    }

    std::string erwartet;
    ASSERT_TRUE(LeseDatei(std::string(ZELVO_FIXTURES) + "/controls/grid_auswahl.txt", erwartet));
    const std::vector<std::string> soll = ZerlegeZeilen(erwartet);
    ASSERT_EQ(soll.size(), ist.size());
    // Stops at the first difference, because later steps build on the same grid and would mostly
    // differ as a consequence.
    for (size_t i = 0; i < ist.size(); ++i)
        ASSERT_EQ(ist[i], soll[i]) << "first step that differs";
}
