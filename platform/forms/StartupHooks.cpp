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
#include "platform/x11/X11PaletteBackingStore.h"

void RunStartupHooks()
{
    // Before any window exists, so that every control gets its own accessible interface.
    InstallAccessibleFactory();
    WatchAssistiveTechnology();
    WatchRegionalSettings();
    // Pictures are reduced to a palette on a display of 256 colours or fewer; what counts
    // is the depth at start.
    TJPEGImage::DisplayDepth();
    // On such a display Qt's X11 platform paints nothing; the platform does it instead.
    PaintWindowsThatQtCannot();
    // The main icon goes to every window of the program: the task bar and the task
    // switcher show it.
    CallHandler([] { QApplication::setWindowIcon(QIcon(QPixmap::fromImage(DecodeIco(assets::MAINICON)))); });
}
