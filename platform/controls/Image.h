// TImage: a picture painted at its pixel size from the control's top-left corner.
#pragma once

#include <cstdint>
#include <span>

#include "platform/controls/Controls.h"
#include "platform/pictures/Picture.h"

class TImage : public TControl {
public:
    TImage(TComponent* owner, TWinControl* parent);

    TPicture& Picture() { return picture_; }
    // Loads a picture record; with AutoSize the control takes the picture's size.
    void LoadPicture(std::span<const std::uint8_t> record);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

private:
    void PictureChanged();
    void Paint(QPainter& painter);
    TPicture picture_;
    bool autoSize_ = false;
    bool transparent_ = false;
};
