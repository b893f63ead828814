#include "platform/accessibility/Announcement.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/accessibility/AssistiveTechnology.h"
#include "platform/controls/Controls.h"

namespace {

// The control to be told at the end of the current event, if any.
QPointer<QWidget>& Pending()
{
    static QPointer<QWidget> pending;
    return pending;
}

void TellPending()
{
    QWidget* widget = Pending();
    Pending() = nullptr;
    if (!widget || !AssistiveTechnologyOn() || !widget->isEnabled()) return;
    // Already focused: moving out and back would say more than the news.
    if (widget->hasFocus()) return;
    widget->setFocus(Qt::OtherFocusReason);
}

} // namespace

void AnnounceByFocus(TWinControl& control)
{
    if (!AssistiveTechnologyOn() || !control.Widget()) return;
    const bool queued = !Pending().isNull();
    Pending() = control.Widget();
    if (!queued) QMetaObject::invokeMethod(qApp, TellPending, Qt::QueuedConnection);
}
