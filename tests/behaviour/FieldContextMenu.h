// A field's context menu as a right click opens it, and its Paste as a pupil picks it.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/controls/Edit.h"

// The menu shown after a right click in the field (nullptr if none came up).
inline QMenu* OpenContextMenu(TEdit* field)
{
    QWidget* widget = field->Widget();
    const QPoint at(widget->width() / 2, widget->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The menu's entries as shown, without their mnemonics' marks and their shortcuts.
inline QStringList EntriesOf(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    return entries;
}

// Picks the menu's Paste.
inline void PasteThroughContextMenu(TEdit* field)
{
    QMenu* menu = OpenContextMenu(field);
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    menu->close();
}
