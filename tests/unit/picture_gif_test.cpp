// TGIFImage and the giflib decoder: the transparent colour taken from the palette,
// transparency by colour rather than index, and broken files failing cleanly.
#include "picture_test_util.h"

#include "assets/Assets.h"
#include "platform/pictures/GifImage.h"
#include "platform/text/SysUtils.h"

#include <gtest/gtest.h>

namespace {

using picture_test::FileOf;
using picture_test::GifRecipe;
using picture_test::MakeGif;
using picture_test::Paint;

// Each case carries what goes into the recipe and what must come out. MakeGif turns an empty index
// into NO_TRANSPARENT_COLOR, so "flag off" still writes a control block, while "no control block"
// writes no block at all; both must give no colour. Index 2 names the third entry of the default
// palette, {0, 255, 0}, and so must give pure green.
TEST(GifDecode, TransparentColourIsTheRgbOfTheMarkedEntry)
{
    struct Case {
        const char* what;
        std::optional<int> index;
        bool controlBlock;
        std::optional<QRgb> expected;
    };
    const Case cases[] = {
        {"index inside the table", 2, true, qRgb(0, 255, 0)},
        {"flag off", std::nullopt, true, std::nullopt},
        {"no control block", std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        GifRecipe recipe;
        recipe.transparentIndex = c.index;
        recipe.controlBlock = c.controlBlock;
        const GifFrame frame = DecodeGif(MakeGif(recipe));
        EXPECT_EQ(frame.transparentColour, c.expected) << c.what;
    }
}

TEST(GifDecode, IndexPastAShortTableGivesNoTransparentColour)
{
    // Two real entries padded to four by the writer would still be "inside"; so build a
    // two-colour table and mark index 3, which lies outside it.
    GifRecipe recipe;
    recipe.palette = {{10, 20, 30}, {40, 50, 60}};
    // With two entries the valid indices are 0 and 1, so looking up entry 3 unchecked would read
    // past the table.
    recipe.transparentIndex = 3;
    recipe.pixels = {0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0};
    EXPECT_EQ(DecodeGif(MakeGif(recipe)).transparentColour, std::nullopt);
}

// Entries 0 and 3 are both black; with entry 3 marked transparent, pixels of entry 0
// vanish too, because transparency compares colours.
TEST(GifImage, TransparencyComparesColoursNotIndices)
{
    GifRecipe recipe;
    recipe.transparentIndex = 3;
    // All four entries occur, and both black ones, 0 and 3, occur several times.
    recipe.pixels = {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 1, 1, 2, 2, 3, 3};
    const auto file = MakeGif(recipe);

    // One loaded object is painted twice, so the flag must take effect after loading and must be
    // reversible.
    TGIFImage gif;
    gif.LoadFromData(file);
    gif.SetTransparent(true);
    // Blue is not in the palette, so a blue pixel can only be the canvas showing through.
    const QImage see = Paint(gif, Qt::blue);
    gif.SetTransparent(false);
    const QImage opaque = Paint(gif, Qt::blue);
    for (int i = 0; i < 16; ++i) {
        const int x = i % 4, y = i / 4;
        const GifPixelType index = recipe.pixels[static_cast<std::size_t>(i)];
        const QRgb own = qRgb(recipe.palette[index].Red, recipe.palette[index].Green, recipe.palette[index].Blue);
        // Pixel 0 has index 0 and pixel 3 has index 3; both are black and must show blue. Pixel 1
        // is red and must stay red.
        EXPECT_EQ(see.pixel(x, y), own == qRgb(0, 0, 0) ? qRgb(0, 0, 255) : own) << i;
        EXPECT_EQ(opaque.pixel(x, y), own) << i;
    }
}

TEST(GifImage, WithoutATransparentColourTheFlagChangesNothing)
{
    TGIFImage gif;
    gif.LoadFromData(FileOf(assets::Image1));
    // Without this precondition the comparisons below would prove nothing about a picture that
    // lacks a transparent colour.
    ASSERT_EQ(gif.TransparentColour(), std::nullopt);
    gif.SetTransparent(true);
    const QImage withFlag = Paint(gif, Qt::magenta);
    gif.SetTransparent(false);
    EXPECT_EQ(withFlag, Paint(gif, Qt::magenta));
    // QImage equality also compares formats, so the bitmap is converted to the format of the
    // canvas that Paint uses.
    EXPECT_EQ(withFlag, gif.Bitmap().convertToFormat(QImage::Format_RGB32));
}

// The default pixels run i % 4 over rows of five, so each row starts one entry later than the row
// above it. Eleven rows are stored as 0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9 when interlaced. A decoder
// that kept this stored order would put row 8, which starts with entry 0, where row 1 starts with
// entry 1.
TEST(GifDecode, InterlacedAndLocalTableFilesDecodeToTheSamePixels)
{
    GifRecipe plain;
    plain.width = 5;
    plain.height = 11;  // every interlace pass has rows
    const QImage reference = DecodeGif(MakeGif(plain)).bitmap.convertToFormat(QImage::Format_RGB32);
    GifRecipe interlaced = plain;
    interlaced.interlace = true;
    GifRecipe local = plain;
    // The palette now goes with the image descriptor, and the screen descriptor has none.
    local.localTable = true;
    EXPECT_EQ(DecodeGif(MakeGif(interlaced)).bitmap.convertToFormat(QImage::Format_RGB32), reference);
    EXPECT_EQ(DecodeGif(MakeGif(local)).bitmap.convertToFormat(QImage::Format_RGB32), reference);
    // This ties the reference itself to a known colour, since three equally wrong pictures would
    // also match each other.
    EXPECT_EQ(reference.pixel(1, 0), qRgb(255, 0, 0));
}

// The prefixes run from no bytes at all to the file without its last byte, so even that one byte
// may not be missed silently.
TEST(GifDecode, EveryTruncationFails)
{
    const auto file = FileOf(assets::Image6);
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_THROW(DecodeGif(file.first(size)), EInvalidGraphic) << size;
}

TEST(GifDecode, MangledFilesFailOrDecodeButNeverCrash)
{
    const auto source = FileOf(assets::Image2);
    const std::vector<std::uint8_t> good(source.begin(), source.end());
    // A fixed seed makes each run mangle the same bytes, so a failure can be repeated. The
    // unsigned multiplication wraps, which is well defined.
    std::uint32_t seed = 99;
    int failures = 0, decoded = 0;
    for (int round = 0; round < 400; ++round) {
        auto bytes = good;
        seed = seed * 1664525u + 1013904223u;
        // Mostly the header and tables, where the structure lives.
        const std::size_t at = seed % (round % 2 == 0 ? 400 : bytes.size());
        bytes[at] = static_cast<std::uint8_t>(seed >> 24);
        // Only EInvalidGraphic is caught, so an exception of another type fails the test.
        try {
            const GifFrame frame = DecodeGif(bytes);
            EXPECT_GT(frame.bitmap.width(), 0);
            ++decoded;
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(e.Message().empty());
            ++failures;
        }
    }
    // Both counts must be above zero, or the loop would have exercised just one of the two
    // outcomes.
    EXPECT_GT(failures, 0);
    EXPECT_GT(decoded, 0);
}

TEST(GifDecode, StructuralFaultsAreReported)
{
    GifRecipe recipe;
    auto noImage = MakeGif(recipe);
    // Screen descriptor, its four-entry table, then straight to the trailer.
    noImage.resize(6 + 7 + 4 * 3);
    noImage.push_back(0x3B);
    auto zeroWidth = MakeGif(recipe);
    for (std::size_t i = 0; i + 9 < zeroWidth.size(); ++i)
        if (zeroWidth[i] == 0x2C) {  // image descriptor
            // The separator is followed by left and top, two bytes each, so the width takes the
            // bytes at offsets 5 and 6.
            zeroWidth[i + 5] = zeroWidth[i + 6] = 0;
            break;
        }
    auto badGce = MakeGif(recipe);
    for (std::size_t i = 0; i + 2 < badGce.size(); ++i)
        if (badGce[i] == 0x21 && badGce[i + 1] == 0xF9) {
            badGce[i + 2] = 3;  // a control block must hold four bytes
            break;
        }
    for (const auto& [what, bytes] : {std::pair{"no image", noImage}, {"image of width 0", zeroWidth}, {"short control block", badGce}}) {
        try {
            DecodeGif(bytes);
            ADD_FAILURE() << what << ": no exception";
        } catch (const EInvalidGraphic& e) {
            // The message must name the format; a bare exception type is not enough.
            EXPECT_NE(std::string(e.what()).find("GIF"), std::string::npos) << what << ": " << e.what();
        }
    }
}

}  // namespace
