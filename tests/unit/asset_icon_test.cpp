// The main icon (read by DecodeIco and checked byte by byte) and the manifest.
#include "assets/Assets.h"
#include "platform/pictures/IconImage.h"
#include "platform/text/SysUtils.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <map>

namespace {

// Copies the asset into a vector, so a test can change single bytes without touching the stored
// data.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s)
{
    return {s.begin(), s.end()};
}

// Little-endian. Each byte is widened to 32 bits unsigned before the shift, so a top byte of 0x80
// or more can't run into the sign bit of an int.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 | std::uint32_t{b[at + 3]} << 24;
}

TEST(AssetIcon, IsOne32x32FourBitImageInTheStandardPalette)
{
    const auto ico = Bytes(assets::MAINICON);
    // Directory header, one directory entry, bitmap header, 16 palette entries of 4 bytes, 32 x 32
    // pixels at half a byte each, and 32 mask rows of 4 bytes.
    ASSERT_EQ(ico.size(), 6u + 16u + 40u + 64u + 512u + 128u);
    EXPECT_EQ(ico[4] | ico[5] << 8, 1) << "one image";
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(ico[8], 16);
    EXPECT_EQ(ico[12] | ico[13] << 8, 4) << "bits per pixel";
    // The directory entry starts at 6 and holds the image offset in its last four bytes, at 18.
    const std::size_t dib = U32(ico, 18);
    // The bitmap height in an icon counts the colour rows and the mask rows together, 32 + 32.
    EXPECT_EQ(U32(ico, dib + 8), 64u) << "colour and mask rows";
    EXPECT_EQ(ico[dib + 14], 4);
    const std::uint8_t standard[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                          {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                          {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                                          {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    // Palette entries are stored blue, green, red and a reserved byte, so the indices run
    // backwards against the red, green, blue table above.
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = dib + 40 + 4 * i;
        EXPECT_EQ(ico[at + 2], standard[i][0]) << i;
        EXPECT_EQ(ico[at + 1], standard[i][1]) << i;
        EXPECT_EQ(ico[at], standard[i][2]) << i;
    }
}

TEST(AssetIcon, MaskedPixelsDecodeTransparentAndTheRestOpaque)
{
    const auto ico = Bytes(assets::MAINICON);
    const QImage image = DecodeIco(ico);
    ASSERT_EQ(image.size(), QSize(32, 32));
    // The mask is the last part of the file, 128 bytes.
    const std::size_t maskAt = ico.size() - 128;
    int clear = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Rows are stored bottom up: y = 0 reads the last row, at 31 * 4 = 124 into the mask.
            const std::size_t row = maskAt + static_cast<std::size_t>(31 - y) * 4;
            // The leftmost pixel is the highest bit. For x = 10 this takes byte 1 and shifts by 7
            // - 2 = 5.
            const bool masked = (ico[row + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
            EXPECT_EQ(qAlpha(image.pixel(x, y)), masked ? 0 : 255) << x << "," << y;
            clear += masked;
        }
    EXPECT_GT(clear, 50);  // the round icon leaves its corners clear
    EXPECT_LT(clear, 400);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
}

TEST(IconDecode, EveryTruncationAndBrokenFieldRaises)
{
    const auto good = Bytes(assets::MAINICON);
    // Tries each proper prefix, from the empty file to one byte short of the whole.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_THROW(DecodeIco(std::span(good).first(size)), EInvalidGraphic) << size;

    const std::size_t dib = U32(good, 18);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Each case overwrites one byte of a good file, so only that field can cause the error. Bytes
    // 17 and 21 are the top bytes of the little-endian length and offset: 0x01 makes the length at
    // least 16 MiB, and 0x10 puts the offset at 0x10000000 or beyond, in a file of 766 bytes.
    const Case cases[] = {
        {"not an icon (type 2 is a cursor)", 2, 2},  {"no images", 4, 0},
        {"offset past the end", 21, 0x10},           {"resource longer than the file", 17, 0x01},
        {"directory says 16 wide", 6, 16},           {"24 bits per pixel", dib + 14, 24},
        {"compressed", dib + 16, 1},                 {"palette larger than 4 bits allow", dib + 32, 17},
        {"header too short", dib, 12},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        bytes[c.at] = c.value;
        EXPECT_THROW(DecodeIco(bytes), EInvalidGraphic) << c.what;
    }
}

TEST(AssetManifest, NamesTheProgramAndDependsOnCommonControls6)
{
    const QByteArray xml(reinterpret_cast<const char*>(assets::Manifest.data()), static_cast<qsizetype>(assets::Manifest.size()));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    QXmlStreamReader reader(xml);
    std::vector<std::map<QString, QString>> identities;
    // Names of the elements now open, pushed at each start and popped at each end, so the joined
    // path shows where an identity sits.
    QStringList path;
    bool privileges = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path << reader.name().toString();
            if (reader.name() == u"assembly") {
                EXPECT_EQ(reader.attributes().value(QStringLiteral("manifestVersion")).toString(), "1.0");
            }
            if (reader.name() == u"requestedExecutionLevel") privileges = true;
            if (reader.name() == u"assemblyIdentity") {
                std::map<QString, QString> attrs;
                for (const auto& a : reader.attributes()) attrs[a.name().toString()] = a.value().toString();
                // An XML attribute name can't contain @, so this key never clashes with a real
                // attribute.
                attrs["@path"] = path.join(u'/');
                identities.push_back(attrs);
            }
        } else if (reader.isEndElement()) {
            path.removeLast();
        }
    }
    // atEnd is also true after a parse error, so this check tells a complete read from one that
    // broke off.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_FALSE(privileges);
    // Guards the two index accesses below; the identities are in document order, the program's own
    // first.
    ASSERT_EQ(identities.size(), 2u);

    // A non-const copy, because operator[] on a map inserts missing keys. An absent attribute
    // reads as an empty string and fails its comparison.
    auto own = identities[0];
    EXPECT_EQ(own["@path"], "assembly/assemblyIdentity");
    EXPECT_EQ(own["type"], "win32");
    EXPECT_EQ(own["version"], "1.0.0.0");
    EXPECT_EQ(own["processorArchitecture"], "*");
    EXPECT_FALSE(own["name"].isEmpty());

    auto dep = identities[1];
    EXPECT_EQ(dep["@path"], "assembly/dependency/dependentAssembly/assemblyIdentity");
    EXPECT_EQ(dep["type"], "win32");
    EXPECT_EQ(dep["name"], "Microsoft.Windows.Common-Controls");
    EXPECT_EQ(dep["version"], "6.0.0.0");
    EXPECT_EQ(dep["processorArchitecture"], "*");
    EXPECT_EQ(dep["publicKeyToken"], "6595b64144ccf1df");
    EXPECT_EQ(dep["language"], "*");
}

}  // namespace
