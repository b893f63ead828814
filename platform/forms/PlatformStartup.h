// PlatformStartup: what runs before the entry routine's first step.
#pragma once

#include <memory>

// Everything that runs before the entry routine's first step: the windowing system,
// the application and screen objects, the main icon, regional settings and the signal
// handlers. Without a display it prints one line to stderr and Ok() is false.
class PlatformStartup {
public:
    enum class Windowing {
        X11,               // the program: always Qt's xcb platform
        AsEnvironmentSays, // in-process tests: the platform QT_QPA_PLATFORM names (offscreen)
    };
    PlatformStartup(int& argc, char** argv, Windowing windowing = Windowing::AsEnvironmentSays);
    ~PlatformStartup();
    PlatformStartup(const PlatformStartup&) = delete;
    PlatformStartup& operator=(const PlatformStartup&) = delete;
    bool Ok() const { return ok_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    bool ok_ = false;
};
