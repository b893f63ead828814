/*
 * Builds a fixed-size window's tree of Qt widgets at hard-coded pixel positions: a bar, a start
 * page and section pages. The caller's Kit makes the group boxes and pictures; the rest are
 * created here, each with a parent that owns it, so no pointer needs deleting. SectionPage gives
 * an empty page and FillSectionPage adds its contents, so a caller can put off the filling. A
 * sibling created later lies on top, so a frame must be created before what it surrounds.
 */
#include "bench/peer_layout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace peer {

namespace {

// Sizes are in pixels, not points, so the screen's DPI does not change them.
QFont Arial(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A rectangle or rounded rectangle with a 1-pixel outline, like the trainer's shapes.
class Shape : public QWidget {
public:
    Shape(QWidget* parent, QRect r, QColor pen, QColor brush, bool rounded)
        : QWidget(parent), pen_(pen), brush_(brush), rounded_(rounded)
    {
        setGeometry(r);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(pen_);
        p.setBrush(brush_);
        // The outline reaches one pixel past the rectangle's width and height, so shrinking it
        // keeps the right and bottom edges inside the widget. A 120 by 20 shape draws 119 by 19,
        // with radius 20 / 8 = 2.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (rounded_) {
            const int radius = std::min(width(), height()) / 8;
            p.drawRoundedRect(r, radius, radius);
        } else {
            p.drawRect(r);
        }
    }

private:
    QColor pen_, brush_;
    bool rounded_;
};

QLabel* Label(QWidget* parent, int x, int y, const QString& text, QColor colour, int pixels = 19, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setFont(Arial(pixels, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(x, y);
    // Sized last, because the fit depends on the font set above.
    label->adjustSize();
    return label;
}

QPushButton* Button(QWidget* parent, QRect r, const QString& text, int pixels = 19)
{
    auto* button = new QPushButton(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(Arial(pixels));
    button->setGeometry(r);
    return button;
}

const QColor grey(109, 109, 109), teal(0, 128, 128), red(255, 0, 0);

// Indexed by section, 0 to 3, for both the bar's captions and the page titles. The bytes must be
// UTF-8, since both uses decode them with fromUtf8.
const char* const sections[] = {"эллипс", "I закон", "II закон", "III закон"};

// One task of a section page: a question, statements, options in frames, the buttons.
void ChoiceTask(QWidget* box, int options, int labels, std::optional<Picture> picture, Kit& kit)
{
    Label(box, 5, 24, QStringLiteral("Выберите правильную формулировку закона движения планет:"), grey);
    for (int k = 0; k < options; ++k) {
        const int d = 60 * k;
        new Shape(box, QRect(588, 69 + d, 120, 20), Qt::white, Qt::white, true);
        auto* option = new QRadioButton(box);
        option->setFont(Arial(19));
        option->setGeometry(590, 70 + d, 113, 17);
    }
    // The question counts as the first label, so the loop starts at 1. The rest fill columns of
    // three: i = 5 gives row 1, column 1, a grey "2" at (578, 116).
    for (int i = 1; i < labels; ++i) {
        const int row = (i - 1) % 3, column = (i - 1) / 3;
        Label(box, column ? 578 : 5, 56 + 60 * row, column ? QStringLiteral("%1").arg(row + 1)
                  : QStringLiteral("%1. орбита каждой планеты есть эллипс, в одном из фокусов").arg(row + 1),
              column ? grey : teal);
    }
    if (picture) kit.Image(box, QPoint(16, 56), *picture);
    Button(box, QRect(720, 69, 120, 25), QStringLiteral("проверить"));
    Button(box, QRect(720, 189, 120, 25), QStringLiteral("повторить"));
}

// The numeric task's two fields in their frames, their labels and its own button.
void NumericFields(QWidget* task)
{
    for (int f = 0; f < 2; ++f) {
        new Shape(task, QRect(518, 70 + 40 * f, 120, 32), grey, Qt::white, true);
        auto* field = new QLineEdit(task);
        // The Shape behind draws the outline, so the field's own frame is off and its 110 by 28
        // area fits inside.
        field->setFrame(false);
        field->setMaxLength(5);
        field->setGeometry(520, 72 + 40 * f, 110, 28);
        Label(task, 476, 78 + 40 * f, f ? QStringLiteral("а =") : QStringLiteral("е ="), grey);
    }
    Label(task, 644, 118, QStringLiteral("см"), grey);
    Label(task, 5, 24, QStringLiteral("Определите эксцентриситет эллипса и большую полуось"), grey);
    Button(task, QRect(720, 110, 120, 25), QStringLiteral("проверить"));
}

} // namespace

Window::Window()
{
    setWindowTitle(QStringLiteral("Законы движения планет"));
    // CustomizeWindowHint turns off the default decorations, so the title bar and close button
    // have to be named.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(1152, 650);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(Arial(19));
}

void Window::keyPressEvent(QKeyEvent* e)
{
    // A focused child sees the key first; it arrives here if the child ignores it.
    if (e->key() == Qt::Key_Escape) close();
    QWidget::keyPressEvent(e);
}

void BuildBar(QWidget* window)
{
    for (int i = 0; i < 4; ++i) Button(window, QRect(5 + 125 * i, 546, 120, 25), QString::fromUtf8(sections[i]), 16);
    for (int i = 0; i < 4; ++i)
        new Shape(window, QRect(5 + 125 * i, 536, 120, 6), QColor(192, 192, 192), i ? Qt::white : Qt::green, false);
    Button(window, QRect(885, 546, 113, 25), QStringLiteral("выход"), 16);
}

void BuildStartPage(QWidget* window, Kit& kit)
{
    QWidget* start = kit.Group(window, QRect(5, 5, 1136, 592), QString());
    Button(start, QRect(880, 432, 120, 25), QStringLiteral("старт"));
    kit.Image(start, QPoint(0, 232), Picture::Panorama);
    new Shape(start, QRect(70, 110, 204, 279), Qt::black, Qt::white, false);
    kit.Image(start, QPoint(72, 112), Picture::Portrait);
    Label(start, 72, 392, QStringLiteral("Rovizu Vodovo"), QColor(191, 205, 219));
    Label(start, 396, 178, QStringLiteral("Законы движения планет"), grey, 48, true);
}

QWidget* SectionPage(QWidget* window, Kit& kit)
{
    // The zero width asked for leaves nothing of the page to see, while its children can still be
    // placed from its corner.
    return kit.Group(window, QRect(5, 5, 0, 524), QString());
}

// p indexes the tables unchecked, so it must be 0 to 3. Task t of page p is entry 2 * p + t: p =
// 2, t = 1 reads entry 5, with 2 options, 5 labels and Task5.
void FillSectionPage(QWidget* page, int p, Kit& kit)
{
    // Each page has a title, a picture and two tasks: 7 choice tasks with 18 options in
    // all, and the numeric task with its two fields.
    static const int options[8] = {3, 0, 2, 3, 3, 2, 3, 2};
    // 42 labels in the tasks, 4 in the numeric task, 4 titles and 2 on the start page: 52.
    static const int labels[8] = {6, 6, 4, 5, 5, 5, 6, 5};
    static const Picture pages[4] = {Picture::Page1, Picture::Page2, Picture::Page3, Picture::Page4};
    static const std::optional<Picture> tasks[8] = {std::nullopt, Picture::Task1, std::nullopt, Picture::Task3,
                                                    std::nullopt, Picture::Task5, Picture::Task6, std::nullopt};
    Label(page, 8, 10, QString::fromUtf8(sections[p]), red);
    kit.Image(page, QPoint(888, 56), pages[p]);
    for (int t = 0; t < 2; ++t) {
        const int i = 2 * p + t;
        QWidget* task = kit.Group(page, QRect(5, t ? 272 : 40, 868, 233), t ? QStringLiteral("задание 2") : QStringLiteral("задание 1"));
        // ChoiceTask still runs for the numeric task, with zero options, and adds its labels,
        // picture and two buttons.
        if (i == 1) NumericFields(task);
        ChoiceTask(task, options[i], labels[i], tasks[i], kit);
    }
}

void Centre(QWidget& window)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // On a 1024 by 768 screen the 1152 by 650 window would get x = -64, which is raised to 0 so
    // that its left edge stays visible; y is 59.
    window.move(std::max(0, (screen.width() - window.width()) / 2), std::max(0, (screen.height() - window.height()) / 2));
}

bool CountRequested(int argc, char** argv, QWidget& window)
{
    if (argc < 2 || std::strcmp(argv[1], "--count") != 0) return false;
    // The search is recursive and leaves out the window itself. It counts what exists at the time
    // of the call, so build the pages first.
    std::printf("%d\n", static_cast<int>(window.findChildren<QWidget*>().size()));
    return true;
}

} // namespace peer
