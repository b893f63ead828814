/*
 * Asks for the application's current style at each call, and answers false without an application
 * object.
 */
#include "platform/controls/VisualStyles.h"

#include <QApplication>
#include <QStyle>

bool StyleServicesEnabled()
{
    const QStyle* style = qApp ? QApplication::style() : nullptr;
    return style && style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}
