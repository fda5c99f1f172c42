#pragma once
// The rows of the test list: one record and its 17 column texts per row. From the end of
// loading until the view goes away the rows own their records; deleting a row deletes its
// record. The row order is the display order and the order in which data.db is written.
#include <QAbstractTableModel>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CVersuch;

constexpr int LISTE_ANZ_SPALTEN = 17;

struct SListenZeile {
    CVersuch* pVersuch = nullptr;
    std::array<std::string, LISTE_ANZ_SPALTEN> aText;
};

class CTestListeModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CTestListeModell(QObject* pParent = nullptr);
    ~CTestListeModell() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Header texts (Windows-1252).
    void SetSpaltenTitel(int nSpalte, const std::string& titel);
    const std::string& GetSpaltenTitel(int nSpalte) const;

    int GetAnzahl() const { return int(m_aZeilen.size()); }
    const SListenZeile& Zeile(int nZeile) const { return *m_aZeilen[size_t(nZeile)]; }
    // The record of a row, or null for a row index out of range.
    CVersuch* GetVersuch(int nZeile) const;
    // The row that holds the record, or -1.
    int FindeZeile(const CVersuch* pVersuch) const;
    const std::string& GetText(int nZeile, int nSpalte) const;

    // Inserts a row with empty texts (the index is clamped into the list).
    int FuegeEin(int nIndex, CVersuch* pVersuch);
    // Replaces the whole list at once (rows take the records over).
    void SetzeZeilen(std::vector<SListenZeile> aZeilen);
    void SetzeZeilen(std::vector<std::unique_ptr<SListenZeile>> aZeilen);
    void SetzeTexte(int nZeile, std::array<std::string, LISTE_ANZ_SPALTEN> aText);
    // Removes a row and deletes its record.
    void LoescheZeile(int nZeile);
    // Removes every row and deletes every record.
    void LoescheAlle();

    // Reorders the rows: aNeu[k] is the old index of the row that goes to position k.
    // Persistent indexes (selection, focus) follow their rows.
    void Umordnen(const std::vector<int>& aNeu);

private:
    // Rows by pointer, so a sort moves pointers, not 17 texts per row.
    std::vector<std::unique_ptr<SListenZeile>> m_aZeilen;
    std::array<std::string, LISTE_ANZ_SPALTEN> m_aTitel;
};
