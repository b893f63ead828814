// Seeds for the picture fuzz targets: the embedded assets, so that mutations start from
// real files and reach deep into the decoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace picture_fuzz {

// The picture file inside an embedded record.
inline std::span<const std::uint8_t> FileOf(std::span<const std::uint8_t> record)
{
    return record.subspan(1 + record[0] + 4);
}

}  // namespace picture_fuzz

// Defines the two seed hooks of the fuzz driver over an array of byte spans.
#define KEPLER_PICTURE_FUZZ_SEEDS(seeds)                                              \
    std::size_t KeplerFuzzSeedCount() { return std::size(seeds); }                    \
    std::vector<std::uint8_t> KeplerFuzzSeed(std::size_t index)                       \
    {                                                                                 \
        return {(seeds)[index].begin(), (seeds)[index].end()};                        \
    }
