#include "platform/forms/FormWidget.h"

#include <QCloseEvent>
#include <QPainter>

#include "platform/forms/Form.h"

FormWidget::FormWidget(TForm* owner) : QWidget(nullptr), owner_(owner)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // The close box, Alt+F4, the window menu and a close message from another program
    // all arrive here; they take the form's one close path, which never hides directly.
    event->ignore();
    owner_->Close();
}

bool FormWidget::focusNextPrevChild(bool next)
{
    return owner_->SelectNext(next);
}

bool FormWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowStateChange:
        owner_->FitToFrame();
        break;
    case QEvent::WindowActivate:
        owner_->FitToFrame();
        owner_->FirstActivation();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FormWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorToQColor(owner_->Color()));
    owner_->FirstPainted();
}
