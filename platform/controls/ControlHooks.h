// What the controls offer the layers above them inside the platform (the accessibility
// side, the form, the application): which control a widget belongs to, and the hooks
// through which a control tells them what it cannot handle itself. A control never
// includes those layers; they install their hooks when they start.
#pragma once

#include <exception>
#include <functional>

class QObject;
class QWidget;
class TControl;

// Ties a control's widget to its control (nullptr: unties it).
void LinkWidgetToControl(QWidget* widget, TControl* control);
// The control behind a widget, or nullptr.
TControl* ControlOfWidget(const QObject* object);

// What a control tells the layers above it.
enum class ControlNotice {
    NameChanged,        // its accessible name or the label that names it
    DescriptionChanged, // its accessible description
    AreaChanged,        // it got an area or lost it, so what can be seen may have changed
    Clicked,            // its click handler has run
};
using ControlNoticeHook = std::function<void(TControl& control, ControlNotice notice)>;
void AddControlNoticeHook(ControlNoticeHook hook);
void TellControlNotice(TControl& control, ControlNotice notice);

// Where an exception that left an event handler goes (the application's exception
// display); without a hook it is dropped, and the event counts as handled either way.
void SetHandlerErrorHook(std::function<void(std::exception_ptr)> hook);
void ReportHandlerError(std::exception_ptr error);
