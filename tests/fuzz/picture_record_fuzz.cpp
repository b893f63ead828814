// Picture records from arbitrary bytes: every outcome is a loaded picture or one of the
// two documented exceptions. Seeded with the embedded assets.
#include "picture_fuzz_seeds.h"

#include "assets/Assets.h"
#include "platform/pictures/Picture.h"
#include "platform/text/SysUtils.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

const std::span<const std::uint8_t> kSeeds[] = {assets::Image1, assets::Image6, assets::Image9, assets::Img_kepler, assets::Image5};

}  // namespace

KEPLER_PICTURE_FUZZ_SEEDS(kSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TPicture picture;
    try {
        picture.LoadFromRecord(std::span(data, size));
    } catch (const EReadError&) {
        return 0;
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    if (picture.Graphic() == nullptr || picture.Width() <= 0 || picture.Height() <= 0) std::abort();
    // Drawing decodes a JPEG's scans; a failure there must stay inside Draw.
    QImage canvas(std::min(picture.Width(), 64), std::min(picture.Height(), 64), QImage::Format_RGB32);
    QPainter painter(&canvas);
    picture.Graphic()->SetTransparent(true);
    picture.Graphic()->Draw(painter, 0, 0);
    return 0;
}
