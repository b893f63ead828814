// The saved display mode's record and its checks.
//
// Layout of the words: a tag that names the format, then the fixed fields in the order of
// kFixed, then the name's bytes four to a word (low byte first, the last word padded with
// zeros) and the CRTC's outputs.
#include "platform/x11/SavedMode.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kTag = 0x4B504C31; // "KPL1"
// The tag and 23 fields, at the places SerializeSavedMode writes and ParseSavedMode reads by
// index; a field added to one must be added to the other. The longest record has 24 + 32 / 4 + 8 =
// 40 words.
constexpr std::size_t kFixedWords = 24;
constexpr std::size_t kMaxName = 32;
constexpr std::size_t kMaxOutputs = 8;

// RandR's mode flags (RR_HSyncPositive ... RR_PixelMultiplex): 14 bits.
constexpr std::uint32_t kModeFlagBits = (1u << 14) - 1;
constexpr std::uint32_t kInterlace = 0x10;
constexpr std::uint32_t kDoubleScan = 0x20;
// One of the four rotations, optionally reflected in x and y.
constexpr std::uint32_t kRotations = 0x0F;
constexpr std::uint32_t kReflections = 0x30;

// X ids use 29 bits; 0 is None.
bool IsXId(std::uint32_t id)
{
    return id != 0 && (id >> 29) == 0;
}

// The protocol carries a CRTC's position as signed 16-bit numbers, and ApplySavedMode narrows x
// and y to that.
bool FitsInt16(std::int32_t v)
{
    return v >= -32768 && v <= 32767;
}

bool ValidTimings(const SavedModeTimings& m)
{
    // Picture, sync start, sync end and total must follow each other: 1280, 1328, 1440, 1688
    // passes, a sync end of 1700 does not. The limit of 65535 lets ModeForOutput cast each number
    // to 16 bits without loss.
    const auto line = [](std::uint32_t size, std::uint32_t syncStart, std::uint32_t syncEnd, std::uint32_t total) {
        return size >= 1 && size <= 32767 && size <= syncStart && syncStart <= syncEnd && syncEnd <= total &&
               total <= 65535;
    };
    return m.dotClock > 0 && line(m.width, m.hSyncStart, m.hSyncEnd, m.hTotal) &&
           line(m.height, m.vSyncStart, m.vSyncEnd, m.vTotal) && m.hSkew <= 65535 &&
           (m.modeFlags & ~kModeFlagBits) == 0 && m.name.size() <= kMaxName &&
           std::all_of(m.name.begin(), m.name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool Valid(const SavedMode& s)
{
    if (!IsXId(s.output) || !IsXId(s.crtc) || !IsXId(s.modeId)) return false;
    if (!FitsInt16(s.x) || !FitsInt16(s.y) || s.x < 0 || s.y < 0) return false;
    // Exactly one rotation bit may be set: 0x4 & 0x3 is 0 and passes, while 0x3 & 0x2 is 2 and is
    // refused. Reflection bits may come on top.
    const std::uint32_t rotation = s.rotation & kRotations;
    if ((s.rotation & ~(kRotations | kReflections)) != 0 || rotation == 0 || (rotation & (rotation - 1)) != 0)
        return false;
    if (s.crtcOutputs.empty() || s.crtcOutputs.size() > kMaxOutputs ||
        !std::all_of(s.crtcOutputs.begin(), s.crtcOutputs.end(), IsXId) ||
        std::find(s.crtcOutputs.begin(), s.crtcOutputs.end(), s.output) == s.crtcOutputs.end())
        return false;
    if (!ValidTimings(s.mode)) return false;
    if (s.screenWidth < 1 || s.screenWidth > 32767 || s.screenHeight < 1 || s.screenHeight > 32767) return false;
    // 100 m is more than any screen; the protocol would carry up to 4 Gm.
    if (s.mmWidth > 100000 || s.mmHeight > 100000) return false;
    // The CRTC, turned as it was, lies inside the screen.
    const bool swap = (rotation & (0x2 | 0x8)) != 0;
    // A quarter turn to either side swaps the sides: 1280x1024 then covers 1024x1280 of the
    // screen. The sums below cannot wrap, since position and size were both held to 32767 above.
    const std::uint32_t w = swap ? s.mode.height : s.mode.width;
    const std::uint32_t h = swap ? s.mode.width : s.mode.height;
    return static_cast<std::uint32_t>(s.x) + w <= s.screenWidth && static_cast<std::uint32_t>(s.y) + h <= s.screenHeight;
}

} // namespace

// The flags count as well: equal numbers with another sync polarity are another mode.
bool SavedModeTimings::SameTimings(const SavedModeTimings& o) const
{
    return width == o.width && height == o.height && dotClock == o.dotClock && hSyncStart == o.hSyncStart &&
           hSyncEnd == o.hSyncEnd && hTotal == o.hTotal && hSkew == o.hSkew && vSyncStart == o.vSyncStart &&
           vSyncEnd == o.vSyncEnd && vTotal == o.vTotal && modeFlags == o.modeFlags;
}

double ModeRefreshRate(std::uint32_t dotClock, std::uint32_t hTotal, std::uint32_t vTotal, std::uint32_t modeFlags)
{
    // For example 108000000 / (1688 * 1066) gives about 60.02 Hz. Double scan sends each line
    // twice; interlace sends half the lines per field, so 74250000 / (2200 * 1125 / 2) gives 60,
    // the field rate.
    double lines = vTotal;
    if (modeFlags & kDoubleScan) lines *= 2;
    if (modeFlags & kInterlace) lines /= 2;
    const double dots = static_cast<double>(hTotal) * lines;
    return dots > 0 ? static_cast<double>(dotClock) / dots : 0;
}

double SavedModeRefreshRate(const SavedModeTimings& m)
{
    return ModeRefreshRate(m.dotClock, m.hTotal, m.vTotal, m.modeFlags);
}

std::vector<std::uint32_t> SerializeSavedMode(const SavedMode& s)
{
    const SavedModeTimings& m = s.mode;
    // The counts written into the record are the clamped ones, so they agree with the words that
    // follow even when the name is cut.
    const std::size_t nameLength = std::min(m.name.size(), kMaxName);
    const std::size_t outputs = std::min(s.crtcOutputs.size(), kMaxOutputs);
    std::vector<std::uint32_t> words = {
        kTag, s.output, s.crtc, s.modeId, static_cast<std::uint32_t>(s.x), static_cast<std::uint32_t>(s.y),
        s.rotation, m.width, m.height, m.dotClock, m.hSyncStart, m.hSyncEnd, m.hTotal, m.hSkew, m.vSyncStart,
        m.vSyncEnd, m.vTotal, m.modeFlags, s.screenWidth, s.screenHeight, s.mmWidth, s.mmHeight,
        static_cast<std::uint32_t>(nameLength), static_cast<std::uint32_t>(outputs)};
    // "1280x1024" has nine bytes and takes three words: the first is 0x30383231, the last holds
    // only the "4". The cast through unsigned char keeps a byte above 0x7F from spreading its sign
    // over the word.
    for (std::size_t i = 0; i < nameLength; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t b = 0; b < 4 && i + b < nameLength; ++b)
            word |= static_cast<std::uint32_t>(static_cast<unsigned char>(m.name[i + b])) << (8 * b);
        words.push_back(word);
    }
    words.insert(words.end(), s.crtcOutputs.begin(), s.crtcOutputs.begin() + static_cast<std::ptrdiff_t>(outputs));
    return words;
}

std::optional<SavedMode> ParseSavedMode(const std::uint32_t* w, std::size_t count)
{
    if (!w || count < kFixedWords || w[0] != kTag) return std::nullopt;
    const std::uint32_t nameLength = w[22];
    const std::uint32_t outputs = w[23];
    // The limits come before the arithmetic: a huge length could wrap in the rounding below and
    // then send the name loop past the words.
    if (nameLength > kMaxName || outputs > kMaxOutputs) return std::nullopt;
    const std::size_t nameWords = (nameLength + 3) / 4;
    // The count must match exactly, neither short nor with words left over: a nine-byte name and
    // one output need 24 + 3 + 1 = 28.
    if (count != kFixedWords + nameWords + outputs) return std::nullopt;

    SavedMode s;
    s.output = w[1];
    s.crtc = w[2];
    s.modeId = w[3];
    s.x = static_cast<std::int32_t>(w[4]);
    s.y = static_cast<std::int32_t>(w[5]);
    s.rotation = w[6];
    SavedModeTimings& m = s.mode;
    m.width = w[7];
    m.height = w[8];
    m.dotClock = w[9];
    m.hSyncStart = w[10];
    m.hSyncEnd = w[11];
    m.hTotal = w[12];
    m.hSkew = w[13];
    m.vSyncStart = w[14];
    m.vSyncEnd = w[15];
    m.vTotal = w[16];
    m.modeFlags = w[17];
    s.screenWidth = w[18];
    s.screenHeight = w[19];
    s.mmWidth = w[20];
    s.mmHeight = w[21];
    for (std::uint32_t i = 0; i < nameLength; ++i)
        m.name.push_back(static_cast<char>((w[kFixedWords + i / 4] >> (8 * (i % 4))) & 0xFF));
    s.crtcOutputs.assign(w + kFixedWords + nameWords, w + count);
    // The values are judged only once the record is complete, because some checks compare fields
    // with each other, such as the CRTC's place with the screen's size.
    if (!Valid(s)) return std::nullopt;
    return s;
}
