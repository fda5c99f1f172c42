/*
 * Turns the bytes of a .bmp file into header, pixel rows and palette, and from these into an image
 * that can be drawn. ReadBytes checks the data and fills the three vectors; the getters and ZuBild
 * later read them by offset and rely on those checks. A load begins by emptying the bitmap, so a
 * failed one leaves nothing of the previous picture. Paint has ZuBild decode the rows anew on each
 * call, as no decoded image is kept.
 */
#include "records/Dib.h"

#include "platform/zeichnen/CDC.h"

#include "platform/Datei.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

std::uint32_t U32(const unsigned char* p)
{
    // The top byte is made unsigned before its shift: as an int, a value of 128 or more would be
    // shifted into the sign.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::int32_t S32(const unsigned char* p)
{
    return std::int32_t(U32(p));
}
std::uint16_t U16(const unsigned char* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

constexpr size_t kDateiKopf = 14;
constexpr size_t kInfoKopf = 40;

// Colours a header describes: the count of colours used, else the depth's full table.
int FarbenAusKopf(const unsigned char* info)
{
    const std::uint32_t benutzt = U32(info + 32);
    // A count beyond the int range becomes -1, which ReadBytes turns down together with counts
    // above 256.
    if (benutzt != 0)
        return benutzt > 0x7FFFFFFF ? -1 : int(benutzt);
    switch (U16(info + 14)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// Number of zero bits below the mask's lowest set bit: 0x03E0 gives 5. A zero mask gives 0 instead
// of looping forever.
int Verschiebung(std::uint32_t maske)
{
    int s = 0;
    while (maske && !(maske & 1)) {
        maske >>= 1;
        ++s;
    }
    return s;
}

// Brings a colour field of any width to 0..255: with mask 0x7C00 the field value 16 gives 16 * 255
// / 31 = 131, and 31 gives 255. The product needs 64 bits, as a field wider than 24 bits times 255
// can overflow 32. A zero mask returns early, before it could become the divisor.
int Wert8(std::uint32_t pixel, std::uint32_t maske)
{
    if (!maske)
        return 0;
    const int s = Verschiebung(maske);
    const std::uint32_t m = maske >> s;
    return int(std::uint64_t((pixel & maske) >> s) * 255 / m);
}

} // namespace

void CDib::Free()
{
    m_aBMI.clear();
    m_aBits.clear();
    m_aPalette.clear();
}

size_t CDib::Read(const std::string& pfad)
{
    // Emptied here as well, because an unreadable file returns before ReadBytes is reached.
    Free();
    std::string daten;
    if (!LeseDatei(pfad, daten))
        return 0;
    return ReadBytes(daten);
}

size_t CDib::ReadBytes(std::string_view daten)
{
    Free();
    const auto* p = reinterpret_cast<const unsigned char*>(daten.data());
    const size_t groesse = daten.size();
    if (groesse < kDateiKopf + kInfoKopf || U16(p) != 0x4D42)
        return 0;
    const std::uint32_t pixelOffset = U32(p + 10);
    const unsigned char* info = p + kDateiKopf;
    const std::uint32_t kopf = U32(info);
    // an info header of at least the 40 bytes the fields below need, inside the file
    if (kopf < kInfoKopf || kopf > groesse - kDateiKopf)
        return 0;
    const std::int32_t breite = S32(info + 4);
    const std::int32_t hoehe = S32(info + 8);
    const std::uint16_t ebenen = U16(info + 12);
    const std::uint16_t bits = U16(info + 14);
    const std::uint32_t kompression = U32(info + 16);
    const std::uint32_t bildGroesse = U32(info + 20);
    // INT32_MIN has no positive counterpart, so the std::abs in ZuBild could not give its row
    // count.
    if (breite <= 0 || hoehe == 0 || hoehe == INT32_MIN || ebenen != 1)
        return 0;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return 0;
    const int farben = FarbenAusKopf(info);
    if (farben < 0 || farben > 256)
        return 0;
    // bit-field masks follow a 40-byte header
    const size_t masken = (kompression == 3 && kopf == kInfoKopf) ? 12 : 0;
    // The pixels may start no earlier than the end of the colour table: 14 + 40 + 256 * 4 = 1078
    // for a plain 8-bit file. This keeps the palette loop below inside the data.
    const std::uint64_t tabelleEnde = std::uint64_t(kDateiKopf) + kopf + masken + std::uint64_t(farben) * 4;
    if (pixelOffset < tabelleEnde || pixelOffset > groesse)
        return 0;
    const std::uint64_t zeilen = std::uint64_t(std::llabs(hoehe));
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 15 bytes and take 16. ZuBild
    // repeats this formula and must stay in step with it.
    const std::uint64_t schritt = (std::uint64_t(bits) * std::uint64_t(breite) + 31) / 32 * 4;
    const std::uint64_t rest = groesse - pixelOffset;
    switch (kompression) {
    case 0: // uncompressed
    case 3: // bit fields
        if (kompression == 3 && bits != 16 && bits != 32)
            return 0;
        // ZuBild reads rows without a bounds check of its own and depends on this one.
        if (rest < schritt * zeilen)
            return 0;
        break;
    case 1: // run-length, 8 bits
    case 2: // run-length, 4 bits
        if ((kompression == 1 && bits != 8) || (kompression == 2 && bits != 4) || hoehe < 0 || bildGroesse == 0 ||
            rest < bildGroesse)
            return 0;
        break;
    default:
        return 0;
    }
    const size_t infoLaenge = pixelOffset - kDateiKopf;
    m_aBMI.assign(info, info + infoLaenge);
    // room for a full colour table behind the header, as the original block had
    m_aBMI.resize(std::max<size_t>(infoLaenge, kopf + masken + 256 * 4), 0);
    // Not empty here, since the size checks above demand at least one byte of pixels; IsEmpty can
    // therefore take m_aBits as the sign of a loaded bitmap.
    m_aBits.assign(p + pixelOffset, p + groesse);
    if (farben > 0) {
        const unsigned char* t = p + kDateiKopf + kopf + masken;
        m_aPalette.reserve(size_t(farben));
        // The table holds blue, green, red and a fourth unused byte per colour; RGB takes red
        // first.
        for (int i = 0; i < farben; ++i)
            m_aPalette.push_back(RGB(t[4 * i + 2], t[4 * i + 1], t[4 * i]));
    }
    return groesse;
}

int CDib::Width() const
{
    return IsEmpty() ? 0 : S32(m_aBMI.data() + 4);
}
int CDib::Height() const
{
    return IsEmpty() ? 0 : S32(m_aBMI.data() + 8);
}
int CDib::BitCount() const
{
    return IsEmpty() ? 0 : U16(m_aBMI.data() + 14);
}
int CDib::NumColors() const
{
    return IsEmpty() ? 0 : FarbenAusKopf(m_aBMI.data());
}

QImage CDib::ZuBild() const
{
    if (IsEmpty())
        return {};
    const unsigned char* info = m_aBMI.data();
    const std::uint32_t kompression = U32(info + 16);
    if (kompression != 0 && kompression != 3)
        return {};
    const int breite = Width();
    const int hoehe = std::abs(Height());
    const bool vonOben = Height() < 0;
    const int bits = BitCount();
    const size_t schritt = (size_t(bits) * size_t(breite) + 31) / 32 * 4;
    std::uint32_t mr = 0, mg = 0, mb = 0;
    if (bits == 16) {
        mr = 0x7C00, mg = 0x03E0, mb = 0x001F;
    } else if (bits == 32) {
        mr = 0xFF0000, mg = 0x00FF00, mb = 0x0000FF;
    }
    if (kompression == 3) {
        // the masks sit at byte 40 of the header, behind a short header or inside a long one
        const unsigned char* m = info + kInfoKopf;
        mr = U32(m), mg = U32(m + 4), mb = U32(m + 8);
    }
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    if (bild.isNull())
        return {}; // too large to allocate: no picture rather than rows written through null
    for (int y = 0; y < hoehe; ++y) {
        // A positive height means that the bottom row is stored first: with 3 rows, y = 0 reads
        // stored row 2.
        const unsigned char* zeile = m_aBits.data() + schritt * size_t(vonOben ? y : hoehe - 1 - y);
        auto* ziel = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < breite; ++x) {
            QRgb farbe = 0;
            // An index beyond the palette, possible when the header names fewer colours than the
            // depth allows, leaves the pixel black.
            auto ausPalette = [&](int i) {
                if (i < int(m_aPalette.size())) {
                    const COLORREF c = m_aPalette[size_t(i)];
                    farbe = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
                }
            };
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 lies in byte 1 and is shifted
                // right by 5.
                ausPalette((zeile[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                ausPalette((zeile[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
                break;
            case 8:
                ausPalette(zeile[x]);
                break;
            case 16: {
                const std::uint32_t v = U16(zeile + 2 * x);
                farbe = qRgb(Wert8(v, mr), Wert8(v, mg), Wert8(v, mb));
                break;
            }
            case 24:
                farbe = qRgb(zeile[3 * x + 2], zeile[3 * x + 1], zeile[3 * x]);
                break;
            case 32: {
                const std::uint32_t v = U32(zeile + 4 * x);
                farbe = qRgb(Wert8(v, mr), Wert8(v, mg), Wert8(v, mb));
                break;
            }
            default:
                break;
            }
            ziel[x] = farbe;
        }
    }
    return bild;
}

int CDib::Paint(CDC* pDC, const CRect& ziel, const CRect* pQuelle) const
{
    if (!pDC || IsEmpty())
        return 0;
    const QImage bild = ZuBild();
    return pDC->ZeichneBild(ziel, bild, pQuelle) ? 1 : 0;
}
