// TEdit: a single-line text field. Each typed character (from the keyboard through the
// form, or committed by an input method) goes to OnKeyPress before the field, which may
// replace it or set it to 0 to swallow it; a character that gets through is inserted at
// the caret over the selection, within MaxLength. Ctrl+C, Ctrl+V,
// Ctrl+X and Ctrl+Z arrive as the characters 3, 22, 24 and 26 and do their work only if
// they get through. The context menu's Paste, the middle button and Shift+Insert bypass
// the characters; what they paste is fitted to the field (PastedText.h).
#pragma once

#include "platform/controls/Controls.h"

class QPoint;
class QRect;

enum class TEditBorder { bsNone, bsSingle };

class TEdit : public TWinControl {
public:
    TEdit(TComponent* owner, TWinControl* parent);

    String Text() const;
    void SetText(StringView text);
    int MaxLength() const;
    void SetMaxLength(int length);
    void SetBorderStyle(TEditBorder border);
    // Where the character at `offset` is drawn, in the field's own coordinates (empty
    // outside the text), and the character drawn at a point (-1 where none is), for a
    // screen reader's review of the text (EditTextGeometry.h).
    QRect CharacterRect(int offset) const;
    int OffsetAt(const QPoint& point) const;
    bool IsTabStop() const override { return true; }

    TKeyPressEvent OnKeyPress;
    // Runs OnKeyPress and types what it leaves; a handler that throws drops the character.
    bool KeyPress(char16_t& key) override;

    void SetColor(TColor color) override;

protected:
    void FontChanged() override;

private:
    void ApplyPalette();
};
