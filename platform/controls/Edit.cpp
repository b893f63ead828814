#include "platform/controls/Edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/forms/KeyChars.h"

namespace {

class EditWidget : public QLineEdit {
public:
    EditWidget(TEdit* owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const char16_t ch = PreviewedCharFor(*event);
        if (ch == 0) {
            // Keys that type nothing (arrows, Home, Delete, Shift+Insert...) work as usual;
            // a key with text that is no typed character (Alt+letter) types nothing.
            const QString text = event->text();
            if (TypedCharOf(*event) == 0 && (text.isEmpty() || !text.at(0).isPrint())) QLineEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        TypeThroughHandler(ch);
    }

    // Text that an input method commits (dead keys, compose sequences) is typed character
    // by character, through the same handler as the keyboard's.
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        const QString commit = event->commitString();
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&withoutCommit);
        for (const QChar c : commit) TypeThroughHandler(c.unicode());
        event->accept();
    }

private:
    void TypeThroughHandler(char16_t ch)
    {
        bool handled = true;
        if (owner_->OnKeyPress) {
            handled = false;
            CallHandler([this, &ch, &handled] {
                owner_->OnKeyPress(owner_, ch);
                handled = true;
            });
        }
        if (!handled) return; // the handler failed: its character is dropped
        Type(ch);
    }

    void Type(char16_t ch)
    {
        switch (ch) {
        case 0: return;
        case 8: backspace(); return;
        case 1: selectAll(); return;
        case 3: copy(); return;
        case 22: paste(); return;
        case 24: cut(); return;
        case 26: undo(); return;
        default: break;
        }
        if (ch < 0x20) return; // Enter, Esc and other control characters type nothing
        // Inserted over the selection; a full field refuses it.
        insert(QString(QChar(ch)));
    }

    TEdit* owner_;
};

EditWidget* AsEdit(QWidget* w) { return static_cast<EditWidget*>(w); }

} // namespace

TEdit::TEdit(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent)
{
    auto* widget = new EditWidget(this, parent ? parent->Widget() : nullptr);
    widget->setFocusPolicy(Qt::StrongFocus);
    AttachWidget(widget);
}

String TEdit::Text() const { return AsEdit(Widget())->text().toStdU16String(); }

void TEdit::SetText(StringView text)
{
    AsEdit(Widget())->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

int TEdit::MaxLength() const { return AsEdit(Widget())->maxLength(); }

void TEdit::SetMaxLength(int length) { AsEdit(Widget())->setMaxLength(length > 0 ? length : 32767); }

void TEdit::SetBorderStyle(TEditBorder border) { AsEdit(Widget())->setFrame(border != TEditBorder::bsNone); }

int TEdit::SelStart() const
{
    const auto* edit = AsEdit(Widget());
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TEdit::SelLength() const { return static_cast<int>(AsEdit(Widget())->selectedText().size()); }

void TEdit::SetSelection(int start, int length)
{
    auto* edit = AsEdit(Widget());
    if (length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(start);
}

void TEdit::SetColor(TColor color)
{
    TWinControl::SetColor(color);
    ApplyPalette();
}

void TEdit::FontChanged()
{
    TWinControl::FontChanged();
    ApplyPalette();
}

void TEdit::ApplyPalette()
{
    QWidget* w = Widget();
    if (!w) return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, ColorToQColor(Color()));
    palette.setColor(QPalette::Text, ColorToQColor(Font().Color));
    w->setPalette(palette);
}
