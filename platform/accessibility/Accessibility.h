// The accessibility side of the control tree (private to the platform layer): which
// control a widget belongs to, the interface factory that screen readers reach through
// Qt, and the notices that the controls send.
#pragma once

class QObject;
class QString;
class QWidget;
class TControl;

// Ties a control's widget to its control (nullptr: unties it).
void LinkWidgetToControl(QWidget* widget, TControl* control);
// The control behind a widget, or nullptr.
TControl* ControlOfWidget(const QObject* object);

// Maps the widgets of our control kinds to their accessible interfaces; once, at start.
void InstallAccessibleFactory();

// Tells screen readers of a change to a control that the pupil may be looking at; a
// window not yet shown has no reader to tell.
enum class AccessibleChange { Name, Description, Shown, Hidden };
void NotifyAccessible(QWidget* widget, AccessibleChange change);

// After a click with assistive technology on: a focus left on a control that can no
// longer be seen moves to the first control of the keyboard order that can.
void KeepKeyboardFocusShowing(TControl* clicked);
