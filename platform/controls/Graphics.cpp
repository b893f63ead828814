#include "platform/controls/Graphics.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPalette>

#include "platform/text/PlainMaths.h"

namespace {

double Luminance(const QColor& c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : PowerTwoPointFour((s + 0.055) / 1.055);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// WCAG contrast ratio: 3.0 is the least that large grey text needs to stay readable.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor GrayText()
{
    const QColor classic(109, 109, 109);
    if (!qApp) return classic;
    const QColor fromPalette = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    return Contrast(fromPalette, Qt::white) >= 3.0 ? fromPalette : classic;
}

} // namespace

QColor ColorToQColor(TColor color)
{
    if (IsSystemColor(color)) {
        switch (color) {
        case clGrayText: return GrayText();
        // No palette role describes an inactive title bar; the usual light steel blue
        // reads well both on white and on the dark start-page panorama.
        case clInactiveCaption: return QColor(191, 205, 219);
        default: return QColor(Qt::black);
        }
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont ToQFont(const TFontData& font)
{
    QFont f(QString::fromUtf16(font.Name.data(), static_cast<qsizetype>(font.Name.size())));
    // Negative heights are em sizes in pixels, which is what a pixel size means to Qt.
    // A positive cell height holds the internal leading too; Arial's em is about 0.9 of it.
    const int pixels = font.Height < 0 ? -font.Height : std::max(1, font.Height * 9 / 10);
    f.setPixelSize(std::max(1, pixels));
    f.setBold(font.Style == TFontStyle::Bold);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

void TColorAttribute::SetColor(TColor color)
{
    if (color_ == color) return;
    color_ = color;
    if (changed_) changed_();
}

int TextHeightOf(const TFontData& font)
{
    return QFontMetrics(ToQFont(font)).height();
}

TTextExtent TextExtentOf(const TFontData& font, StringView text, int wrapWidth)
{
    const QFontMetricsF metrics(ToQFont(font));
    const QString string = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrapWidth > 0 ? Qt::TextWordWrap : Qt::TextSingleLine);
    const QRectF room(0, 0, wrapWidth > 0 ? wrapWidth : 1e6, 1e6);
    const QRectF needed = metrics.boundingRect(room, flags, string);
    return {static_cast<int>(std::ceil(needed.width() - 0.01)), static_cast<int>(std::ceil(needed.height() - 0.01))};
}
