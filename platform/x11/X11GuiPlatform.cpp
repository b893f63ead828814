// The questions the display calls ask Qt (see X11GuiPlatform.h).
#include "platform/x11/X11GuiPlatform.h"

#include <QAbstractEventDispatcher>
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

bool X11QtEventLoopTurn(unsigned long& turn)
{
    static unsigned long turns = 0;
    static QAbstractEventDispatcher* watched = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    if (!dispatcher) return false;
    if (dispatcher != watched) {
        watched = dispatcher;
        ++turns;
        const auto next = [] { ++turns; };
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, next);
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, next);
        QObject::connect(dispatcher, &QObject::destroyed, [] { watched = nullptr; });
    }
    turn = turns;
    return true;
}
