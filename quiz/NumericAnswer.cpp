#include "quiz/NumericAnswer.h"

#include "platform/FloatConvert.h"

bool IsRightAnswer(const String& fieldText, long double rightValue)
{
    return StrToFloat(fieldText) == rightValue;
}
