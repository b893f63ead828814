// RunTestSwitches: the stall and the leak, in builds with tests only.
#include "platform/forms/TestSwitches.h"

#ifdef KEPLER_TEST_SWITCHES
#include <QApplication>
#include <QEvent>
#include <unistd.h>

#include "platform/forms/StartupEnvironment.h"

namespace {

class StallAtFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (;;) pause();
        return false;
    }
};

// Reached by nothing once written: what a leak in the program's own code looks like.
char* volatile planted = nullptr;

} // namespace

void RunTestSwitches()
{
    if (EnvSet("KEPLER_TEST_LEAK")) {
        planted = new char[4242]();
        planted = nullptr;
    }
    if (EnvSet("KEPLER_TEST_STALL")) qApp->installEventFilter(new StallAtFirstPaint(qApp));
}
#else
void RunTestSwitches() {}
#endif
