// draw_pictures OUTPUT_DIR [ICON_THEME_DIR]: draws the ten pictures and the main icon and
// writes them into OUTPUT_DIR in their stored formats; with ICON_THEME_DIR, also the main
// icon for the desktop's icon theme (ThemeIcons.h) under that folder. Every run writes
// the same bytes, so the committed files can be checked against a fresh run.
#include "Encoders.h"
#include "Pictures.h"
#include "ThemeIcons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace {

// One row of the table in main: the drawing and its encoder are held as callables, so a single
// loop handles JPEG, GIF and icon files alike. The width and height are the expected size, checked
// against the drawn image and not passed to `draw`.
struct Output {
    const char* file;
    int width;
    int height;
    std::function<QImage()> draw;
    std::function<std::vector<std::uint8_t>(const QImage&)> encode;
};

auto Jpeg(JpegStyle style)
{
    return [style](const QImage& image) { return EncodeJpeg(image, style); };
}

auto Gif(int colours, bool transparent, std::vector<QRgb> pinned = {}, std::vector<QRgb> reserved = {})
{
    // Captures copies, because the returned encoder is stored in the table and runs after this
    // function's parameters are gone.
    return [=](const QImage& image) {
        GifOptions options;
        options.colours = colours;
        options.transparent = transparent;
        options.pinned = pinned;
        options.reserved = reserved;
        options.comment = "kepler lesson picture";
        return EncodeGif(image, options);
    };
}

bool WriteFile(const QString& path, const char* data, qint64 size)
{
    QFile file(path);
    // A short write counts as a failure as well as a failed open. Truncating removes the tail of a
    // longer file left by an earlier run.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data, size) == size) return true;
    std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

// The icon name of the desktop entry, which the build passes in.
#ifndef KEPLER_APP_ID
#error "KEPLER_APP_ID names the theme icon"
#endif

bool WriteThemeIcons(const QDir& theme)
{
    for (const ThemeIconFile& icon : ThemeIcons(QStringLiteral(KEPLER_APP_ID))) {
        const QString path = theme.filePath(icon.path);
        // The icon paths contain folders such as 48x48/apps, which QFile does not create. mkpath
        // makes the whole chain and also succeeds when it already exists.
        if (!QDir().mkpath(QFileInfo(path).path())) {
            std::fprintf(stderr, "draw_pictures: cannot create the folder of %s\n", qPrintable(path));
            return false;
        }
        if (!WriteFile(path, icon.bytes.constData(), icon.bytes.size())) return false;
    }
    return true;
}

}  // namespace

QImage NewCanvas(int width, int height, QColor fill)
{
    // Premultiplied ARGB is a format QPainter handles well and keeps transparency. The fill
    // matters because a new QImage starts with uninitialized pixels.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

int main(int argc, char** argv)
{
    // Wrong usage exits with 2, while failures to draw or write exit with 1.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT_DIR [ICON_THEME_DIR]\n");
        return 2;
    }
    // Fonts need a GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // The object must also exist before a picture uses fonts.
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "draw_pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    const Output outputs[] = {
        {"Img_fon.jpg", 1184, 192, DrawImgFon, Jpeg(JpegStyle::Progressive65)},
        {"Img_kepler.jpg", 200, 275, DrawImgKepler, Jpeg(JpegStyle::Progressive65)},
        {"Image1.gif", 315, 170, DrawImage1, Gif(32, false, {qRgb(248, 252, 253)}, {qRgb(254, 7, 6)})},
        {"Image2.gif", 227, 211, DrawImage2, Gif(64, true)},
        {"Image3.jpg", 280, 173, DrawImage3, Jpeg(JpegStyle::Progressive65)},
        {"Image4.jpg", 420, 169, DrawImage4, Jpeg(JpegStyle::Progressive65)},
        {"Image5.jpg", 280, 159, DrawImage5, Jpeg(JpegStyle::Baseline90)},
        {"Image6.gif", 466, 125, DrawImage6, Gif(16, true)},
        {"Image7.jpg", 280, 167, DrawImage7, Jpeg(JpegStyle::Baseline90)},
        {"Image9.gif", 454, 119, DrawImage9, Gif(32, true, {qRgb(255, 255, 255), qRgb(2, 2, 4)}, {qRgb(126, 126, 126)})},
        {"MAINICON.ico", 32, 32, DrawMainIcon, EncodeIco},
    };
    // Stops at the first failure; files already written stay in the folder.
    for (const Output& out : outputs) {
        const QImage image = out.draw();
        // Checked before encoding, so a drawing whose size has drifted never replaces the stored
        // file.
        if (image.width() != out.width || image.height() != out.height) {
            std::fprintf(stderr, "draw_pictures: %s has the wrong size\n", out.file);
            return 1;
        }
        const auto bytes = out.encode(image);
        if (!WriteFile(dir.filePath(QString::fromLatin1(out.file)), reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size())))
            return 1;
    }
    // Theme icons come last, once all the pictures have been written.
    if (argc == 3 && !WriteThemeIcons(QDir(QString::fromLocal8Bit(argv[2])))) return 1;
    return 0;
}
