// The questions the display calls ask Qt (see X11GuiPlatform.h).
#include "platform/x11/X11GuiPlatform.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QGuiApplication* GuiApp()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

} // namespace

bool X11ServerIsOurs()
{
    return GuiApp() == nullptr || QGuiApplication::platformName() == QLatin1String("xcb");
}

bool X11QtScreenSize(int& width, int& height)
{
    if (!GuiApp()) return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    // Device pixels, as the X server counts them, whatever Qt's scale factor.
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    width = size.width();
    height = size.height();
    return true;
}

ScreenScale PrimaryScreenScale()
{
    ScreenScale scale;
    if (!GuiApp()) return scale;
    // Qt's factor depends on the desktop's settings, not on the mode, so it stays right
    // across a mode switch that QScreen has not heard of yet.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->devicePixelRatio() > 0)
        scale.Ratio = screen->devicePixelRatio();
    return scale;
}
