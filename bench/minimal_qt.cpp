// The yardstick for the startup benchmark: the least a Qt Widgets program has to do to
// show a window like the trainer's. The same 143 widgets of the same kinds (13 group
// boxes, 23 push buttons, 25 painted shapes, 52 labels, 10 pictures, 18 radio buttons,
// 2 line edits), in the same places on five pages of which only the start page is
// shown, with pictures of the same sizes made in memory instead of decoded. Esc or a
// close message from the window manager ends it with exit code 0.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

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

class Window : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) close();
        QWidget::keyPressEvent(e);
    }
};

QPixmap Picture(int w, int h, QRgb seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = seed ^ qRgb(x & 0xff, y & 0xff, (x + y) & 0xff);
    }
    return QPixmap::fromImage(image);
}

QLabel* Label(QWidget* parent, int x, int y, const QString& text, QColor colour, int pixels = 19, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setFont(Arial(pixels, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(x, y);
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

QLabel* Image(QWidget* parent, int x, int y, int w, int h, QRgb seed)
{
    auto* image = new QLabel(parent);
    image->setPixmap(Picture(w, h, seed));
    image->setGeometry(x, y, w, h);
    return image;
}

QGroupBox* Group(QWidget* parent, QRect r, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setFont(Arial(19));
    box->setGeometry(r);
    return box;
}

const QColor grey(109, 109, 109), teal(0, 128, 128), red(255, 0, 0), green(0, 128, 0);

// One task of a section page: a question, statements, options in frames, the buttons.
void ChoiceTask(QGroupBox* box, int options, int labels, int images, QRgb seed)
{
    Label(box, 5, 24, QStringLiteral("Выберите правильную формулировку закона движения планет:"), grey);
    for (int k = 0; k < options; ++k) {
        const int d = 60 * k;
        new Shape(box, QRect(588, 69 + d, 120, 20), Qt::white, Qt::white, true);
        auto* option = new QRadioButton(box);
        option->setFont(Arial(19));
        option->setGeometry(590, 70 + d, 113, 17);
    }
    for (int i = 1; i < labels; ++i) {
        const int row = (i - 1) % 3, column = (i - 1) / 3;
        Label(box, column ? 578 : 5, 56 + 60 * row, column ? QStringLiteral("%1").arg(row + 1)
                  : QStringLiteral("%1. орбита каждой планеты есть эллипс, в одном из фокусов").arg(row + 1),
              column ? grey : teal);
    }
    for (int i = 0; i < images; ++i) Image(box, 16, 56, 420, 160, seed);
    Button(box, QRect(720, 69, 120, 25), QStringLiteral("проверить"));
    Button(box, QRect(720, 189, 120, 25), QStringLiteral("повторить"));
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "minimal_qt: no display\n");
        return 1;
    }
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("Законы движения планет"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window.setFixedSize(1152, 650);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFont(Arial(19));

    // Navigation bar: 5 buttons, 4 bars.
    const char* sections[] = {"эллипс", "I закон", "II закон", "III закон"};
    for (int i = 0; i < 4; ++i) Button(&window, QRect(5 + 125 * i, 546, 120, 25), QString::fromUtf8(sections[i]), 16);
    for (int i = 0; i < 4; ++i)
        new Shape(&window, QRect(5 + 125 * i, 536, 120, 6), QColor(192, 192, 192), i ? Qt::white : Qt::green, false);
    Button(&window, QRect(885, 546, 113, 25), QStringLiteral("выход"), 16);

    // Start page: 6 widgets.
    QGroupBox* start = Group(&window, QRect(5, 5, 1136, 592), QString());
    Button(start, QRect(880, 432, 120, 25), QStringLiteral("старт"));
    Image(start, 0, 232, 1184, 192, 0x101010);
    new Shape(start, QRect(70, 110, 204, 279), Qt::black, Qt::white, false);
    Image(start, 72, 112, 200, 275, 0x302010);
    Label(start, 72, 392, QStringLiteral("Rovizu Vodovo"), QColor(191, 205, 219));
    Label(start, 396, 178, QStringLiteral("Законы движения планет"), grey, 48, true);

    // Four section pages of width 0, each with a title, a picture and two tasks:
    // 7 choice tasks with 18 options in all, and the numeric task with its two fields.
    const int options[8] = {3, 0, 2, 3, 3, 2, 3, 2};
    const int labels[8] = {6, 6, 4, 5, 5, 5, 6, 5};   // 42 in the tasks, 4 titles, 2 on the start page,
    const int images[8] = {0, 1, 0, 1, 0, 1, 1, 0};   // and 4 more in the numeric task: 52
    for (int p = 0; p < 4; ++p) {
        QGroupBox* section = Group(&window, QRect(5, 5, 0, 524), QString());
        Label(section, 8, 10, QString::fromUtf8(sections[p]), red);
        Image(section, 888, 56, 227, 211, 0x204060u + static_cast<QRgb>(p));
        for (int t = 0; t < 2; ++t) {
            const int i = 2 * p + t;
            QGroupBox* task = Group(section, QRect(5, t ? 272 : 40, 868, 233),
                                    t ? QStringLiteral("задание 2") : QStringLiteral("задание 1"));
            if (i == 1) {
                for (int f = 0; f < 2; ++f) {
                    new Shape(task, QRect(518, 70 + 40 * f, 120, 32), grey, Qt::white, true);
                    auto* field = new QLineEdit(task);
                    field->setFrame(false);
                    field->setMaxLength(5);
                    field->setGeometry(520, 72 + 40 * f, 110, 28);
                    Label(task, 476, 78 + 40 * f, f ? QStringLiteral("а =") : QStringLiteral("е ="), grey);
                }
                Label(task, 644, 118, QStringLiteral("см"), grey);
                Label(task, 5, 24, QStringLiteral("Определите эксцентриситет эллипса и большую полуось"), grey);
                Button(task, QRect(720, 110, 120, 25), QStringLiteral("проверить"));
            }
            ChoiceTask(task, options[i], labels[i], images[i], 0x405060u + static_cast<QRgb>(i));
        }
    }

    const QSize screen = app.primaryScreen()->size();
    window.move(std::max(0, (screen.width() - 1152) / 2), std::max(0, (screen.height() - 650) / 2));
    if (app.arguments().contains(QStringLiteral("--count"))) {
        std::printf("%d\n", static_cast<int>(window.findChildren<QWidget*>().size()));
        return 0;
    }
    window.show();
    return app.exec();
}
