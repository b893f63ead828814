#include "platform/StartupHooks.h"

#include "platform/FormatSettings.h"

void RunStartupHooks()
{
    WatchRegionalSettings();
}
