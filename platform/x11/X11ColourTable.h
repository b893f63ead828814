// The pixel values of RGB colours in one X colormap of a display of 256 colours or
// fewer, for windows whose pixels the program writes itself (X11PaletteBackingStore).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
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

    // Makes sure every colour given has a pixel value. The colours come with how many
    // pixels have them, the most frequent first. While the colormap has room, each gets
    // a cell of its own (one batch of requests for all). A batch too large for it (a
    // smoothly scaled photograph has tens of thousands) gets cells for representatives
    // of its coarse colour groups, the heaviest first, from half of the room that is
    // left, so later pages still find some; every colour then takes the nearest cell.
    void Prepare(const std::vector<std::pair<QRgb, size_t>>& colours);
    // Known colours only: every colour is Prepare()d first.
    bool Knows(QRgb colour) const { return pixels_.count(colour & 0xffffff) != 0; }
    uint32_t Pixel(QRgb colour) const { return pixels_.at(colour & 0xffffff); }

private:
    // Asks for a cell of each colour; false for those the colormap had no room for.
    std::vector<bool> Allocate(const std::vector<QRgb>& colours);
    void AllocateRepresentatives(const std::vector<std::pair<QRgb, size_t>>& colours, size_t budget);
    uint32_t Nearest(QRgb colour);

    xcb_connection_t* connection_;
    xcb_colormap_t colormap_;
    uint32_t cellCount_;
    size_t allocated_ = 0; // cells handed to this table, the most it can still hope for
    std::unordered_map<QRgb, uint32_t> pixels_;
    // Every cell of the colormap as last read; emptied by each new allocation.
    std::vector<QRgb> cells_;
};
