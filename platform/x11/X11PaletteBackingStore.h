// Windows on an X display of 256 colours or fewer.
//
// Qt's X11 platform paints only where a pixel holds the colour itself (15 bits and more)
// or a grey level: on an 8-bit PseudoColor, StaticColor or TrueColor visual its window
// buffer is an empty image, nothing it paints arrives, and the edit field's text caret
// crashes on the painter that never started; on a GrayScale visual its grey levels meet
// a colormap that holds no grey ramp. There the program keeps a buffer of its own
// for each top-level window: the widgets paint into an RGB image, and its pixels go to
// the window through the window's colormap.
#pragma once

// Takes over the painting of every top-level window that Qt cannot paint, from now on.
// Does nothing unless the program runs on X11 on such a display.
void PaintWindowsThatQtCannot();
