/*
 * Sends one AT-SPI StateChanged signal that says whether an accessible object is visible. It goes
 * out on an already open connection found by name, with an object path built from the accessible's
 * unique id. The two stream operators let Qt D-Bus pack the application reference that ends the
 * message. Nothing is sent when the interface is null, accessibility is inactive, the connection
 * is down or the type cannot be registered.
 */
#include "platform/accessibility/VisibleStateNotice.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// What the bridge calls its connection to the accessibility bus, and how it names objects
// on it (Qt 6.4, src/gui/accessible/linux).
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// An AT-SPI event's last argument: the application's root, as (bus name, object path).
struct ApplicationReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ApplicationReference& reference)
{
    // Both fields travel inside one D-Bus structure, a string and then an object path; the reading
    // operator must take them in the same order.
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ApplicationReference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(ApplicationReference)

void SendVisibleState(QAccessibleInterface* iface, bool visible)
{
    if (!iface || !QAccessible::isActive()) return;
    // Constructing by name opens no connection; an unknown name gives an unconnected object, which
    // the next line catches.
    QDBusConnection bus(kBridgeConnection);
    if (!bus.isConnected()) return;
    // Registration runs once and must come before the send, since Qt D-Bus cannot pack a custom
    // type it does not know.
    static const bool registered = qDBusRegisterMetaType<ApplicationReference>().isValid();
    if (!registered) return;
    const QString path = kObjectPathPrefix + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("StateChanged"));
    // The flag is turned into an int because a bool would travel as a D-Bus boolean and change the
    // message's signature.
    signal << QStringLiteral("visible") << int(visible) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariant::fromValue(ApplicationReference{bus.baseService(), QDBusObjectPath(kObjectPathPrefix + QStringLiteral("root"))});
    bus.send(signal);
}
