// TJPEGImage and the libjpeg decoder behind it: full decode, the palette reduction for
// 8-bit displays, Transparent being ignored, and broken files failing cleanly.
#include "picture_test_util.h"

#include "assets/Assets.h"
#include "platform/pictures/JpegImage.h"
#include "platform/text/SysUtils.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using picture_test::FileOf;
using picture_test::Paint;

// The assets are read-only views, so tests that damage or cut a file work on a copy of their own.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s)
{
    return {s.begin(), s.end()};
}

TEST(JpegDecode, TrueColourGivesTheFullPicture)
{
    const QImage image = DecodeJpeg(FileOf(assets::Image4), JpegColours::TrueColour);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(420, 169));
    // Decoded straight into the 32-bit words: every word's unused top byte is 0xff, as
    // Format_RGB32 requires of it.
    bool padded = true;
    for (int y = 0; y < image.height(); ++y) {
        const auto* words = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) padded = padded && qAlpha(words[x]) == 0xff;
    }
    EXPECT_TRUE(padded);
    // White paper in the corner, the blue curve's leftmost point on row 65.
    EXPECT_GT(qGray(image.pixel(2, 2)), 245);
    EXPECT_GT(qBlue(image.pixel(8, 65)), qRed(image.pixel(8, 65)) + 60);
}

TEST(JpegDecode, PaletteHasAtMost236ColoursAndStaysCloseToTheTrueColours)
{
    const auto file = FileOf(assets::Img_fon);
    const QImage full = DecodeJpeg(file, JpegColours::TrueColour);
    const QImage reduced = DecodeJpeg(file, JpegColours::Palette236);
    ASSERT_EQ(reduced.format(), QImage::Format_Indexed8);
    EXPECT_LE(reduced.colorCount(), 236);
    // The lower bound keeps a crude palette of a few colours from passing as a reduction.
    EXPECT_GT(reduced.colorCount(), 32);
    std::set<int> used;
    double error = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) {
            // The raw index is recorded apart from the colour it stands for, so that an index
            // outside the colour table can be found below.
            used.insert(reduced.pixelIndex(x, y));
            const QRgb a = full.pixel(x, y), b = reduced.pixel(x, y);
            error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    // The set is ordered, so its last element is the largest index. With 236 colours it may be at
    // most 235.
    EXPECT_LE(*used.rbegin(), reduced.colorCount() - 1);
    // The sum covers three channels for each pixel, so this is the mean difference per channel on
    // the 0 to 255 scale. A pixel that is off by 3, 6 and 9 adds 18 to the sum and counts as 6 on
    // average.
    EXPECT_LT(error / (full.width() * full.height() * 3.0), 6.0);  // dithered, but the same picture
}

TEST(JpegImage, LoadReadsTheSizeAndDrawPaintsEveryPixelWhateverTransparentSays)
{
    for (bool transparent : {false, true}) {
        TJPEGImage jpeg;
        jpeg.LoadFromData(FileOf(assets::Image7));
        jpeg.SetTransparent(transparent);
        EXPECT_EQ(jpeg.Width(), 280);
        EXPECT_EQ(jpeg.Height(), 167);
        // Painted over magenta, the black-sky picture must leave no magenta behind.
        const QImage painted = Paint(jpeg, Qt::magenta);
        // Each comparison adds 0 or 1, so this counts the pixels where the canvas still shows.
        int magenta = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) magenta += painted.pixel(x, y) == qRgb(255, 0, 255);
        EXPECT_EQ(magenta, 0) << "transparent " << transparent;
        EXPECT_EQ(painted, jpeg.Bitmap().convertToFormat(QImage::Format_RGB32));
    }
}

// The exception has to come from LoadFromData itself, before anything asks for the decoded
// picture.
TEST(JpegImage, BrokenHeadersFailAtLoad)
{
    const auto good = Bytes(FileOf(assets::Image5));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto noSoi = good;
    // The file starts with the marker 0xFF 0xD8; spoiling its second byte leaves no start marker.
    noSoi[1] = 0x00;
    auto zeroWidth = good;
    std::vector<Case> cases{{"empty", {}}, {"just SOI", {0xFF, 0xD8}}, {"no SOI", noSoi}};
    // The frame header's width field, found by its marker.
    for (std::size_t i = 2; i + 8 < zeroWidth.size(); ++i)
        if (zeroWidth[i] == 0xFF && zeroWidth[i + 1] == 0xC0) {
            // After the two marker bytes come a two-byte length, one byte of precision and a
            // two-byte height, which puts the width at offsets 7 and 8.
            zeroWidth[i + 7] = 0;
            zeroWidth[i + 8] = 0;
            cases.push_back({"width 0", zeroWidth});
            break;
        }
    // Three cases are listed outright and the fourth is added only if the marker was found, so
    // this catches an asset without a 0xC0 frame header.
    ASSERT_EQ(cases.size(), 4u);
    for (const Case& c : cases) {
        TJPEGImage jpeg;
        EXPECT_THROW(jpeg.LoadFromData(c.bytes), EInvalidGraphic) << c.what;
    }
}

// A file cut inside its scans passes the header check; decoding then fails instead of
// showing a half picture, and Draw paints nothing rather than throw out of a paint.
TEST(JpegImage, TruncatedScansFailToDecodeAndDrawNothing)
{
    const auto good = Bytes(FileOf(assets::Img_kepler));
    // The cuts go from losing just the last two bytes to keeping 700 bytes, which must still hold
    // the whole frame header, because the width is checked below.
    for (std::size_t keep : {good.size() - 2, good.size() * 3 / 4, good.size() / 2, std::size_t{700}}) {
        SCOPED_TRACE(keep);
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_THROW(DecodeJpeg(cut, JpegColours::TrueColour), EInvalidGraphic);
        TJPEGImage jpeg;
        jpeg.LoadFromData(cut);
        EXPECT_EQ(jpeg.Width(), 200);
        // The same failure is thrown when the bitmap is asked for directly, but must stay inside
        // Draw when painting.
        EXPECT_THROW(jpeg.DIBNeeded(), EInvalidGraphic);
        const QImage painted = Paint(jpeg, Qt::magenta);
        // A pixel well inside the 200 by 275 picture keeps the canvas colour, so no part of a
        // picture reached it.
        EXPECT_EQ(painted.pixel(100, 100), qRgb(255, 0, 255));
    }
}

TEST(JpegImage, MangledBytesNeverCrash)
{
    const auto good = Bytes(FileOf(assets::Image3));
    std::uint32_t seed = 12345;
    int failures = 0;
    for (int round = 0; round < 300; ++round) {
        auto bytes = good;
        // Up to four bytes change per round, anywhere in the file; two hits may fall on the same
        // place.
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1664525u + 1013904223u;
            bytes[seed % bytes.size()] = static_cast<std::uint8_t>(seed >> 24);
        }
        try {
            const QImage image = DecodeJpeg(bytes, JpegColours::TrueColour);
            // A decode that does not throw must deliver a picture, so a null image may not stand
            // for a failure.
            EXPECT_FALSE(image.isNull());
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(e.Message().empty());
            ++failures;
        }
    }
    EXPECT_GT(failures, 0);  // the mangling does reach libjpeg's error paths
}

TEST(JpegImage, ForgedHugeSizeIsRefusedBeforeAllocating)
{
    auto bytes = Bytes(FileOf(assets::Image5));
    for (std::size_t i = 2; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            // Height and width are both set to the largest value their two bytes hold. At three
            // bytes a pixel that would need about 12.9 thousand million bytes.
            bytes[i + 5] = bytes[i + 6] = bytes[i + 7] = bytes[i + 8] = 0xFF;  // 65535 x 65535
            break;
        }
    TJPEGImage jpeg;
    // If no frame header had been found, the intact file would load and this check would fail, so
    // the search needs no check of its own.
    EXPECT_THROW(jpeg.LoadFromData(bytes), EInvalidGraphic);
}

}  // namespace
