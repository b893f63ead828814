// The main icon for the desktop's icon theme: PNG files at the sizes desktops ask for and
// one SVG, all from the drawing of the embedded icon.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The sizes of the PNG files, in pixels.
inline constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct ThemeIconFile {
    QString path;  // relative to the theme's folder: "48x48/apps/NAME.png", "scalable/apps/NAME.svg"
    QByteArray bytes;
};

// Every file of the icon `name`. At 32x32 the PNG has the embedded icon's own pixels;
// the other sizes are drawn anew at their size rather than scaled from it.
std::vector<ThemeIconFile> ThemeIcons(const QString& name);
