#include "records/Einstellungen.h"

CEinstellungen::CEinstellungen()
{
    m_aStil[2] = 1;
    m_aStil[3] = 4;
    m_aStil[10] = 2;
}
