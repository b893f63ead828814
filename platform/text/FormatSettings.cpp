#include "platform/text/FormatSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <QPointer>

TFormatSettings FormatSettings;

char16_t DecimalSeparatorFrom(StringView localeDecimalPoint)
{
    if (localeDecimalPoint.size() != 1) return u'.';
    const char16_t c = localeDecimalPoint[0];
    const bool ambiguous = (c >= u'0' && c <= u'9') || c == u' ' || c == u'+' || c == u'-' ||
                           c == u'E' || c == u'e' || c < 0x20 || c == 0x7F ||
                           (c >= 0xD800 && c <= 0xDFFF);
    return ambiguous ? u'.' : c;
}

void ReadRegionalSettings()
{
    // QLocale::system() is Qt's copy of the system's settings; on Linux Qt builds it from
    // LC_ALL, LC_NUMERIC and LANG when it is first asked, with "." for the C locale.
    const QString point = QLocale::system().decimalPoint();
    FormatSettings.DecimalSeparator =
        DecimalSeparatorFrom(StringView(reinterpret_cast<const char16_t*>(point.utf16()),
                                        static_cast<std::size_t>(point.size())));
}

namespace {

// On Linux the locale of a running process is fixed by its environment: neither Qt core nor
// the xcb platform watch anything that changes it (XSETTINGS carry no locale), and a
// desktop's region settings reach only programs started later. QInputMethod's
// localeChanged follows the keyboard layout, not the number settings, so it is not hooked.
// QEvent::LocaleChange is still the one way Qt tells an application of new regional
// settings, so it is honoured wherever it comes from.
class RegionalSettingsWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The announcement goes to the application object; widgets that get their own
        // LocaleChange from a setLocale call are not a change of the user's settings.
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
            ReadRegionalSettings();
        return false;
    }
};

} // namespace

void WatchRegionalSettings()
{
    ReadRegionalSettings();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    static QPointer<RegionalSettingsWatcher> watcher;
    if (watcher && watcher->parent() == app) return;
    // Parented to the application, so it goes when the application does.
    watcher = new RegionalSettingsWatcher(app);
    app->installEventFilter(watcher);
}
