// The platform's own start-up steps after the application object exists: regional
// settings, the display depth that pictures are decoded for and the painting of windows
// on a display of 256 colours, the main icon.
#pragma once

void RunStartupHooks();
