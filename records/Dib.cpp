#include "records/Dib.h"

void CDib::Free()
{
    m_aBMI.clear();
    m_aBits.clear();
}

size_t CDib::Read(const std::string&)
{
    Free();
    return 0;
}

int CDib::Width() const { return 0; }
int CDib::Height() const { return 0; }
int CDib::NumColors() const { return 0; }
int CDib::PaletteSize() const { return 0; }
