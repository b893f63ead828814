// TGIFImage: a GIF picture, read by giflib from memory. Only the first image is shown.
//
// Private to the platform layer and its tests: it shows Qt's image type. The layers above
// reach pictures through TPicture and TImage only.
#pragma once

#include "platform/pictures/Picture.h"

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <optional>
#include <span>

struct GifFrame {
    QImage bitmap;  // Format_Indexed8 with the image's colour table
    // The RGB of the palette entry that the graphic control extension marks transparent,
    // when its flag is set and the index lies inside the colour table.
    std::optional<QRgb> transparentColour;
};

// Decodes the first image and checks the rest of the file up to its trailer. Throws
// EInvalidGraphic for a corrupt or truncated file; never reads outside the bytes given.
GifFrame DecodeGif(std::span<const std::uint8_t> file);

class TGIFImage : public TGraphic {
public:
    int Width() const override { return frame_.bitmap.width(); }
    int Height() const override { return frame_.bitmap.height(); }

    void LoadFromData(std::span<const std::uint8_t> data) override;

    // With Transparent on and a transparent colour known, every pixel of that colour is
    // left undrawn (whatever its palette index); otherwise the bitmap is painted opaque.
    void Draw(QPainter& painter, int x, int y) override;

    const QImage& Bitmap() const { return frame_.bitmap; }
    std::optional<QRgb> TransparentColour() const { return frame_.transparentColour; }

private:
    const QImage& Masked();

    GifFrame frame_;
    QImage masked_;
};
