// The fair yardstick for the startup benchmark: a plain Qt Widgets program that does the
// work the trainer does before its first picture, and no more. The window, the bar and
// the start page come first; the four section pages, empty at first, are filled once the
// first picture has left for the server. The pictures are the trainer's own files,
// decoded by libjpeg and giflib when the trainer decodes them (fair_pictures.h). The
// group boxes are drawn frames, as the trainer's are: a QGroupBox under Fusion would
// read its frame from a PNG, and with it load every image-format plugin. Without a
// session bus it does not let libdbus launch one, as the trainer does not. Esc or a
// close message from the window manager ends it with exit code 0.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPainter>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "assets/Assets.h"
#include "bench/fair_pictures.h"
#include "bench/peer_layout.h"

namespace {

// A group box as the trainer draws it: white, a thin line round it, the caption on it.
class Frame : public QWidget {
public:
    Frame(QWidget* parent, QRect r, const QString& caption) : QWidget(parent), caption_(caption) { setGeometry(r); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const QFontMetrics metrics(font());
        const int top = caption_.isEmpty() ? 0 : metrics.height() / 2;
        p.setPen(palette().color(QPalette::Mid).lighter(130));
        p.drawRect(QRect(0, top, width(), height() - top).adjusted(0, 0, -1, -1));
        if (caption_.isEmpty()) return;
        const QRect text(8, 0, metrics.horizontalAdvance(caption_) + 2, metrics.height());
        p.fillRect(text, Qt::white);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
    }

private:
    QString caption_;
};

class FairKit : public peer::Kit {
public:
    QWidget* Group(QWidget* parent, QRect r, const QString& caption) override { return new Frame(parent, r, caption); }

    void Image(QWidget* parent, QPoint at, peer::Picture picture) override
    {
        static const std::array<const std::span<const std::uint8_t>*, 10> files = {
            &assets::Img_fon, &assets::Img_kepler, &assets::Image2, &assets::Image3, &assets::Image5,
            &assets::Image7, &assets::Image1, &assets::Image4, &assets::Image6, &assets::Image9};
        new FilePicture(parent, at, *files[static_cast<std::size_t>(picture)]);
    }
};

// The window; its first paint schedules the section pages for the moment after the
// picture has been sent, when the event loop is about to wait.
class FairWindow : public peer::Window {
public:
    explicit FairWindow(FairKit& kit) : kit_(kit)
    {
        peer::BuildBar(this);
        peer::BuildStartPage(this, kit_);
        for (QWidget*& page : pages_) page = peer::SectionPage(this, kit_);
    }

    void FillPages()
    {
        if (filled_) return;
        filled_ = true;
        // Hidden while they fill: a widget shown on its own in a visible window makes Qt
        // ask the server where the pointer is, once per widget.
        for (QWidget* page : pages_) page->hide();
        for (int p = 0; p < 4; ++p) peer::FillSectionPage(pages_[static_cast<std::size_t>(p)], p, kit_);
        for (QWidget* page : pages_) page->show();
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        peer::Window::paintEvent(e);
        if (scheduled_) return;
        scheduled_ = true;
        auto* dispatcher = QAbstractEventDispatcher::instance();
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, once] {
            disconnect(*once);
            QMetaObject::invokeMethod(this, [this] { FillPages(); }, Qt::QueuedConnection);
        });
    }

private:
    FairKit& kit_;
    std::array<QWidget*, 4> pages_{};
    bool scheduled_ = false, filled_ = false;
};

// Without a bus address and without the user's bus socket, libdbus would start a bus
// through dbus-launch; the trainer gives it an address that fails at once instead.
void KeepSessionBusFromAutolaunch()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "fair_qt: no display\n");
        return 1;
    }
    KeepSessionBusFromAutolaunch();
    QApplication app(argc, argv);
    FairKit kit;
    FairWindow window(kit);
    peer::Centre(window);
    if (argc > 1) {
        window.FillPages();
        return peer::CountRequested(argc, argv, window) ? 0 : 1;
    }
    window.show();
    return app.exec();
}
