// The user's regional number settings, as the conversion and the key filter read them.
#pragma once

#include "platform/text/SysUtils.h"

struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
};

extern TFormatSettings FormatSettings;

// The separator to use for a locale's decimal point text: that text when it is a single
// UTF-16 unit that cannot be mistaken for another part of a number (not a digit, space,
// sign, "E"/"e", control character or lone surrogate), otherwise ".".
char16_t DecimalSeparatorFrom(StringView localeDecimalPoint);

// Reads the separator of the system locale (LC_ALL, else LC_NUMERIC, else LANG).
void ReadRegionalSettings();

// Reads once and, when an application object exists, reads again whenever the application
// is told that the system's locale changed (QEvent::LocaleChange). Calling it again
// installs nothing twice.
void WatchRegionalSettings();
