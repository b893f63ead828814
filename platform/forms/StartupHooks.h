// The platform's own start-up steps after the application object exists: regional
// settings, the display depth that pictures are decoded for, the main icon.
#pragma once

void RunStartupHooks();
