// The trainer's window as plain Qt widgets, shared by the start-up benchmark's two peers
// (minimal_qt builds everything before its first paint, fair_qt only the start page and
// the bar). 143 widgets of the trainer's kinds (13 group boxes, 23 push buttons, 25
// painted shapes, 52 labels, 10 pictures, 18 radio buttons, 2 line edits) in the same
// places, on five pages of which only the start page is shown.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace peer {

// The ten pictures, in the order the layout places them.
enum class Picture { Panorama, Portrait, Page1, Page2, Page3, Page4, Task1, Task3, Task5, Task6 };

// What the two peers make differently: the group boxes and the pictures.
class Kit {
public:
    virtual ~Kit() = default;
    virtual QWidget* Group(QWidget* parent, QRect r, const QString& caption) = 0;
    virtual void Image(QWidget* parent, QPoint at, Picture picture) = 0;
};

// The top-level window with the trainer's title, frame hints, size, colour and font;
// Esc or a close message from the window manager closes it.
class Window : public QWidget {
public:
    Window();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

void BuildBar(QWidget* window);                   // 5 buttons and 4 indicator bars
void BuildStartPage(QWidget* window, Kit& kit);   // the start page with its 6 children
QWidget* SectionPage(QWidget* window, Kit& kit);  // one hidden section page, empty
void FillSectionPage(QWidget* page, int p, Kit& kit);  // section page p (0 to 3)
void Centre(QWidget& window);                     // on the primary screen, as the trainer is

// Run with --count, the number of widgets under the window.
bool CountRequested(int argc, char** argv, QWidget& window);

} // namespace peer
