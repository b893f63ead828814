// Picture records: the class name, the length field, the registry, and what a broken
// record raises. The embedded assets serve as the well-formed cases.
#include "picture_test_util.h"

#include "assets/Assets.h"
#include "platform/pictures/GifImage.h"
#include "platform/pictures/JpegImage.h"
#include "platform/pictures/Picture.h"
#include "platform/text/SysUtils.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using picture_test::FileOf;
using picture_test::MakeRecord;

// One row for each embedded record: the class its name must select, told by jpeg, and the exact
// size the loaded picture must report.
struct AssetCase {
    const char* name;
    std::span<const std::uint8_t> record;
    bool jpeg;
    int width;
    int height;
};

const AssetCase kAssets[] = {
    {"Img_fon", assets::Img_fon, true, 1184, 192},    {"Img_kepler", assets::Img_kepler, true, 200, 275},
    {"Image1", assets::Image1, false, 315, 170},      {"Image2", assets::Image2, false, 227, 211},
    {"Image3", assets::Image3, true, 280, 173},       {"Image4", assets::Image4, true, 420, 169},
    {"Image5", assets::Image5, true, 280, 159},       {"Image6", assets::Image6, false, 466, 125},
    {"Image7", assets::Image7, true, 280, 167},       {"Image9", assets::Image9, false, 454, 119},
};

TEST(PictureRecord, EveryAssetLoadsAsItsClassAtItsSize)
{
    for (const AssetCase& c : kAssets) {
        SCOPED_TRACE(c.name);
        TPicture picture;
        picture.LoadFromRecord(c.record);
        ASSERT_NE(picture.Graphic(), nullptr);
        // The dynamic type shows which class the record's name led to; the size alone would not
        // tell them apart.
        if (c.jpeg)
            EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
        else
            EXPECT_NE(dynamic_cast<TGIFImage*>(picture.Graphic()), nullptr);
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
    }
}

// A picture without a graphic must answer 0 for its size instead of reaching through the null
// pointer.
TEST(PictureRecord, EmptyPictureHasNoSize)
{
    TPicture picture;
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
}

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s)
{
    return {s.begin(), s.end()};
}

// ReadError stands for a record whose layout does not add up, InvalidGraphic for a whole record
// whose class or picture cannot be used.
enum class Raises { ReadError, InvalidGraphic };

struct BrokenCase {
    const char* what;
    std::vector<std::uint8_t> record;
    Raises raises;
};

std::vector<BrokenCase> BrokenRecords()
{
    const auto gif = Bytes(FileOf(assets::Image6));
    // "TGIFImage" has nine letters, so byte 0 is the name's length, bytes 1 to 9 the name, bytes
    // 10 to 13 the data length with the lowest byte first, and the file starts at byte 14. The
    // edits below rely on these offsets.
    const auto good = MakeRecord("TGIFImage", gif);
    auto longer = good;
    longer[10] = static_cast<std::uint8_t>(longer[10] + 1);  // data length one more than there is
    auto shorter = good;
    shorter[10] = static_cast<std::uint8_t>(shorter[10] - 1);  // a byte left over after the data
    auto hugeLength = good;
    // Byte 13 is the highest byte of the length, which becomes at least 0xFF000000. Adding an
    // offset to that in 32 bits could wrap round and seem to fit.
    hugeLength[13] = 0xFF;
    auto corruptFile = good;
    corruptFile[14 + 3] = '0';  // "GIF09a"
    // The layout and the class name are both good here; only the contents belong to another
    // format.
    std::vector<std::uint8_t> notJpeg = MakeRecord("TJPEGImage", gif);
    // The first six cases break the layout. The other six are laid out correctly and fail on the
    // class name, which is matched by exact case, or on the file inside.
    return {
        {"empty", {}, Raises::ReadError},
        {"name longer than the record", {9, 'T', 'G', 'I', 'F'}, Raises::ReadError},
        {"record ends in the length", {9, 'T', 'G', 'I', 'F', 'I', 'm', 'a', 'g', 'e', 1, 0}, Raises::ReadError},
        {"length past the end", longer, Raises::ReadError},
        {"length of 4 GiB", hugeLength, Raises::ReadError},
        {"bytes after the data", shorter, Raises::ReadError},
        {"unknown class", MakeRecord("TBitmap", gif), Raises::InvalidGraphic},
        {"class name in the wrong case", MakeRecord("TGifImage", gif), Raises::InvalidGraphic},
        {"empty class name", MakeRecord("", gif), Raises::InvalidGraphic},
        {"corrupt GIF", corruptFile, Raises::InvalidGraphic},
        {"GIF under the JPEG class", notJpeg, Raises::InvalidGraphic},
        {"empty file", MakeRecord("TGIFImage", {}), Raises::InvalidGraphic},
    };
}

TEST(PictureRecord, BrokenRecordsRaiseAndLeaveThePictureEmpty)
{
    for (const BrokenCase& c : BrokenRecords()) {
        SCOPED_TRACE(c.what);
        TPicture picture;
        picture.LoadFromRecord(assets::Image1);  // a loaded picture is emptied by a failure
        // Either exception type is caught and compared with the expected one, so a wrong type is
        // reported with its message.
        try {
            picture.LoadFromRecord(c.record);
            ADD_FAILURE() << "no exception";
        } catch (const EReadError& e) {
            EXPECT_EQ(c.raises, Raises::ReadError) << e.what();
            EXPECT_FALSE(e.Message().empty());
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(c.raises, Raises::InvalidGraphic) << e.what();
            EXPECT_FALSE(e.Message().empty());
        }
        // The picture held Image1 before the failed load, so null here means that the old graphic
        // was dropped and no half-loaded one took its place.
        EXPECT_EQ(picture.Graphic(), nullptr);
    }
}

TEST(PictureRecord, UnknownClassIsNamedInTheMessage)
{
    TPicture picture;
    try {
        picture.LoadFromRecord(MakeRecord("TMetafile", FileOf(assets::Image1)));
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& e) {
        // The name must appear in the message, so that an unsupported record can be told from a
        // damaged one.
        EXPECT_NE(std::string(e.what()).find("TMetafile"), std::string::npos) << e.what();
    }
}

TEST(PictureRecord, EveryTruncationOfARecordRaises)
{
    const auto record = Bytes(assets::Image9);
    // Each proper prefix must raise EReadError, not EInvalidGraphic: the length field has to be
    // checked against the bytes present before the file is handed to a decoder.
    for (std::size_t size = 0; size < record.size(); ++size) {
        TPicture picture;
        EXPECT_THROW(picture.LoadFromRecord(std::span(record).first(size)), EReadError) << size;
    }
}

// A class registered later is found by its name, and a second registration replaces it.
class TestGraphic : public TGraphic {
public:
    // The width is whatever the factory passed in, so it tells which registration built the
    // object.
    explicit TestGraphic(int w) : w_(w) {}
    int Width() const override { return w_; }
    // The height reports how many bytes arrived, which shows that the graphic receives the file
    // alone, without the record's name and length.
    int Height() const override { return static_cast<int>(bytes_); }
    void LoadFromData(std::span<const std::uint8_t> data) override { bytes_ = data.size(); }
    void Draw(QPainter&, int, int) override {}

private:
    int w_;
    std::size_t bytes_ = 0;
};

TEST(PictureRegistry, RegisteredClassesAreFoundAndReplaced)
{
    RegisterPictureClass("TTestGraphic", [] { return std::unique_ptr<TGraphic>(new TestGraphic(1)); });
    const std::vector<std::uint8_t> data{1, 2, 3};
    TPicture picture;
    picture.LoadFromRecord(MakeRecord("TTestGraphic", data));
    EXPECT_EQ(picture.Width(), 1);
    // Three bytes of data give a height of 3. Had the whole record been passed on, it would be 1 +
    // 12 + 4 + 3 = 20.
    EXPECT_EQ(picture.Height(), 3);

    RegisterPictureClass("TTestGraphic", [] { return std::unique_ptr<TGraphic>(new TestGraphic(2)); });
    // The same picture object is loaded again, so its earlier graphic must also give way to the
    // one from the new factory.
    picture.LoadFromRecord(MakeRecord("TTestGraphic", data));
    EXPECT_EQ(picture.Width(), 2);
}

}  // namespace
