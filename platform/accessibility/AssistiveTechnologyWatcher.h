// The session-bus side of the assistive-technology status (private to the platform
// layer): reads org.a11y.Status once the bus launcher is there and follows its changes.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class AssistiveTechnologyWatcher : public QObject {
    Q_OBJECT
public:
    explicit AssistiveTechnologyWatcher(QObject* parent);
    void Start();

private slots:
    void PropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void ReadAll();
};
