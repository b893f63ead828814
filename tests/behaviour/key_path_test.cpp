// The one path of a typed key: the form's preview, then the focused control's own step.
#include <QInputMethodEvent>

#include "FormFixture.h"

namespace {

// Wraps a field's handler and records every character it is handed.
struct FieldHandlerLog {
    explicit FieldHandlerLog(TEdit* field) : inner(field->OnKeyPress)
    {
        field->OnKeyPress = [this](TObject* sender, char16_t& key) {
            seen.push_back(key);
            if (inner) inner(sender, key);
        };
    }
    TKeyPressEvent inner;
    String seen;
};

} // namespace

TEST_F(FormTest, ThePreviewsCharacterReachesTheFieldsHandlerOnce)
{
    Click(form->SpeedButton0);
    form->Edit2->SetFocus();
    FieldHandlerLog log(form->Edit2);
    String previewed;
    form->OnKeyPress = [&previewed](TObject*, char16_t& key) {
        previewed.push_back(key);
        if (key == u'x') key = u'7'; // replaced
        if (key == u'q') key = 0;    // swallowed
    };
    Type(QStringLiteral("4xq"));
    EXPECT_EQ(previewed, u"4xq");
    EXPECT_EQ(log.seen, u"47");
    EXPECT_EQ(form->Edit2->Text(), u"47");
}

TEST_F(FormTest, InputMethodTextGoesToTheFieldsHandlerAlone)
{
    form->Edit1->SetFocus();
    FieldHandlerLog log(form->Edit1);
    int previews = 0;
    form->OnKeyPress = [&previews](TObject*, char16_t&) { ++previews; };
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("0x"));
    QApplication::sendEvent(form->Edit1->Widget(), &commit);
    EXPECT_EQ(log.seen, u"0x");
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(form->Edit1->Text(), u"0");
}

TEST_F(FormTest, ACharacterOnAnOptionIsLeftToTheOption)
{
    // Space with the text a keyboard gives it is a typed character: after the preview the
    // option, which takes no characters, gets the key and checks itself.
    Click(form->SpeedButton0);
    form->RadioButton2->SetFocus();
    ASSERT_FALSE(form->RadioButton2->Checked());
    int previews = 0;
    form->OnKeyPress = [&previews](TObject*, char16_t&) { ++previews; };
    Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(form->RadioButton2->Checked());
}
