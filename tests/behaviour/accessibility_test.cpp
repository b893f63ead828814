// The window as a screen reader meets it through Qt's accessibility interfaces: roles,
// names and descriptions from what the pupil sees, shapes out of the tree, hidden pages
// neither visible nor readable, press actions that click, and the verdicts. Qt hands
// change events only to an active bridge, so the announcements are tested over AT-SPI
// (tests/e2e/test_screen_reader.py).
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <QAccessible>

#include "FormFixture.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/controls/ControlHooks.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/forms/ScreenFit.h"
#include "platform/text/FormatSettings.h"

namespace {

QAccessibleInterface* Iface(TControl* control) { return QAccessible::queryAccessibleInterface(control->Widget()); }

std::string Name(QAccessibleInterface* i) { return i->text(QAccessible::Name).toStdString(); }
std::string Description(QAccessibleInterface* i) { return i->text(QAccessible::Description).toStdString(); }

// Every interface below `root`, depth first, with `visit` returning false to stop
// descending into a node.
void Walk(QAccessibleInterface* root, const std::function<bool(QAccessibleInterface*)>& visit)
{
    if (!visit(root)) return;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        EXPECT_NE(child, nullptr);
        if (!child) continue;
        EXPECT_EQ(child->parent(), root) << Name(child);
        EXPECT_EQ(root->indexOfChild(child), i) << Name(child);
        Walk(child, visit);
    }
}

// What a screen reader can see: the interfaces that are not invisible, not descending
// into invisible ones.
std::vector<QAccessibleInterface*> Readable(QAccessibleInterface* root)
{
    std::vector<QAccessibleInterface*> out;
    Walk(root, [&](QAccessibleInterface* i) {
        if (i->state().invisible) return false;
        out.push_back(i);
        return true;
    });
    return out;
}

void Press(TControl* control)
{
    QAccessibleInterface* i = Iface(control);
    ASSERT_NE(i->actionInterface(), nullptr);
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press runs from the event loop, as a click does.
    QApplication::processEvents();
}

} // namespace

TEST_F(FormTest, RolesNamesAndDescriptionsAreWhatThePupilSees)
{
    struct Case {
        TControl* control;
        QAccessible::Role role;
        std::string name;
        std::string description;
    };
    TForm1& f = *form;
    const std::vector<Case> cases = {
        {&f, QAccessible::Window, "Законы движения планет", ""},
        {f.GroupBox0, QAccessible::Pane, "Законы движения планет", ""},
        {f.GroupBox1, QAccessible::Pane, "эллипс", ""},
        {f.GroupBox4, QAccessible::Pane, "третий закон", ""},
        {f.GroupBox5, QAccessible::Grouping, "задание 1. " + ToUtf8(f.Label3->Caption()), ""},
        {f.GroupBox7, QAccessible::Grouping, "задание 1. Выбери правильную формулировку первого закона Зозароа", ""},
        {f.SpeedButton0, QAccessible::PushButton, "старт", ""},
        {f.SpeedButton5, QAccessible::PushButton, "проверить", ""},
        {f.SpeedButton7, QAccessible::PushButton, "повторить", ""},
        {f.SpeedButton2, QAccessible::PushButton, "первый закон", ""},
        {f.SpeedButton4, QAccessible::PushButton, "третий закон", ""},
        {f.SpeedButton6, QAccessible::PushButton, "выход", ""},
        // Texts that name no control are paragraphs; a page's title and a field's label are labels.
        {f.Label3, QAccessible::Paragraph, ToUtf8(f.Label3->Caption()), ""},
        {f.Label50, QAccessible::Paragraph, "Т = 8 лет;          а = 4 а.е.   ?", ""},
        {f.Label21, QAccessible::Paragraph, "1", ""},
        {f.Label2, QAccessible::StaticText, "эллипс", ""},
        {f.Label11, QAccessible::StaticText, "первый закон", ""},
        // Latin letters as a Russian voice reads them, the caption shown as it is.
        {f.Label1, QAccessible::Paragraph, "Ровизу Водово", ""},
        {f.Label12, QAccessible::Paragraph, "Выбери правильную формулировку первого закона Зозароа", ""},
        {f.Label5, QAccessible::Paragraph,
         "2. сумма расстояний от каждой её точки до двух данных точек Ф1 и Ф2, называемых фокусами, есть величина постоянная.", ""},
        {f.Label9, QAccessible::StaticText, "е =", ""},
        // An option's statement without its number, which the name says; letters as a Russian voice reads them.
        {f.RadioButton1, QAccessible::RadioButton, "1",
         "сумма расстояний от каждой ее точки до двух наиболее удаленных от центра точек, есть величина постоянная."},
        {f.RadioButton2, QAccessible::RadioButton, "2",
         "сумма расстояний от каждой её точки до двух данных точек Ф1 и Ф2, называемых фокусами, есть величина постоянная."},
        {f.RadioButton11, QAccessible::RadioButton, "3", ToUtf8(f.Label31->Caption()).substr(3)},
        {f.RadioButton7, QAccessible::RadioButton, "2", "рисунок: Солнце немного смещено от центра вдоль длинной оси орбиты"},
        {f.RadioButton14, QAccessible::RadioButton, "1",
         "формула: Т1 в квадрате, делённое на Т2 в квадрате, равно а2 в кубе, делённому на а1 в кубе"},
        {f.RadioButton18, QAccessible::RadioButton, "да", ""},
        {f.RadioButton17, QAccessible::RadioButton, "нет", ""},
        {f.Edit1, QAccessible::EditableText, "е =", ""},
        {f.Edit2, QAccessible::EditableText, "а =", ""},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* i = Iface(c.control);
        ASSERT_NE(i, nullptr) << ToUtf8(c.control->Name());
        EXPECT_EQ(i->role(), c.role) << ToUtf8(c.control->Name());
        EXPECT_EQ(Name(i), c.name) << ToUtf8(c.control->Name());
        EXPECT_EQ(Description(i), c.description) << ToUtf8(c.control->Name());
    }
    // A page's title is its label, both ways round; the number beside an option is not
    // tied to it (a reader would say it again as the label of the group of options).
    const auto labels = Iface(f.GroupBox2)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), f.Label11->Widget());
    const auto named = Iface(f.Label11)->relations(QAccessible::Labelled);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named.front().first->object(), f.GroupBox2->Widget());
    EXPECT_TRUE(Iface(f.RadioButton18)->relations(QAccessible::Label).isEmpty());
    EXPECT_TRUE(Iface(f.Label51)->relations(QAccessible::Labelled).isEmpty());
}

TEST_F(FormTest, EveryPictureIsAnImageWithARussianDescription)
{
    for (TImage* image : {form->Img_fon, form->Img_kepler, form->Image1, form->Image2, form->Image3, form->Image4,
                          form->Image5, form->Image6, form->Image7, form->Image9}) {
        QAccessibleInterface* i = Iface(image);
        EXPECT_EQ(i->role(), QAccessible::Graphic) << ToUtf8(image->Name());
        const QString name = i->text(QAccessible::Name);
        EXPECT_GE(name.size(), 10) << ToUtf8(image->Name());
        EXPECT_TRUE(name.contains(QRegularExpression(QStringLiteral("[а-яё]{4}")))) << ToUtf8(image->Name());
    }
    // The measuring drawing carries what the pupil measures on it.
    EXPECT_NE(Name(Iface(form->Image1)).find("1 см"), std::string::npos);
}

TEST_F(FormTest, ATasksChildrenAreInReadingOrder)
{
    std::vector<std::string> names;
    QAccessibleInterface* task = Iface(form->GroupBox5);
    for (int i = 0; i < task->childCount(); ++i) names.push_back(Name(task->child(i)));
    const std::string q = ToUtf8(form->Label3->Caption());
    const std::string s1 = ToUtf8(form->Label4->Caption()), s3 = ToUtf8(form->Label6->Caption());
    const std::string s2 = "2. сумма расстояний от каждой её точки до двух данных точек Ф1 и Ф2, называемых фокусами, "
                           "есть величина постоянная.";
    EXPECT_EQ(names, (std::vector<std::string>{q, s1, s2, s3, "1", "2", "3", "1", "2", "3", "проверить", "повторить"}));
    // The window reads its page before the navigation bar below it.
    QAccessibleInterface* window = Iface(form);
    EXPECT_EQ(window->child(0)->object(), form->GroupBox0->Widget());
    EXPECT_EQ(window->child(window->childCount() - 1)->object(), form->SpeedButton6->Widget());
}

TEST_F(FormTest, ShapesAreOutOfTheTreeAndEveryOtherControlIsInIt)
{
    int controls = 0;
    Walk(Iface(form), [&](QAccessibleInterface* i) {
        const QObject* object = i->object();
        EXPECT_NE(object, nullptr);
        // A control's layout name is its object name; shapes are all named Shape...
        EXPECT_FALSE(object->objectName().startsWith(QStringLiteral("Shape"))) << object->objectName().toStdString();
        EXPECT_NE(i->role(), QAccessible::Client) << object->objectName().toStdString();
        ++controls;
        return true;
    });
    // The window and its 143 controls but the 25 shapes.
    EXPECT_EQ(controls, 1 + 143 - 25);
}

TEST_F(FormTest, HiddenPagesAreNeitherVisibleNorRead)
{
    auto readableNames = [&] {
        std::vector<std::string> names;
        for (QAccessibleInterface* i : Readable(Iface(form))) names.push_back(Name(i));
        return names;
    };
    auto contains = [](const std::vector<std::string>& names, const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    // The start page: its title, the portrait's caption, "старт"; nothing of the section
    // pages, and not the navigation bar that the start page covers.
    for (TControl* hidden : {static_cast<TControl*>(form->GroupBox1), static_cast<TControl*>(form->SpeedButton1),
                             static_cast<TControl*>(form->SpeedButton6), static_cast<TControl*>(form->RadioButton1)})
        EXPECT_TRUE(Iface(hidden)->state().invisible) << ToUtf8(hidden->Name());
    std::vector<std::string> names = readableNames();
    EXPECT_TRUE(contains(names, "старт"));
    EXPECT_TRUE(contains(names, "Ровизу Водово"));
    EXPECT_FALSE(contains(names, "проверить"));
    EXPECT_FALSE(contains(names, "эллипс"));
    EXPECT_EQ(names.size(), 7u); // window, page, "старт", two pictures, two labels

    Click(form->SpeedButton0);
    EXPECT_TRUE(Iface(form->GroupBox0)->state().invisible);
    EXPECT_TRUE(Iface(form->SpeedButton0)->state().invisible);
    EXPECT_FALSE(Iface(form->GroupBox1)->state().invisible);
    names = readableNames();
    EXPECT_FALSE(contains(names, "старт"));
    EXPECT_TRUE(contains(names, "эллипс"));
    EXPECT_TRUE(contains(names, "выход"));
    EXPECT_TRUE(contains(names, "е ="));
    EXPECT_FALSE(contains(names, "I закон ") || contains(names, ToUtf8(form->Label12->Caption())));
    // Every readable control lies on the ellipse page, in the navigation bar or is the window.
    for (QAccessibleInterface* i : Readable(Iface(form))) {
        QObject* o = i->object();
        const bool onPage = o == form->Widget() || o == form->GroupBox1->Widget() ||
                            form->GroupBox1->Widget()->isAncestorOf(static_cast<QWidget*>(o)) ||
                            o->parent() == form->Widget();
        EXPECT_TRUE(onPage) << o->objectName().toStdString();
    }
}

TEST_F(FormTest, PressActionsDoWhatAClickDoes)
{
    Press(form->SpeedButton0);
    EXPECT_EQ(form->GroupBox1->Width(), 1136);
    EXPECT_EQ(form->GroupBox0->Width(), 0);
    // Each section button through its action: its page and its bar.
    const std::vector<std::tuple<TSpeedButton*, TGroupBox*, TShape*>> sections = {
        {form->SpeedButton3, form->GroupBox3, form->Shape_3},
        {form->SpeedButton4, form->GroupBox4, form->Shape_4},
        {form->SpeedButton2, form->GroupBox2, form->Shape_2},
        {form->SpeedButton1, form->GroupBox1, form->Shape_1},
    };
    for (const auto& [button, page, bar] : sections) {
        Press(button);
        EXPECT_EQ(page->Width(), 1136) << ToUtf8(button->Caption());
        EXPECT_EQ(bar->Brush().Color(), clLime) << ToUtf8(button->Caption());
    }
    // An option chosen and checked through actions only.
    Press(form->RadioButton2);
    EXPECT_TRUE(form->RadioButton2->Checked());
    Press(form->SpeedButton5);
    EXPECT_EQ(ToUtf8(form->RadioButton2->Caption()), "верно");
    EXPECT_EQ(form->Shape_z12->Pen().Color(), clLime);
    // Choosing another clears the verdict, as its click handler does.
    Press(form->RadioButton1);
    EXPECT_TRUE(form->RadioButton2->Caption().empty());
    Press(form->SpeedButton7);
    EXPECT_FALSE(form->RadioButton1->Checked());
    // "выход" through its action closes like a click.
    Press(form->SpeedButton6);
    QApplication::processEvents(); // the close request's quit, posted like a quit message
    EXPECT_TRUE(Application->Terminated());
    Application->ResetTerminatedForTesting();
}

TEST_F(FormTest, ControlsThatCannotBeSeenOfferNoPress)
{
    // On the start page: the section pages' buttons and the covered navigation bar.
    for (TControl* c : {static_cast<TControl*>(form->SpeedButton5), static_cast<TControl*>(form->SpeedButton1),
                        static_cast<TControl*>(form->RadioButton1)}) {
        QAccessibleInterface* i = Iface(c);
        EXPECT_FALSE(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << ToUtf8(c->Name());
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QApplication::processEvents();
    EXPECT_EQ(form->GroupBox0->Width(), 1136);
    EXPECT_FALSE(form->RadioButton1->Checked());
}

TEST_F(FormTest, TheVerdictIsInTheCheckedOptionsName)
{
    Click(form->SpeedButton0);
    Click(form->RadioButton2);
    Click(form->SpeedButton5);
    QAccessibleInterface* option = Iface(form->RadioButton2);
    EXPECT_EQ(Name(option), "2, верно");
    EXPECT_TRUE(option->state().checked);
    Click(form->RadioButton3);
    Click(form->SpeedButton5);
    EXPECT_EQ(Name(Iface(form->RadioButton3)), "3, неверно");
    EXPECT_EQ(Name(Iface(form->RadioButton2)), "2");
}

TEST_F(FormTest, TheFieldsCarryTheirVerdictOnceChecked)
{
    Click(form->SpeedButton0);
    form->Edit1->SetText(String(u"0") + FormatSettings.DecimalSeparator + u"8");
    form->Edit2->SetText(u"4");
    Click(form->SpeedButton8);
    Click(form->SpeedButton10);
    EXPECT_EQ(Description(Iface(form->Edit1)), "верно");
    EXPECT_EQ(Description(Iface(form->Edit2)), "неверно");
    EXPECT_EQ(Iface(form->Edit1)->text(QAccessible::Value).toStdString(), ToUtf8(form->Edit1->Text()));
    ASSERT_NE(Iface(form->Edit1)->textInterface(), nullptr);
    EXPECT_EQ(Iface(form->Edit1)->textInterface()->characterCount(), 3);
    // No attributes, in one run over the whole text: a reader that reads a line run by
    // run must get all of "0,8".
    for (int offset : {0, 2, 3}) {
        int start = -2, end = -2;
        EXPECT_EQ(Iface(form->Edit1)->textInterface()->attributes(offset, &start, &end), QString());
        EXPECT_EQ(std::pair(start, end), std::pair(0, 3)) << "at " << offset;
    }
    Click(form->SpeedButton9);
    EXPECT_EQ(Description(Iface(form->Edit1)), "");
    EXPECT_EQ(Description(Iface(form->Edit2)), "");
    EXPECT_EQ(Name(Iface(form->Edit1)), "е =");
}

TEST(AccessibleLinks, AControlWhoseWidgetGoesWithItsParentIsNoLongerFoundBehindIt)
{
    // A parent freed before its child control takes the child's widget with it; the
    // child control lives on, and the address of its widget may be reused by any widget.
    TForm form(nullptr);
    auto* box = new TGroupBox(&form, &form);
    auto* label = new TLabel(&form, box);
    QWidget* labelWidget = label->Widget();
    ASSERT_EQ(ControlOfWidget(labelWidget), label);
    box->Free();
    EXPECT_EQ(label->Widget(), nullptr);
    EXPECT_EQ(ControlOfWidget(labelWidget), nullptr);
}

// Every drawn pixel of a text lies in the place of one of its characters (give or take a
// pixel at the sides), and every letter's or digit's place holds drawn pixels; the
// character at the middle of each place is that character. The places, in the
// control's own coordinates, go to `places`.
static void ExpectTextWhereDrawn(QWidget* w, QAccessibleTextInterface* text, const QString& shown, std::vector<QRect>& places)
{
    places.clear();
    for (int k = 0; k < shown.size(); ++k) {
        const QRect global = text->characterRect(k);
        places.push_back(global.isEmpty() ? QRect() : QRect(w->mapFromGlobal(global.topLeft()), global.size()));
        if (!shown.at(k).isSpace()) {
            ASSERT_FALSE(places.back().isEmpty()) << k;
            // Inside the control's width; the last line's descenders may pass its bottom
            // edge by a pixel or two, as the painted text does, clipped.
            const QRect& place = places.back();
            EXPECT_TRUE(place.left() >= 0 && place.right() < w->width()) << k;
            EXPECT_TRUE(place.top() >= 0 && place.top() < w->height() && place.bottom() < w->height() + 3)
                << k << " " << place.top() << ".." << place.bottom() << " of " << w->height();
            EXPECT_EQ(text->offsetAtPoint(global.center()), k) << k;
        }
    }
    // Ink: pixels far from the background, which the top-left corner shows. On a scaled
    // screen the picture has device pixels, the places window pixels.
    const QImage picture = w->grab().toImage();
    const double ratio = picture.devicePixelRatio();
    const QColor background = picture.pixelColor(0, 0);
    auto ink = [&](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                   std::abs(c.blue() - background.blue()) > 200;
    };
    int stray = 0, inked = 0;
    std::vector<bool> letterInked(shown.size(), false);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (!ink(x, y)) continue;
            ++inked;
            bool placed = false;
            for (int k = 0; k < shown.size(); ++k)
                if (places[k].adjusted(-1, 0, 1, 0).contains(int(x / ratio), int(y / ratio))) {
                    placed = true;
                    letterInked[k] = true;
                }
            if (!placed) ++stray;
        }
    // A window fitted to a small screen draws smaller letters: less ink by the square.
    const ScreenFit& fit = ScreenFitNow();
    EXPECT_GT(inked, fit.Apply(fit.Apply(20)));
    EXPECT_EQ(stray, 0);
    for (int k = 0; k < shown.size(); ++k)
        if (shown.at(k).isLetterOrNumber()) {
            EXPECT_TRUE(letterInked[k]) << k << " " << static_cast<int>(shown.at(k).unicode());
        }
}

// A label's text reaches a screen reader through the text interface too, and each
// character's place is where the label draws it. Wrapped lines, a line narrowed to fit
// and blanks in a row are among the cases.
TEST_F(FormTest, LabelsReadTheirTextWhereTheyDrawIt)
{
    Click(form->SpeedButton0); // the ellipse page, with its wrapped statements
    for (TLabel* label : {form->Label4, form->Label6, form->Label50, form->Label3}) {
        SCOPED_TRACE(ToUtf8(label->Name()));
        QAccessibleInterface* i = Iface(label);
        QAccessibleTextInterface* text = i->textInterface();
        ASSERT_NE(text, nullptr);
        const QString caption = QString::fromStdU16String(label->Caption());
        EXPECT_EQ(text->characterCount(), caption.size());
        EXPECT_EQ(text->text(0, text->characterCount()), caption);
        EXPECT_EQ(text->text(0, -1), caption);
        EXPECT_EQ(text->text(2, 5), caption.mid(2, 3));
        EXPECT_EQ(text->text(5, 2), QString());
        EXPECT_TRUE(text->characterRect(-1).isEmpty());
        EXPECT_TRUE(text->characterRect(static_cast<int>(caption.size())).isEmpty());
        EXPECT_EQ(text->selectionCount(), 0);
        std::vector<QRect> places;
        ExpectTextWhereDrawn(label->Widget(), text, caption, places);
        // Broken into lines where the label wraps: the last word below the first.
        if (label->WordWrap()) {
            EXPECT_GT(places.back().top(), places.front().bottom());
        }
    }
    // No character below the text.
    QAccessibleTextInterface* text = Iface(form->Label4)->textInterface();
    QWidget* w = form->Label4->Widget();
    EXPECT_EQ(text->offsetAtPoint(w->mapToGlobal(QPoint(2, w->height() + 5))), -1);
}

// A reader reviews a text through its text interface and falls back on the name only where
// there is none. So a text whose caption a Russian voice misreads (Roman numerals, Latin
// letters) offers none and is read by its spoken name; every other text offers its
// caption, as drawn. Every name is in Cyrillic letters, the captions as they were.
TEST_F(FormTest, TextsAVoiceMisreadsAreReadByTheirSpokenNamesAlone)
{
    const std::set<std::string> spokenOnly = {"Label1",  "Label5",  "Label11", "Label12", "Label27",
                                              "Label28", "Label35", "Label36", "Label41"};
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    std::set<std::string> withoutText;
    int texts = 0;
    Walk(Iface(form), [&](QAccessibleInterface* i) {
        const TControl* control = ControlOfWidget(i->object());
        const std::string name = control ? ToUtf8(control->Name()) : std::string();
        EXPECT_FALSE(i->text(QAccessible::Name).contains(latin)) << name << ": " << Name(i);
        const auto* label = dynamic_cast<const TLabel*>(control);
        if (!label) return true;
        ++texts;
        const QString caption = QString::fromStdU16String(label->Caption());
        if (QAccessibleTextInterface* text = i->textInterface()) {
            EXPECT_EQ(text->text(0, -1), caption) << name;
            EXPECT_EQ(i->text(QAccessible::Name), caption) << name;
        } else {
            withoutText.insert(name);
            EXPECT_TRUE(caption.contains(latin)) << name;
            EXPECT_NE(i->text(QAccessible::Name), caption) << name;
        }
        return true;
    });
    EXPECT_GT(texts, 40);
    EXPECT_EQ(withoutText, spokenOnly);
    // What is drawn stays.
    EXPECT_EQ(ToUtf8(form->Label11->Caption()), "I закон");
    EXPECT_EQ(ToUtf8(form->Label1->Caption()), "Rovizu Vodovo");
}

// The number fields' characters are where the fields draw them, QLineEdit's inner margin
// included, whatever their texts.
TEST_F(FormTest, FieldsReadTheirTextWhereTheyDrawIt)
{
    Click(form->SpeedButton0);
    for (const auto& [field, shown] : {std::pair{form->Edit1, u"0,8"}, std::pair{form->Edit2, u"5,123"},
                                       std::pair{form->Edit1, u"W\u0439\u00e9,1"}, std::pair{form->Edit2, u"1"}}) {
        SCOPED_TRACE(ToUtf8(shown));
        field->SetText(shown);
        // No caret in the picture.
        field->Widget()->clearFocus();
        QAccessibleTextInterface* text = Iface(field)->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->characterRect(-1).isEmpty());
        EXPECT_TRUE(text->characterRect(text->characterCount()).isEmpty());
        std::vector<QRect> places;
        ExpectTextWhereDrawn(field->Widget(), text, QString::fromUtf16(shown), places);
        // Exactly there: the ink begins at the first glyph's left bearing, ends at the
        // last one's right edge and rises from the baseline as the font says.
        QWidget* w = field->Widget();
        const QImage picture = w->grab().toImage();
        const double ratio = picture.devicePixelRatio();
        const QColor background = picture.pixelColor(0, 0);
        double inkLeft = 1e9, inkRight = -1e9, inkTop = 1e9;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                        std::abs(c.blue() - background.blue()) <= 200)
                    continue;
                inkLeft = std::min(inkLeft, x / ratio);
                inkRight = std::max(inkRight, (x + 1) / ratio);
                inkTop = std::min(inkTop, y / ratio);
            }
        const QString all = QString::fromUtf16(shown);
        const QFontMetricsF metrics(w->font());
        EXPECT_NEAR(inkLeft, places.front().left() + metrics.boundingRect(all.front()).left(), 1.5);
        EXPECT_NEAR(inkRight, places.back().left() + metrics.boundingRect(all.back()).right(), 1.5);
        // (The baseline falls on a whole device pixel: on a scaled screen up to a pixel more.)
        EXPECT_NEAR(inkTop, places.front().top() + metrics.ascent() + metrics.tightBoundingRect(all).top(), 2.0);
        // Beside the text, nothing.
        EXPECT_EQ(text->offsetAtPoint(w->mapToGlobal(QPoint(places.back().right() + 3, places.back().center().y()))), -1);
    }
}
