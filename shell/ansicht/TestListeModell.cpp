/*
 * Keeps the rows behind a Qt table view and announces each change to them through the signals Qt
 * prescribes, so that selection and focus stay right. Rows are held by smart pointers, but the
 * record in a row is a raw pointer, so each path that drops rows deletes the records itself.
 * Readers check their row and column and answer an index out of range with an empty value, null or
 * -1. Removing many rows builds on the reordering: the doomed rows are first sorted to the end.
 */
#include "shell/ansicht/TestListeModell.h"

#include "platform/Ansi.h"
#include "records/Versuch.h"

#include <algorithm>

namespace
{
// GetSpaltenTitel returns a reference, so a column out of range needs an object that outlives the
// call.
const std::string g_strLeer;
}

CTestListeModell::CTestListeModell(QObject* pParent) : QAbstractTableModel(pParent) {}

CTestListeModell::~CTestListeModell()
{
    // Destroying a row frees only its texts, so the record has to go here.
    for (auto& z : m_aZeilen)
        delete z->pVersuch;
}

int CTestListeModell::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells in a table have no children.
    return parent.isValid() ? 0 : int(m_aZeilen.size());
}

int CTestListeModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LISTE_ANZ_SPALTEN;
}

QVariant CTestListeModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_aZeilen.size()) || index.column() >= LISTE_ANZ_SPALTEN)
        return {};
    if (role == Qt::DisplayRole)
        return fromAnsi(m_aZeilen[size_t(index.row())]->Text(index.column()));
    return {};
}

QVariant CTestListeModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < LISTE_ANZ_SPALTEN)
        return fromAnsi(m_aTitel[size_t(section)]);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CTestListeModell::SetSpaltenTitel(int nSpalte, const std::string& titel)
{
    if (nSpalte < 0 || nSpalte >= LISTE_ANZ_SPALTEN)
        return;
    m_aTitel[size_t(nSpalte)] = titel;
    emit headerDataChanged(Qt::Horizontal, nSpalte, nSpalte);
}

const std::string& CTestListeModell::GetSpaltenTitel(int nSpalte) const
{
    if (nSpalte < 0 || nSpalte >= LISTE_ANZ_SPALTEN)
        return g_strLeer;
    return m_aTitel[size_t(nSpalte)];
}

CVersuch* CTestListeModell::GetVersuch(int nZeile) const
{
    if (nZeile < 0 || nZeile >= int(m_aZeilen.size()))
        return nullptr;
    return m_aZeilen[size_t(nZeile)]->pVersuch;
}

int CTestListeModell::FindeZeile(const CVersuch* pVersuch) const
{
    // Compares addresses, not contents, row by row. The result holds only until rows are next
    // inserted, removed or reordered.
    for (size_t i = 0; i < m_aZeilen.size(); ++i)
        if (m_aZeilen[i]->pVersuch == pVersuch)
            return int(i);
    return -1;
}

std::string_view CTestListeModell::GetText(int nZeile, int nSpalte) const
{
    if (nZeile < 0 || nZeile >= int(m_aZeilen.size()) || nSpalte < 0 || nSpalte >= LISTE_ANZ_SPALTEN)
        return {};
    // The view points into the row's own text: it survives a reorder, which moves only pointers,
    // but not new texts for the row or its deletion.
    return m_aZeilen[size_t(nZeile)]->Text(nSpalte);
}

int CTestListeModell::FuegeEin(int nIndex, CVersuch* pVersuch)
{
    // With 3 rows, -1 becomes 0 and 9 becomes 3 (append). The caller gets the index really used.
    nIndex = std::clamp(nIndex, 0, int(m_aZeilen.size()));
    beginInsertRows(QModelIndex(), nIndex, nIndex);
    auto pZeile = std::make_unique<SListenZeile>();
    pZeile->pVersuch = pVersuch;
    m_aZeilen.insert(m_aZeilen.begin() + nIndex, std::move(pZeile));
    endInsertRows();
    return nIndex;
}

void CTestListeModell::SetzeZeilen(std::vector<SListenZeile> aZeilen)
{
    std::vector<std::unique_ptr<SListenZeile>> a;
    a.reserve(aZeilen.size());
    for (SListenZeile& z : aZeilen)
        a.push_back(std::make_unique<SListenZeile>(std::move(z)));
    SetzeZeilen(std::move(a));
}

void CTestListeModell::SetzeZeilen(std::vector<std::unique_ptr<SListenZeile>> aZeilen)
{
    beginResetModel();
    // The new rows must not carry a record of the old list, as it is deleted here.
    for (auto& z : m_aZeilen)
        delete z->pVersuch;
    m_aZeilen.swap(aZeilen);
    endResetModel();
}

void CTestListeModell::SetzeTexte(int nZeile, std::array<std::string, LISTE_ANZ_SPALTEN> aText)
{
    if (nZeile < 0 || nZeile >= int(m_aZeilen.size()))
        return;
    m_aZeilen[size_t(nZeile)]->SetzeTexte(aText);
    emit dataChanged(index(nZeile, 0), index(nZeile, LISTE_ANZ_SPALTEN - 1));
}

void CTestListeModell::LoescheZeile(int nZeile)
{
    if (nZeile < 0 || nZeile >= int(m_aZeilen.size()))
        return;
    beginRemoveRows(QModelIndex(), nZeile, nZeile);
    // Deleted only after beginRemoveRows, whose signal lets views move focus off the row while its
    // record still exists.
    delete m_aZeilen[size_t(nZeile)]->pVersuch;
    m_aZeilen.erase(m_aZeilen.begin() + nZeile);
    endRemoveRows();
}

void CTestListeModell::LoescheAlle()
{
    SetzeZeilen(std::vector<std::unique_ptr<SListenZeile>>());
}

void CTestListeModell::Umordnen(const std::vector<int>& aNeu)
{
    const size_t n = m_aZeilen.size();
    // Only the length is checked: aNeu must also name each old index exactly once, as a row can be
    // moved out only once.
    if (aNeu.size() != n)
        return;
    // Must come before the persistent indexes are read below, because selections may create theirs
    // on this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> aPos(n); // old index -> new position
    std::vector<std::unique_ptr<SListenZeile>> aZeilen;
    aZeilen.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        // Inverts the order: aNeu {2, 0, 1} gives aPos {1, 2, 0}, so an index on old row 0 moves
        // to row 1.
        aPos[size_t(aNeu[k])] = int(k);
        aZeilen.push_back(std::move(m_aZeilen[size_t(aNeu[k])]));
    }
    m_aZeilen.swap(aZeilen);
    const QModelIndexList alt = persistentIndexList();
    QModelIndexList neu;
    neu.reserve(alt.size());
    for (const QModelIndex& i : alt)
        neu.append(index(aPos[size_t(i.row())], i.column()));
    changePersistentIndexList(alt, neu);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CTestListeModell::FuegeObenEin(const std::vector<CVersuch*>& aVersuche)
{
    if (aVersuche.empty())
        return;
    beginInsertRows(QModelIndex(), 0, int(aVersuche.size()) - 1);
    std::vector<std::unique_ptr<SListenZeile>> aZeilen;
    // Building a new vector moves each old pointer once, instead of shifting all of them for each
    // new record.
    aZeilen.reserve(aVersuche.size() + m_aZeilen.size());
    for (CVersuch* p : aVersuche) {
        aZeilen.push_back(std::make_unique<SListenZeile>());
        aZeilen.back()->pVersuch = p;
    }
    for (auto& z : m_aZeilen)
        aZeilen.push_back(std::move(z));
    m_aZeilen.swap(aZeilen);
    endInsertRows();
}

void CTestListeModell::LoescheZeilen(const std::vector<int>& aZeilen)
{
    const int n = int(m_aZeilen.size());
    // The marks absorb duplicates and indexes out of range: with 5 rows, {4, 1, 4, 9} counts as 2
    // rows.
    std::vector<char> weg(size_t(n), 0);
    int nWeg = 0;
    for (int z : aZeilen)
        if (z >= 0 && z < n && !weg[size_t(z)]) {
            weg[size_t(z)] = 1;
            ++nWeg;
        }
    // Without this, the range announced below would end before it starts.
    if (nWeg == 0)
        return;
    // the rows that go move behind the others (one layout change), then go as one block
    std::vector<int> aNeu;
    aNeu.reserve(size_t(n));
    for (int z = 0; z < n; ++z)
        if (!weg[size_t(z)])
            aNeu.push_back(z);
    for (int z = 0; z < n; ++z)
        if (weg[size_t(z)])
            aNeu.push_back(z);
    // For rows 1 and 4 of 5, aNeu is {0, 2, 3, 1, 4}, and positions 3 to 4 are then removed. The
    // marks go by old positions and no longer fit after this call.
    Umordnen(aNeu);
    beginRemoveRows(QModelIndex(), n - nWeg, n - 1);
    for (int z = n - nWeg; z < n; ++z)
        delete m_aZeilen[size_t(z)]->pVersuch;
    m_aZeilen.resize(size_t(n - nWeg));
    endRemoveRows();
}
