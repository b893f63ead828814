#include "platform/StartupHooks.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "assets/Assets.h"
#include "platform/Forms.h"
#include "platform/FormatSettings.h"
#include "platform/IconImage.h"

void RunStartupHooks()
{
    WatchRegionalSettings();
    // The main icon goes to every window of the program: the task bar and the task
    // switcher show it.
    CallHandler([] { QApplication::setWindowIcon(QIcon(QPixmap::fromImage(DecodeIco(assets::MAINICON)))); });
}
