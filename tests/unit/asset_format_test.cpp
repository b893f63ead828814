// The stored picture files, read back from their bytes: JFIF and frame fields,
// quantisation and Huffman tables against libjpeg's standard ones, the scan layout, and
// the GIF block structure with its palette.
#include "picture_test_util.h"

#include "assets/Assets.h"
#include "platform/pictures/GifImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <jpeglib.h>

namespace {

using picture_test::FileOf;

// The body is a view into the bytes given to Segments, not a copy, so those bytes must outlive
// every Segment. EOI is stored with an empty body because it has no length field.
struct Segment {
    std::uint8_t marker;
    std::span<const std::uint8_t> body;  // after the length field
};

// Markers of a JPEG file in order; entropy-coded data after each SOS is skipped.
std::vector<Segment> Segments(std::span<const std::uint8_t> f)
{
    // Only non-fatal EXPECT checks are possible here, since gtest's ASSERT macros need a function
    // returning void. After a mismatch the walk goes on and the caller still gets a list.
    std::vector<Segment> out;
    EXPECT_TRUE(f.size() > 4 && f[0] == 0xFF && f[1] == 0xD8);
    std::size_t i = 2;
    while (i + 1 < f.size()) {
        EXPECT_EQ(f[i], 0xFF) << "at " << i;
        const std::uint8_t marker = f[i + 1];
        // EOI has to be handled before the length is read, because no length bytes follow it.
        if (marker == 0xD9) {
            out.push_back({marker, {}});
            EXPECT_EQ(i + 2, f.size()) << "bytes after EOI";
            return out;
        }
        // The length is big-endian and counts its own two bytes. A JFIF segment of length 16 gives
        // a 14-byte body, and i moves on by 18 to the next marker.
        const std::size_t length = static_cast<std::size_t>(f[i + 2] << 8 | f[i + 3]);
        out.push_back({marker, f.subspan(i + 4, length - 2)});
        i += 2 + length;
        // Entropy-coded data has no length, so it is scanned for the next real marker. FF 00 is a
        // stuffed data byte and FF D0 to FF D7 are restart markers; both belong to the scan and
        // are passed over. In a progressive file this stops at the tables or SOS of the following
        // scan.
        if (marker == 0xDA) {
            while (i + 1 < f.size() && !(f[i] == 0xFF && f[i + 1] != 0x00 && (f[i + 1] < 0xD0 || f[i + 1] > 0xD7))) ++i;
        }
    }
    ADD_FAILURE() << "no EOI";
    return out;
}

int Count(const std::vector<Segment>& segments, std::uint8_t marker)
{
    int n = 0;
    for (const Segment& s : segments) n += s.marker == marker;
    return n;
}

// libjpeg's own tables and scan script for the given settings, as the encoder uses them.
struct Reference {
    unsigned quant[2][64];  // natural order
    std::vector<std::array<int, 5>> scans;  // component count, Ss, Se, Ah, Al
    std::vector<std::vector<std::uint8_t>> huffman;  // class/id, bits, values as in a DHT
};

// The compressor is only configured, never started, so it needs no destination and no image size.
// Everything wanted here is already in the struct once the parameters are set.
Reference LibjpegReference(int quality, bool progressive)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // The error manager must be in place before jpeg_create_compress, which may already report
    // errors through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // jpeg_set_defaults derives the JPEG colour space and components from these two fields, so
    // they come first. Quality and progression come after it, because it resets both.
    c.in_color_space = JCS_RGB;
    c.input_components = 3;
    jpeg_set_defaults(&c);
    // TRUE forces baseline limits: quantiser values are clamped to 255 and so fit the 8-bit tables
    // compared below.
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    Reference ref{};
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 64; ++k) ref.quant[t][k] = c.quant_tbl_ptrs[t]->quantval[k];
    // Without jpeg_simple_progression there is no scan script, num_scans is 0 and ref.scans stays
    // empty. The baseline case therefore checks its one scan against fixed numbers instead.
    for (int s = 0; s < c.num_scans; ++s) {
        const jpeg_scan_info& info = c.scan_info[s];
        ref.scans.push_back({info.comps_in_scan, info.Ss, info.Se, info.Ah, info.Al});
    }
    // Builds an entry laid out as in the file: class in the high nibble and id in the low one, 16
    // code-length counts, then the values. libjpeg leaves bits[0] unused, hence the count from 1.
    // The sum of the counts is the number of values, so a table with 12 values becomes 1 + 16 + 12
    // = 29 bytes.
    const auto add = [&ref](int cls, int id, const JHUFF_TBL* table) {
        std::vector<std::uint8_t> entry{static_cast<std::uint8_t>(cls << 4 | id)};
        int total = 0;
        for (int k = 1; k <= 16; ++k) {
            entry.push_back(table->bits[k]);
            total += table->bits[k];
        }
        entry.insert(entry.end(), table->huffval, table->huffval + total);
        ref.huffman.push_back(entry);
    };
    for (int id = 0; id < 2; ++id) {
        add(0, id, c.dc_huff_tbl_ptrs[id]);
        add(1, id, c.ac_huff_tbl_ptrs[id]);
    }
    // This frees the tables and the scan script, so everything must have been copied into ref by
    // now.
    jpeg_destroy_compress(&c);
    return ref;
}

// The index is the position in the file and the value is the natural, row-by-row position. For
// example, the third stored value, kZigzag[2] = 8, is the first coefficient of the second row.
constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                             41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                             30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Splits DHT bodies into single tables, in the same form as Reference::huffman.
std::vector<std::vector<std::uint8_t>> HuffmanTables(const Segment& dht)
{
    std::vector<std::vector<std::uint8_t>> out;
    std::size_t i = 0;
    while (i < dht.body.size()) {
        int total = 0;
        // One DHT segment may carry several tables back to back, and only these counts tell where
        // the next begins. With 12 values the table ends at i + 29.
        for (int k = 1; k <= 16; ++k) total += dht.body[i + k];
        out.emplace_back(dht.body.begin() + static_cast<std::ptrdiff_t>(i), dht.body.begin() + static_cast<std::ptrdiff_t>(i + 17 + total));
        i += 17 + static_cast<std::size_t>(total);
    }
    return out;
}

// The progressive flag picks the expected frame type and scan layout, and also the quality of the
// reference tables.
struct JpegCase {
    const char* name;
    std::span<const std::uint8_t> record;
    int width, height;
    bool progressive;
};

const JpegCase kJpegs[] = {
    {"Img_fon", assets::Img_fon, 1184, 192, true}, {"Img_kepler", assets::Img_kepler, 200, 275, true},
    {"Image3", assets::Image3, 280, 173, true},    {"Image4", assets::Image4, 420, 169, true},
    {"Image5", assets::Image5, 280, 159, false},   {"Image7", assets::Image7, 280, 167, false},
};

TEST(AssetJpeg, HeaderFrameAndTablesAreLibjpegsStandardOnes)
{
    for (const JpegCase& c : kJpegs) {
        SCOPED_TRACE(c.name);
        const auto segments = Segments(FileOf(c.record));
        ASSERT_GE(segments.size(), 5u);

        // JFIF 1.01, no density unit, 1:1, no thumbnail; the only APPn, no comment.
        const Segment& app0 = segments[0];
        ASSERT_EQ(app0.marker, 0xE0);
        ASSERT_EQ(app0.body.size(), 14u);
        // The explicit length 5 keeps the trailing zero, which is part of the identifier; a plain
        // literal would stop after four characters.
        EXPECT_EQ(std::string(app0.body.begin(), app0.body.begin() + 5), std::string("JFIF\0", 5));
        EXPECT_EQ(app0.body[5], 1);
        EXPECT_EQ(app0.body[6], 1);
        EXPECT_EQ(app0.body[7], 0);
        EXPECT_EQ(app0.body[8] << 8 | app0.body[9], 1);
        EXPECT_EQ(app0.body[10] << 8 | app0.body[11], 1);
        EXPECT_EQ(app0.body[12], 0);
        EXPECT_EQ(app0.body[13], 0);
        for (const Segment& s : segments) EXPECT_FALSE((s.marker >= 0xE1 && s.marker <= 0xEF) || s.marker == 0xFE);

        // Frame: SOF2 or SOF0, 8-bit, the table's size, Y 2x2 and Cb, Cr 1x1.
        const std::uint8_t sof = c.progressive ? 0xC2 : 0xC0;
        // One frame in total, together with the search for the expected type below, rules out a
        // frame of the other type.
        EXPECT_EQ(Count(segments, 0xC2) + Count(segments, 0xC0), 1);
        const auto frame = std::find_if(segments.begin(), segments.end(), [sof](const Segment& s) { return s.marker == sof; });
        ASSERT_NE(frame, segments.end());
        const auto& f = frame->body;
        EXPECT_EQ(f[0], 8);
        EXPECT_EQ(f[1] << 8 | f[2], c.height);
        EXPECT_EQ(f[3] << 8 | f[4], c.width);
        ASSERT_EQ(f[5], 3);
        // Three bytes per component: id, sampling factors (horizontal in the high nibble, vertical
        // in the low one) and quantisation table. Y uses table 0, while Cb and Cr share table 1.
        const std::uint8_t expected[9] = {1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
        EXPECT_TRUE(std::equal(expected, expected + 9, f.begin() + 6));

        // Quantisation: the two standard tables at this quality, 8-bit, in zigzag order.
        const Reference ref = LibjpegReference(c.progressive ? 65 : 90, c.progressive);
        // Joining the bodies makes it irrelevant whether the two tables come in one DQT segment or
        // two. Each takes 65 bytes, an id byte and 64 values.
        std::vector<std::uint8_t> dqt;
        for (const Segment& s : segments)
            if (s.marker == 0xDB) dqt.insert(dqt.end(), s.body.begin(), s.body.end());
        ASSERT_EQ(dqt.size(), 2u * 65u);
        for (int t = 0; t < 2; ++t) {
            // The high nibble of this byte is the precision, 0 for 8-bit, so equality with t
            // checks precision and id together.
            EXPECT_EQ(dqt[static_cast<std::size_t>(t) * 65], t);
            for (int k = 0; k < 64; ++k)
                EXPECT_EQ(dqt[static_cast<std::size_t>(t) * 65 + 1 + static_cast<std::size_t>(k)], ref.quant[t][kZigzag[k]]) << t << "/" << k;
        }

        // Scans: libjpeg's standard progression (ten scans) or one interleaved scan.
        std::vector<std::array<int, 5>> scans;
        for (const Segment& s : segments)
            if (s.marker == 0xDA) {
                // The body holds the component count, two bytes per component, Ss, Se, and Ah and
                // Al packed in one byte. For three components the tail starts at 1 + 2 * 3 = 7.
                const std::size_t n = s.body[0];
                const std::size_t tail = 1 + 2 * n;
                scans.push_back({static_cast<int>(n), s.body[tail], s.body[tail + 1], s.body[tail + 2] >> 4, s.body[tail + 2] & 15});
            }
        if (c.progressive) {
            EXPECT_EQ(scans.size(), 10u);
            EXPECT_EQ(scans, ref.scans);
        } else {
            ASSERT_EQ(scans.size(), 1u);
            EXPECT_EQ(scans[0], (std::array<int, 5>{3, 0, 63, 0, 0}));
        }

        // Huffman tables: the four standard ones for baseline; for progressive, tables
        // sent scan by scan and fitted to the data, so not the standard ones.
        std::vector<std::vector<std::uint8_t>> tables;
        for (const Segment& s : segments)
            if (s.marker == 0xC4)
                for (auto& t : HuffmanTables(s)) tables.push_back(t);
        if (c.progressive) {
            EXPECT_GT(Count(segments, 0xC4), 1);
            for (const auto& t : tables) EXPECT_EQ(std::count(ref.huffman.begin(), ref.huffman.end(), t), 0);
        } else {
            // Sorting both sides ignores the order of the tables in the file, but a missing, extra
            // or repeated table still fails.
            std::sort(tables.begin(), tables.end());
            auto standard = ref.huffman;
            std::sort(standard.begin(), standard.end());
            EXPECT_EQ(tables, standard);
        }
    }
}

// The colours field is the size of the global table. In a transparent picture its last entry is
// the transparent index.
struct GifCase {
    const char* name;
    std::span<const std::uint8_t> record;
    int width, height, colours;
    bool transparent;
};

const GifCase kGifs[] = {
    {"Image1", assets::Image1, 315, 170, 32, false},
    {"Image2", assets::Image2, 227, 211, 64, true},
    {"Image6", assets::Image6, 466, 125, 16, true},
    {"Image9", assets::Image9, 454, 119, 32, true},
};

// GIF numbers are little-endian, unlike those of JPEG: the width 315 is stored as 3B 01.
int U16(std::span<const std::uint8_t> f, std::size_t at)
{
    return f[at] | f[at + 1] << 8;
}

// Skips data sub-blocks starting at `at`; returns the offset after the terminator.
std::size_t SkipSubBlocks(std::span<const std::uint8_t> f, std::size_t at)
{
    while (at < f.size() && f[at] != 0) at += 1 + f[at];
    return at + 1;
}

TEST(AssetGif, BlocksPaletteAndControlExtensionAreAsStored)
{
    for (const GifCase& c : kGifs) {
        SCOPED_TRACE(c.name);
        const auto f = FileOf(c.record);
        ASSERT_GT(f.size(), 40u);
        EXPECT_EQ(std::string(f.begin(), f.begin() + 6), "GIF89a");
        EXPECT_EQ(U16(f, 6), c.width);
        EXPECT_EQ(U16(f, 8), c.height);
        ASSERT_TRUE(f[10] & 0x80) << "global colour table";
        // The low three bits hold a size code n for 2 << n entries, so 4 means 32 colours.
        const int colours = 2 << (f[10] & 7);
        EXPECT_EQ(colours, c.colours);

        // The table follows the 6-byte signature and the 7-byte screen descriptor.
        const std::size_t tableAt = 13;
        const auto entry = [&](int i) {
            const std::size_t at = tableAt + 3 * static_cast<std::size_t>(i);
            return qRgb(f[at], f[at + 1], f[at + 2]);
        };
        std::size_t at = tableAt + 3 * static_cast<std::size_t>(colours);

        // Blocks in order: control extension, image, comment, trailer.
        std::vector<std::string> blocks;
        while (at < f.size()) {
            if (f[at] == 0x21 && f[at + 1] == 0xF9) {
                blocks.push_back("control");
                ASSERT_EQ(f[at + 2], 4);
                const std::uint8_t packed = f[at + 3];
                // Disposal 1 leaves the picture in place after it is shown.
                EXPECT_EQ((packed >> 2) & 7, 1) << "disposal";
                // The unit is a hundredth of a second, so 10 is 0.1 s.
                EXPECT_EQ(U16(f, at + 4), 10) << "delay";
                EXPECT_EQ(static_cast<bool>(packed & 1), c.transparent);
                if (c.transparent) {
                    EXPECT_EQ(f[at + 6], c.colours - 1);
                }
                // The size byte 4 checked above also works as a sub-block length: from at + 2 the
                // skip passes 1 + 4 bytes and the terminator, ending at at + 8.
                at = SkipSubBlocks(f, at + 2);
            } else if (f[at] == 0x21 && f[at + 1] == 0xFE) {
                blocks.push_back("comment");
                at = SkipSubBlocks(f, at + 2);
            } else if (f[at] == 0x2C) {
                blocks.push_back("image");
                EXPECT_EQ(U16(f, at + 1), 0);
                EXPECT_EQ(U16(f, at + 3), 0);
                EXPECT_EQ(U16(f, at + 5), c.width);
                EXPECT_EQ(U16(f, at + 7), c.height);
                // Without a local table the LZW code size directly follows the 10-byte descriptor,
                // which the skip from at + 11 relies on.
                EXPECT_EQ(f[at + 9] & 0xC0, 0) << "local table or interlace";
                at = SkipSubBlocks(f, at + 11);  // after the LZW minimum code size
            } else if (f[at] == 0x3B) {
                blocks.push_back("trailer");
                EXPECT_EQ(at + 1, f.size());
                break;
            } else {
                // FAIL leaves the test at once; at has not moved, so carrying on would loop
                // forever.
                FAIL() << "unexpected byte " << int(f[at]) << " at " << at;
            }
        }
        EXPECT_EQ(blocks, (std::vector<std::string>{"control", "image", "comment", "trailer"}));

        // Pure black is kept for the transparent entry alone, so a drawn pixel can't share its
        // colour.
        if (c.transparent) {
            EXPECT_EQ(entry(colours - 1), qRgb(0, 0, 0));
            for (int i = 0; i < colours - 1; ++i) EXPECT_NE(entry(i), qRgb(0, 0, 0)) << "entry " << i;
        }
    }
}

// The transparent pictures' drawn blacks are the near-blacks, and they stay drawn.
TEST(AssetGif, DrawnBlackIsNearBlackAndOpaque)
{
    const auto frame = DecodeGif(FileOf(assets::Image9));
    ASSERT_TRUE(frame.transparentColour);
    int nearBlack = 0;
    for (int y = 0; y < frame.bitmap.height(); ++y)
        for (int x = 0; x < frame.bitmap.width(); ++x) {
            // The transparent entry is (0, 0, 0) and is not counted, so only drawn dark pixels add
            // to the total.
            const QRgb c = frame.bitmap.pixel(x, y);
            nearBlack += c == qRgb(2, 2, 2) || c == qRgb(2, 2, 4);
        }
    EXPECT_GT(nearBlack, 200);
}

}  // namespace
