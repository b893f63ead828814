// The user's decimal separator: which locale texts are usable, which environment variable
// decides, and the re-read when the application hears of a locale change. Qt reads the
// process environment once, and an application object may exist only once per process,
// so each of those runs in a fresh child process of its own.
#include "platform/text/FormatSettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <cstdlib>

namespace {

TEST(DecimalSeparatorFrom, TakesOnlyASingleUnambiguousUnit)
{
    const std::pair<const char16_t*, char16_t> cases[] = {
        {u",", u','},      {u".", u'.'},      {u"\u066B", u'\u066B'}, {u"'", u'\''},
        {u"", u'.'},       {u"..", u'.'},     {u", ", u'.'},          {u"\U0001D7CE", u'.'},
        {u"\xD835", u'.'}, {u"5", u'.'},      {u" ", u'.'},           {u"-", u'.'},
        {u"+", u'.'},      {u"e", u'.'},      {u"E", u'.'},           {u"\t", u'.'},
    };
    for (const auto& [point, expected] : cases) {
        SCOPED_TRACE(ToUtf8(point));
        EXPECT_EQ(int(DecimalSeparatorFrom(point)), int(expected));
    }
}

// Runs body in a re-executed copy of this test program, so Qt meets the environment that
// body sets before anything has read it. The child prints the separator it ends with.
class FreshProcess : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, saved_); }

    static void SetEnvironment(const char* all, const char* numeric, const char* lang)
    {
        const std::pair<const char*, const char*> variables[] = {
            {"LC_ALL", all}, {"LC_NUMERIC", numeric}, {"LANG", lang}, {"LANGUAGE", nullptr}};
        for (const auto& [name, value] : variables) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
    }

    [[noreturn]] static void ReportAndExit()
    {
        std::fprintf(stderr, "separator U+%04X\n", unsigned(FormatSettings.DecimalSeparator));
        std::exit(0);
    }

private:
    std::string saved_ = GTEST_FLAG_GET(death_test_style);
};

TEST_F(FreshProcess, ReadsTheLocaleThatTheEnvironmentNames)
{
    struct Case {
        const char* all;
        const char* numeric;
        const char* lang;
        const char* reported;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", nullptr, nullptr, "U\\+002C"},
        {"C", nullptr, nullptr, "U\\+002E"},
        {nullptr, nullptr, nullptr, "U\\+002E"},
        {nullptr, "ru_RU.UTF-8", "C", "U\\+002C"},
        {nullptr, nullptr, "ru_RU.UTF-8", "U\\+002C"},
        {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", "U\\+002E"},  // LC_ALL wins
        {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "U\\+002E"},  // then LC_NUMERIC
        {"xx_YY", nullptr, nullptr, "U\\+002E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.all ? c.all : "-") + " LC_NUMERIC=" +
                     (c.numeric ? c.numeric : "-") + " LANG=" + (c.lang ? c.lang : "-"));
        EXPECT_EXIT(
            {
                SetEnvironment(c.all, c.numeric, c.lang);
                FormatSettings.DecimalSeparator = u'#';
                ReadRegionalSettings();
                ReportAndExit();
            },
            ::testing::ExitedWithCode(0), c.reported);
    }
}

TEST_F(FreshProcess, WithoutAnApplicationWatchingStillReads)
{
    EXPECT_EXIT(
        {
            SetEnvironment("ru_RU.UTF-8", nullptr, nullptr);
            WatchRegionalSettings();
            ReportAndExit();
        },
        ::testing::ExitedWithCode(0), "separator U\\+002C");
}

// Sends or posts one event and reports the separator it leaves, after marking it "#".
void Probe(const char* step, QObject* target, QEvent::Type type, bool post)
{
    FormatSettings.DecimalSeparator = u'#';
    if (post) {
        QCoreApplication::postEvent(target, new QEvent(type));
        QCoreApplication::processEvents();
    } else {
        QEvent event(type);
        QCoreApplication::sendEvent(target, &event);
    }
    std::fprintf(stderr, "%s %04X\n", step, unsigned(FormatSettings.DecimalSeparator));
}

void WatchAndProbe()
{
    int argc = 1;
    char name[] = "format_settings_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    WatchRegionalSettings();
    const auto children = app.children().size();
    WatchRegionalSettings();
    std::fprintf(stderr, "start %04X, watchers added %d\n", unsigned(FormatSettings.DecimalSeparator),
                 int(app.children().size() - children));
    QObject other;
    Probe("language", &app, QEvent::LanguageChange, false);
    Probe("other-object", &other, QEvent::LocaleChange, false);
    Probe("sent", &app, QEvent::LocaleChange, false);
    Probe("posted", &app, QEvent::LocaleChange, true);
}

// Only a LocaleChange that reaches the application object brings the locale's "," back.
TEST_F(FreshProcess, ALocaleChangeOfTheApplicationReadsAgain)
{
    EXPECT_EXIT(
        {
            SetEnvironment("ru_RU.UTF-8", nullptr, nullptr);
            WatchAndProbe();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "start 002C, watchers added 0\nlanguage 0023\nother-object 0023\nsent 002C\nposted 002C\n");
}

} // namespace
