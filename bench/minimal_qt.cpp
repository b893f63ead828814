// The eager yardstick for the startup benchmark: the trainer's window as a Qt Widgets
// program written the obvious way (peer_layout.h). All 143 widgets are built before the
// first paint, the group boxes are QGroupBox, and the ten pictures are made in memory
// (of the same sizes) instead of decoded. Esc or a close message from the window manager
// ends it with exit code 0. Run with --count, it prints the number of its widgets.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

#include "bench/peer_layout.h"

namespace {

class EagerKit : public peer::Kit {
public:
    QWidget* Group(QWidget* parent, QRect r, const QString& caption) override
    {
        auto* box = new QGroupBox(caption, parent);
        box->setGeometry(r);
        return box;
    }

    void Image(QWidget* parent, QPoint at, peer::Picture picture) override
    {
        // The sizes of the trainer's pictures, in the order of peer::Picture.
        static const QSize sizes[10] = {{1184, 192}, {200, 275}, {227, 211}, {280, 173}, {280, 159},
                                        {280, 167}, {315, 170}, {420, 169}, {466, 125}, {454, 119}};
        const int which = static_cast<int>(picture);
        auto* image = new QLabel(parent);
        image->setPixmap(Generated(sizes[which], 0x102030u * static_cast<QRgb>(which + 1)));
        image->setGeometry(QRect(at, sizes[which]));
    }

private:
    static QPixmap Generated(QSize size, QRgb seed)
    {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x) line[x] = seed ^ qRgb(x & 0xff, y & 0xff, (x + y) & 0xff);
        }
        return QPixmap::fromImage(image);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "minimal_qt: no display\n");
        return 1;
    }
    QApplication app(argc, argv);
    EagerKit kit;
    peer::Window window;
    peer::BuildBar(&window);
    peer::BuildStartPage(&window, kit);
    for (int p = 0; p < 4; ++p) peer::FillSectionPage(peer::SectionPage(&window, kit), p, kit);
    peer::Centre(window);
    if (peer::CountRequested(argc, argv, window)) return 0;
    window.show();
    return app.exec();
}
