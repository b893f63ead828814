// The mode request that Set_Res hands to ChangeDisplaySettingsA, byte for byte: the
// four fields at their offsets in the 156-byte record, every other byte zero.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/Unit1.h"
#include "platform/x11/WinApi.h"

namespace {

struct Captured {
    int calls = 0;
    DWORD flags = 0xFFFFFFFF;
    bool hadRecord = false;
    std::array<unsigned char, 156> bytes{};
};
Captured captured;

LONG Capture(DEVMODEA* mode, DWORD flags)
{
    ++captured.calls;
    captured.flags = flags;
    captured.hadRecord = mode != nullptr;
    if (mode) std::memcpy(captured.bytes.data(), mode, captured.bytes.size());
    // A failure, which the caller must not act on.
    return DISP_CHANGE_FAILED;
}

// Leaves a patterned stack below the caller, so a record that is not cleared before it
// is filled shows the pattern instead of happening to be zero.
[[gnu::noinline]] void SoilStack()
{
    volatile unsigned char junk[4096];
    for (volatile unsigned char& b : junk) b = 0xA5;
}

std::uint32_t Read(const std::array<unsigned char, 156>& bytes, std::size_t offset, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t(bytes[offset + i]) << (8 * i);
    return value;
}

class SetResRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        captured = {};
        previous_ = SetChangeDisplaySettingsHook(&Capture);
    }
    void TearDown() override { SetChangeDisplaySettingsHook(previous_); }

private:
    ChangeDisplaySettingsHook previous_ = nullptr;
};

} // namespace

TEST_F(SetResRecord, HoldsOnlySizeFieldsAndTheSize)
{
    struct Case {
        WORD width;
        WORD height;
    } cases[] = {
        {1152, 864},      // the switch at start
        {1600, 1200},     // a typical restore
        {0xFFFF, 0x8000}, // widened without sign: no 0xFFFF.... in the upper half
        {0, 0},           // what a restore asks for if the start never saved a size
    };

    // Little-endian offsets of the fields the request fills.
    constexpr std::size_t kSize = 36;
    constexpr std::size_t kFields = 40;
    constexpr std::size_t kPelsWidth = 108;
    constexpr std::size_t kPelsHeight = 112;

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        captured = {};
        SoilStack();
        Set_Res(c.width, c.height);

        // One call although the answer was a failure: the request is never retried.
        ASSERT_EQ(captured.calls, 1);
        ASSERT_TRUE(captured.hadRecord);
        EXPECT_EQ(captured.flags, 0u);
        EXPECT_EQ(Read(captured.bytes, kSize, 2), 156u);
        EXPECT_EQ(Read(captured.bytes, kFields, 4), 0x00180000u);
        EXPECT_EQ(Read(captured.bytes, kPelsWidth, 4), c.width);
        EXPECT_EQ(Read(captured.bytes, kPelsHeight, 4), c.height);

        for (std::size_t i = 0; i < captured.bytes.size(); ++i) {
            const bool filled = (i >= kSize && i < kSize + 2) || (i >= kFields && i < kFields + 4) ||
                                (i >= kPelsWidth && i < kPelsHeight + 4);
            if (!filled) {
                EXPECT_EQ(captured.bytes[i], 0) << "byte " << i;
            }
        }
    }
}
