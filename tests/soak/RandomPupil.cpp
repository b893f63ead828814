// RandomPupil: the events and the judgement of the two checks.
//
// Sections: answering the error box; where to click; typing and pasting; one step.
#include "RandomPupil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <array>

#include "DecimalText.h"
#include "WindowInvariants.h"
#include "app/Unit1.h"
#include "platform/text/FormatSettings.h"

// ---- answering the error box -----------------------------------------------------------

// The real box is answered as soon as it is shown, by pressing its OK button from the
// event loop it runs; its text is noted like the test hook's.
class RandomPupil::BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(Messages& shown) : shown_(shown) { qApp->installEventFilter(this); }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || watched->objectName() != QLatin1String("ExceptionMessageBox"))
            return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box) return false;
        shown_.Add(box->text().toStdU16String());
        QPointer<QMessageBox> guard(box);
        QMetaObject::invokeMethod(
            box, [guard] { if (guard) guard->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
        return false;
    }

private:
    Messages& shown_;
};

RandomPupil::RandomPupil(TForm1& form, std::uint64_t seed)
    : form_(form), rng_(seed), boxes_(std::make_unique<BoxAnswerer>(shown_))
{
    UseRealErrorBox(false);
}

RandomPupil::~RandomPupil() { Application->SetMessageBoxForTesting(nullptr); }

// The application's hook for tests answers at once; the real modal box runs its own loop.
void RandomPupil::UseRealErrorBox(bool real)
{
    if (real)
        Application->SetMessageBoxForTesting(nullptr);
    else
        Application->SetMessageBoxForTesting([this](const String& text, const String&) { shown_.Add(text); });
}

// ---- where to click --------------------------------------------------------------------

// A press and release at a point of the window's client area, delivered to whatever the
// pupil would hit there: the topmost control at that point, or the window itself.
QWidget* RandomPupil::ClickAt(const QPoint& point)
{
    QWidget* window = form_.Widget();
    QWidget* target = window->childAt(point);
    if (!target) target = window;
    // "выход" ends the walk; the ways out have tests of their own.
    if (target == form_.SpeedButton6->Widget()) return target;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, point));
    return target;
}

// A click aimed at the middle of a control; it lands on what covers it, if anything does.
QWidget* RandomPupil::ClickOn(const TControl* control)
{
    QWidget* w = control->Widget();
    return ClickAt(w->mapTo(form_.Widget(), w->rect().center()));
}

// ---- typing and pasting ----------------------------------------------------------------

namespace {

// Characters the key filter must turn away as well as those it lets through, and some
// that a pasted text may bring: another script, the Arabic decimal separator, digits of
// other scripts.
const std::u16string kTyped = u"0123456789,,,,..  +-eEaб\u066B\u0661\uFF15";
const std::u16string kPasted = u"0123456789,.  +-eEx\u066B\u0661\uFF15\u00A0";

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
// Esc and Alt+F4 close the window and are left out; everything else a keyboard does.
const std::array<Key, 16> kKeys{{
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"}, {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},           {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},           {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},  {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"}, {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},           {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},       {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},       {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
}};

QWidget* KeyTarget(TForm1& form)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : form.Widget();
}

} // namespace

void RandomPupil::TypeSomething(std::string& done)
{
    if (Below(3) == 0) {
        const Key& k = kKeys[Below(kKeys.size())];
        QString text;
        if (k.modifiers & Qt::ControlModifier) text = QString(QChar(u'a' + (k.key - Qt::Key_A)));
        if (k.key == Qt::Key_Space) text = QStringLiteral(" ");
        QTest::sendKeyEvent(QTest::KeyAction::Click, KeyTarget(form_), k.key, text, k.modifiers);
        done = std::string("key ") + k.name;
        return;
    }
    const char16_t ch = kTyped[Below(kTyped.size())];
    QTest::sendKeyEvent(QTest::KeyAction::Click, KeyTarget(form_), Qt::Key_unknown, QString(QChar(ch)), Qt::NoModifier);
    done = "typed \"" + ToUtf8(String(1, ch)) + "\"";
}

// A paste from a field's context menu, which a pupil can open only on the page shown.
void RandomPupil::PasteSomething(std::string& done)
{
    String text;
    for (std::uint64_t n = Below(9); n > 0; --n) text += kPasted[Below(kPasted.size())];
    QApplication::clipboard()->setText(QString::fromStdU16String(text));
    if (form_.GroupBox1->Width() == 0) {
        done = "clipboard \"" + ToUtf8(text) + "\" (no field to paste into)";
        return;
    }
    TEdit* field = Below(2) ? form_.Edit1 : form_.Edit2;
    auto* edit = static_cast<QLineEdit*>(field->Widget());
    edit->setFocus(Qt::MouseFocusReason);
    edit->paste();
    done = "pasted \"" + ToUtf8(text) + "\" into " + ToUtf8(field->Name());
}

// ---- one step ----------------------------------------------------------------------------

namespace {

enum class Event { ClickAnywhere, Type, Paste, Field, Section, Start, Repeat, Check, Option };

// How often each kind of event comes, out of the sum of the weights.
const std::array<std::pair<Event, int>, 9> kWeights{{
    {Event::ClickAnywhere, 28}, {Event::Type, 25}, {Event::Paste, 5}, {Event::Field, 5}, {Event::Section, 8},
    {Event::Start, 1},          {Event::Repeat, 9}, {Event::Check, 13}, {Event::Option, 6},
}};

using F = TForm1;
const std::array<TSpeedButton* F::*, 4> kSections{&F::SpeedButton1, &F::SpeedButton2, &F::SpeedButton3, &F::SpeedButton4};
const std::array<TSpeedButton* F::*, 8> kRepeats{&F::SpeedButton7,  &F::SpeedButton12, &F::SpeedButton14, &F::SpeedButton16,
                                                 &F::SpeedButton18, &F::SpeedButton20, &F::SpeedButton22, &F::SpeedButton9};
const std::array<TSpeedButton* F::*, 9> kChecks{&F::SpeedButton5,  &F::SpeedButton11, &F::SpeedButton13,
                                                &F::SpeedButton15, &F::SpeedButton17, &F::SpeedButton19,
                                                &F::SpeedButton21, &F::SpeedButton8,  &F::SpeedButton10};
const std::array<TRadioButton* F::*, 18> kOptions{
    &F::RadioButton1,  &F::RadioButton2,  &F::RadioButton3,  &F::RadioButton4,  &F::RadioButton5,  &F::RadioButton6,
    &F::RadioButton7,  &F::RadioButton8,  &F::RadioButton9,  &F::RadioButton10, &F::RadioButton11, &F::RadioButton12,
    &F::RadioButton13, &F::RadioButton14, &F::RadioButton15, &F::RadioButton16, &F::RadioButton17, &F::RadioButton18};

std::string Quoted(const String& text) { return "\"" + ToUtf8(text) + "\""; }

} // namespace

// What the two checks must have done: a click that reached "проверить" of a field judged
// its text, which either converts (frame lime exactly when the value is the answer, no
// message) or fails (one message with the text, frame unchanged). Nothing else shows one.
std::string RandomPupil::JudgeChecks(const QWidget* target, const String (&texts)[2], const TColor (&frames)[2],
                                     std::size_t shownBefore)
{
    const std::array<TSpeedButton*, 2> checks{form_.SpeedButton8, form_.SpeedButton10};
    const std::array<TShape*, 2> shapes{form_.Shape2, form_.Shape3};
    const std::array<std::pair<const char*, long>, 2> answers{{{"8", -1}, {"5", 0}}};
    const std::size_t shown = shown_.count - shownBefore;
    for (std::size_t i = 0; i < 2; ++i) {
        if (target != checks[i]->Widget()) continue;
        ++conversions_;
        const std::optional<DecimalValue> value = ParseDecimalText(texts[i], FormatSettings.DecimalSeparator);
        const TColor frame = shapes[i]->Pen().Color();
        if (!value) {
            ++failedConversions_;
            const String expected = u"'" + texts[i] + u"' is not a valid floating point value.";
            if (shown != 1) return "the failed conversion of " + Quoted(texts[i]) + " showed " + std::to_string(shown) + " messages";
            if (shown_.last != expected) return "the error display showed " + Quoted(shown_.last) + " for " + Quoted(texts[i]);
            if (frame != frames[i]) return "a failed conversion changed the frame of " + Quoted(texts[i]);
            return {};
        }
        if (shown != 0) return "the check of " + Quoted(texts[i]) + ", a number, showed " + Quoted(shown_.last);
        const bool right = DecimalEquals(*value, answers[i].first, answers[i].second);
        if (frame != (right ? clLime : clRed))
            return "the check of " + Quoted(texts[i]) + " gave a frame of colour " + std::to_string(frame);
        return {};
    }
    if (shown != 0) return "an event that checks nothing showed " + Quoted(shown_.last);
    return {};
}

std::string RandomPupil::Step(std::string& done)
{
    const String texts[2] = {form_.Edit1->Text(), form_.Edit2->Text()};
    const TColor frames[2] = {form_.Shape2->Pen().Color(), form_.Shape3->Pen().Color()};
    const std::size_t shownBefore = shown_.count;

    int total = 0;
    for (const auto& [event, weight] : kWeights) total += weight;
    int pick = static_cast<int>(Below(static_cast<std::uint64_t>(total)));
    Event event = Event::ClickAnywhere;
    for (const auto& [kind, weight] : kWeights) {
        if (pick < weight) {
            event = kind;
            break;
        }
        pick -= weight;
    }

    QWidget* target = nullptr;
    switch (event) {
    case Event::ClickAnywhere: {
        const QPoint point(static_cast<int>(Below(static_cast<std::uint64_t>(form_.ClientWidth()))),
                           static_cast<int>(Below(static_cast<std::uint64_t>(form_.ClientHeight()))));
        target = ClickAt(point);
        done = "click at (" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ") on " +
               target->objectName().toStdString();
        break;
    }
    case Event::Type: TypeSomething(done); break;
    case Event::Paste: PasteSomething(done); break;
    case Event::Field: target = ClickOn(Below(2) ? form_.Edit1 : form_.Edit2); break;
    case Event::Section: target = ClickOn(form_.*kSections[Below(kSections.size())]); break;
    case Event::Start: target = ClickOn(form_.SpeedButton0); break;
    case Event::Repeat: target = ClickOn(form_.*kRepeats[Below(kRepeats.size())]); break;
    case Event::Check: {
        // Now and then the real modal box instead of the hook, answered from its own loop.
        const bool real = Below(16) == 0;
        UseRealErrorBox(real);
        target = ClickOn(form_.*kChecks[Below(kChecks.size())]);
        if (real && shown_.count > shownBefore) ++realBoxes_;
        UseRealErrorBox(false);
        break;
    }
    case Event::Option: target = ClickOn(form_.*kOptions[Below(kOptions.size())]); break;
    }
    if (done.empty()) done = "click on " + target->objectName().toStdString();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (Application->Terminated()) return "the window was closed";
    if (std::string broken = JudgeChecks(target, texts, frames, shownBefore); !broken.empty()) return broken;
    return CheckWindowInvariants(form_);
}
