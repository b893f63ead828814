// The numeric task on the real window: typing through the key filter, the two checks,
// the error display for a text that is not a number, repeat and page entry.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>

#include "FieldContextMenu.h"
#include "FormFixture.h"
#include "platform/text/FormatSettings.h"

namespace {

// Each test states the separator it runs under and restores the user's.
struct Separator {
    explicit Separator(char16_t s) : saved(FormatSettings.DecimalSeparator) { FormatSettings.DecimalSeparator = s; }
    ~Separator() { FormatSettings.DecimalSeparator = saved; }
    char16_t saved;
};

} // namespace

class NumericTaskTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Click(form->SpeedButton0);
    }

    // Types into a field from empty, with real key events.
    void TypeInto(TEdit* field, const QString& keys)
    {
        field->SetFocus();
        Type(keys);
    }

    std::vector<String> shownErrors;
    void CatchErrors()
    {
        Application->SetMessageBoxForTesting([this](const String& text, const String&) { shownErrors.push_back(text); });
    }
    void TearDown() override
    {
        InstallUnexpectedErrorBoxCheck();
        FormTest::TearDown();
    }
};

TEST_F(NumericTaskTest, TypedAnswersAndTheirVerdictsUnderAComma)
{
    Separator comma(u',');
    const struct {
        TEdit* TForm1::*field;
        TSpeedButton* TForm1::*check;
        TShape* TForm1::*frame;
        const char* keys;
        const char* shown;
        TColor verdict;
    } cases[] = {
        {&TForm1::Edit1, &TForm1::SpeedButton8, &TForm1::Shape2, "0,8", "0,8", clLime},
        {&TForm1::Edit1, &TForm1::SpeedButton8, &TForm1::Shape2, "0.8", "0,8", clLime}, // '.' types the separator
        {&TForm1::Edit1, &TForm1::SpeedButton8, &TForm1::Shape2, "0,800", "0,800", clLime},
        {&TForm1::Edit1, &TForm1::SpeedButton8, &TForm1::Shape2, "0,81", "0,81", clRed},
        {&TForm1::Edit1, &TForm1::SpeedButton8, &TForm1::Shape2, "05", "0", clRed},     // nothing after a lone 0 but ','
        {&TForm1::Edit1, &TForm1::SpeedButton8, &TForm1::Shape2, "8", "8", clRed},
        {&TForm1::Edit2, &TForm1::SpeedButton10, &TForm1::Shape3, "5", "5", clLime},
        {&TForm1::Edit2, &TForm1::SpeedButton10, &TForm1::Shape3, "5,000", "5,000", clLime},
        {&TForm1::Edit2, &TForm1::SpeedButton10, &TForm1::Shape3, "5,0001", "5,000", clLime}, // a sixth character is refused
        {&TForm1::Edit2, &TForm1::SpeedButton10, &TForm1::Shape3, ",5", "5", clLime},        // no separator in an empty field
        {&TForm1::Edit2, &TForm1::SpeedButton10, &TForm1::Shape3, "5,,1", "5,1", clRed},     // the second one is swallowed
        {&TForm1::Edit2, &TForm1::SpeedButton10, &TForm1::Shape3, "a5 -+e", "5", clLime},    // letters, blanks, signs swallowed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Click(form->SpeedButton9); // repeat: empty fields, grey frames
        TypeInto(form->*c.field, QString::fromUtf8(c.keys));
        EXPECT_EQ(ToUtf8((form->*c.field)->Text()), c.shown);
        Click(form->*c.check);
        EXPECT_EQ((form->*c.frame)->Pen().Color(), c.verdict);
    }
}

TEST_F(NumericTaskTest, UnderAPointTheEFieldCanBeAnsweredToo)
{
    // Comparing with the literal comma would make '.' impossible to type here.
    Separator point(u'.');
    TypeInto(form->Edit1, QStringLiteral("0,8"));
    EXPECT_EQ(ToUtf8(form->Edit1->Text()), "0.8");
    Click(form->SpeedButton8);
    EXPECT_EQ(form->Shape2->Pen().Color(), clLime);
    TypeInto(form->Edit2, QStringLiteral("5"));
    Click(form->SpeedButton10);
    EXPECT_EQ(form->Shape3->Pen().Color(), clLime);
}

TEST_F(NumericTaskTest, EditingTheCaretAndTheSelection)
{
    Separator comma(u',');
    auto* edit = static_cast<QLineEdit*>(form->Edit1->Widget());
    // ',8' typed as '8', caret to the start, ','.
    TypeInto(form->Edit1, QStringLiteral("8"));
    edit->setCursorPosition(0);
    Type(QStringLiteral(","));
    EXPECT_EQ(ToUtf8(form->Edit1->Text()), ",8");
    Click(form->SpeedButton8);
    EXPECT_EQ(form->Shape2->Pen().Color(), clLime);

    // With the whole '0' selected a digit does nothing and ',' replaces it.
    Click(form->SpeedButton9);
    Type(QStringLiteral("0"));
    edit->selectAll();
    Type(QStringLiteral("7"));
    EXPECT_EQ(ToUtf8(form->Edit1->Text()), "0");
    Type(QStringLiteral(","));
    EXPECT_EQ(ToUtf8(form->Edit1->Text()), ",");
    Click(form->SpeedButton8); // a lone separator is 0: red, no message
    EXPECT_EQ(form->Shape2->Pen().Color(), clRed);

    // '5', ',', caret between them, Backspace leaves ','.
    Click(form->SpeedButton9);
    form->Edit2->SetFocus();
    Type(QStringLiteral("5,"));
    static_cast<QLineEdit*>(form->Edit2->Widget())->setCursorPosition(1);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(ToUtf8(form->Edit2->Text()), ",");
}

TEST_F(NumericTaskTest, ShortcutsAreSwallowedButTheContextMenusPasteIsNot)
{
    Separator comma(u',');
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    form->Edit1->SetFocus();
    Key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
    EXPECT_EQ(form->Edit1->Text(), u"");
    // The context menu's Paste bypasses the filter.
    PasteThroughContextMenu(form->Edit1);
    EXPECT_EQ(form->Edit1->Text(), u"abc");
    CatchErrors();
    Click(form->SpeedButton8);
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(shownErrors[0], u"'abc' is not a valid floating point value.");
    EXPECT_EQ(form->Shape2->Pen().Color(), clGrayText); // the frame keeps its colour
    EXPECT_EQ(form->Edit1->Text(), u"abc");
}

TEST_F(NumericTaskTest, PastedTextsAreJudgedUnfilteredAndCutAtFiveCharacters)
{
    Separator comma(u',');
    const struct {
        const char* pasted;
        const char* kept;
        std::optional<TColor> verdict; // empty: the conversion error
    } cases[] = {
        {" 0,8 ", " 0,8 ", clLime},
        {"0,8000001", "0,800", clLime},
        {"%s%n", "%s%n", std::nullopt},
        {"", "", std::nullopt},
        {"-0,8", "-0,8", clRed},
        // Cut at a character, never inside one; line breaks left out.
        {"1234\U0001F600", "1234", clRed},
        {"0,80e\u0301", "0,80", clLime},
        {"0,8\n", "0,8", clLime},
        {"0,8\r\n5", "0,85", clRed},
        {"\u2029,8 ", ",8 ", clLime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        Click(form->SpeedButton9);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        if (*c.pasted) PasteThroughContextMenu(form->Edit1);
        EXPECT_EQ(ToUtf8(form->Edit1->Text()), c.kept);
        shownErrors.clear();
        CatchErrors();
        Click(form->SpeedButton8);
        if (c.verdict) {
            EXPECT_TRUE(shownErrors.empty());
            EXPECT_EQ(form->Shape2->Pen().Color(), *c.verdict);
        } else {
            ASSERT_EQ(shownErrors.size(), 1u);
            EXPECT_EQ(shownErrors[0], u"'" + FromUtf8(c.kept) + u"' is not a valid floating point value.");
            EXPECT_EQ(form->Shape2->Pen().Color(), clGrayText);
        }
    }
}

TEST_F(NumericTaskTest, RepeatClearsAndFocusesTheEFieldEllipseButtonClearsWithoutMovingTheFocus)
{
    Separator comma(u',');
    TypeInto(form->Edit1, QStringLiteral("0,8"));
    TypeInto(form->Edit2, QStringLiteral("4"));
    Click(form->SpeedButton8);
    Click(form->SpeedButton10);
    EXPECT_EQ(form->Shape2->Pen().Color(), clLime);
    EXPECT_EQ(form->Shape3->Pen().Color(), clRed);

    Click(form->SpeedButton1); // "эллипс"
    EXPECT_EQ(form->Edit1->Text(), u"");
    EXPECT_EQ(form->Edit2->Text(), u"");
    EXPECT_EQ(form->Shape2->Pen().Color(), clGrayText);
    EXPECT_EQ(form->Shape3->Pen().Color(), clGrayText);
    EXPECT_TRUE(form->Edit2->Focused());

    TypeInto(form->Edit2, QStringLiteral("5"));
    Click(form->SpeedButton10);
    Click(form->SpeedButton9); // "повторить"
    EXPECT_EQ(form->Edit2->Text(), u"");
    EXPECT_EQ(form->Shape3->Pen().Color(), clGrayText);
    EXPECT_TRUE(form->Edit1->Focused());
}

TEST_F(NumericTaskTest, EditingAfterAVerdictKeepsItUntilTheNextCheck)
{
    Separator comma(u',');
    TypeInto(form->Edit2, QStringLiteral("5"));
    Click(form->SpeedButton10);
    Type(QStringLiteral("1"));
    EXPECT_EQ(form->Shape3->Pen().Color(), clLime);
    Click(form->SpeedButton10);
    EXPECT_EQ(form->Shape3->Pen().Color(), clRed);
    // The two checks are independent.
    EXPECT_EQ(form->Shape2->Pen().Color(), clGrayText);
}

TEST_F(FormTest, TabMovesAmongTheFieldsAndCheckedOptionsOfAllPages)
{
    // Unchecked options are no tab stops: from the e field Tab goes to the a field, then
    // around to the e field again.
    EXPECT_TRUE(form->Edit1->Focused());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->Edit2->Focused());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->Edit1->Focused());

    // A checked option on a hidden page joins the chain in tab order: page 2 after page 1.
    form->RadioButton7->SetChecked(true);
    form->RadioButton2->SetChecked(true);
    form->Edit2->SetFocus();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->RadioButton7->Focused());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->RadioButton2->Focused());
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(form->RadioButton7->Focused());
}

TEST_F(NumericTaskTest, KeysThatTypeNothingNeverReplayAnEarlierCharacter)
{
    Separator comma(u',');
    // A digit typed on an option, then a key without a character in the field.
    // All keys through the same helper, so that their events share one address.
    Click(form->RadioButton1);
    form->RadioButton1->SetFocus();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Delete, Qt::Key_End}) {
        Key(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        Key(Qt::Key_Tab);
        ASSERT_TRUE(form->Edit1->Focused());
        Key(key);
        form->RadioButton1->SetFocus();
    }
    EXPECT_EQ(form->Edit1->Text(), u"");
    // Alt combinations are menu keys, not typing.
    Key(Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    Key(Qt::Key_Space, Qt::AltModifier, QStringLiteral(" "));
    EXPECT_EQ(form->Edit1->Text(), u"");
}

TEST_F(NumericTaskTest, InputMethodTextGoesThroughTheFilter)
{
    Separator comma(u',');
    form->Edit1->SetFocus();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ab0.8-"));
    QApplication::sendEvent(form->Edit1->Widget(), &commit);
    EXPECT_EQ(ToUtf8(form->Edit1->Text()), "0,8");
}
