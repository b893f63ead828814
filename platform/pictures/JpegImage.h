// TJPEGImage: a JFIF picture, decoded by libjpeg when it is first drawn.
//
// Private to the platform layer and its tests: it shows Qt's image type. The layers above
// reach pictures through TPicture and TImage only.
#pragma once

#include "platform/pictures/Picture.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <vector>

// How a decoded JPEG is handed to the display: 24-bit colour, or libjpeg's own two-pass
// quantiser down to a palette of at most 236 colours (what a palette display can show next
// to the colours that the window system reserves for itself).
enum class JpegColours { TrueColour, Palette236 };

struct JpegSize {
    int width = 0;
    int height = 0;
};

// Reads the markers up to the first scan: the size, and that the file is a JPEG libjpeg can
// decode. Throws EInvalidGraphic.
JpegSize ReadJpegHeader(std::span<const std::uint8_t> file);

// Decodes the whole file with libjpeg's default settings (accurate integer inverse DCT,
// RGB out). The result is Format_RGB32, or Format_Indexed8 for Palette236. A corrupt or
// truncated file throws EInvalidGraphic: libjpeg's warnings count as errors, so a picture
// is never shown half decoded.
QImage DecodeJpeg(std::span<const std::uint8_t> file, JpegColours colours);

class TJPEGImage : public TGraphic {
public:
    int Width() const override { return size_.width; }
    int Height() const override { return size_.height; }

    // Keeps a copy of the file and checks its header; the scans are decoded later.
    void LoadFromData(std::span<const std::uint8_t> data) override;

    // Decodes on the first call and reuses the bitmap afterwards. Paints the whole
    // rectangle whatever Transparent says. A file that fails to decode paints nothing:
    // painting must not throw, so callers that want to hear about it use DIBNeeded.
    void Draw(QPainter& painter, int x, int y) override;

    // Decodes now unless done already. Throws EInvalidGraphic for a file that fails.
    void DIBNeeded();
    const QImage& Bitmap();

    // The colour depth of the primary screen, read at the first call (24 without a GUI
    // application). Call it once at start-up so that later mode switches do not matter.
    static int DisplayDepth();

private:
    std::vector<std::uint8_t> data_;
    JpegSize size_;
    QImage bitmap_;
    bool failed_ = false;
};
