#include "platform/x11/X11ColourTable.h"

#include <cstdlib>
#include <limits>

namespace {

// The static colours of a 256-colour system palette.
constexpr QRgb systemColours[] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0xc0dcc0, 0xa6caf0, 0xfffbf0, 0xa0a0a4, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
    0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

uint16_t Channel16(int value)
{
    return static_cast<uint16_t>(value * 257);
}

int Distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

} // namespace

X11ColourTable::X11ColourTable(xcb_connection_t* connection, xcb_colormap_t colormap, uint8_t depth)
    : connection_(connection), colormap_(colormap), depth_(depth)
{
    Prepare(std::vector<QRgb>(std::begin(systemColours), std::end(systemColours)));
}

void X11ColourTable::Prepare(const std::vector<QRgb>& colours)
{
    std::vector<QRgb> wanted;
    std::vector<xcb_alloc_color_cookie_t> cookies;
    for (QRgb colour : colours) {
        colour &= 0xffffff;
        if (pixels_.count(colour)) continue;
        pixels_[colour] = 0; // claimed; the reply below gives the value
        wanted.push_back(colour);
        cookies.push_back(xcb_alloc_color(connection_, colormap_, Channel16(qRed(colour)),
                                          Channel16(qGreen(colour)), Channel16(qBlue(colour))));
    }
    std::vector<QRgb> homeless;
    for (size_t i = 0; i < wanted.size(); ++i) {
        xcb_generic_error_t* error = nullptr;
        xcb_alloc_color_reply_t* reply = xcb_alloc_color_reply(connection_, cookies[i], &error);
        if (reply)
            pixels_[wanted[i]] = reply->pixel;
        else
            homeless.push_back(wanted[i]); // the colormap is full (or the server is gone)
        std::free(reply);
        std::free(error);
    }
    for (QRgb colour : homeless) pixels_[colour] = Nearest(colour);
}

uint32_t X11ColourTable::Nearest(QRgb colour)
{
    if (cells_.empty()) {
        const uint32_t count = depth_ >= 8 ? 256 : 1u << depth_;
        std::vector<uint32_t> all(count);
        for (uint32_t i = 0; i < count; ++i) all[i] = i;
        xcb_query_colors_reply_t* reply = xcb_query_colors_reply(
            connection_, xcb_query_colors(connection_, colormap_, count, all.data()), nullptr);
        if (!reply) return 0;
        const xcb_rgb_t* rgb = xcb_query_colors_colors(reply);
        const int n = xcb_query_colors_colors_length(reply);
        for (int i = 0; i < n; ++i) cells_.push_back(qRgb(rgb[i].red >> 8, rgb[i].green >> 8, rgb[i].blue >> 8));
        std::free(reply);
    }
    uint32_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (size_t i = 0; i < cells_.size(); ++i) {
        const int d = Distance(cells_[i], colour);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<uint32_t>(i);
        }
    }
    return best;
}
