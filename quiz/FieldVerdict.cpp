/*
 * Shows a verdict as the frame's colour and the field's description, and announces the field only
 * once it is judged.
 */
#include "quiz/FieldVerdict.h"

#include "form/Texts.h"
#include "platform/accessibility/Announcement.h"

void ShowFieldVerdict(TEdit& field, TShape& frame, FieldVerdict verdict)
{
    switch (verdict) {
    case FieldVerdict::NotJudged:
        frame.Pen().SetColor(clGrayText);
        field.SetAccessibleDescription(u"");
        break;
    case FieldVerdict::Right:
        frame.Pen().SetColor(clLime);
        // Set before the announcement, so that the new verdict is already there when focus is
        // reported.
        field.SetAccessibleDescription(kRight);
        AnnounceByFocus(field);
        break;
    case FieldVerdict::Wrong:
        frame.Pen().SetColor(clRed);
        field.SetAccessibleDescription(kWrong);
        AnnounceByFocus(field);
        break;
    }
}
