#include "platform/forms/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/text/PlainMaths.h"
#include "platform/x11/WinApi.h"

TScreen* Screen = nullptr;

TScreen::~TScreen()
{
    if (::Screen == this) ::Screen = nullptr;
}

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

// Qt's logical resolution: 96 wherever its device-pixel scaling has taken up the desktop's
// scale, so that the layout is used as it stands; anything else (scaling switched off,
// a scale rounded to a whole factor) is left for the layout's own rule.
int TScreen::PixelsPerInch() const
{
    if (ppiOverride_ > 0) return ppiOverride_;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96;
    return static_cast<int>(RoundToLong(screen->logicalDotsPerInchY()));
}
