/*
 * Turns a picture record into a widget: the constructor splits off the class name and picks the
 * decoder, and painting draws the resulting QImage. A JPEG passes through the decoder twice, for
 * its header and later for its pixels, and the span to its bytes doubles as the mark that decoding
 * is still due. The record's memory must therefore stay valid until the first paint.
 */
#include "bench/fair_pictures.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gif_lib.h>
#include <jpeglib.h>

namespace {

// The files are the trainer's and known to be good: any error of the libraries ends the
// benchmark's program rather than letting it measure half the work.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fair_qt: %s\n", what);
    std::exit(1);
}

// libjpeg requires that error_exit does not return; ending the process here meets that.
[[noreturn]] void JpegFail(j_common_ptr)
{
    Fail("libjpeg cannot read a picture");
}

// Ties the decompressor to a scope, so each use releases it on leaving. Copying is barred because
// info points at the errors member of the same object.
struct Jpeg {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};

    explicit Jpeg(std::span<const std::uint8_t> file)
    {
        // The error manager has to be in place before jpeg_create_decompress, which may already
        // report through it.
        info.err = jpeg_std_error(&errors);
        errors.error_exit = JpegFail;
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
        jpeg_read_header(&info, TRUE);
    }
    ~Jpeg() { jpeg_destroy_decompress(&info); }
    Jpeg(const Jpeg&) = delete;
    Jpeg& operator=(const Jpeg&) = delete;
};

QImage DecodeJpeg(std::span<const std::uint8_t> file)
{
    Jpeg jpeg(file);
    jpeg_start_decompress(&jpeg.info);
    QImage rgb(static_cast<int>(jpeg.info.output_width), static_cast<int>(jpeg.info.output_height),
               QImage::Format_RGB888);
    // jpeg_read_scanlines advances output_scanline itself, so the loop needs no counter. Asking
    // scanLine for each row respects the padding QImage puts at row ends.
    while (jpeg.info.output_scanline < jpeg.info.output_height) {
        JSAMPROW row = rgb.scanLine(static_cast<int>(jpeg.info.output_scanline));
        jpeg_read_scanlines(&jpeg.info, &row, 1);
    }
    // Allowed only after the last row has been read; sooner, libjpeg reports an error.
    jpeg_finish_decompress(&jpeg.info);
    return rgb.convertToFormat(QImage::Format_RGB32);
}

struct GifBytes {
    std::span<const std::uint8_t> file;
    std::size_t at = 0;
};

// Hands giflib at most what is left: with 10 bytes remaining and 16 wanted it copies 10, and then
// returns 0 on later calls.
int ReadGif(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* in = static_cast<GifBytes*>(gif->UserData);
    const std::size_t count = std::min(static_cast<std::size_t>(wanted), in->file.size() - in->at);
    std::memcpy(out, in->file.data() + in->at, count);
    in->at += count;
    return static_cast<int>(count);
}

// The first image on its global colour table; the transparent colour, if any, clear.
QImage DecodeGif(std::span<const std::uint8_t> file)
{
    GifBytes in{file};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, ReadGif, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || !gif->SColorMap) Fail("giflib cannot read a picture");
    GraphicsControlBlock control{};
    // Needed because a zeroed block would name colour 0 as transparent, and the next call leaves
    // the block alone when the image has no graphics control extension.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &control);
    const SavedImage& frame = gif->SavedImages[0];
    // Sized to the GIF's whole screen; the frame may be smaller and is placed by its Left and Top,
    // with the rest left clear.
    QImage image(gif->SWidth, gif->SHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const ColorMapObject* colours = gif->SColorMap;
    for (int y = 0; y < frame.ImageDesc.Height; ++y)
        for (int x = 0; x < frame.ImageDesc.Width; ++x) {
            const int index = frame.RasterBits[y * frame.ImageDesc.Width + x];
            if (index == control.TransparentColor || index >= colours->ColorCount) continue;
            const GifColorType c = colours->Colors[index];
            image.setPixel(frame.ImageDesc.Left + x, frame.ImageDesc.Top + y, qRgb(c.Red, c.Green, c.Blue));
        }
    DGifCloseFile(gif, &error);
    return image;
}

} // namespace

FilePicture::FilePicture(QWidget* parent, QPoint at, std::span<const std::uint8_t> record) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const std::size_t nameLength = record[0];
    const std::string name(reinterpret_cast<const char*>(record.data()) + 1, nameLength);
    // For "TJPEGImage" the first byte is 10, the name fills bytes 1 to 10, the length bytes 11 to
    // 14, and the file starts at 1 + 10 + 4 = 15.
    const std::span<const std::uint8_t> file = record.subspan(1 + nameLength + 4);
    if (name == "TJPEGImage") {
        jpeg_ = file;
        const Jpeg header(file);
        setGeometry(QRect(at, QSize(static_cast<int>(header.info.image_width), static_cast<int>(header.info.image_height))));
    } else {
        image_ = DecodeGif(file);
        setGeometry(QRect(at, image_.size()));
    }
}

void FilePicture::paintEvent(QPaintEvent*)
{
    if (!jpeg_.empty()) {
        image_ = DecodeJpeg(jpeg_);
        // Emptying the span makes later paints reuse image_ instead of decoding again.
        jpeg_ = {};
    }
    QPainter(this).drawImage(0, 0, image_);
}
