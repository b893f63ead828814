// TImage: a picture painted at its pixel size from the control's top-left corner, or
// scaled by the picture scale where the window is scaled down to fit a small screen.
#pragma once

#include <cstdint>
#include <span>

#include "platform/controls/Controls.h"
#include "platform/pictures/Picture.h"

class QImage;

class TImage : public TControl {
public:
    TImage(TComponent* owner, TWinControl* parent);

    TPicture& Picture() { return picture_; }
    // Loads a picture record; with AutoSize the control takes the picture's size.
    void LoadPicture(std::span<const std::uint8_t> record);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // The picture is drawn num / den of its pixel size, smoothly, keeping its aspect;
    // with AutoSize the control takes that size.
    void SetPictureScale(int num, int den);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

private:
    void PictureChanged();
    void Paint(QPainter& painter);
    TPicture picture_;
    bool autoSize_ = false;
    bool transparent_ = false;
    int scaleNum_ = 1, scaleDen_ = 1;
    std::shared_ptr<const QImage> scaled_; // the picture at the picture scale, made on first paint
};
