#pragma once
// Device-independent bitmap read from a .bmp file (signatures, logo). The file is checked
// field by field against its size; anything that does not add up leaves the bitmap empty.
#include "platform/WinTypes.h"

#include <QImage>
#include <string>
#include <string_view>
#include <vector>

class CDC;

class CDib
{
public:
    CDib() = default;
    void Free();
    // Reads a bitmap file; the number of bytes read, 0 on failure (the bitmap is then empty).
    size_t Read(const std::string& pfad);
    // The same from the bytes of a file.
    size_t ReadBytes(std::string_view daten);
    bool IsEmpty() const { return m_aBits.empty(); }
    int Width() const;
    int Height() const; // rows; negative for a top-down bitmap, as stored
    int BitCount() const;
    int NumColors() const;
    int PaletteSize() const { return NumColors() * 4; }
    // The logical palette of a bitmap with colours (RGB values), empty otherwise.
    const std::vector<COLORREF>& GetPalette() const { return m_aPalette; }

    // The picture as an image for drawing (1, 4, 8, 16, 24, 32 bits, uncompressed or with
    // bit fields; run-length compressed bitmaps give a null image). Null when empty.
    QImage ZuBild() const;
    // Draws the bitmap (or the source part of it, in pixels from its top-left corner) into
    // the destination rectangle, stretched when the sizes differ; 0 when empty.
    int Paint(CDC* pDC, const CRect& ziel, const CRect* pQuelle = nullptr) const;

protected:
    std::vector<unsigned char> m_aBMI;  // info header and colour table as stored, room for 256 colours
    std::vector<unsigned char> m_aBits; // pixel rows as stored
    std::vector<COLORREF> m_aPalette;
};
