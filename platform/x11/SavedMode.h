// The display mode found before the program's switch, as it is kept for the way back:
// the output and its CRTC, the mode with its timings (so that it can be made again if it
// was removed meanwhile), where the CRTC stands, and the screen's size in pixels and
// millimetres. It is kept on the root window too (SavedModeProperty.h), where other
// copies of the program find it, so a record read back is outside input: Parse takes
// only one that is whole and makes sense.
//
// Plain data, free of X headers, so that the record's format is testable without a
// display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SavedModeTimings {
    std::uint32_t width = 0, height = 0;
    std::uint32_t dotClock = 0;
    std::uint32_t hSyncStart = 0, hSyncEnd = 0, hTotal = 0, hSkew = 0;
    std::uint32_t vSyncStart = 0, vSyncEnd = 0, vTotal = 0;
    std::uint32_t modeFlags = 0;
    std::string name; // as the server lists it, such as "1280x1024"

    // The same picture on the screen: every number but the id and the name.
    bool SameTimings(const SavedModeTimings& other) const;
};

struct SavedMode {
    std::uint32_t output = 0;  // the output that was switched
    std::uint32_t crtc = 0;    // its CRTC
    std::uint32_t modeId = 0;  // the mode's id then (a mode made again gets a new one)
    std::int32_t x = 0, y = 0; // the CRTC's place on the screen
    std::uint32_t rotation = 1;
    std::vector<std::uint32_t> crtcOutputs; // every output the CRTC drove, `output` among them
    SavedModeTimings mode;
    std::uint32_t screenWidth = 0, screenHeight = 0; // pixels
    std::uint32_t mmWidth = 0, mmHeight = 0;         // millimetres, 0 where the server knows none
};

// The record as 32-bit words, the format of the root window's property.
std::vector<std::uint32_t> SerializeSavedMode(const SavedMode& saved);

// The record from those words; nothing when they are not a whole record of this format,
// or when a value lies outside what the X protocol can carry or what a screen can show
// (a mode outside its screen, sync pulses past the line's end, an id with the bits that
// no X id has, a name of unprintable bytes).
std::optional<SavedMode> ParseSavedMode(const std::uint32_t* words, std::size_t count);

// The refresh rate of a mode in hertz (0 for a mode without timings), from RandR's
// numbers: the dot clock, the totals and the mode flags (interlace, double scan).
double ModeRefreshRate(std::uint32_t dotClock, std::uint32_t hTotal, std::uint32_t vTotal, std::uint32_t modeFlags);
double SavedModeRefreshRate(const SavedModeTimings& mode);
