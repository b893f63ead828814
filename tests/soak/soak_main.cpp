// The soak: a seeded random walk of a pupil over the real window on Qt's offscreen
// platform, with every invariant checked after every event.
//
//   soak [--events N] [--max-rss-growth-kb K]
//
// KEPLER_SOAK_SEED replays a walk (every run prints its seed); KEPLER_SOAK_EVENTS gives
// the number of events when --events does not. With --max-rss-growth-kb the walk fails
// when the resident memory at the end exceeds that at 10,000 events by more than K KiB.
#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <unistd.h>

#include "RandomPupil.h"
#include "app/Unit1.h"
#include "platform/forms/PlatformStartup.h"
#include "platform/text/FormatSettings.h"

namespace {

long ResidentKiB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::uint64_t SeedFromEnvironment()
{
    if (const char* s = std::getenv("KEPLER_SOAK_SEED"); s && *s) return std::strtoull(s, nullptr, 0);
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

long Option(int argc, char** argv, const char* name, long fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const char* eventsFromEnvironment = std::getenv("KEPLER_SOAK_EVENTS");
    const long events = Option(argc, argv, "--events", eventsFromEnvironment ? std::atol(eventsFromEnvironment) : 200000);
    const long maxGrowth = Option(argc, argv, "--max-rss-growth-kb", 0);
    const std::uint64_t seed = SeedFromEnvironment();
    std::printf("soak: seed %llu, %ld events (replay: KEPLER_SOAK_SEED=%llu)\n", static_cast<unsigned long long>(seed),
                events, static_cast<unsigned long long>(seed));
    std::fflush(stdout);

    PlatformStartup platform(argc, argv);
    if (!platform.Ok()) return 1;
    // Mostly the Russian separator, under which fractions can be typed; now and then ".".
    FormatSettings.DecimalSeparator = seed % 4 == 0 ? u'.' : u',';
    Application->CreateForm(Form1);
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Form1->Widget())) {
        std::fprintf(stderr, "soak: the window was not shown\n");
        return 1;
    }
    Form1->Widget()->activateWindow();
    QApplication::processEvents();

    RandomPupil pupil(*Form1, seed);
    std::deque<std::string> recent;
    long rssAt10k = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 1; i <= events; ++i) {
        std::string done;
        const std::string broken = pupil.Step(done);
        recent.push_back(done);
        if (recent.size() > 12) recent.pop_front();
        if (!broken.empty()) {
            std::fprintf(stderr, "soak: FAILED at event %ld: %s\nsoak: the last events, oldest first:\n", i, broken.c_str());
            for (const std::string& e : recent) std::fprintf(stderr, "  %s\n", e.c_str());
            std::fprintf(stderr, "soak: seed %llu (replay: KEPLER_SOAK_SEED=%llu)\n", static_cast<unsigned long long>(seed),
                         static_cast<unsigned long long>(seed));
            return 1;
        }
        if (i == 10000) {
            rssAt10k = ResidentKiB();
            std::printf("soak: RSS at 10000 events: %ld KiB\n", rssAt10k);
            std::fflush(stdout);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long rssAtEnd = ResidentKiB();
    std::printf("soak: %ld events in %.1f s (%.0f per second); RSS at %ld events: %ld KiB\n", events, seconds,
                static_cast<double>(events) / seconds, events, rssAtEnd);
    std::printf("soak: %zu checks of a field, %zu failed conversions shown once each (%zu in the real box)\n",
                pupil.Conversions(), pupil.FailedConversions(), pupil.RealBoxes());
    Form1->Free();
    Form1 = nullptr;
    if (maxGrowth > 0 && rssAt10k > 0 && rssAtEnd - rssAt10k > maxGrowth) {
        std::fprintf(stderr, "soak: FAILED: RSS grew by %ld KiB after 10000 events (seed %llu)\n", rssAtEnd - rssAt10k,
                     static_cast<unsigned long long>(seed));
        return 1;
    }
    return 0;
}
