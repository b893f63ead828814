// libjpeg behind TJPEGImage.
//
// libjpeg reports errors through a callback that must not return; the default one calls
// exit(). Ours longjmps back into Guarded(), the only function that calls setjmp. Each
// libjpeg call runs inside a Step, a plain function without C++ objects, so the jump skips
// no destructor; the decoder state lives in a Session whose destructor frees it.
#include "platform/pictures/JpegImage.h"

#include "platform/text/SysUtils.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// Generous for any picture of the layout, small enough that a forged header cannot make us
// allocate gigabytes or spend minutes on a scan-per-bit progressive file.
constexpr long long kMaxPixels = 4096LL * 4096LL;
constexpr int kMaxScans = 256;
constexpr long kMaxMemory = 256L * 1024L * 1024L;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (level -1) are corrupt data that libjpeg would paper over; trace messages
// are dropped instead of going to stderr.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0) Fail(info);
}

void OnProgress(j_common_ptr info)
{
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(info);
    if (cinfo->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(err->message, sizeof err->message, "JPEG file has more than %d scans", kMaxScans);
        std::longjmp(err->jump, 1);
    }
}

struct Session {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    jpeg_progress_mgr progress{};

    Session()
    {
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = Fail;
        err.pub.emit_message = OnMessage;
        progress.progress_monitor = OnProgress;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Safe on a struct that jpeg_create_decompress never finished: it frees only what
    // the memory manager holds.
    ~Session() { jpeg_destroy_decompress(&cinfo); }
};

struct Input {
    const std::uint8_t* data;
    std::size_t size;
};

struct Rows {
    unsigned char** rows;
    JDIMENSION count;
};

using Step = void (*)(Session&, void*);

// The one frame that setjmp marks. Returns false when libjpeg gave up.
bool Guarded(Session& s, Step step, void* arg)
{
    if (setjmp(s.err.jump)) return false;
    step(s, arg);
    return true;
}

void OpenStep(Session& s, void* arg)
{
    const auto* in = static_cast<const Input*>(arg);
    jpeg_create_decompress(&s.cinfo);
    s.cinfo.progress = &s.progress;
    s.cinfo.mem->max_memory_to_use = kMaxMemory;
    jpeg_mem_src(&s.cinfo, in->data, static_cast<unsigned long>(in->size));
    jpeg_read_header(&s.cinfo, TRUE);
}

// libjpeg-turbo's order of bytes for QImage::Format_RGB32 on this machine; it sets the
// pad byte to 0xff.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kDisplayWordOrder = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kDisplayWordOrder = JCS_EXT_XRGB;
#endif

void StartStep(Session& s, void* arg)
{
    if (*static_cast<const JpegColours*>(arg) == JpegColours::Palette236) {
        s.cinfo.quantize_colors = TRUE;
        s.cinfo.desired_number_of_colors = 236;
    } else if (s.cinfo.num_components == 3) {
        // Straight into the layout the window draws from, a 32-bit word 0xffRRGGBB per
        // pixel: the same colours as libjpeg's RGB, without a second picture to convert
        // from. Grey and CMYK files keep their own colour spaces and are refused below.
        s.cinfo.out_color_space = kDisplayWordOrder;
    }
    jpeg_start_decompress(&s.cinfo);
}

void ReadStep(Session& s, void* arg)
{
    const auto* rows = static_cast<const Rows*>(arg);
    while (s.cinfo.output_scanline < rows->count) {
        JSAMPROW row = rows->rows[s.cinfo.output_scanline];
        jpeg_read_scanlines(&s.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&s.cinfo);
}

[[noreturn]] void Throw(const Session& s)
{
    throw EInvalidGraphic(u"Invalid JPEG picture: " + FromUtf8(s.err.message) + u".");
}

void Open(Session& s, std::span<const std::uint8_t> file)
{
    Input in{file.data(), file.size()};
    if (file.empty()) throw EInvalidGraphic(u"Invalid JPEG picture: the file is empty.");
    if (!Guarded(s, OpenStep, &in)) Throw(s);
    const long long pixels = static_cast<long long>(s.cinfo.image_width) * s.cinfo.image_height;
    if (pixels > kMaxPixels)
        throw EInvalidGraphic(u"Invalid JPEG picture: " + FromUtf8(std::to_string(s.cinfo.image_width)) + u"x" +
                              FromUtf8(std::to_string(s.cinfo.image_height)) + u" pixels is too large.");
}

}  // namespace

JpegSize ReadJpegHeader(std::span<const std::uint8_t> file)
{
    Session s;
    Open(s, file);
    return {static_cast<int>(s.cinfo.image_width), static_cast<int>(s.cinfo.image_height)};
}

QImage DecodeJpeg(std::span<const std::uint8_t> file, JpegColours colours)
{
    Session s;
    Open(s, file);
    if (!Guarded(s, StartStep, &colours)) Throw(s);

    const int width = static_cast<int>(s.cinfo.output_width);
    const int height = static_cast<int>(s.cinfo.output_height);
    const bool indexed = colours == JpegColours::Palette236;
    const bool colour = indexed ? s.cinfo.output_components == 1
                                : s.cinfo.out_color_space == kDisplayWordOrder && s.cinfo.output_components == 4;
    if (!colour) throw EInvalidGraphic(u"Invalid JPEG picture: only colour pictures are supported.");

    QImage image(width, height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull()) throw EInvalidGraphic(u"Invalid JPEG picture: out of memory.");
    std::vector<unsigned char*> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = image.scanLine(y);
    // The quantiser's colour map lives in libjpeg's per-image memory, which
    // jpeg_finish_decompress frees: copy it while it is there.
    if (indexed) {
        QList<QRgb> table;
        for (int i = 0; i < s.cinfo.actual_number_of_colors; ++i)
            table.append(qRgb(s.cinfo.colormap[0][i], s.cinfo.colormap[1][i], s.cinfo.colormap[2][i]));
        image.setColorTable(table);
    }
    Rows arg{rows.data(), s.cinfo.output_height};
    if (!Guarded(s, ReadStep, &arg)) Throw(s);
    return image;
}

void TJPEGImage::LoadFromData(std::span<const std::uint8_t> data)
{
    size_ = ReadJpegHeader(data);
    data_.assign(data.begin(), data.end());
    bitmap_ = QImage();
    failed_ = false;
}

void TJPEGImage::DIBNeeded()
{
    if (!bitmap_.isNull()) return;
    if (data_.empty()) throw EInvalidGraphic(u"Invalid JPEG picture: nothing is loaded.");
    bitmap_ = DecodeJpeg(data_, DisplayDepth() <= 8 ? JpegColours::Palette236 : JpegColours::TrueColour);
}

const QImage& TJPEGImage::Bitmap()
{
    DIBNeeded();
    return bitmap_;
}

void TJPEGImage::Draw(QPainter& painter, int x, int y)
{
    if (failed_ || data_.empty()) return;
    try {
        DIBNeeded();
    } catch (const EInvalidGraphic&) {
        failed_ = true;
        return;
    }
    painter.drawImage(x, y, bitmap_);
}

int TJPEGImage::DisplayDepth()
{
    static const int depth = [] {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
            if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->depth();
        return 24;
    }();
    return depth;
}
