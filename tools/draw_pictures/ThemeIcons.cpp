/*
 * Renders the icon at each listed size, encodes the images in memory and adds the SVG text,
 * leaving the writing to the caller.
 */
#include "ThemeIcons.h"

#include "Pictures.h"

#include <QBuffer>

namespace {

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG stores unpremultiplied alpha, so the pixels are converted first.
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return bytes;
}

}  // namespace

std::vector<ThemeIconFile> ThemeIcons(const QString& name)
{
    std::vector<ThemeIconFile> files;
    for (int size : kThemeIconSizes) {
        const QImage image = size == 32 ? DrawMainIcon() : DrawMainIconAt(size);
        files.push_back({QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(name), Png(image)});
    }
    files.push_back({QStringLiteral("scalable/apps/%1.svg").arg(name), QByteArray::fromStdString(MainIconSvg())});
    return files;
}
