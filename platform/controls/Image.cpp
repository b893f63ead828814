#include "platform/controls/Image.h"

#include <algorithm>

#include <QImage>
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

void TImage::SetPictureScale(int num, int den)
{
    if (num <= 0 || den <= 0) num = den = 1;
    scaleNum_ = num;
    scaleDen_ = den;
    PictureChanged();
}

void TImage::SetTransparent(bool on)
{
    transparent_ = on;
    PictureChanged();
}

void TImage::PictureChanged()
{
    scaled_.reset();
    // The flag is handed to the picture whenever either of them changes.
    if (TGraphic* g = picture_.Graphic()) {
        g->SetTransparent(transparent_);
        if (autoSize_ && g->Width() > 0 && g->Height() > 0)
            SetBounds(Left(), Top(), MulDiv(g->Width(), scaleNum_, scaleDen_), MulDiv(g->Height(), scaleNum_, scaleDen_));
    }
    Invalidate();
}

void TImage::Paint(QPainter& p)
{
    // On a scaled screen each picture pixel covers more than one device pixel: it is
    // filtered, not drawn in blocks. At scale 1 nothing is scaled and no pixel changes.
    if (p.device() && p.device()->devicePixelRatio() != 1.0) p.setRenderHint(QPainter::SmoothPixmapTransform);
    TGraphic* g = picture_.Graphic();
    if (!g) return;
    if (scaleNum_ == scaleDen_) {
        g->Draw(p, 0, 0);
        return;
    }
    // Scaled down with the window, a picture is averaged over the pixels that each new
    // one covers: the one-pixel lines of the graph paper and the orbits stay as lighter
    // lines, where sampling would drop every third of them. Transparent parts stay so.
    if (!scaled_ && g->Width() > 0 && g->Height() > 0) {
        QImage own(g->Width(), g->Height(), QImage::Format_ARGB32_Premultiplied);
        own.fill(Qt::transparent);
        {
            QPainter painter(&own);
            g->Draw(painter, 0, 0);
        }
        scaled_ = std::make_shared<const QImage>(own.scaled(std::max(1, MulDiv(g->Width(), scaleNum_, scaleDen_)),
                                                            std::max(1, MulDiv(g->Height(), scaleNum_, scaleDen_)),
                                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (scaled_) p.drawImage(0, 0, *scaled_);
}
