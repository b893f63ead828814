#include "platform/controls/Label.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "platform/controls/DrawnControl.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/VisualStyles.h"

TLabel::TLabel(TComponent* owner, TWinControl* parent) : TControl(owner, parent)
{
    AttachWidget(new DrawnWidget(parent ? parent->Widget() : nullptr, [this](QPainter& p) { Paint(p); }));
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::SetTransparent(bool on)
{
    transparent_ = on;
    Invalidate();
}

void TLabel::FontChanged()
{
    fitScale_ = -1;
    TControl::FontChanged();
}

void TLabel::CaptionChanged()
{
    fitScale_ = -1;
}

void TLabel::SetWordWrap(bool on)
{
    fitScale_ = -1;
    wordWrap_ = on;
    Invalidate();
}

void TLabel::Paint(QPainter& p)
{
    const QRect area(0, 0, Width(), Height());
    // An opaque label fills its rectangle with its parent's colour first; with visual
    // styles active every label is transparent.
    if (!transparent_ && !StyleServicesEnabled()) {
        TColor background = Parent() ? Parent()->Color() : clWhite;
        if (auto* box = dynamic_cast<const TGroupBox*>(Parent())) background = box->BackgroundColor();
        p.fillRect(area, ColorToQColor(background));
    }
    p.setFont(ToQFont(Font()));
    p.setPen(ColorToQColor(Font().Color));
    // The stored sizes are those of the text in the original face; a metric-compatible
    // face still rounds some glyphs wider. Rather than lose the end of a line or a third
    // wrapped line, the text is narrowed by the few per cent it needs to fit its box.
    DrawCaption(p);
}

namespace {

// Whether the text, narrowed to `scale` of its width, fits the box's width (and, broken
// into lines, its height).
bool FitsAt(const QFontMetricsF& metrics, const QString& text, const QSize& box, bool wordWrap, double scale)
{
    const QRectF room(0, 0, box.width() / scale, 1e6);
    const QRectF needed =
        metrics.boundingRect(room, Qt::AlignLeft | Qt::AlignTop | (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine), text);
    return needed.width() <= room.width() + 0.01 && (!wordWrap || needed.height() <= box.height() + 0.5);
}

} // namespace

double TLabel::FitScale(const QFont& font, const QString& text, const QSize& box, bool wordWrap)
{
    const QFontMetricsF metrics(font);
    if (box.width() <= 0 || FitsAt(metrics, text, box, wordWrap, 1.0)) return 1.0;
    // Never narrower than this: a text that needs more is cut as it would be anyway.
    for (double scale = 0.995; scale >= kNarrowestText; scale -= 0.005)
        if (FitsAt(metrics, text, box, wordWrap, scale)) return scale;
    return kNarrowestText;
}

bool TLabel::TextFits(const QFont& font, const QString& text, const QSize& box, bool wordWrap)
{
    const QFontMetricsF metrics(font);
    if (!wordWrap && metrics.height() > box.height() + 0.5) return false;
    return FitsAt(metrics, text, box, wordWrap, kNarrowestText);
}

double TLabel::CurrentFitScale() const
{
    if (fitScale_ < 0 || fitWidth_ != Width() || fitHeight_ != Height()) {
        fitScale_ = FitScale(ToQFont(Font()), QString::fromStdU16String(Caption()), QSize(Width(), Height()), wordWrap_);
        fitWidth_ = Width();
        fitHeight_ = Height();
    }
    return fitScale_;
}

void TLabel::FitToText()
{
    if (!autoSize_ || Caption().empty()) return;
    const QString text = QString::fromStdU16String(Caption());
    if (TextFits(ToQFont(Font()), text, QSize(Width(), Height()), wordWrap_)) return;
    const TTextExtent extent = TextExtentOf(Font(), Caption(), wordWrap_ ? Width() : 0);
    if (wordWrap_)
        SetBounds(Left(), Top(), Width(), extent.Height);
    else
        SetBounds(Left(), Top(), extent.Width, std::max(Height(), extent.Height));
}
