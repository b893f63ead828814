// The JPEG decoder on arbitrary bytes, in both output modes: it decodes or throws
// EInvalidGraphic, never crashes, exits or reads outside the input.
#include "picture_fuzz_seeds.h"

#include "assets/Assets.h"
#include "platform/pictures/JpegImage.h"
#include "platform/text/SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using picture_fuzz::FileOf;

const std::span<const std::uint8_t> kSeeds[] = {FileOf(assets::Img_kepler), FileOf(assets::Image5), FileOf(assets::Image4)};

}  // namespace

KEPLER_PICTURE_FUZZ_SEEDS(kSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    try {
        const JpegSize header = ReadJpegHeader(file);
        const QImage image = DecodeJpeg(file, size % 2 == 0 ? JpegColours::TrueColour : JpegColours::Palette236);
        if (image.width() != header.width || image.height() != header.height) std::abort();
        if (image.format() == QImage::Format_Indexed8 && image.colorCount() > 236) std::abort();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
