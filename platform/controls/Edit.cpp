#include "platform/controls/Edit.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyleOptionFrame>

#include "platform/controls/EditTextGeometry.h"
#include "platform/controls/KeyChars.h"
#include "platform/controls/PastedText.h"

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
        case 22: PasteFrom(QClipboard::Clipboard); return;
        case 24: cut(); return;
        case 26: undo(); return;
        default: break;
        }
        if (ch < 0x20) return; // Enter, Esc and other control characters type nothing
        // Inserted over the selection; a full field refuses it.
        insert(QString(QChar(ch)));
    }

    // The style option that the field paints with.
    QStyleOptionFrame PaintOption() const
    {
        QStyleOptionFrame option;
        initStyleOption(&option);
        return option;
    }

    // Every way of pasting ends here: over the selection, what fits of the text (see
    // FitPastedText), as QLineEdit's own paste but for the cut.
    void PasteFrom(QClipboard::Mode mode)
    {
        if (isReadOnly()) return;
        const String pasted = QGuiApplication::clipboard()->text(mode).toStdU16String();
        if (pasted.empty() && !hasSelectedText()) return;
        insert(QString::fromStdU16String(FitPastedText(pasted, Room())));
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
        // Keys that type nothing (arrows, Home, Delete...) work as usual, Shift+Insert
        // pastes as every paste does; a key with text that is no typed character
        // (Alt+letter) types nothing.
        const QString text = event->text();
        if (event->matches(QKeySequence::Paste))
            PasteFrom(QClipboard::Clipboard); // Shift+Insert
        else if (text.isEmpty() || !text.at(0).isPrint())
            QLineEdit::keyPressEvent(event);
    }

    // The standard menu, its Paste through the field's own.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            // Qt names the entry as here, translated or not; it triggers nothing else.
            if (!action->text().startsWith(QLineEdit::tr("&Paste"))) continue;
            disconnect(action, nullptr, this, nullptr);
            connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

    // The middle button pastes the selection at the place it pressed, as in QLineEdit.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
            !isReadOnly()) {
            deselect();
            PasteFrom(QClipboard::Selection);
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    // Text dropped from elsewhere is fitted like a paste; text moved within the field
    // stays as it is.
    void dropEvent(QDropEvent* event) override
    {
        if (event->source() == this || !event->mimeData()->hasText()) {
            QLineEdit::dropEvent(event);
            return;
        }
        QMimeData fitted;
        fitted.setText(QString::fromStdU16String(
            FitPastedText(event->mimeData()->text().toStdU16String(),
                          static_cast<std::size_t>(std::max<qsizetype>(0, maxLength() - text().size())))));
        QDropEvent drop(event->position(), event->possibleActions(), &fitted, event->buttons(), event->modifiers());
        drop.setDropAction(event->dropAction());
        QLineEdit::dropEvent(&drop);
        event->setDropAction(drop.dropAction());
        event->setAccepted(drop.isAccepted());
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
    // How many characters the field takes over its selection.
    std::size_t Room() const
    {
        return static_cast<std::size_t>(std::max<qsizetype>(0, maxLength() - text().size() + selectedText().size()));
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

QRect TEdit::CharacterRect(int offset) const
{
    const EditWidget* edit = AsEdit(Widget());
    return EditCharacterRect(*edit, edit->PaintOption(), offset);
}

int TEdit::OffsetAt(const QPoint& point) const
{
    const EditWidget* edit = AsEdit(Widget());
    return EditOffsetAt(*edit, edit->PaintOption(), point);
}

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
