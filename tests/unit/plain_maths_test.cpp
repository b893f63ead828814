// The plain-arithmetic rounding and power agree with the maths library's over the values
// the program gives them: the roundings of sizes (halves, negatives, large screens) and
// sRGB's gamma over every 8-bit channel value.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/PlainMaths.h"

namespace {

TEST(PlainMaths, RoundToLongIsLroundAtHalvesNegativesAndNearMisses)
{
    const double cases[] = {0.0,   0.4999999999999999, 0.5,   1.5,     2.5,    -0.5,   -1.5,
                            -2.5,  -0.4999999999999999, 2.4999, 2.5001, 1151.5, 1152.49, 25.4 * 1152 / 96,
                            -7.75, 4503599627370495.5, 1e9 + 0.5};
    for (double v : cases) EXPECT_EQ(RoundToLong(v), std::lround(v)) << v;
}

TEST(PlainMaths, RoundToLongOverScreenSizesTimesRatios)
{
    // What a scaled screen's pixel arithmetic rounds: sizes times and over its ratios.
    for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        for (long pixels = 0; pixels <= 4096; ++pixels) {
            const double times = static_cast<double>(pixels) * ratio;
            const double over = static_cast<double>(pixels) / ratio;
            ASSERT_EQ(RoundToLong(times), std::lround(times)) << pixels << " * " << ratio;
            ASSERT_EQ(RoundToLong(over), std::lround(over)) << pixels << " / " << ratio;
        }
}

TEST(PlainMaths, PowerTwoPointFourIsPowOverEveryChannelValue)
{
    for (int v = 0; v <= 255; ++v) {
        const double x = (v / 255.0 + 0.055) / 1.055;
        EXPECT_NEAR(PowerTwoPointFour(x), std::pow(x, 2.4), 1e-14) << v;
    }
    EXPECT_EQ(PowerTwoPointFour(0.0), 0.0);
    EXPECT_EQ(PowerTwoPointFour(1.0), 1.0);
    EXPECT_NEAR(PowerTwoPointFour(1e-6), std::pow(1e-6, 2.4), 1e-20);
}

} // namespace
