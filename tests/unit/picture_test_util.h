// Helpers for the picture tests: pulling the file out of a record, painting a graphic
// the way a page does, and building small GIF files with giflib.
#pragma once

#include "platform/pictures/Picture.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gif_lib.h>

namespace picture_test {

// The picture file inside a record (whose layout the record tests check).
inline std::span<const std::uint8_t> FileOf(std::span<const std::uint8_t> record)
{
    return record.subspan(1 + record[0] + 4);
}

inline std::vector<std::uint8_t> MakeRecord(const std::string& className, std::span<const std::uint8_t> file)
{
    // Sized up front: GCC 12 misreports growing inserts into a one-byte vector.
    std::vector<std::uint8_t> out(1 + className.size() + 4 + file.size());
    out[0] = static_cast<std::uint8_t>(className.size());
    std::copy(className.begin(), className.end(), out.begin() + 1);
    const auto size = static_cast<std::uint32_t>(file.size());
    for (std::size_t i = 0; i < 4; ++i) out[1 + className.size() + i] = static_cast<std::uint8_t>(size >> (8 * i));
    std::copy(file.begin(), file.end(), out.begin() + static_cast<std::ptrdiff_t>(5 + className.size()));
    return out;
}

// Paints the graphic onto a canvas of the given colour, as a page paints under it.
inline QImage Paint(TGraphic& graphic, QColor under = Qt::white)
{
    QImage canvas(graphic.Width(), graphic.Height(), QImage::Format_RGB32);
    canvas.fill(under);
    QPainter painter(&canvas);
    graphic.Draw(painter, 0, 0);
    return canvas;
}

struct GifRecipe {
    int width = 4;
    int height = 4;
    std::vector<GifColorType> palette{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 0}};
    std::vector<GifPixelType> pixels;  // width * height indices; defaults to i % palette size
    std::optional<int> transparentIndex;
    bool controlBlock = true;
    bool interlace = false;
    bool localTable = false;
};

inline std::vector<std::uint8_t> MakeGif(const GifRecipe& recipe)
{
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, [](GifFileType* g, const GifByteType* data, int length) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(g->UserData);
        v->insert(v->end(), data, data + length);
        return length;
    }, &error);
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(recipe.palette.size()), recipe.palette.data());
    EGifPutScreenDesc(gif, recipe.width, recipe.height, 8, 0, recipe.localTable ? nullptr : map);
    if (recipe.controlBlock) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.DelayTime = 10;
        gcb.TransparentColor = recipe.transparentIndex.value_or(NO_TRANSPARENT_COLOR);
        GifByteType block[4];
        EGifGCBToExtension(&gcb, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
    }
    EGifPutImageDesc(gif, 0, 0, recipe.width, recipe.height, recipe.interlace, recipe.localTable ? map : nullptr);
    std::vector<GifPixelType> pixels = recipe.pixels;
    if (pixels.empty())
        for (int i = 0; i < recipe.width * recipe.height; ++i)
            pixels.push_back(static_cast<GifPixelType>(i % static_cast<int>(recipe.palette.size())));
    // giflib writes lines in the order given; an interlaced file wants them by pass.
    std::vector<int> order;
    if (recipe.interlace) {
        for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = start; y < recipe.height; y += step) order.push_back(y);
    } else {
        for (int y = 0; y < recipe.height; ++y) order.push_back(y);
    }
    for (int y : order) EGifPutLine(gif, pixels.data() + y * recipe.width, recipe.width);
    EGifPutComment(gif, "test");
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

}  // namespace picture_test
