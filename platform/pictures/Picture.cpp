// Picture records and the registry of graphic classes.
//
// The registry is a function-local table that names the two built-in classes directly, so
// it works however the linker trims the static library: nothing depends on a static
// initialiser in some object file that may never be pulled in.
#include "platform/pictures/Picture.h"

#include "platform/pictures/GifImage.h"
#include "platform/pictures/JpegImage.h"
#include "platform/text/SysUtils.h"

#include <map>
#include <string>

TGraphic::~TGraphic() = default;

namespace {

template <class T>
std::unique_ptr<TGraphic> Make()
{
    return std::make_unique<T>();
}

std::map<std::string, GraphicFactory, std::less<>>& Registry()
{
    static std::map<std::string, GraphicFactory, std::less<>> classes{
        {"TJPEGImage", &Make<TJPEGImage>},
        {"TGIFImage", &Make<TGIFImage>},
    };
    return classes;
}

// Reads the fields of a record front to back; every read is checked against the end.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::span<const std::uint8_t> Take(std::size_t count, const char* what)
    {
        if (count > bytes_.size() - pos_)
            throw EReadError(FromUtf8(std::string("Picture record ends inside its ") + what + "."));
        const auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

void RegisterPictureClass(std::string_view className, GraphicFactory factory)
{
    Registry().insert_or_assign(std::string(className), factory);
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromRecord(std::span<const std::uint8_t> record)
{
    graphic_.reset();
    RecordReader reader(record);

    const std::size_t nameLength = reader.Take(1, "class name length")[0];
    const auto nameBytes = reader.Take(nameLength, "class name");
    const std::string name(nameBytes.begin(), nameBytes.end());

    const auto lengthBytes = reader.Take(4, "data length");
    const std::uint32_t dataLength = std::uint32_t{lengthBytes[0]} | std::uint32_t{lengthBytes[1]} << 8 |
                                     std::uint32_t{lengthBytes[2]} << 16 | std::uint32_t{lengthBytes[3]} << 24;
    const auto data = reader.Take(dataLength, "picture data");
    if (reader.Remaining() != 0)
        throw EReadError(u"Picture record has " + FromUtf8(std::to_string(reader.Remaining())) +
                         u" bytes after its picture data.");

    const auto& classes = Registry();
    const auto found = classes.find(name);
    if (found == classes.end())
        throw EInvalidGraphic(u"Unknown picture class \"" + FromUtf8(name) + u"\".");

    auto graphic = found->second();
    graphic->LoadFromData(data);
    graphic_ = std::move(graphic);
}

int TPicture::Width() const
{
    return graphic_ ? graphic_->Width() : 0;
}

int TPicture::Height() const
{
    return graphic_ ? graphic_->Height() : 0;
}
