/*
 * Shows two texts, the folders and the program versions, on pages of one dialog. The versions come
 * from a reader that recognises this program by its file name alone and answers from a built-in
 * map, without opening a file. At the start the dialog fills its edits and selects page 0; after
 * that a click on a radio button sets m_nSeite and ZeigeSeite swaps the visible edit.
 */
#include "controls/Versionsinfo.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "records/Dienste.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

#include <cstdio>

namespace
{

const char* const kVersion = ZELVO_VERSION;
// The index is the page number and is shared with kRadioIDs: radio button 1019 stands at index 1
// and so belongs to edit 1007. The two arrays must keep the same order.
const int kSeitenIDs[4] = {1037, 1007, 1008, 1009};
const int kRadioIDs[4] = {1018, 1019, 1020, 1022};

// The four edits have the same rectangle, so just one of them may be visible at a time.
const SDlgControl kControls[] = {
    {1018, DlgKind::RadioButton, "Umgebungsdaten", 7, 7, 80, 10, DLG_GROUP},
    {1019, DlgKind::RadioButton, "Programmversionen", 92, 7, 90, 10},
    {1020, DlgKind::RadioButton, "Anforderungen", 187, 7, 75, 10, DLG_HIDDEN},
    {1022, DlgKind::RadioButton, "Radio1", 267, 7, 50, 10, DLG_HIDDEN},
    {1037, DlgKind::MultiEdit, "", 7, 21, 351, 90, DLG_READONLY},
    {1007, DlgKind::MultiEdit, "", 7, 21, 351, 90, DLG_READONLY},
    {1008, DlgKind::MultiEdit, "", 7, 21, 351, 90, DLG_READONLY},
    {1009, DlgKind::MultiEdit, "", 7, 21, 351, 90, DLG_READONLY},
    {IDOK, DlgKind::DefPushButton, "OK", 308, 117, 50, 14},
};
const SDlgTemplate kVorlage = {593, "Versions- und Systemdaten", 365, 138, kControls};

// This program, by its file name with or without ".exe".
bool IstDiesesProgramm(const std::string& pfad)
{
    // For "zelvo.exe", nine characters long, the comparison starts at position 5 and the cut
    // leaves "zelvo". The length test keeps size() - 4 from wrapping below zero on shorter names.
    std::string name = AnsiKlein(NameVon(NormalisierePfad(pfad)));
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
        name.resize(name.size() - 4);
    return name == "zelvo";
}

// Four lowercase digits with leading zeros: 0x0407 gives "0407", 0x04E4 gives "04e4". The mask
// holds the result to four digits, so it fits the buffer.
std::string Hex4(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04x", v & 0xFFFFu);
    return buf;
}

} // namespace

std::string ProgrammVersion()
{
    return kVersion;
}

std::string ProgrammBuildDatum()
{
    return FormatBuildDatum(__DATE__);
}

// ---------------------------------------------------------------------------------------------

BOOL FileVersionReader::Create(const std::string& strPfad)
{
    // Emptied before the name is tested, so a reader that fails here does not keep the values of
    // an earlier Create.
    Reset();
    if (!IstDiesesProgramm(strPfad))
        return FALSE;
    // the built-in version block of this program: German, Windows-1252
    m_nTranslations = 1;
    m_wLanguage = 0x0407;
    m_wCodePage = 0x04E4;
    // GetValue builds its query in the same way, here "\StringFileInfo\040704e4\" plus the key. A
    // change to one form needs the same change in the other, or no value is found.
    const std::string basis = "\\StringFileInfo\\" + Hex4(m_wLanguage) + Hex4(m_wCodePage) + "\\";
    m_mapBlock[basis + "FileVersion"] = kVersion;
    m_mapBlock[basis + "ProductVersion"] = kVersion;
    m_mapBlock[basis + "ProductName"] = "zelvo";
    m_mapBlock[basis + "FileDescription"] = "zelvo";
    return TRUE;
}

std::string FileVersionReader::GetValue(const std::string& strKey) const
{
    const std::string abfrage = "\\StringFileInfo\\" + Hex4(m_wLanguage) + Hex4(m_wCodePage) + "\\" + strKey;
    auto it = m_mapBlock.find(abfrage);
    return it == m_mapBlock.end() ? std::string() : it->second;
}

void FileVersionReader::Reset()
{
    m_mapBlock.clear();
    m_nTranslations = 0;
    m_wLanguage = 0x0000;
    m_wCodePage = 0x04E4;
}

// ---------------------------------------------------------------------------------------------

CVersionsUndSystemDatenDlg::CVersionsUndSystemDatenDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent)
{
    // The page follows from the button that is checked now. If none of the four matches, m_nSeite
    // keeps its value and the same page is shown again.
    OnNotifyRange(BN_CLICKED, 1018, 1022, [this](int) {
        const int nID = GetCheckedRadioButton(1018, 1022);
        for (int i = 0; i < 4; ++i)
            if (kRadioIDs[i] == nID)
                m_nSeite = i;
        ZeigeSeite(m_nSeite);
    });
}

std::string CVersionsUndSystemDatenDlg::UmgebungsText()
{
    std::string ordner;
    GetProgrammOrdner(ordner);
    return TranslateMsg(5360, "Pfad von") + " zelvo.exe:\r\n  [" + ordner + "]\r\n\r\n" +
           TranslateMsg(5361, "Pfad zu den Daten") + ":\r\n  [" + Einstellungen().m_strDatenpfad + "]\r\n\r\n";
}

std::string CVersionsUndSystemDatenDlg::VersionsText()
{
    static const char* const kProgramme[] = {"zelvo.exe",  "orvane1.exe",  "orvstak.exe",
                                             "orvmel.exe", "orv_dunk.exe", ""};
    std::string ordner;
    GetProgrammOrdner(ordner);
    std::string text;
    for (int i = 0; kProgramme[i][0]; ++i) {
        FileVersionReader leser;
        std::string wert;
        if (leser.Create(PfadVerbinden(ordner, kProgramme[i]))) {
            wert = leser.GetFileVersionString();
            // The build date is compiled into this program, so it says nothing about the other
            // ones.
            if (IstDiesesProgramm(kProgramme[i]))
                wert += "  ( " + ProgrammBuildDatum() + " )";
        } else {
            wert = TranslateMsg(5362, "konnte nicht ermittelt werden!");
        }
        char name[64];
        // The name is padded to 18 characters and followed by three blanks, so with names up to
        // that length each value starts at column 21. This lines up because the edits get a
        // Courier font.
        std::snprintf(name, sizeof name, "%-18s   ", kProgramme[i]);
        text += name + wert + "\r\n";
    }
    return text;
}

void CVersionsUndSystemDatenDlg::ZeigeSeite(int nSeite)
{
    // Hiding all edits first means that a page number outside 0 to 3, such as the initial -1,
    // leaves none visible.
    for (int nID : kSeitenIDs)
        ShowDlgItem(nID, SW_HIDE);
    if (nSeite >= 0 && nSeite < 4)
        ShowDlgItem(kSeitenIDs[nSeite], SW_SHOW);
}

BOOL CVersionsUndSystemDatenDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    for (int nID : kSeitenIDs)
        SetzeCourierFont(UINT(nID));
    SetDlgItemText(1037, UmgebungsText());
    SetDlgItemText(1007, VersionsText());
    // Page and button are set together, and ZeigeSeite is called directly, so the first page does
    // not depend on a click.
    m_nSeite = 0;
    CheckRadioButton(1018, 1022, kRadioIDs[m_nSeite]);
    ZeigeSeite(m_nSeite);
    return TRUE;
}
