// What the task pictures show, measured on their decoded pixels: the answers of the
// tasks rest on these numbers. The decorative pictures get a check of their tone.
#include "picture_test_util.h"

#include "assets/Assets.h"
#include "platform/pictures/GifImage.h"
#include "platform/pictures/JpegImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using picture_test::FileOf;

// RGB32 makes every pixel opaque, so pixel values can be compared directly with qRgb(), which also
// sets full alpha.
QImage Gif(std::span<const std::uint8_t> record)
{
    return DecodeGif(FileOf(record)).bitmap.convertToFormat(QImage::Format_RGB32);
}

// JPEG compression shifts colours slightly, so tests on these pictures match ranges of colour or
// averages instead of exact values.
QImage Jpeg(std::span<const std::uint8_t> record)
{
    return DecodeJpeg(FileOf(record), JpegColours::TrueColour).convertToFormat(QImage::Format_RGB32);
}

// The edges start inside out, so the first Add sets all four. With nothing added, Width() is
// hugely negative and the centres are 0/0, not a number, which fails any EXPECT_NEAR. The edges
// are inclusive: 13 to 254 is 242 pixels wide. CentreX and CentreY are the mean of the added
// pixels, not the middle of the edges.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    long count = 0;
    double sumX = 0, sumY = 0;
    void Add(int x, int y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ++count;
        sumX += x;
        sumY += y;
    }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    double CentreX() const { return sumX / static_cast<double>(count); }
    double CentreY() const { return sumY / static_cast<double>(count); }
};

// The area is clipped to the picture first, so callers may pass one that reaches past its edge.
// Matching pixels need not touch each other: a single stray one widens the box, so the area and
// the predicate must exclude other ink of the same colour.
Box Find(const QImage& image, QRect area, const std::function<bool(QRgb)>& match)
{
    Box box;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixel(x, y))) box.Add(x, y);
    return box;
}

// ---- Image1: the ellipse of the numeric task ----

bool EllipseInk(QRgb c)
{
    return qBlue(c) > 100 && qRed(c) < 120 && qBlue(c) - qRed(c) > 60 && qGreen(c) < 150;
}

// A cell is 12 pixels, so 20 cells take 240 and 12 cells take 144; the measured edges lie a little
// further apart because the line has thickness. The middle, (133.5, 85), is what the focus test
// below builds on.
TEST(AssetImage1, EllipseSpansTwentyByTwelveCells)
{
    const QImage image = Gif(assets::Image1);
    const Box ellipse = Find(image, image.rect().adjusted(1, 1, -1, -1), EllipseInk);
    EXPECT_NEAR(ellipse.left, 13, 1);
    EXPECT_NEAR(ellipse.right, 254, 1);
    EXPECT_NEAR(ellipse.top, 12, 1);
    EXPECT_NEAR(ellipse.bottom, 158, 1);
    EXPECT_NEAR((ellipse.left + ellipse.right) / 2.0, 133.5, 1);
    EXPECT_NEAR((ellipse.top + ellipse.bottom) / 2.0, 85, 1);
}

TEST(AssetImage1, GridPeriodIsTwelvePixels)
{
    const QImage image = Gif(assets::Image1);
    const QRgb paper = qRgb(248, 252, 253);
    EXPECT_EQ(image.pixel(7, 7), paper);
    // Along row 7 (between grid rows 1 and 13), above the ellipse: grid columns only.
    std::vector<int> columns;
    // Only bluish pixels count, which leaves out the paper and any grey or black ink in this row.
    for (int x = 1; x < image.width() - 1; ++x)
        if (image.pixel(x, 7) != paper && qBlue(image.pixel(x, 7)) > qRed(image.pixel(x, 7))) columns.push_back(x);
    // Fatal, because the loop below would pass without checking anything if no columns were found.
    ASSERT_GE(columns.size(), 20u);
    for (std::size_t i = 1; i < columns.size(); ++i) EXPECT_EQ(columns[i] - columns[i - 1], 12) << columns[i];
    // Grid columns fall on the ellipse's left and right ends.
    EXPECT_NE(std::find(columns.begin(), columns.end(), 13), columns.end());
    // 13 + 20 * 12 = 253, within a pixel of the right end measured for the ellipse.
    EXPECT_NE(std::find(columns.begin(), columns.end(), 253), columns.end());
}

// Half axes of 10 and 6 cells put each focus sqrt(100 - 36) = 8 cells, or 96 pixels, from the
// centre: 133.5 - 96 = 37.5 and 133.5 + 96 = 229.5. Moving a dot or resizing the ellipse alone
// breaks this relation.
TEST(AssetImage1, FocusDotsAreSixteenCellsApartOnTheLongAxis)
{
    const QImage image = Gif(assets::Image1);
    const auto red = [](QRgb c) { return c == qRgb(254, 7, 6); };
    // The picture is split at the ellipse's centre column so that each box holds one dot; a single
    // search would average the two.
    const Box left = Find(image, QRect(0, 0, 133, 170), red);
    const Box right = Find(image, QRect(134, 0, 181, 170), red);
    ASSERT_GT(left.count, 12);
    ASSERT_GT(right.count, 12);
    EXPECT_NEAR(left.CentreX(), 37.5, 1);
    EXPECT_NEAR(right.CentreX(), 229.5, 1);
    EXPECT_NEAR(left.CentreY(), 85, 1.5);
    EXPECT_NEAR(right.CentreX() - left.CentreX(), 16 * 12, 1);
    // Labels F1 and F2: black ink above and to the left of each dot.
    const auto black = [](QRgb c) { return qGray(c) < 60; };
    // The two label areas are 206 - 14 = 192 pixels apart, the same as the dots, so both labels
    // are sought at the same offset from their dot.
    EXPECT_GT(Find(image, QRect(14, 62, 24, 20), black).count, 20);
    EXPECT_GT(Find(image, QRect(206, 62, 24, 20), black).count, 20);
}

// Two cells for 1 cm make the ellipse 10 cm by 6 cm, with a half axis of 5 cm and a focus ratio of
// 16 / 20 = 0.8. These are the two values the soak's JudgeChecks accepts as right, so a change of
// scale would change an answer.
TEST(AssetImage1, ScaleBarIsTwoCellsLongWithItsLabelAbove)
{
    const QImage image = Gif(assets::Image1);
    const auto black = [](QRgb c) { return qGray(c) < 60; };
    // The bar's row: the longest black run in the upper right.
    int bestRun = 0, bestRow = -1, runStart = 0;
    for (int y = 2; y < 60; ++y)
        for (int x = 256, run = 0; x < 313; ++x) {
            // `run` restarts with each row, and the strict comparison keeps the topmost of equally
            // long runs. A run of 25 ending at x = 290 gives runStart = 266.
            run = black(image.pixel(x, y)) ? run + 1 : 0;
            if (run > bestRun) {
                bestRun = run;
                bestRow = y;
                runStart = x - run + 1;
            }
        }
    // Two cells are 24 pixels between the end columns, plus one because both ends are counted.
    EXPECT_NEAR(bestRun, 2 * 12 + 1, 1);
    // End ticks stick out above and below the bar at both ends.
    for (int x : {runStart, runStart + bestRun - 1}) {
        EXPECT_TRUE(black(image.pixel(x, bestRow - 3))) << x;
        EXPECT_TRUE(black(image.pixel(x, bestRow + 3))) << x;
    }
    // "1 см" sits above the bar.
    EXPECT_GT(Find(image, QRect(runStart - 10, bestRow - 24, bestRun + 20, 16), black).count, 30);
}

TEST(AssetImage1, HasADarkGreyOnePixelBorder)
{
    const QImage image = Gif(assets::Image1);
    // The corner sets the reference colour, so the border may be any dark grey as long as it is
    // uniform.
    const QRgb border = image.pixel(0, 0);
    EXPECT_LT(qGray(border), 110);
    EXPECT_GT(qGray(border), 30);
    for (int x = 0; x < image.width(); ++x) {
        EXPECT_EQ(image.pixel(x, 0), border);
        EXPECT_EQ(image.pixel(x, image.height() - 1), border);
    }
    for (int y = 0; y < image.height(); ++y) {
        EXPECT_EQ(image.pixel(0, y), border);
        EXPECT_EQ(image.pixel(image.width() - 1, y), border);
    }
    // The next column must already differ, which keeps the border from being two pixels thick
    // here.
    EXPECT_NE(image.pixel(1, 7), border);
}

// ---- Image4: three orbit variants ----

TEST(AssetImage4, SameCurveThreeTimesWithTheSunAtCentreFocusAndNearTheCurve)
{
    const QImage image = Jpeg(assets::Image4);
    const auto blue = [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 140 && qBlue(c) - qRed(c) > 70; };
    const auto orange = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 80 && qGreen(c) < 200 && qBlue(c) < 90; };
    struct Variant {
        QRect area;
        QPoint centre;
        double sunOffset;
    };
    // Offsets are signed, negative meaning left of the curve's centre. With a half width of about
    // 59, an offset of 43 leaves the sun inside the curve but close to it. Each area is a third of
    // the row, so neighbouring variants do not mix.
    const Variant variants[] = {{QRect(0, 0, 140, 169), {67, 65}, 0},
                                {QRect(140, 0, 140, 169), {213, 98}, -19},
                                {QRect(280, 0, 140, 169), {347, 65}, 43}};
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.centre.x());
        const Box curve = Find(image, v.area, blue);
        EXPECT_NEAR(curve.Width(), 119, 2);
        EXPECT_NEAR(curve.Height(), 115, 2);
        // The tolerances alone would let a circle through, for example 117 by 117.
        EXPECT_GT(curve.Width(), curve.Height());
        // The middle of the edges is used because uneven ink along the line would pull the mean of
        // its pixels aside.
        const double cx = (curve.left + curve.right) / 2.0, cy = (curve.top + curve.bottom) / 2.0;
        EXPECT_NEAR(cx, v.centre.x(), 1.5);
        EXPECT_NEAR(cy, v.centre.y(), 1.5);
        const Box sun = Find(image, v.area, orange);
        EXPECT_NEAR(sun.Width(), 14, 3);
        EXPECT_NEAR(sun.CentreX() - cx, v.sunOffset, 1.5);
        EXPECT_NEAR(sun.CentreY() - cy, 0, 1.5);
    }
}

// ---- Image6: the area wedges ----

struct Wedges {
    // Near and far are told apart purely by side: left of the sun's centre is near, the rest is
    // far. This holds only while the sun sits left of the ellipse's centre, which MeasureWedges
    // checks.
    long nearArea;
    long farArea;
};

// Lavender wedge pixels left and right of the sun inside one ellipse.
Wedges MeasureWedges(const QImage& image, int left, int right)
{
    const auto sunny = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 120 && qBlue(c) < 90; };
    const Box sun = Find(image, QRect(left, 0, right - left, 125), sunny);
    // Lavender, not the greyish dots of the fill's texture.
    const auto lavender = [](QRgb c) { return qBlue(c) > 215 && qRed(c) > 190 && qRed(c) < 235 && qBlue(c) - qGreen(c) > 25; };
    Wedges w{0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x <= right; ++x)
            if (lavender(image.pixel(x, y))) (x < sun.CentreX() ? w.nearArea : w.farArea)++;
    // The premise behind the near and far sides. For bounds 10 and 220 the middle is 115, so the
    // sun's centre must lie left of column 95.
    EXPECT_LT(sun.CentreX(), (left + right) / 2.0 - 20) << "sun left of the centre";
    EXPECT_NEAR(sun.Width(), 24 + 8, 6) << "disc with rays";
    return w;
}

TEST(AssetImage6, EqualWedgesInVariantOneAndAPlainlyLargerFarWedgeInVariantTwo)
{
    const QImage image = Gif(assets::Image6);
    const Wedges one = MeasureWedges(image, 10, 220);
    const Wedges two = MeasureWedges(image, 240, 450);
    // Guards the division below and keeps the ratio from resting on a handful of pixels.
    ASSERT_GT(one.nearArea, 500);
    // Ratios are compared, not pixel counts, so the wedges may be redrawn at another size as long
    // as one variant stays equal and the other plainly unequal.
    EXPECT_NEAR(static_cast<double>(one.farArea) / static_cast<double>(one.nearArea), 1.0, 0.1);
    EXPECT_GT(static_cast<double>(two.farArea) / static_cast<double>(two.nearArea), 2.5);
}

TEST(AssetImage6, EllipsesSpanTheirColumnsAndLeaveTheNumbersClear)
{
    const GifFrame frame = DecodeGif(FileOf(assets::Image6));
    // Fatal, because the optional is dereferenced on the next line. The frame is decoded here
    // directly since Gif() returns only the bitmap and drops the transparent colour.
    ASSERT_TRUE(frame.transparentColour);
    const QRgb clear = *frame.transparentColour;
    const QImage image = frame.bitmap.convertToFormat(QImage::Format_RGB32);
    const auto drawn = [clear](QRgb c) { return c != clear; };
    const Box left = Find(image, QRect(0, 0, 231, 125), drawn);
    const Box right = Find(image, QRect(231, 0, 235, 125), drawn);
    // GIF keeps pixels exactly, so these edges are compared without tolerance: 200 columns on the
    // left, 199 on the right.
    EXPECT_EQ(left.left, 15);
    EXPECT_EQ(left.right, 214);
    EXPECT_EQ(right.left, 247);
    EXPECT_EQ(right.right, 445);
    EXPECT_NEAR(left.Height(), 100, 2);
    // The option numbers stand over columns 12-22 and 260-270, rows up to 19.
    EXPECT_EQ(Find(image, QRect(12, 0, 11, 20), drawn).count, 0);
    EXPECT_EQ(Find(image, QRect(260, 0, 11, 20), drawn).count, 0);
}

// ---- Image9: the formula boxes ----

TEST(AssetImage9, ThreeFramedBoxesAtTheirPlaces)
{
    const GifFrame frame = DecodeGif(FileOf(assets::Image9));
    ASSERT_TRUE(frame.transparentColour);
    const QImage image = frame.bitmap.convertToFormat(QImage::Format_RGB32);
    const QRgb clear = *frame.transparentColour, grey = qRgb(126, 126, 126);
    const QRect boxes[] = {QRect(6, 7, 136, 104), QRect(158, 7, 136, 104), QRect(309, 7, 136, 104)};
    // Every pixel falls into one of three classes: outside the boxes it must be transparent, on a
    // box's edge exactly grey, inside neither. The checks are fatal so that a shifted box reports
    // its first wrong pixel instead of thousands.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint at(x, y);
            const auto in = std::find_if(std::begin(boxes), std::end(boxes), [at](const QRect& r) { return r.contains(at); });
            if (in == std::end(boxes)) {
                ASSERT_EQ(image.pixel(at), clear) << x << "," << y;
            } else if (x == in->left() || x == in->right() || y == in->top() || y == in->bottom()) {
                ASSERT_EQ(image.pixel(at), grey) << x << "," << y;
            } else {
                ASSERT_NE(image.pixel(at), clear) << x << "," << y;
                ASSERT_NE(image.pixel(at), grey) << x << "," << y;
            }
        }
    for (const QRect& r : boxes) {
        EXPECT_EQ(image.pixel(r.left() + 4, r.top() + 4), qRgb(255, 255, 255));
        // The frame is cut off before counting, so the dark pixels found belong to the formula.
        EXPECT_GT(Find(image, r.adjusted(1, 1, -1, -1), [](QRgb c) { return qGray(c) < 40; }).count, 150);
    }
}

// Box 1 and box 3 share the left fraction and swap the right one's indices; box 2
// differs on the left. Compared as pictures, so a swapped formula would show.
TEST(AssetImage9, FormulasDifferWhereTheirIndicesDo)
{
    const QImage image = Gif(assets::Image9);
    // Inside its frame a box is 134 by 102 pixels, which splits into two halves of 67. The right
    // half of the box at 6 covers columns 74 to 140 and stops just before the frame at 141.
    const auto half = [&image](int boxLeft, bool right) { return image.copy(boxLeft + 1 + (right ? 67 : 0), 8, 67, 102); };
    EXPECT_EQ(half(6, false), half(309, false));
    EXPECT_NE(half(6, true), half(309, true));
    EXPECT_NE(half(6, false), half(158, false));
    EXPECT_NE(half(158, true), half(309, true));
    // Each fraction has ink above and below its bar (numerator and denominator).
    for (int left : {6, 158, 309})
        for (int side : {0, 1}) {
            // The upper part covers rows 8 to 57 and the lower rows 61 to 108. The rows between
            // are skipped so that the fraction bar cannot count as ink of either part.
            const QRect upper(left + 1 + side * 67, 8, 67, 50), lower(left + 1 + side * 67, 61, 67, 48);
            const auto ink = [](QRgb c) { return qGray(c) < 60; };
            EXPECT_GT(Find(image, upper, ink).count, 40) << left << "/" << side;
            EXPECT_GT(Find(image, lower, ink).count, 40) << left << "/" << side;
        }
}

// ---- Decorative pictures: subject tone ----

double MeanGrey(const QImage& image, QRect area)
{
    // Unlike Find, this does not clip the area: it must lie inside the picture and must not be
    // empty, or the mean is meaningless.
    double sum = 0;
    long n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++n) sum += qGray(image.pixel(x, y));
    return sum / static_cast<double>(n);
}

TEST(AssetDecorative, ToneMatchesTheSubject)
{
    const QImage fon = Jpeg(assets::Img_fon);
    EXPECT_LT(MeanGrey(fon, QRect(0, 0, 330, 192)), 25) << "dark behind the portrait";
    EXPECT_GT(MeanGrey(fon, QRect(1080, 40, 70, 70)), 120) << "bright sun at the right end";
    const QImage kepler = Jpeg(assets::Img_kepler);
    EXPECT_LT(MeanGrey(kepler, QRect(0, 0, 30, 60)), 45) << "dark background";
    EXPECT_GT(MeanGrey(kepler, QRect(80, 90, 40, 50)), 110) << "lit face";
    for (auto record : {assets::Image5, assets::Image7}) {
        const QImage space = Jpeg(record);
        EXPECT_LT(MeanGrey(space, QRect(0, 0, 20, 20)), 30) << "black starry sky";
    }
    // The string construction: its blue long axis runs along row 148 across the picture.
    const GifFrame strings = DecodeGif(FileOf(assets::Image2));
    int blue = 0;
    for (int x = 0; x < strings.bitmap.width(); ++x) {
        const QRgb c = strings.bitmap.pixel(x, 148);
        // The comparison adds 0 or 1, so `blue` counts columns. A margin of 60 over red keeps grey
        // and black pixels out.
        blue += qBlue(c) > qRed(c) + 60;
    }
    // The limit is 80 percent in whole pixels: a picture 400 wide would need more than 320 blue
    // columns.
    EXPECT_GT(blue, strings.bitmap.width() * 8 / 10) << "pins and shadows cover the rest";
}

}  // namespace
