// The program's compiled-in pictures, icon and manifest.
//
// Each picture is a picture record, ready for TPicture::LoadFromRecord: the class name
// (one length byte, then the name), the file's length (four bytes, little-endian) and
// the file's bytes. The records are built at compile time from the files in assets/.
#pragma once

#include <cstdint>
#include <span>

namespace assets {

extern const std::span<const std::uint8_t> Img_fon, Img_kepler, Image1, Image2, Image3, Image4, Image5, Image6,
    Image7, Image9;

extern const std::span<const std::uint8_t> MAINICON;  // the .ico file, for DecodeIco
extern const std::span<const std::uint8_t> Manifest;  // UTF-8 XML

}  // namespace assets
