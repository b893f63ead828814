// The saved display mode's record as other copies read it back from the root window: a
// record goes there and back whole, and words that another program could have written
// there are refused unless they make a mode that a screen can show.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/x11/SavedMode.h"

namespace {

// 1280x1024 at 85.02 Hz on the left of a 2304-pixel-wide screen, CRTC 0x40 driving 0x41.
SavedMode Sample()
{
    SavedMode s;
    s.output = 0x41;
    s.crtc = 0x40;
    s.modeId = 0x9a;
    s.rotation = 1;
    s.crtcOutputs = {0x41};
    s.mode = {1280, 1024, 157500000, 1344, 1504, 1728, 0, 1025, 1028, 1072, 0x5, "1280x1024"};
    s.screenWidth = 2304;
    s.screenHeight = 1024;
    s.mmWidth = 610;
    s.mmHeight = 271;
    return s;
}

std::optional<SavedMode> RoundTrip(const SavedMode& s)
{
    const std::vector<std::uint32_t> words = SerializeSavedMode(s);
    return ParseSavedMode(words.data(), words.size());
}

TEST(SavedModeRecord, GoesThereAndBackWhole)
{
    SavedMode s = Sample();
    s.x = 1024;
    s.rotation = 0x2 | 0x10; // turned by 90 degrees, reflected in x: 1024 wide, 1280 high
    s.screenHeight = 1280;
    s.crtcOutputs = {0x43, 0x41};
    s.mode.name = "1280x1024_85.00"; // a name that fills no whole word
    const std::optional<SavedMode> back = RoundTrip(s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->output, s.output);
    EXPECT_EQ(back->crtc, s.crtc);
    EXPECT_EQ(back->modeId, s.modeId);
    EXPECT_EQ(back->x, 1024);
    EXPECT_EQ(back->rotation, s.rotation);
    EXPECT_EQ(back->crtcOutputs, s.crtcOutputs);
    EXPECT_TRUE(back->mode.SameTimings(s.mode));
    EXPECT_EQ(back->mode.name, "1280x1024_85.00");
    EXPECT_EQ(back->screenWidth, 2304u);
    EXPECT_EQ(back->screenHeight, 1280u);
    EXPECT_EQ(back->mmWidth, 610u);
    EXPECT_EQ(back->mmHeight, 271u);
    EXPECT_NEAR(SavedModeRefreshRate(back->mode), 85.02, 0.01);
}

TEST(SavedModeRecord, RefusesWordsThatAreNotAWholeRecord)
{
    const std::vector<std::uint32_t> words = SerializeSavedMode(Sample());
    EXPECT_FALSE(ParseSavedMode(nullptr, 0));
    EXPECT_FALSE(ParseSavedMode(words.data(), words.size() - 1)) << "cut short";
    std::vector<std::uint32_t> longer = words;
    longer.push_back(0);
    EXPECT_FALSE(ParseSavedMode(longer.data(), longer.size())) << "a word too many";
    std::vector<std::uint32_t> otherTag = words;
    otherTag[0] ^= 1;
    EXPECT_FALSE(ParseSavedMode(otherTag.data(), otherTag.size()));
    std::vector<std::uint32_t> hugeName = words;
    hugeName[22] = 0xFFFFFFFF; // the name's length, which sizes the rest
    EXPECT_FALSE(ParseSavedMode(hugeName.data(), hugeName.size()));
}

TEST(SavedModeRecord, RefusesModesNoScreenShows)
{
    const std::vector<std::pair<const char*, std::function<void(SavedMode&)>>> cases = {
        {"no output", [](SavedMode& s) { s.output = 0; }},
        {"an id beyond 29 bits", [](SavedMode& s) { s.crtc = 0x20000040; }},
        {"the output not on its CRTC", [](SavedMode& s) { s.crtcOutputs = {0x43}; }},
        {"no width", [](SavedMode& s) { s.mode.width = 0; }},
        {"wider than X can carry", [](SavedMode& s) { s.mode.width = 40000; }},
        {"no dot clock", [](SavedMode& s) { s.mode.dotClock = 0; }},
        {"sync after the line's end", [](SavedMode& s) { s.mode.hSyncEnd = 1800; }},
        {"sync before the picture's end", [](SavedMode& s) { s.mode.vSyncStart = 1000; }},
        {"unknown mode flags", [](SavedMode& s) { s.mode.modeFlags = 1u << 20; }},
        {"two rotations", [](SavedMode& s) { s.rotation = 0x1 | 0x4; }},
        {"no rotation", [](SavedMode& s) { s.rotation = 0x10; }},
        {"the CRTC beyond the screen", [](SavedMode& s) { s.x = 1100; }},
        {"a negative place", [](SavedMode& s) { s.y = -1; }},
        {"a screen smaller than its mode", [](SavedMode& s) { s.screenHeight = 768; }},
        {"a screen 4000 km wide", [](SavedMode& s) { s.mmWidth = 4000000000u; }},
        {"an unprintable name", [](SavedMode& s) { s.mode.name = "1280\n1024"; }},
    };
    for (const auto& [what, spoil] : cases) {
        SavedMode s = Sample();
        spoil(s);
        EXPECT_FALSE(RoundTrip(s)) << what;
    }
    EXPECT_TRUE(RoundTrip(Sample())) << "the unspoilt sample";
}

} // namespace
