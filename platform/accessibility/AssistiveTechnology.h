// Whether assistive technology is on: a screen reader, or the desktop's accessibility
// support. It is read the way Qt's own accessibility bridge reads it: the AT-SPI bus
// launcher's org.a11y.Status properties IsEnabled and ScreenReaderEnabled on the session
// bus, or QT_LINUX_ACCESSIBILITY_ALWAYS_ON in the environment, or Qt's bridge being
// active. Changes of the two properties are followed while the program runs.
#pragma once

#include <functional>
#include <optional>

bool AssistiveTechnologyOn();

// Runs `listener` after each change of AssistiveTechnologyOn(); returns a handle for
// RemoveAssistiveTechnologyListener.
int AddAssistiveTechnologyListener(std::function<void()> listener);
void RemoveAssistiveTechnologyListener(int handle);

// Starts reading and following the status (once the application object exists).
void WatchAssistiveTechnology();

// Pretends a status (std::nullopt: the real one again), for tests.
void SetAssistiveTechnologyForTesting(std::optional<bool> on);
