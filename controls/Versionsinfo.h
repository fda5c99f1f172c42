#pragma once
// The version and system data dialog ("Versions- und Systemdaten"): page "Umgebungsdaten"
// with the program and data folders, page "Programmversionen" with the versions of the
// program and of the suite's separate programs; and the file-version reader it uses.
//
//     CVersionsUndSystemDatenDlg dlg(this);
//     dlg.DoModal();
#include "records/QxDialog.h"

#include <map>
#include <string>

// Version information of a program file. This program's own version is built in; the
// suite's separate programs carry no version information on Linux, so Create fails for
// them (the dialog then shows "konnte nicht ermittelt werden!").
class FileVersionReader
{
public:
    FileVersionReader() = default;
    ~FileVersionReader() { Reset(); }
    BOOL Create(const std::string& strPfad);
    // The string value of the key in the translation in use ("" when missing).
    std::string GetValue(const std::string& strKey) const;
    std::string GetFileVersionString() const { return GetValue("FileVersion"); }
    void Reset();

    WORD m_wLanguage = 0x0000;
    WORD m_wCodePage = 0x04E4;
    int m_nTranslations = 0;

private:
    std::map<std::string, std::string> m_mapBlock; // query path -> value
};

// The version of this program and its build date as the about box writes it.
std::string ProgrammVersion();
std::string ProgrammBuildDatum();

class CVersionsUndSystemDatenDlg : public CqxDialog
{
    Q_OBJECT
public:
    explicit CVersionsUndSystemDatenDlg(QWidget* pParent = nullptr);

    // The texts of page 0 (folders) and page 1 (program versions).
    static std::string UmgebungsText();
    static std::string VersionsText();
    // Shows the edit of a page (0 1037, 1 1007, 2 1008, 3 1009) and hides the others.
    void ZeigeSeite(int nSeite);

    int m_nSeite = -1;

protected:
    BOOL OnInitDialog() override;
};
