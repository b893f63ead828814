// The pixel values of RGB colours in one X colormap of a display of 256 colours or
// fewer, for windows whose pixels the program writes itself (X11PaletteBackingStore).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <QRgb>
#include <xcb/xcb.h>

class X11ColourTable {
public:
    // Reserves the twenty colours a palette display keeps for the system (the sixteen
    // standard colours and four of the desktop's), so that the pictures, reduced to 236
    // colours, cannot crowd out the colours of the controls.
    X11ColourTable(xcb_connection_t* connection, xcb_colormap_t colormap, uint8_t depth);
    X11ColourTable(const X11ColourTable&) = delete;
    X11ColourTable& operator=(const X11ColourTable&) = delete;

    // Makes sure every colour given has a pixel value: one batch of requests for the new
    // ones. A colour the colormap has no room for gets the nearest colour it holds.
    void Prepare(const std::vector<QRgb>& colours);
    // Known colours only: every colour is Prepare()d first.
    bool Knows(QRgb colour) const { return pixels_.count(colour & 0xffffff) != 0; }
    uint32_t Pixel(QRgb colour) const { return pixels_.at(colour & 0xffffff); }

private:
    uint32_t Nearest(QRgb colour);

    xcb_connection_t* connection_;
    xcb_colormap_t colormap_;
    uint8_t depth_;
    std::unordered_map<QRgb, uint32_t> pixels_;
    // Every cell of the colormap as it was when the first allocation failed.
    std::vector<QRgb> cells_;
};
