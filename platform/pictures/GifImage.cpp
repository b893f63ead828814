// giflib behind TGIFImage.
//
// giflib reports errors by return value, so no jumps are involved; it reads through a
// callback, which here serves bytes from the span and never past its end. A short read
// makes giflib fail with a read error, which is how a truncated file shows up.
#include "platform/pictures/GifImage.h"

#include "platform/text/SysUtils.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <gif_lib.h>

namespace {

// The cap is on width times height, 16,777,216 pixels in all, so a long thin picture may pass
// although one side is over 4096.
constexpr long long kMaxPixels = 4096LL * 4096LL;

// ReadFromMemory keeps pos at or below bytes.size(), so the subtraction that works out what is
// left cannot wrap.
struct MemoryInput {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length)
{
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    if (length <= 0) return 0;
    // With 10 bytes left and 255 asked for, 10 are copied and 10 returned; at the end of the span
    // the count is 0.
    const std::size_t count = std::min(static_cast<std::size_t>(length), in->bytes.size() - in->pos);
    std::memcpy(out, in->bytes.data() + in->pos, count);
    in->pos += count;
    return static_cast<int>(count);
}

// Adds the opening words and the full stop, so callers pass a bare phrase. It never returns, which
// lets the code after a check rely on it.
[[noreturn]] void Fail(const std::string& why)
{
    throw EInvalidGraphic(FromUtf8("Invalid GIF picture: " + why + "."));
}

[[noreturn]] void FailGiflib(const GifFileType* gif)
{
    // GifErrorString gives null for a code it does not know; the number is reported then.
    const char* text = GifErrorString(gif->Error);
    Fail(text != nullptr ? text : "giflib error " + std::to_string(gif->Error));
}

struct CloseGif {
    // Runs on every way out of DecodeGif, including a throw from Fail, so giflib's state is freed.
    // A destructor has no one to report to, so the close error is dropped.
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, CloseGif>;

// Reads one extension; a graphic control block before the first image is remembered.
void ReadExtension(GifFileType* gif, std::optional<GraphicsControlBlock>& control, bool wantControl)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) FailGiflib(gif);
    // The first byte of a block is its length and the data starts after it, hence block[0] and
    // block + 1. Of several control blocks before the image, the last one counts.
    if (wantControl && code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock gcb{};
        if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_ERROR) Fail("bad graphic control extension");
        control = gcb;
    }
    // The sub-blocks must be read to the closing null, or the next record type would be taken from
    // the middle of this extension.
    while (block != nullptr)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) FailGiflib(gif);
}

QImage ReadFirstImage(GifFileType* gif, int& colourCount)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR) FailGiflib(gif);
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0) Fail("the image is empty");
    // Each side can reach 65535, and that product overflows int, so it is widened first. The check
    // stands before the bitmap is allocated.
    if (static_cast<long long>(desc.Width) * desc.Height > kMaxPixels) Fail("the image is too large");
    // The image's own colour table goes before the file's shared one.
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || map->ColorCount <= 0) Fail("the image has no colour table");

    QImage image(desc.Width, desc.Height, QImage::Format_Indexed8);
    if (image.isNull()) Fail("out of memory");
    // Pixels may name entries past the end of a short table; those come out black.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
        table[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    image.setColorTable(table);

    // giflib hands rows out in file order, so the caller's order of y decides where each lands.
    // Indexed8 holds one byte per pixel, as giflib writes them.
    auto readRow = [&](int y) {
        if (DGifGetLine(gif, image.scanLine(y), desc.Width) == GIF_ERROR) FailGiflib(gif);
    };
    // Interlaced rows come in four passes. For a height of 8 they are row 0, then 4, then 2 and 6,
    // then 1, 3, 5 and 7; a pass that starts below a short image reads nothing.
    if (desc.Interlace) {
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < desc.Height; y += kStep[pass]) readRow(y);
    } else {
        for (int y = 0; y < desc.Height; ++y) readRow(y);
    }
    // The bitmap's table is always filled up to 256, so the real size is passed out for the check
    // of the transparent index.
    colourCount = map->ColorCount;
    return image;
}

// Later images are not shown, but their data is walked so that the trailer is reached.
void SkipImage(GifFileType* gif)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR) FailGiflib(gif);
    int codeSize = 0;
    GifByteType* block = nullptr;
    // The compressed blocks are stepped over without being unpacked, so no bitmap or size limit is
    // needed here.
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) FailGiflib(gif);
    while (block != nullptr)
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) FailGiflib(gif);
}

}  // namespace

GifFrame DecodeGif(std::span<const std::uint8_t> file)
{
    // giflib looks only at "GIF"; a version it was never meant to read is refused here.
    static constexpr char kGif87[] = "GIF87a", kGif89[] = "GIF89a";
    // The size is tested first because memcmp reads six bytes.
    if (file.size() < 6 || (std::memcmp(file.data(), kGif87, 6) != 0 && std::memcmp(file.data(), kGif89, 6) != 0))
        Fail("not a GIF87a or GIF89a file");
    // giflib keeps a pointer to this for its callback. Declared before the handle, it is destroyed
    // after it.
    MemoryInput input{file};
    int error = 0;
    GifHandle gif(DGifOpen(&input, ReadFromMemory, &error));
    if (!gif) {
        const char* text = GifErrorString(error);
        Fail(text != nullptr ? text : "not a GIF file");
    }

    GifFrame frame;
    std::optional<GraphicsControlBlock> control;
    // Ends only at the trailer or by a throw. Each case must consume its whole record, since the
    // next turn expects a record type.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) FailGiflib(gif.get());
        switch (type) {
        case EXTENSION_RECORD_TYPE:
            // A null bitmap means that the first image is still to come; control blocks after it
            // belong to later images and are ignored.
            ReadExtension(gif.get(), control, frame.bitmap.isNull());
            break;
        case IMAGE_DESC_RECORD_TYPE:
            if (frame.bitmap.isNull()) {
                int colours = 0;
                frame.bitmap = ReadFirstImage(gif.get(), colours);
                // The index is -1 when the block marks no transparent colour. Index 5 in a table
                // of 4 is ignored and the picture stays opaque.
                if (control && control->TransparentColor >= 0 && control->TransparentColor < colours)
                    frame.transparentColour = frame.bitmap.color(control->TransparentColor);
            } else {
                SkipImage(gif.get());
            }
            break;
        case TERMINATE_RECORD_TYPE:
            if (frame.bitmap.isNull()) Fail("the file holds no image");
            return frame;
        default:
            Fail("unknown block");
        }
    }
}

void TGIFImage::LoadFromData(std::span<const std::uint8_t> data)
{
    // If decoding throws, the assignment does not happen and the earlier picture stays with its
    // masked copy. After success that copy is stale and is dropped.
    frame_ = DecodeGif(data);
    masked_ = QImage();
}

// Built at the first transparent draw and kept until the next load. The transparent colour must be
// known, as it is dereferenced unchecked; Draw tests it first.
const QImage& TGIFImage::Masked()
{
    if (masked_.isNull()) {
        const QRgb key = *frame_.transparentColour & RGB_MASK;
        masked_ = frame_.bitmap.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked_.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(masked_.scanLine(y));
            // The comparison leaves out alpha; zero is a fully transparent pixel.
            for (int x = 0; x < masked_.width(); ++x)
                if ((row[x] & RGB_MASK) == key) row[x] = 0;
        }
    }
    return masked_;
}

void TGIFImage::Draw(QPainter& painter, int x, int y)
{
    if (frame_.bitmap.isNull()) return;
    if (Transparent() && frame_.transparentColour)
        painter.drawImage(x, y, Masked());
    else
        painter.drawImage(x, y, frame_.bitmap);
}
