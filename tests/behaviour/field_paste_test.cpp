// A number field's paste by every way that bypasses the key filter, fitted to the field:
// the context menu, Shift+Insert, a drop; and the context menu in the language of the
// user's locale (Qt's translation), the program's own texts untouched.
#include <QClipboard>
#include <QMimeData>

#include "FieldContextMenu.h"
#include "FormFixture.h"
#include "platform/forms/QtTranslation.h"

class FieldPasteTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Click(form->SpeedButton0);
    }
    QLineEdit* Line(TEdit* field) const { return static_cast<QLineEdit*>(field->Widget()); }
};

// Over a selection, after text already there, by the menu and by Shift+Insert: the
// room left decides the cut, which falls between characters.
TEST_F(FieldPasteTest, EveryPasteTakesWhatFitsCutBetweenCharacters)
{
    struct Case {
        const char16_t* before;
        int selectFrom, selectLength;
        const char16_t* pasted;
        const char16_t* after;
    };
    const Case cases[] = {
        {u"", 0, 0, u"1234\U0001F600", u"1234"},
        {u"123", 0, 0, u"\U0001F600\U0001F600", u"123\U0001F600"},
        {u"1234", 0, 0, u"\U0001F600", u"1234"},
        {u"1234", 1, 2, u"\U0001F600\U0001F600", u"1\U0001F6004"},
        {u"0,8", 0, 0, u"\r\n", u"0,8"},
        {u"12", 0, 0, u"5e\u0301\u0301", u"125"},
        {u"", 0, 0, u"\u0435\u0301\u0435\u0301\u0435", u"\u0435\u0301\u0435\u0301\u0435"},
    };
    for (const bool byKey : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(ToUtf8(c.pasted) + (byKey ? " by Shift+Insert" : " by the menu"));
            form->Edit1->SetText(c.before);
            form->Edit1->SetFocus();
            Line(form->Edit1)->setSelection(c.selectFrom, c.selectLength);
            if (c.selectLength == 0) Line(form->Edit1)->end(false);
            QApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
            if (byKey)
                Key(Qt::Key_Insert, Qt::ShiftModifier);
            else
                PasteThroughContextMenu(form->Edit1);
            EXPECT_EQ(ToUtf8(form->Edit1->Text()), ToUtf8(c.after));
        }
    }
}

TEST_F(FieldPasteTest, ADropFromElsewhereIsFittedToo)
{
    form->Edit1->SetText(u"12");
    QMimeData dragged;
    dragged.setText(QString::fromUtf16(u"3\n4\U0001F600"));
    QWidget* w = form->Edit1->Widget();
    const QPointF at(w->width() - 2, w->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    EXPECT_EQ(ToUtf8(form->Edit1->Text()), "1234");
}

TEST_F(FieldPasteTest, TheContextMenuSpeaksTheLocalesLanguage)
{
    const QStringList english = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
    const QStringList russian = {"Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                                 "Вставить", "Удалить", "Выделить всё"};
    struct Restore {
        ~Restore() { InstallQtTranslation(QLocale::system()); }
    } restore;
    for (const auto& [locale, entries] : {std::pair{QLocale(QStringLiteral("ru_RU")), russian},
                                          std::pair{QLocale::c(), english}}) {
        SCOPED_TRACE(locale.name().toStdString());
        InstallQtTranslation(locale);
        QMenu* menu = OpenContextMenu(form->Edit1);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(EntriesOf(*menu), entries);
        menu->close();
        // The Russian menu's Paste still pastes.
        QApplication::clipboard()->setText(QStringLiteral("0,8"));
        form->Edit1->SetText(u"");
        PasteThroughContextMenu(form->Edit1);
        EXPECT_EQ(form->Edit1->Text(), u"0,8");
        // The lesson's texts are its own whatever the language.
        EXPECT_EQ(form->SpeedButton8->Caption(), u"проверить");
    }
}
