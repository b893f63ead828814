// Start-up work that needs neither Qt's objects nor an X connection, done on a helper
// thread while the GUI thread opens its connections to the X server (see the .cpp).
#pragma once

#include <thread>

class StartupPreload {
public:
    // Starts the helper thread where the program will draw through Qt's xcb plugin.
    StartupPreload();
    // Waits for the helper thread to end.
    ~StartupPreload();
    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;

    void Join();

private:
    std::thread thread_;
};
