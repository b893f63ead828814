/*
 * Holds the process-wide links from widgets to controls and the hooks through which controls
 * report notices and errors. Each store is a static inside a function, so it is built on first use
 * and can be filled from any start-up code.
 */
#include "platform/controls/ControlHooks.h"

#include <vector>

#include <QHash>
#include <QWidget>

namespace {

QHash<const QObject*, TControl*>& Links()
{
    static QHash<const QObject*, TControl*> links;
    return links;
}

std::vector<ControlNoticeHook>& NoticeHooks()
{
    static std::vector<ControlNoticeHook> hooks;
    return hooks;
}

std::function<void(std::exception_ptr)>& ErrorHook()
{
    static std::function<void(std::exception_ptr)> hook;
    return hook;
}

} // namespace

void LinkWidgetToControl(QWidget* widget, TControl* control)
{
    // Linking a widget again replaces its earlier control. The key is just an address, so an entry
    // must be removed when its widget dies.
    if (control)
        Links().insert(widget, control);
    else
        Links().remove(widget);
}

TControl* ControlOfWidget(const QObject* object) { return Links().value(object, nullptr); }

void AddControlNoticeHook(ControlNoticeHook hook) { NoticeHooks().push_back(std::move(hook)); }

void TellControlNotice(TControl& control, ControlNotice notice)
{
    // Hooks run in the order they were added. A hook must not add another one from here, since
    // growing the vector would invalidate this loop.
    for (const ControlNoticeHook& hook : NoticeHooks()) hook(control, notice);
}

void SetHandlerErrorHook(std::function<void(std::exception_ptr)> hook) { ErrorHook() = std::move(hook); }

void ReportHandlerError(std::exception_ptr error)
{
    if (ErrorHook()) ErrorHook()(error);
}
