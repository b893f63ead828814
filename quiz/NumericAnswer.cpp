/*
 * Judges a typed number with no tolerance.
 */
#include "quiz/NumericAnswer.h"

#include "platform/text/FloatConvert.h"

bool IsRightAnswer(const String& fieldText, long double rightValue)
{
    // A right value of 0.8 instead of 0.8L may never match.
    return StrToFloat(fieldText) == rightValue;
}
