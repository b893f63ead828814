#include "quiz/NumberKeyFilter.h"

#include "platform/text/FormatSettings.h"

void FilterNumberKey(const String& fieldText, char16_t& key, char16_t decimalSeparator)
{
    // Each step looks at the whole text, never at the caret or the selection, and compares
    // with the user's separator: a literal "," here would swallow the separator of every
    // user whose settings give another one, and no fraction could be typed at all.
    if (key == u'.' || key == u',') key = decimalSeparator;
    if (fieldText == u"0" && key != kBackspace && key != decimalSeparator) key = 0;
    const bool digit = key >= u'0' && key <= u'9';
    if (key != kBackspace && key != decimalSeparator && !digit) key = 0;
    if (key == decimalSeparator &&
        (fieldText.empty() || fieldText.find(decimalSeparator) != String::npos))
        key = 0;
}

void FilterNumberKey(const String& fieldText, char16_t& key)
{
    FilterNumberKey(fieldText, key, FormatSettings.DecimalSeparator);
}
