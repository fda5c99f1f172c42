#pragma once
// The rows of the test list: one record and its 17 column texts per row. From the end of
// loading until the view goes away the rows own their records; deleting a row deletes its
// record. The row order is the display order and the order in which data.db is written.
#include <QAbstractTableModel>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CVersuch;

constexpr int LISTE_ANZ_SPALTEN = 17;

// One row: its record and its column texts, kept one after the other in one text, so a row
// costs one allocation for its texts instead of one for each longer text.
struct SListenZeile {
    CVersuch* pVersuch = nullptr;

    std::string_view Text(int nSpalte) const
    {
        const size_t anfang = nSpalte == 0 ? 0 : m_aEnde[size_t(nSpalte - 1)];
        return std::string_view(m_texte).substr(anfang, m_aEnde[size_t(nSpalte)] - anfang);
    }
    // aText[c] for the columns 0 to LISTE_ANZ_SPALTEN - 1.
    template <class T> void SetzeTexte(const T& aText)
    {
        size_t n = 0;
        for (size_t c = 0; c < LISTE_ANZ_SPALTEN; ++c)
            n += std::string_view(aText[c]).size();
        m_texte.clear();
        m_texte.reserve(n);
        for (size_t c = 0; c < LISTE_ANZ_SPALTEN; ++c) {
            m_texte += std::string_view(aText[c]);
            m_aEnde[c] = uint32_t(m_texte.size());
        }
    }

private:
    std::string m_texte;
    std::array<uint32_t, LISTE_ANZ_SPALTEN> m_aEnde{};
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
    std::string_view GetText(int nZeile, int nSpalte) const;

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

    // Inserts rows for the records at the top in one step: aVersuche[0] becomes row 0.
    void FuegeObenEin(const std::vector<CVersuch*>& aVersuche);
    // Removes the rows (any order) and deletes their records in one step; the other rows keep
    // their order, and selection and focus stay with them.
    void LoescheZeilen(const std::vector<int>& aZeilen);

    // Reorders the rows: aNeu[k] is the old index of the row that goes to position k.
    // Persistent indexes (selection, focus) follow their rows.
    void Umordnen(const std::vector<int>& aNeu);

private:
    // Rows by pointer, so a sort moves pointers, not 17 texts per row.
    std::vector<std::unique_ptr<SListenZeile>> m_aZeilen;
    std::array<std::string, LISTE_ANZ_SPALTEN> m_aTitel;
};
