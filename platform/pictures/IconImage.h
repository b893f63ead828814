// A reader for Windows icon files (.ico), enough for the application's main icon.
//
// Private to the platform layer and its tests: it shows Qt's image type. The layers above
// reach pictures through TPicture and TImage only.
#pragma once

#include <QImage>

#include <cstdint>
#include <span>

// Decodes the first image of an icon file: an uncompressed 1, 4 or 8 bits-per-pixel
// bitmap with its palette and AND mask. Masked pixels come out fully transparent, the
// others opaque; the result is Format_ARGB32. Throws EInvalidGraphic for anything else
// or for a file that is cut short or points outside itself.
QImage DecodeIco(std::span<const std::uint8_t> file);
