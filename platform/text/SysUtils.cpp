/*
 * Converts text between UTF-8 and UTF-16 through QString, which exceptions use for what().
 */
#include "platform/text/SysUtils.h"

#include <QString>

std::string ToUtf8(StringView text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

String FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

// Converts message_, not the moved-from parameter, so message_ must stay declared before utf8_.
Exception::Exception(String message) : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

Exception::~Exception() = default;
