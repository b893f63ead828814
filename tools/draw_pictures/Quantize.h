// Reduction of a drawn picture to a small palette, the same on every run.
#pragma once

#include <QRgb>

#include <cstdint>
#include <map>
#include <vector>

// Colour histogram of the opaque pixels, in a fixed order.
using Histogram = std::map<QRgb, std::uint32_t>;

// Median cut: splits the colour box with the widest weighted range at its weighted
// median until `count` boxes exist, and returns each box's weighted mean.
std::vector<QRgb> MedianCut(const Histogram& histogram, int count);

// The index of the palette entry nearest to `colour`, among entries [from, to).
int Nearest(const std::vector<QRgb>& palette, int from, int to, QRgb colour);
