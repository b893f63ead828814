// The GIF decoder and its transparent drawing on arbitrary bytes.
#include "picture_fuzz_seeds.h"

#include "assets/Assets.h"
#include "platform/pictures/GifImage.h"
#include "platform/text/SysUtils.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using picture_fuzz::FileOf;

// LoadFromData is given a bare picture file, so FileOf cuts the record's header off each seed.
const std::span<const std::uint8_t> kSeeds[] = {FileOf(assets::Image1), FileOf(assets::Image6), FileOf(assets::Image9)};

}  // namespace

KEPLER_PICTURE_FUZZ_SEEDS(kSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TGIFImage gif;
    try {
        gif.LoadFromData(std::span(data, size));
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    if (gif.Width() <= 0 || gif.Height() <= 0) std::abort();
    const auto colour = gif.TransparentColour();
    // A transparent colour, when there is one, must be an entry of the bitmap's own colour table.
    if (colour && !gif.Bitmap().colorTable().contains(*colour)) std::abort();
    // The cap keeps a large picture from costing a large canvas: 500 x 20 draws on 64 x 20 and the
    // rest is clipped.
    QImage canvas(std::min(gif.Width(), 64), std::min(gif.Height(), 64), QImage::Format_RGB32);
    QPainter painter(&canvas);
    gif.SetTransparent(true);
    gif.Draw(painter, 0, 0);
    return 0;
}
