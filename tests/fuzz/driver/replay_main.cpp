// Runs a libFuzzer-style target without libFuzzer: over every file named on the command
// line, or else over a fixed set of pseudo-random inputs, so each target is also an
// ordinary, repeatable regression test. Built with clang's -fsanitize=fuzzer instead,
// the target's own LLVMFuzzerTestOneInput is driven by libFuzzer and this file is unused.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Optional: a target may hand out seed inputs that the random mutations start from.
__attribute__((weak)) std::size_t KeplerFuzzSeedCount();
__attribute__((weak)) std::vector<std::uint8_t> KeplerFuzzSeed(std::size_t index);

int main(int argc, char** argv)
{
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        }
        return 0;
    }
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    std::vector<std::vector<std::uint8_t>> seeds;
    if (KeplerFuzzSeedCount && KeplerFuzzSeed)
        for (std::size_t i = 0; i < KeplerFuzzSeedCount(); ++i) seeds.push_back(KeplerFuzzSeed(i));
    for (const auto& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());

    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> input;
        if (!seeds.empty() && round % 2 == 0) {
            input = seeds[next() % seeds.size()];
            const int edits = 1 + static_cast<int>(next() % 8);
            for (int e = 0; e < edits && !input.empty(); ++e) {
                const std::size_t at = next() % input.size();
                switch (next() % 3) {
                case 0: input[at] = static_cast<std::uint8_t>(next()); break;
                case 1: input.resize(at); break;
                default: input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(next())); break;
                }
            }
        } else {
            input.resize(next() % 64);
            for (auto& b : input) b = static_cast<std::uint8_t>(next());
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    return 0;
}
