#include "platform/forms/StartupHooks.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "assets/Assets.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/accessibility/AssistiveTechnology.h"
#include "platform/controls/Controls.h"
#include "platform/pictures/IconImage.h"
#include "platform/pictures/JpegImage.h"
#include "platform/text/FormatSettings.h"

void RunStartupHooks()
{
    // Before any window exists, so that every control gets its own accessible interface.
    InstallAccessibleFactory();
    WatchAssistiveTechnology();
    WatchRegionalSettings();
    // Pictures are reduced to a palette on a display of 256 colours or fewer; what counts
    // is the depth at start.
    TJPEGImage::DisplayDepth();
    // The main icon goes to every window of the program: the task bar and the task
    // switcher show it.
    CallHandler([] { QApplication::setWindowIcon(QIcon(QPixmap::fromImage(DecodeIco(assets::MAINICON)))); });
}
