// The AT-SPI status, read and followed over the session bus.
//
// Sections: the status and its listeners; the watcher on the session bus.
#include "platform/accessibility/AssistiveTechnology.h"

#include <map>

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QFileInfo>
#include <QVariantMap>

#include "platform/accessibility/AssistiveTechnologyWatcher.h"

// ---- the status and its listeners ----------------------------------------------------

namespace {

struct Status {
    bool alwaysOn = false;      // QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    bool isEnabled = false;     // org.a11y.Status.IsEnabled
    bool screenReader = false;  // org.a11y.Status.ScreenReaderEnabled
    bool qtBridgeActive = false;
    std::optional<bool> testing;
    std::map<int, std::function<void()>> listeners;
    int nextHandle = 1;
};

Status& TheStatus()
{
    static Status status;
    return status;
}

bool Evaluate(const Status& s)
{
    if (s.testing) return *s.testing;
    return s.alwaysOn || s.isEnabled || s.screenReader || s.qtBridgeActive;
}

// Applies a change and tells the listeners when the outcome differs.
template <class Change>
void Update(Change change)
{
    Status& s = TheStatus();
    const bool before = Evaluate(s);
    change(s);
    if (Evaluate(s) == before) return;
    // A copy: a listener may add or remove listeners.
    const auto listeners = s.listeners;
    for (const auto& [handle, listener] : listeners) listener();
}

} // namespace

bool AssistiveTechnologyOn() { return Evaluate(TheStatus()); }

int AddAssistiveTechnologyListener(std::function<void()> listener)
{
    Status& s = TheStatus();
    const int handle = s.nextHandle++;
    s.listeners.emplace(handle, std::move(listener));
    return handle;
}

void RemoveAssistiveTechnologyListener(int handle) { TheStatus().listeners.erase(handle); }

void SetAssistiveTechnologyForTesting(std::optional<bool> on)
{
    Update([on](Status& s) { s.testing = on; });
}

// ---- the watcher on the session bus --------------------------------------------------

namespace {

const QString kBusService = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kStatusInterface = QStringLiteral("org.a11y.Status");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Qt's bridge turning itself on or off is assistive technology too.
class BridgeObserver : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        Update([active](Status& s) { s.qtBridgeActive = active; });
    }
};

// Connecting to a session bus that is not there would make libdbus start one.
bool SessionBusExists()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

AssistiveTechnologyWatcher::AssistiveTechnologyWatcher(QObject* parent) : QObject(parent) {}

void AssistiveTechnologyWatcher::Start()
{
    if (!SessionBusExists()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(kBusService, kBusPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
    // The launcher may start after the program, as it does when a screen reader starts it.
    auto* services = new QDBusServiceWatcher(kBusService, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(services, &QDBusServiceWatcher::serviceRegistered, this, [this] { ReadAll(); });
    // Asking an absent service would start it; Qt's bridge asks first as well. Both
    // questions go without waiting, so a slow bus never holds up the start.
    QDBusMessage owner = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    owner << kBusService;
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(owner), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* watcher) {
        const QDBusPendingReply<bool> reply = *watcher;
        if (!reply.isError() && reply.value()) ReadAll();
        watcher->deleteLater();
    });
}

void AssistiveTechnologyWatcher::ReadAll()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kBusService, kBusPath, kProperties, QStringLiteral("GetAll"));
    call << kStatusInterface;
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* watcher) {
        const QDBusPendingReply<QVariantMap> reply = *watcher;
        if (!reply.isError()) PropertiesChanged(kStatusInterface, reply.value(), {});
        watcher->deleteLater();
    });
}

void AssistiveTechnologyWatcher::PropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                   const QStringList&)
{
    if (interface != kStatusInterface) return;
    const auto read = [&](const char* name, bool current) {
        const auto it = changed.find(QLatin1String(name));
        if (it == changed.end()) return current;
        const QVariant value = it->canConvert<QDBusVariant>() ? it->value<QDBusVariant>().variant() : *it;
        return value.toBool();
    };
    Update([&](Status& s) {
        s.isEnabled = read("IsEnabled", s.isEnabled);
        s.screenReader = read("ScreenReaderEnabled", s.screenReader);
    });
}

void WatchAssistiveTechnology()
{
    static bool started = false;
    if (started || !qApp) return;
    started = true;
    Update([](Status& s) {
        s.alwaysOn = qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        s.qtBridgeActive = QAccessible::isActive();
    });
    static BridgeObserver observer;
    QAccessible::installActivationObserver(&observer);
    auto* watcher = new AssistiveTechnologyWatcher(qApp);
    watcher->Start();
}

// The watcher's meta-object code.
#include "moc_AssistiveTechnologyWatcher.cpp"
