// The verdict of a number field as the pupil sees it: the colour of the field's frame,
// and for a screen reader the field's description.
#pragma once

#include "platform/controls/Edit.h"
#include "platform/controls/Shape.h"

enum class FieldVerdict { NotJudged, Right, Wrong };

void ShowFieldVerdict(TEdit& field, TShape& frame, FieldVerdict verdict);
