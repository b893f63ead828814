// The entry of a fuzz target built for libFuzzer. "--write-seeds DIR" writes the target's
// own seed inputs into DIR, one file each, for libFuzzer to start from (make fuzz does
// this before every run); any other command line is libFuzzer's own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const std::uint8_t*, std::size_t));

__attribute__((weak)) std::size_t KeplerFuzzSeedCount();
__attribute__((weak)) std::vector<std::uint8_t> KeplerFuzzSeed(std::size_t index);

namespace {

int WriteSeeds(const std::string& directory)
{
    const std::size_t count = KeplerFuzzSeedCount && KeplerFuzzSeed ? KeplerFuzzSeedCount() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<std::uint8_t> seed = KeplerFuzzSeed(i);
        const std::string path = directory + "/seed-" + std::to_string(i);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("%zu seeds written to %s\n", count, directory.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) return WriteSeeds(argv[2]);
    return LLVMFuzzerRunDriver(&argc, &argv, LLVMFuzzerTestOneInput);
}
