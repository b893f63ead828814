// The icon reader on arbitrary bytes: a 32-bit image or EInvalidGraphic.
#include "assets/Assets.h"
#include "platform/pictures/IconImage.h"
#include "platform/text/SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" std::size_t KeplerFuzzSeedCount()
{
    // One seed only, so KeplerFuzzSeed can ignore its index.
    return 1;
}

extern "C" std::vector<std::uint8_t> KeplerFuzzSeed(std::size_t)
{
    return {assets::MAINICON.begin(), assets::MAINICON.end()};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const QImage image = DecodeIco(std::span(data, size));
        // Bad input has to be refused by throwing: a null image aborts, and so does a side above
        // 256, the largest an icon directory entry can state.
        if (image.isNull() || image.width() > 256 || image.height() > 256) std::abort();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
