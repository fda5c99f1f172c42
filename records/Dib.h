#pragma once
// Device-independent bitmap read from a .bmp file (signatures, logo).
#include <string>
#include <vector>

class CDib
{
public:
    CDib() = default;
    void Free();
    // Reads a bitmap file; the number of bytes read, 0 on failure (the bitmap is then empty).
    size_t Read(const std::string& pfad);
    bool IsEmpty() const { return m_aBits.empty(); }
    int Width() const;
    int Height() const;
    int NumColors() const;
    int PaletteSize() const;

protected:
    std::vector<unsigned char> m_aBMI;  // info header and colour table as stored
    std::vector<unsigned char> m_aBits; // pixel rows as stored
};
