/*
 * Derives a palette from a colour histogram and matches single colours against it. MedianCut
 * starts with one box holding every colour, splits boxes in two and averages what each ends up
 * with. Nearest then searches a slice of such a palette. The histogram's fixed order, a stable
 * sort and first-wins ties make the result repeatable.
 */
#include "Quantize.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Entry {
    std::array<int, 3> rgb;
    std::uint32_t count;
};

struct Box {
    std::vector<Entry> entries;

    // Returns the widest channel and hands its spread back through `range`; on a tie the earlier
    // of red, green and blue wins.
    int Channel(int& range) const
    {
        int best = 0;
        range = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (const Entry& e : entries) {
                lo = std::min(lo, e.rgb[c]);
                hi = std::max(hi, e.rgb[c]);
            }
            if (hi - lo > range) {
                range = hi - lo;
                best = c;
            }
        }
        return best;
    }
    double Weight() const
    {
        double total = 0;
        for (const Entry& e : entries) total += e.count;
        return total;
    }
};

}  // namespace

std::vector<QRgb> MedianCut(const Histogram& histogram, int count)
{
    std::vector<Box> boxes(1);
    for (const auto& [colour, n] : histogram) boxes[0].entries.push_back({{qRed(colour), qGreen(colour), qBlue(colour)}, n});
    if (boxes[0].entries.empty()) return {};

    while (static_cast<int>(boxes.size()) < count) {
        // Weighting the range by the square root of the pixel count keeps a few large
        // flat areas from taking every entry while thin antialiased edges get none.
        int pick = -1;
        double bestScore = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int range = 0;
            boxes[i].Channel(range);
            if (boxes[i].entries.size() < 2 || range == 0) continue;
            // A range of 40 over 10000 pixels scores 4000 and beats a range of 200 over 100
            // pixels, which scores 2000.
            const double score = range * std::sqrt(boxes[i].Weight());
            if (score > bestScore) {
                bestScore = score;
                pick = static_cast<int>(i);
            }
        }
        // No box has two different colours left, so the palette stays shorter than `count`: three
        // colours give at most three entries.
        if (pick < 0) break;
        Box& box = boxes[static_cast<std::size_t>(pick)];
        int range = 0;
        const int c = box.Channel(range);
        std::stable_sort(box.entries.begin(), box.entries.end(), [c](const Entry& a, const Entry& b) { return a.rgb[c] < b.rgb[c]; });
        const double half = box.Weight() / 2;
        double running = 0;
        // `cut` stays between 1 and size - 1, so neither half is empty. Counts 1, 1, 10 have half
        // 6 and are cut at 2, leaving the heavy colour alone.
        std::size_t cut = 1;
        for (; cut < box.entries.size() - 1; ++cut) {
            running += box.entries[cut - 1].count;
            if (running >= half) break;
        }
        Box upper;
        upper.entries.assign(box.entries.begin() + static_cast<std::ptrdiff_t>(cut), box.entries.end());
        box.entries.resize(cut);
        // This comes last because growing the vector can invalidate `box`.
        boxes.push_back(std::move(upper));
    }

    std::vector<QRgb> palette;
    for (const Box& box : boxes) {
        double sum[3] = {0, 0, 0};
        const double weight = box.Weight();
        for (const Entry& e : box.entries)
            for (int c = 0; c < 3; ++c) sum[c] += static_cast<double>(e.rgb[c]) * e.count;
        palette.push_back(qRgb(static_cast<int>(sum[0] / weight + 0.5), static_cast<int>(sum[1] / weight + 0.5),
                               static_cast<int>(sum[2] / weight + 0.5)));
    }
    return palette;
}

int Nearest(const std::vector<QRgb>& palette, int from, int to, QRgb colour)
{
    // An empty range returns `from`. Alpha is ignored, ties keep the lower index, and the largest
    // distance, 9 * 255 * 255, stays below the starting value.
    int best = from;
    int bestDistance = 1 << 30;
    for (int i = from; i < to; ++i) {
        const QRgb p = palette[static_cast<std::size_t>(i)];
        const int dr = qRed(p) - qRed(colour), dg = qGreen(p) - qGreen(colour), db = qBlue(p) - qBlue(colour);
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}
