// The icon file by hand: it is small and fixed, so no library is needed.
#include "Encoders.h"

#include <stdexcept>

namespace {

// Builds a one-image icon file byte by byte: directory, bitmap header, palette, colour rows, mask
// rows. Header numbers go through the little-endian helpers, and the sizes computed up front must
// agree with what is later appended. The pixel loop writes colour rows directly but gathers the
// mask on the side, since the mask follows all the colour rows.
void Put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

// The low half goes first: 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

std::vector<QRgb> StandardPalette16()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

std::vector<std::uint8_t> EncodeIco(const QImage& icon)
{
    constexpr int kSize = 32;
    constexpr std::uint32_t kColourBytes = kSize * kSize / 2;
    constexpr std::uint32_t kMaskBytes = kSize * 4;
    // 40 + 64 + 512 + 128 = 744 bytes. Colour rows take 16 bytes and mask rows 4, so neither needs
    // padding to a multiple of four.
    constexpr std::uint32_t kDibBytes = 40 + 16 * 4 + kColourBytes + kMaskBytes;
    if (icon.width() != kSize || icon.height() != kSize) throw std::runtime_error("the icon must be 32x32");
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    const auto palette = StandardPalette16();

    std::vector<std::uint8_t> out;
    Put16(out, 0);  // directory: reserved, type icon, one image
    Put16(out, 1);
    Put16(out, 1);
    out.insert(out.end(), {kSize, kSize, 16, 0});
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    Put32(out, kDibBytes);
    // The bitmap starts at byte 22, right after the 6-byte header and its single 16-byte entry.
    Put32(out, 6 + 16);

    Put32(out, 40);  // BITMAPINFOHEADER, height counting colour and mask rows
    Put32(out, kSize);
    Put32(out, 2 * kSize);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, kColourBytes + kMaskBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    for (QRgb c : palette) out.insert(out.end(), {static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)), static_cast<std::uint8_t>(qRed(c)), 0});

    std::vector<std::uint8_t> mask;
    // Both bitmaps store their rows from the bottom up.
    for (int y = kSize - 1; y >= 0; --y) {
        std::uint8_t pair = 0;
        std::uint32_t maskBits = 0;
        for (int x = 0; x < kSize; ++x) {
            const QRgb pixel = argb.pixel(x, y);
            std::uint8_t index = 0;  // masked pixels are black in the colour bitmap
            if (qAlpha(pixel) < 128) {
                maskBits |= 1u << (31 - x);
            } else {
                int found = -1;
                // The comparison ignores alpha, so a pixel with alpha 128 or more counts as fully
                // opaque.
                for (std::size_t i = 0; i < palette.size(); ++i)
                    if ((palette[i] & RGB_MASK) == (pixel & RGB_MASK)) found = static_cast<int>(i);
                if (found < 0) throw std::runtime_error("an icon pixel is not a palette colour");
                index = static_cast<std::uint8_t>(found);
            }
            // Two pixels share a byte, the left one in the high half: indices 9 and 15 give 0x9F.
            if (x % 2 == 0) {
                pair = static_cast<std::uint8_t>(index << 4);
            } else {
                out.push_back(static_cast<std::uint8_t>(pair | index));
            }
        }
        // Highest byte first, so that the leftmost pixel, bit 31, ends up in the top bit of the
        // row's first byte.
        for (int shift = 24; shift >= 0; shift -= 8) mask.push_back(static_cast<std::uint8_t>(maskBits >> shift));
    }
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}
