// Icon file layout: a 6-byte directory header, 16-byte entries, and per entry a
// BITMAPINFOHEADER with the height doubled (colour rows then mask rows), the palette
// (blue, green, red, reserved), the colour bitmap and the 1-bit AND mask, both stored
// bottom row first with rows padded to four bytes.
#include "platform/pictures/IconImage.h"

#include "platform/text/SysUtils.h"

#include <string>

namespace {

[[noreturn]] void Fail(const char* why)
{
    throw EInvalidGraphic(FromUtf8(std::string("Invalid icon: ") + why + "."));
}

// Every read of the file goes through At, so a wrong offset or size in it ends in an exception,
// not a read outside the span.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::span<const std::uint8_t> At(std::size_t offset, std::size_t count) const
    {
        // Two comparisons instead of offset + count, which could wrap. In 12 bytes, offset 10
        // allows a count of at most 2.
        if (offset > bytes_.size() || count > bytes_.size() - offset) Fail("the file is cut short");
        return bytes_.subspan(offset, count);
    }
    std::uint16_t U16(std::size_t offset) const
    {
        const auto b = At(offset, 2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::uint32_t U32(std::size_t offset) const
    {
        const auto b = At(offset, 4);
        // Each byte is widened before the shift; as an int, a top byte of 128 or more would be
        // shifted into the sign bit.
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace

QImage DecodeIco(std::span<const std::uint8_t> file)
{
    const Bytes ico(file);
    if (ico.U16(0) != 0 || ico.U16(2) != 1) Fail("not an icon file");
    if (ico.U16(4) == 0) Fail("the file holds no image");

    // One byte cannot hold 256, so 0 stands for it. Only the first directory entry is read.
    const int entryWidth = ico.At(6, 1)[0] == 0 ? 256 : ico.At(6, 1)[0];
    const int entryHeight = ico.At(7, 1)[0] == 0 ? 256 : ico.At(7, 1)[0];
    const std::uint32_t resourceSize = ico.U32(14);
    const std::uint32_t offset = ico.U32(18);
    // From here offsets count from the start of the bitmap header, and reads stop at the size the
    // entry gives.
    const Bytes dib(ico.At(offset, resourceSize));

    const std::uint32_t headerSize = dib.U32(0);
    if (headerSize < 40) Fail("unsupported bitmap header");
    const auto width = static_cast<std::int32_t>(dib.U32(4));
    const auto doubledHeight = static_cast<std::int32_t>(dib.U32(8));
    const int bits = dib.U16(14);
    // This also bounds the sizes: entry sizes run from 1 to 256, so no negative or huge value gets
    // further. A 32 by 32 icon must give 64 as its height.
    if (width != entryWidth || doubledHeight != 2 * entryHeight) Fail("the bitmap size disagrees with the directory");
    if (dib.U16(12) != 1 || dib.U32(16) != 0) Fail("unsupported bitmap format");
    if (bits != 1 && bits != 4 && bits != 8) Fail("only palette icons are supported");

    const std::size_t maxColours = std::size_t{1} << bits;
    // Zero means a full palette, 16 colours at 4 bits.
    const std::size_t colours = dib.U32(32) == 0 ? maxColours : dib.U32(32);
    if (colours > maxColours) Fail("the palette is too large");
    const int height = entryHeight;
    // Rows are rounded up to whole 32-bit units. At 4 bits, a width of 20 is 80 bits, so 12 bytes;
    // its mask row takes 4.
    const std::size_t colourStride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const auto palette = dib.At(headerSize, colours * 4);
    const std::size_t colourAt = headerSize + colours * 4;
    const auto pixels = dib.At(colourAt, colourStride * height);
    const auto mask = dib.At(colourAt + colourStride * height, maskStride * height);

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first: with a height of 32, y = 0 reads stored row 31.
        const std::size_t stored = static_cast<std::size_t>(height - 1 - y);
        const auto* colourRow = pixels.data() + stored * colourStride;
        const auto* maskRow = mask.data() + stored * maskStride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and
            // shifts by 4, while x = 3 starts at bit 12 and shifts by 0, both in byte 1.
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            const std::size_t index = (colourRow[bit / 8] >> shift) & (maxColours - 1);
            const bool masked = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            // A set mask bit wins over whatever colour is stored there.
            if (masked) {
                out[x] = qRgba(0, 0, 0, 0);
            } else if (index >= colours) {
                out[x] = qRgb(0, 0, 0);  // an entry past the palette has no colour of its own
            } else {
                const auto* entry = palette.data() + index * 4;
                // Palette entries are stored blue first; qRgb makes the pixel opaque.
                out[x] = qRgb(entry[2], entry[1], entry[0]);
            }
        }
    }
    return image;
}
