#pragma once
// Customer administration: the list of kunden.dat with new, rename, delete and save.
// CKundenVerwaltung holds the rows and the rules; the dialog CKundenVerwaltungDlg binds
// its list and buttons to it and asks for names with CKundeNeuAendernDlg.
#include "records/Kunden.h"
#include "records/QxDialog.h"

#include <string>
#include <vector>

class QTreeWidget;

class CKundenVerwaltung
{
public:
    virtual ~CKundenVerwaltung() = default;

    // Fills the rows from kunden.dat (a missing file gives an empty list).
    void LadeKunden();
    // Writes the rows in list order; clears m_bGeaendert on success.
    bool SpeichereKunden();

    // Button "Neuer Kunde": asks for a name; returns the new row, or -1.
    int NeuerKunde();
    // Button "Kundenname ändern" and double click on row iZeile (-1: none focused).
    bool NameAendern(int iZeile);
    // Button "Löschen" on row iZeile after asking.
    bool Loeschen(int iZeile);
    // Button "Speichern": saves when there are unsaved changes; a failure is shown.
    bool Speichern();
    // OK: true when the dialog may close (saved, not saved on purpose, or nothing changed).
    bool KannSchliessen();

    // The entry dialog, titled, with the name in and out; true on OK.
    virtual bool FrageName(const std::string& titel, std::string& name);
    // Owner of the message boxes.
    virtual QWidget* BoxOwner() { return nullptr; }

    // Inserts a row at its place in the list, sorted by name; returns its index.
    int FuegeZeileEin(const SKunde& kunde);

    std::vector<SKunde> m_aZeilen; // column 0 the name, column 1 the id
    bool m_bGeaendert = false;

protected:
    bool IstIDVergeben(const std::string& id) const;
    void ZeigeSpeicherFehler();
};

// The small entry dialog (template 533): the customer's name, titled by the caller.
class CKundeNeuAendernDlg : public CqxDialog
{
public:
    explicit CKundeNeuAendernDlg(QWidget* pParent = nullptr);
    std::string m_strTitel; // window title, set at initialisation
    std::string m_strName;  // edit 8001

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The customer administration (template 592): list 101 with the name and the hidden id,
// buttons "Neuer Kunde", "Kundenname ändern", "Löschen", "Speichern" and OK.
class CKundenVerwaltungDlg : public CqxDialog, public CKundenVerwaltung
{
public:
    explicit CKundenVerwaltungDlg(QWidget* pParent = nullptr);

    // Runs CKundeNeuAendernDlg.
    bool FrageName(const std::string& titel, std::string& name) override;
    QWidget* BoxOwner() override { return this; }
    QTreeWidget* Liste() const;
    // Row of the list's focused entry, -1 for none.
    int GetFokusZeile() const;

protected:
    BOOL OnInitDialog() override;
    // Asks whether to save unsaved changes; stays open on Cancel or a failed save.
    void OnOK() override;
    // Shows the rows; iFokus becomes the focused row.
    void FuelleListe(int iFokus);
    void OnNameAendern();
};
