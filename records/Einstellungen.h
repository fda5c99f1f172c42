#pragma once
// The settings object of the application: data folder, ini path, archive folder,
// program folder, print margins, logo, 17 curve pens.
#include "platform/WinTypes.h"
#include "records/Dib.h"

#include <string>

class CEinstellungen
{
public:
    CEinstellungen();

    std::string m_strDatenpfad;      // data folder, without trailing slash
    std::string m_strIniPfad;        // data folder + "/zelvo.ini"
    CDib m_dibLogo;                  // logo bitmap for the first report page
    std::string m_strArchivOrdner;   // folder of the monthly archive files
    std::string m_strProgrammOrdner; // folder of the program file, without trailing slash
    int m_bLogoDrucken = 1;
    double m_dRandLinks = 1.7;       // centimetres from the paper edge
    double m_dRandOben = 0.8;
    double m_dBreite = 18.3;
    double m_dHoehe = 27.5;
    int m_bNoDatasaveInfo = 1;

    static constexpr int ANZ_STIFTE = 17;
    COLORREF m_aFarbe[ANZ_STIFTE] {};
    int m_aBreite[ANZ_STIFTE] {};
    int m_aStil[ANZ_STIFTE] {};
    int m_aExtra[ANZ_STIFTE] {};
};
