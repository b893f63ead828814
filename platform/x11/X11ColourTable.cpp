/*
 * Turns RGB colours into pixel values of one X colormap and spends its cells sparingly. The
 * constructor sends the system colours through Prepare, so they claim cells before any picture
 * does. Prepare drops colours already in pixels_, gives a batch that fits its own cells through
 * Allocate, and otherwise has AllocateRepresentatives claim mean colours of coarse groups.
 * Whatever still has no entry takes the closest existing cell from Nearest. pixels_ keeps the
 * results, keyed by colour without alpha; cells_ is a copy of the colormap that a successful
 * allocation discards.
 */
#include "platform/x11/X11ColourTable.h"

#include <algorithm>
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
    // X channels have 16 bits. Multiplying by 257 repeats the byte, so 0x80 becomes 0x8080 and 255
    // becomes 65535, full intensity.
    return static_cast<uint16_t>(value * 257);
}

int Distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// The coarse group of a colour: 16 levels a channel.
uint32_t GroupOf(QRgb colour)
{
    // One hex digit is kept per channel: 0xa6caf0 falls in group 0xacf.
    return ((qRed(colour) >> 4) << 8) | ((qGreen(colour) >> 4) << 4) | (qBlue(colour) >> 4);
}

} // namespace

X11ColourTable::X11ColourTable(xcb_connection_t* connection, xcb_colormap_t colormap, uint8_t depth)
    : connection_(connection), colormap_(colormap), cellCount_(depth >= 8 ? 256u : 1u << depth)
{
    std::vector<std::pair<QRgb, size_t>> reserved;
    for (QRgb colour : systemColours) reserved.emplace_back(colour, 1);
    Prepare(reserved);
}

std::vector<bool> X11ColourTable::Allocate(const std::vector<QRgb>& colours)
{
    // All requests go out before the first reply is read, so a batch costs about one round trip
    // instead of one per colour.
    std::vector<xcb_alloc_color_cookie_t> cookies;
    cookies.reserve(colours.size());
    for (QRgb colour : colours)
        cookies.push_back(xcb_alloc_color(connection_, colormap_, Channel16(qRed(colour)), Channel16(qGreen(colour)),
                                          Channel16(qBlue(colour))));
    std::vector<bool> got(colours.size(), false);
    for (size_t i = 0; i < colours.size(); ++i) {
        xcb_generic_error_t* error = nullptr;
        xcb_alloc_color_reply_t* reply = xcb_alloc_color_reply(connection_, cookies[i], &error);
        if (reply) {
            pixels_[colours[i]] = reply->pixel;
            got[i] = true;
            // This counts replies, not distinct cells: the server may hand out a cell that is
            // already shared. Cells held by other clients are not counted, so the room Prepare
            // works out is an estimate.
            ++allocated_;
            cells_.clear();
        }
        // Without a reply the colormap is full (or the server is gone).
        std::free(reply);
        std::free(error);
    }
    return got;
}

void X11ColourTable::Prepare(const std::vector<std::pair<QRgb, size_t>>& colours)
{
    std::vector<std::pair<QRgb, size_t>> fresh;
    for (const auto& [colour, count] : colours)
        if (!pixels_.count(colour & 0xffffff)) fresh.emplace_back(colour & 0xffffff, count);
    if (fresh.empty()) return;
    const size_t room = cellCount_ > allocated_ ? cellCount_ - allocated_ : 0;
    if (fresh.size() <= room) {
        std::vector<QRgb> wanted;
        for (const auto& entry : fresh) wanted.push_back(entry.first);
        Allocate(wanted);
    } else if (room > 1) {
        // After the 20 system colours a 256-cell map has room for 236, so the first oversized
        // batch may take 118 cells and the next 59.
        AllocateRepresentatives(fresh, room / 2);
    }
    // Catches colours the server refused as well as those of an oversized batch. The match is
    // kept: later calls find the colour in pixels_ and do not ask for a cell again.
    for (const auto& entry : fresh)
        if (!pixels_.count(entry.first)) pixels_[entry.first] = Nearest(entry.first);
}

// Each group's representative is its pixels' mean colour.
void X11ColourTable::AllocateRepresentatives(const std::vector<std::pair<QRgb, size_t>>& colours, size_t budget)
{
    struct Group {
        double red = 0, green = 0, blue = 0;
        size_t weight = 0;
    };
    std::unordered_map<uint32_t, Group> groups;
    for (const auto& [colour, count] : colours) {
        Group& g = groups[GroupOf(colour)];
        g.red += static_cast<double>(qRed(colour)) * static_cast<double>(count);
        g.green += static_cast<double>(qGreen(colour)) * static_cast<double>(count);
        g.blue += static_cast<double>(qBlue(colour)) * static_cast<double>(count);
        g.weight += count;
    }
    std::vector<Group> heaviest;
    for (const auto& entry : groups) heaviest.push_back(entry.second);
    std::sort(heaviest.begin(), heaviest.end(), [](const Group& a, const Group& b) { return a.weight > b.weight; });
    heaviest.resize(std::min(heaviest.size(), budget));
    std::vector<QRgb> representatives;
    for (const Group& g : heaviest) {
        // Weighted by pixels and rounded: three pixels of red 16 and one of red 31 give 79 / 4 =
        // 19.75, so 20.
        const auto mean = [&](double sum) { return static_cast<int>(sum / static_cast<double>(g.weight) + 0.5); };
        const QRgb colour = qRgb(mean(g.red), mean(g.green), mean(g.blue)) & 0xffffff;
        if (!pixels_.count(colour)) representatives.push_back(colour);
    }
    Allocate(representatives);
}

uint32_t X11ColourTable::Nearest(QRgb colour)
{
    if (cells_.empty()) {
        std::vector<uint32_t> all(cellCount_);
        for (uint32_t i = 0; i < cellCount_; ++i) all[i] = i;
        xcb_query_colors_reply_t* reply = xcb_query_colors_reply(
            connection_, xcb_query_colors(connection_, colormap_, cellCount_, all.data()), nullptr);
        if (!reply) return 0;
        const xcb_rgb_t* rgb = xcb_query_colors_colors(reply);
        const int n = xcb_query_colors_colors_length(reply);
        // The list asked for pixels 0, 1, 2 and so on, so an index in cells_ is itself the pixel
        // value.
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
