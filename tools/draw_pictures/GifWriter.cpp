// giflib writing into memory. The palette is the pinned colours, then a median cut of
// the rest, then (for transparent pictures) pure black as the transparent entry; drawn
// black is nudged to (2, 2, 2) so that only the transparent entry is pure black.
#include "Encoders.h"

#include "Quantize.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include <gif_lib.h>

namespace {

// Turns a picture into an indexed GIF held in a byte vector. The picture is first flattened to
// opaque pixels and clear markers; then the palette is fixed, pixels are mapped to indices, and
// giflib encodes the rows through a callback that appends to the vector. Palette order carries
// meaning: reserved, pinned and median-cut entries, padding, then the transparent entry. The
// callback returns the full length because giflib takes a short count as a write failure.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

void Check(int result, const char* what)
{
    if (result == GIF_ERROR) throw std::runtime_error(std::string("giflib failed: ") + what);
}

// Drawn pixels carry alpha 255 after flattening, so even opaque black is 0xFF000000 and cannot be
// mistaken for this value.
constexpr QRgb kClear = 0;  // marks a transparent pixel in the flattened picture

// Opaque pixels blended over the page's white; half-covered ones or less are clear.
QImage Flatten(const QImage& picture, bool transparent)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter p(&flat);
        p.drawImage(0, 0, picture);
    }
    if (!transparent) return flat;
    // The coverage test needs the source alpha, which blending over white has removed from flat.
    // Alpha 127 becomes clear, 128 stays as the blended colour.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(picture.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, qAlpha(argb.pixel(x, y)) < 128 ? kClear : (flat.pixel(x, y) | 0xFF000000u));
    return out;
}

QRgb NotBlack(QRgb c)
{
    return (c & RGB_MASK) == 0 ? qRgb(2, 2, 2) : (c | 0xFF000000u);
}

}  // namespace

std::vector<std::uint8_t> EncodeGif(const QImage& picture, const GifOptions& options)
{
    const QImage flat = Flatten(picture, options.transparent);
    // With 256 colours and transparency, 255 entries are left for drawing and index 255 is the
    // clear one.
    const int usable = options.colours - (options.transparent ? 1 : 0);
    // Only where black means "transparent" must drawn black be kept apart from it.
    const auto fix = [&options](QRgb c) { return options.transparent ? NotBlack(c) : (c | 0xFF000000u); };

    // Reserved colours come first, so that nearest-colour matching can skip them.
    std::vector<QRgb> palette;
    for (QRgb c : options.reserved) palette.push_back(fix(c));
    const int firstFree = static_cast<int>(palette.size());
    for (QRgb c : options.pinned) palette.push_back(fix(c));
    Histogram rest;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) {
            const QRgb c = flat.pixel(x, y);
            if (options.transparent && c == kClear) continue;
            // Colours already in the palette are left out, so the median cut spends no entries on
            // them.
            if (std::find(palette.begin(), palette.end(), fix(c)) == palette.end()) ++rest[fix(c)];
        }
    for (QRgb c : MedianCut(rest, usable - static_cast<int>(palette.size()))) palette.push_back(fix(c));
    if (static_cast<int>(palette.size()) > usable) throw std::runtime_error("too many pinned colours");
    while (static_cast<int>(palette.size()) < usable) palette.push_back(palette.empty() ? qRgb(255, 255, 255) : palette.back());
    // The padding has filled the palette up to usable, so this lands at index colours - 1, the one
    // that clear pixels and the control extension use.
    if (options.transparent) palette.push_back(qRgb(0, 0, 0));

    std::vector<GifPixelType> pixels(static_cast<std::size_t>(flat.width()) * static_cast<std::size_t>(flat.height()));
    // Caches the palette index per source colour, so the search runs once for each distinct
    // colour.
    std::unordered_map<QRgb, GifPixelType> lookup;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) {
            const QRgb c = flat.pixel(x, y);
            GifPixelType index = 0;
            if (options.transparent && c == kClear) {
                index = static_cast<GifPixelType>(options.colours - 1);
            } else {
                auto it = lookup.find(c);
                if (it == lookup.end()) {
                    // A reserved entry is taken only on an exact match after fix. With two
                    // reserved colours, the nearest search for the others starts at index 2.
                    const auto reserved = std::find(palette.begin(), palette.begin() + firstFree, fix(c));
                    const int chosen = reserved != palette.begin() + firstFree ? static_cast<int>(reserved - palette.begin())
                                                                              : Nearest(palette, firstFree, usable, fix(c));
                    it = lookup.emplace(c, static_cast<GifPixelType>(chosen)).first;
                }
                index = it->second;
            }
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(flat.width()) + static_cast<std::size_t>(x)] = index;
        }

    std::vector<GifColorType> colours;
    for (QRgb c : palette)
        colours.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)), static_cast<GifByteType>(qBlue(c))});
    // GifMakeMapObject copies options.colours entries, which is why the palette was padded to that
    // size, and returns null when the count is not a power of two.
    ColorMapObject* map = GifMakeMapObject(options.colours, colours.data());
    if (map == nullptr) throw std::runtime_error("bad colour count");

    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    if (gif == nullptr) throw std::runtime_error("EGifOpen failed");
    // Must come before the screen descriptor, as that call writes the version stamp.
    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, flat.width(), flat.height(), 8, 0, map), "screen");

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = 10;
    control.TransparentColor = options.transparent ? options.colours - 1 : NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    EGifGCBToExtension(&control, block);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block), "control extension");

    Check(EGifPutImageDesc(gif, 0, 0, flat.width(), flat.height(), false, nullptr), "image");
    for (int y = 0; y < flat.height(); ++y)
        Check(EGifPutLine(gif, pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(flat.width()), flat.width()), "line");
    Check(EGifPutComment(gif, options.comment.c_str()), "comment");
    // Closing writes the trailer byte, so out is complete only after this call.
    Check(EGifCloseFile(gif, &error), "close");
    // The screen descriptor call made its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    return out;
}
