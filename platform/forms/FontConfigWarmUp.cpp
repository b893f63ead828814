// Fontconfig's start on a thread of its own. Reading its configuration and the font
// caches takes several milliseconds, and Qt does it on the main thread when it first
// needs a font, in the middle of building the window. Started earlier beside the main
// thread, it is done, or under way, by then; fontconfig makes its configuration once,
// whichever thread asks first.
//
// Not before the application object: Qt's start-up sets the environment and the locale,
// and fontconfig reads both while it starts (a thread started that early crashed a few
// times in a thousand starts). The thread is joined the first time the event loop is
// about to wait, or when the application object goes.
//
// FcInit is looked up, not linked: fontconfig is Qt's and is loaded with it; where it
// is not, there is nothing to start.
#include "platform/forms/FontConfigWarmUp.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <dlfcn.h>
#include <malloc.h>

#include <memory>
#include <thread>

namespace {

std::thread* warmUp = nullptr;

void JoinWarmUp()
{
    if (!warmUp) return;
    warmUp->join();
    delete warmUp;
    warmUp = nullptr;
}

} // namespace

void StartFontConfigWarmUp()
{
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!init || !dispatcher || warmUp) return;
    // A thread's first allocation would give it a heap of its own, some 200 KiB more at
    // the peak for a thread that lives a few milliseconds; the program's few threads
    // share the heaps there are instead.
    mallopt(M_ARENA_MAX, 1);
    warmUp = new std::thread(init);
    qAddPostRoutine(JoinWarmUp);
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [once] {
        QObject::disconnect(*once);
        JoinWarmUp();
    });
}
