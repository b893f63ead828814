// Start-up, the close path, destruction and the default exception display.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "FormFixture.h"
#include "platform/text/FormatSettings.h"

TEST_F(FormTest, FirstActivationFocusesTheFirstTabStopOnTheHiddenEllipsePage)
{
    EXPECT_EQ(form->GroupBox1->Width(), 0);
    EXPECT_TRUE(form->Edit1->Focused());
    // Typed on the start page, characters reach the e field through its filter.
    Type(QStringLiteral("0.8x"));
    Click(form->SpeedButton0);
    EXPECT_EQ(form->Edit1->Text(), String(u"0") + FormatSettings.DecimalSeparator + u"8");
}

TEST_F(FormTest, EscClosesWhateverHasTheFocus)
{
    struct Case {
        const char* where;
        std::function<void()> focus;
    } cases[] = {
        {"e field on the hidden page", [] { Form1->Edit1->SetFocus(); }},
        {"a checked option", [] {
             Click(Form1->SpeedButton0);
             Click(Form1->RadioButton2);
             Form1->RadioButton2->SetFocus();
         }},
        {"the window itself", [] {
             if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        c.focus();
        EXPECT_TRUE(LoopEndsAfter([] { Key(Qt::Key_Escape); }));
        // Closing hides nothing by itself: the window works on until the loop ends.
        EXPECT_TRUE(form->Visible());
    }
}

TEST_F(FormTest, AltF4ClosesFromAnyFocusLikeTheWindowsOwnCloseCommand)
{
    form->Edit1->SetFocus();
    EXPECT_TRUE(LoopEndsAfter([] { Key(Qt::Key_F4, Qt::AltModifier); }));
    EXPECT_EQ(form->Edit1->Text(), u"");
}

TEST_F(FormTest, ExitButtonAndCloseBoxTakeTheSamePath)
{
    Click(form->SpeedButton0);
    EXPECT_TRUE(LoopEndsAfter([this] { Click(form->SpeedButton6); }));
    EXPECT_TRUE(LoopEndsAfter([this] { form->Widget()->close(); }));
    // The close box never hides the window directly.
    EXPECT_TRUE(form->Visible());
}

TEST_F(FormTest, DestructionHidesFirstThenRunsOnDestroyOnceWithEveryControlAlive)
{
    int calls = 0;
    bool hidden = false, controlsAlive = false;
    TNotifyEvent original = form->OnDestroy;
    form->OnDestroy = [&, original](TObject* sender) {
        ++calls;
        hidden = !Form1->Visible();
        controlsAlive = Form1->Edit1 && Form1->Edit1->Widget() && Form1->Image1 && Form1->Image1->Widget();
        original(sender);
    };
    form->Free();
    Form1 = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(controlsAlive);
}

TEST(ExceptionDisplayText, FullStopRuleOnCodeUnits)
{
    const struct {
        String message;
        String shown;
    } cases[] = {
        {u"'abc' is not a valid floating point value", u"'abc' is not a valid floating point value."},
        {u"Ошибка", u"Ошибка."},   // Cyrillic letters lie above '.'
        {u"Value 5", u"Value 5."},  // digits too
        {u"Really?", u"Really?."},
        {u"Done.", u"Done."},
        {u"a,", u"a,"},
        {u"Stop!", u"Stop!"},
        {u"(x)", u"(x)"},
        {u"say \"x\"", u"say \"x\""},
        {u"it's'", u"it's'"},
        {u"blank ", u"blank "},
        {u"slash/", u"slash/."}, // '/' is 0x2F, just above '.'
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExceptionDisplayText(c.message), c.shown) << ToUtf8(c.message);
}

TEST_F(FormTest, EAbortIsSilentOtherErrorsReachTheBoxWithTheTitle)
{
    std::vector<std::pair<String, String>> shown;
    Application->SetMessageBoxForTesting([&](const String& text, const String& caption) { shown.emplace_back(text, caption); });
    Application->HandleException(std::make_exception_ptr(EAbort(u"quiet")));
    EXPECT_TRUE(shown.empty());
    Application->HandleException(std::make_exception_ptr(EConvertError(u"'' is not a valid floating point value")));
    Application->HandleException(std::make_exception_ptr(std::runtime_error("plain")));
    InstallUnexpectedErrorBoxCheck();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, u"'' is not a valid floating point value.");
    EXPECT_EQ(shown[0].second, Application->Title());
    EXPECT_EQ(shown[1].first, u"plain.");
}

TEST_F(FormTest, ConversionErrorShowsAModalStopBoxAndFocusComesBack)
{
    RealErrorBox realBox;
    Click(form->SpeedButton0);
    form->Edit1->SetFocus();
    QApplication::processEvents();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool blocked = false;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        // A click on the window's check button meanwhile must not reach it.
        blocked = QApplication::activeModalWidget() == box && box->isModal();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    Click(form->SpeedButton8); // empty field: the conversion fails
    EXPECT_EQ(title.toStdU16String(), Application->Title());
    EXPECT_EQ(text, QStringLiteral("'' is not a valid floating point value."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(blocked);
    EXPECT_EQ(form->Shape2->Pen().Color(), clGrayText);
    EXPECT_TRUE(form->Visible());
    QApplication::processEvents();
    EXPECT_TRUE(form->Edit1->Focused());
}

TEST_F(FormTest, AGroupBoxFreedBeforeTheWindowLeavesNoDanglingParent)
{
    form->GroupBox5->Free();
    form->GroupBox5 = nullptr;
    // Its options are gone with it only as far as the parent is concerned: they are the
    // window's components and go with the window.
    form->Free();
    Form1 = nullptr;
    SUCCEED(); // the address sanitizer build turns a dangling parent into a failure here
}
