#include "platform/controls/Image.h"

#include <QPainter>

#include "platform/controls/DrawnControl.h"

TImage::TImage(TComponent* owner, TWinControl* parent) : TControl(owner, parent)
{
    AttachWidget(new DrawnWidget(parent ? parent->Widget() : nullptr, [this](QPainter& p) { Paint(p); }));
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::LoadPicture(std::span<const std::uint8_t> record)
{
    picture_.LoadFromRecord(record);
    PictureChanged();
}

void TImage::SetAutoSize(bool on)
{
    autoSize_ = on;
    PictureChanged();
}

void TImage::SetTransparent(bool on)
{
    transparent_ = on;
    PictureChanged();
}

void TImage::PictureChanged()
{
    // The flag is handed to the picture whenever either of them changes.
    if (TGraphic* g = picture_.Graphic()) {
        g->SetTransparent(transparent_);
        if (autoSize_ && g->Width() > 0 && g->Height() > 0) SetBounds(Left(), Top(), g->Width(), g->Height());
    }
    Invalidate();
}

void TImage::Paint(QPainter& p)
{
    // On a scaled screen each picture pixel covers more than one device pixel: it is
    // filtered, not drawn in blocks. At scale 1 nothing is scaled and no pixel changes.
    if (p.device() && p.device()->devicePixelRatio() != 1.0) p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (TGraphic* g = picture_.Graphic()) g->Draw(p, 0, 0);
}
