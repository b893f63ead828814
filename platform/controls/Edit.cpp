#include "platform/controls/Edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/controls/KeyChars.h"

namespace {

class EditWidget : public QLineEdit {
public:
    EditWidget(TEdit* owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

    // One character that got through the field's handler.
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

protected:
    // The form hands typed characters to the field's KeyPress and keeps their events, so
    // they reach this only where no form took them first.
    void keyPressEvent(QKeyEvent* event) override
    {
        char16_t ch = TypedCharOf(*event);
        if (ch != 0) {
            owner_->KeyPress(ch);
            return;
        }
        // Keys that type nothing (arrows, Home, Delete, Shift+Insert...) work as usual;
        // a key with text that is no typed character (Alt+letter) types nothing.
        const QString text = event->text();
        if (text.isEmpty() || !text.at(0).isPrint()) QLineEdit::keyPressEvent(event);
    }

    // Text that an input method commits (dead keys, compose sequences) is typed character
    // by character, through the same handler as the keyboard's.
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        const QString commit = event->commitString();
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&withoutCommit);
        for (const QChar c : commit) {
            char16_t ch = c.unicode();
            owner_->KeyPress(ch);
        }
        event->accept();
    }

private:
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

bool TEdit::KeyPress(char16_t& key)
{
    bool handled = true;
    if (OnKeyPress) {
        handled = false;
        CallHandler([this, &key, &handled] {
            OnKeyPress(this, key);
            handled = true;
        });
    }
    if (handled) AsEdit(Widget())->Type(key);
    return true;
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
