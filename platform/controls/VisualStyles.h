// Whether controls are drawn in a visual style. Qt's classic "Windows" style stands for
// the look without visual styles; every other style counts as visual styles active.
#pragma once

bool StyleServicesEnabled();
