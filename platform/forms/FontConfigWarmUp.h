#pragma once

// Starts fontconfig on a thread of its own (see FontConfigWarmUp.cpp). Call it right
// after the application object is made.
void StartFontConfigWarmUp();
