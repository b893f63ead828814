// RunTestSwitches: the stall, the crash and the leak, in builds with tests only.
#include "platform/forms/TestSwitches.h"

#ifdef KEPLER_TEST_SWITCHES
#include <QApplication>
#include <QEvent>
#include <functional>
#include <unistd.h>

#include "platform/forms/StartupEnvironment.h"

namespace {

// Runs `action` at the first paint: the window is mapped and the display switched then.
class AtFirstPaint : public QObject {
public:
    AtFirstPaint(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) action_();
        return false;
    }

private:
    std::function<void()> action_;
};

// Reached by nothing once written: what a leak in the program's own code looks like.
char* volatile planted = nullptr;
// An address in the page that is never mapped; not null, which the undefined-behaviour
// sanitizer would catch first, ending the program in its own way.
int* volatile nowhere = reinterpret_cast<int*>(16);

} // namespace

void RunTestSwitches()
{
    if (EnvSet("KEPLER_TEST_LEAK")) {
        planted = new char[4242]();
        planted = nullptr;
    }
    if (EnvSet("KEPLER_TEST_STALL"))
        qApp->installEventFilter(new AtFirstPaint(qApp, [] {
            for (;;) pause();
        }));
    if (EnvSet("KEPLER_TEST_CRASH")) qApp->installEventFilter(new AtFirstPaint(qApp, [] { *nowhere = 1; }));
}
#else
void RunTestSwitches() {}
#endif
