// The platform's own start-up steps after the application object exists: the main icon,
// regional settings, the display depth for pictures.
#pragma once

void RunStartupHooks();
