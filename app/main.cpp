// The entry routine: initialise, create the window, run, and the orderly exit.
#include "app/Unit1.h"
#include "platform/forms/PlatformStartup.h"

int main(int argc, char** argv)
{
    PlatformStartup platform(argc, argv, PlatformStartup::Windowing::X11);
    if (!platform.Ok()) return 1;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return Application->Shutdown();
}
