// Writers for the three file formats the pictures are stored in.
#pragma once

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <string>
#include <vector>

enum class JpegStyle {
    Progressive65,  // quality 65, libjpeg's standard progression, Huffman tables per scan
    Baseline90,     // quality 90, one scan, the standard Huffman tables
};

// JFIF 1.01 without density unit, 4:2:0, libjpeg's standard quantisation tables.
std::vector<std::uint8_t> EncodeJpeg(const QImage& picture, JpegStyle style);

struct GifOptions {
    int colours = 256;           // size of the global colour table, a power of two
    bool transparent = false;    // the last entry is pure black and marks transparency
    std::vector<QRgb> pinned;    // colours that must appear exactly, first in the table
    std::vector<QRgb> reserved;  // like pinned, but given only to pixels of exactly that colour
    std::string comment;
};

// GIF89a with one graphic control extension, one full-canvas image and a comment.
// Transparent pictures are drawn on a transparent canvas: pixels at least half covered
// are blended over the white of the page they will stand on, the rest become the
// transparent entry.
std::vector<std::uint8_t> EncodeGif(const QImage& picture, const GifOptions& options);

// A 32x32 icon, 4 bits per pixel in the standard 16-colour palette, with an AND mask.
// Each opaque pixel must already be one of the palette's colours.
std::vector<std::uint8_t> EncodeIco(const QImage& icon);
std::vector<QRgb> StandardPalette16();
