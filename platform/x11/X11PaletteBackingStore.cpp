// Sections: finding what Qt cannot paint; WindowSurface (one window's buffer and its way
// to the X server); PaletteBackingStore (the event filter that stands in for Qt's
// painting); installation.
//
// The requests go through Qt's own connection to the X server, so they reach the server
// in order with Qt's: after the window exists, after Qt's own (empty) flush of the same
// area. xcb, unlike Xlib, never ends the program on an error; a broken connection makes
// every request a no-op and is Qt's to report.
#include "platform/x11/X11PaletteBackingStore.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include "platform/x11/X11ColourTable.h"

namespace {

// ---- What Qt cannot paint --------------------------------------------------------------

xcb_connection_t* QtConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Qt's window buffer for a visual it has no image format for is a null image. On a
// GrayScale visual it paints grey levels as pixel values, as if the colormap held a grey
// ramp, which nobody puts there.
bool QtCannotPaint(QWidget* window)
{
    QBackingStore* store = window->backingStore();
    if (!store || window->size().isEmpty()) return false;
    // No buffer at all (as Qt's scaled buffer can be before its first paint): nothing of
    // Qt's would arrive either.
    QPaintDevice* device = store->paintDevice();
    if (!device) return true;
    if (device->devType() != QInternal::Image) return false;
    const auto* image = static_cast<QImage*>(device);
    return image->isNull() || image->format() == QImage::Format_Grayscale8;
}

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply)
{
    return {reply, &std::free};
}

// ---- WindowSurface ---------------------------------------------------------------------

// One top-level window: the RGB image its widgets paint into, the same in the window's
// pixel values, and what of them still has to be painted or sent. The widgets and their
// damage count in Qt's logical pixels; the images and what is sent, in the window's own
// (more of them where Qt scales the window by a device pixel ratio).
class WindowSurface {
public:
    WindowSurface(QWidget* window, xcb_connection_t* connection) : window_(window), connection_(connection) {}

    QWidget* Window() const { return window_; }
    void Damage(const QRegion& region) { toRender_ += region; }
    void Exposed() { toPut_ += QRect(QPoint(), rgb_.size()); }

    // Paints what was damaged and sends it with what was exposed. False when the window
    // is gone or cannot take 8-bit pixels.
    template <typename Tables>
    bool Update(Tables& tables, bool& rendering);
    // Frees what the surface holds on the server, once it is no longer used; a message
    // box comes and goes with each error, and its graphics context would stay behind.
    void Release();

private:
    template <typename Tables>
    bool Attach(Tables& tables);
    void Resize(const QSize& size, qreal ratio);
    QRegion InPixels(const QRegion& logical) const;
    void Convert(const QRegion& region);
    void Put(const QRect& rect);

    QPointer<QWidget> window_;
    xcb_connection_t* connection_;
    xcb_window_t id_ = 0;
    xcb_gcontext_t gc_ = 0;
    uint8_t depth_ = 0;
    int rowAlign_ = 4; // bytes: the server's scanline pad
    X11ColourTable* colours_ = nullptr;
    QImage rgb_;
    std::vector<uint8_t> pixels_;
    int stride_ = 0;
    QRegion toRender_; // logical
    QRegion toPut_;    // pixels
};

// Reads the window's visual and depth, gives a window of the default visual the default
// colormap (Qt gives it one of its own that only a window manager would install, so the
// colours would show wrong without one), and finds the colormap's colour table.
template <typename Tables>
bool WindowSurface::Attach(Tables& tables)
{
    id_ = static_cast<xcb_window_t>(window_->internalWinId());
    if (!id_) return false;
    auto attributes = Owned(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id_), nullptr));
    auto geometry = Owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id_), nullptr));
    if (!attributes || !geometry) return false;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    bool eightBits = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth != geometry->depth) continue;
        eightBits = f.data->bits_per_pixel == 8;
        rowAlign_ = std::max(1, f.data->scanline_pad / 8);
    }
    if (!eightBits) return false;
    depth_ = geometry->depth;
    xcb_colormap_t colormap = attributes->colormap;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
        if (s.data->root == geometry->root && s.data->root_visual == attributes->visual) {
            colormap = s.data->default_colormap;
            xcb_change_window_attributes(connection_, id_, XCB_CW_COLORMAP, &colormap);
        }
    }
    auto& table = tables[colormap];
    if (!table) table = std::make_unique<X11ColourTable>(connection_, colormap, depth_);
    colours_ = table.get();
    if (gc_) xcb_free_gc(connection_, gc_);
    gc_ = xcb_generate_id(connection_);
    xcb_create_gc(connection_, gc_, id_, 0, nullptr);
    rgb_ = QImage();
    return true;
}

void WindowSurface::Release()
{
    if (gc_) xcb_free_gc(connection_, gc_);
    gc_ = 0;
}

void WindowSurface::Resize(const QSize& size, qreal ratio)
{
    rgb_ = QImage(size, QImage::Format_RGB32);
    rgb_.setDevicePixelRatio(ratio);
    stride_ = (size.width() + rowAlign_ - 1) / rowAlign_ * rowAlign_;
    pixels_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(size.height()), 0);
    toRender_ = QRect(QPoint(), window_->size());
}

// Every pixel that a logical rectangle touches.
QRegion WindowSurface::InPixels(const QRegion& logical) const
{
    const qreal ratio = rgb_.devicePixelRatio();
    QRegion pixels;
    for (const QRect& rect : logical)
        pixels += QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
    return pixels & QRect(QPoint(), rgb_.size());
}

template <typename Tables>
bool WindowSurface::Update(Tables& tables, bool& rendering)
{
    if (!window_) return false;
    if (!window_->isVisible()) return true;
    if (window_->internalWinId() != id_ && !Attach(tables)) return false;
    const qreal ratio = window_->devicePixelRatioF();
    const QSize size = (QSizeF(window_->size()) * ratio).toSize();
    if (size != rgb_.size() || ratio != rgb_.devicePixelRatio()) Resize(size, ratio);
    toRender_ &= QRect(QPoint(), window_->size());
    if (!toRender_.isEmpty()) {
        const QRegion region = toRender_;
        toRender_ = QRegion();
        // The widgets' own paint events, into the RGB image; the filter lets them pass.
        rendering = true;
        window_->render(&rgb_, region.boundingRect().topLeft(), region,
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
        rendering = false;
        const QRegion pixels = InPixels(region);
        Convert(pixels);
        toPut_ += pixels;
    }
    toPut_ &= QRect(QPoint(), rgb_.size());
    for (const QRect& rect : toPut_) Put(rect);
    toPut_ = QRegion();
    return true;
}

// Pixels of an RGB32 image are opaque, so a colour with no alpha stands for "none yet".
constexpr QRgb noColour = 0;

void WindowSurface::Convert(const QRegion& region)
{
    // The new colours with their pixel counts, the most frequent first.
    std::unordered_map<QRgb, size_t> counts;
    QRgb last = noColour;
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb_.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (line[x] == last) continue;
                last = line[x];
                if (!colours_->Knows(last)) ++counts[last];
            }
        }
    }
    std::vector<std::pair<QRgb, size_t>> byCount(counts.begin(), counts.end());
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    colours_->Prepare(byCount);
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb_.constScanLine(y));
            uint8_t* out = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(stride_);
            last = noColour;
            uint8_t pixel = 0;
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (line[x] != last) {
                    last = line[x];
                    pixel = static_cast<uint8_t>(colours_->Pixel(last));
                }
                out[x] = pixel;
            }
        }
    }
}

// In bands of rows that fit the server's largest request.
void WindowSurface::Put(const QRect& rect)
{
    const int rowBytes = (rect.width() + rowAlign_ - 1) / rowAlign_ * rowAlign_;
    const uint32_t maxBytes = xcb_get_maximum_request_length(connection_) * 4u - uint32_t{sizeof(xcb_put_image_request_t)};
    const int rowsPerRequest = std::max(1, static_cast<int>(maxBytes / static_cast<uint32_t>(rowBytes)));
    std::vector<uint8_t> band;
    for (int top = rect.top(); top <= rect.bottom(); top += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, rect.bottom() + 1 - top);
        band.assign(static_cast<size_t>(rowBytes) * static_cast<size_t>(rows), 0);
        for (int i = 0; i < rows; ++i) {
            const uint8_t* from = pixels_.data() + static_cast<size_t>(top + i) * static_cast<size_t>(stride_) + rect.left();
            std::copy(from, from + rect.width(), band.begin() + static_cast<ptrdiff_t>(i) * rowBytes);
        }
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, id_, gc_, static_cast<uint16_t>(rect.width()),
                      static_cast<uint16_t>(rows), static_cast<int16_t>(rect.left()), static_cast<int16_t>(top), 0,
                      depth_, static_cast<uint32_t>(band.size()), band.data());
    }
}

// ---- PaletteBackingStore ---------------------------------------------------------------

// Sees every paint event first. One for a window that Qt cannot paint is taken from Qt
// (whose painter there never starts) and becomes damage on the window's own buffer,
// painted and sent once the events at hand are handled. An expose sends the buffer again:
// Qt repaints nothing for an expose when it thinks its buffer holds the window.
class PaletteBackingStore final : public QObject {
public:
    PaletteBackingStore(xcb_connection_t* connection, QObject* parent) : QObject(parent), connection_(connection) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !rendering_ && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            QWidget* window = widget->window();
            if (!QtCannotPaint(window)) return false;
            const QPoint offset = widget->mapTo(window, QPoint(0, 0));
            SurfaceOf(window).Damage(static_cast<QPaintEvent*>(event)->region().translated(offset));
            Schedule();
            return true;
        }
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            for (auto& surface : surfaces_) {
                if (surface->Window() && surface->Window()->windowHandle() == watched) {
                    surface->Exposed();
                    Schedule();
                }
            }
        }
        return false;
    }

private:
    WindowSurface& SurfaceOf(QWidget* window)
    {
        for (auto& surface : surfaces_)
            if (surface->Window() == window) return *surface;
        surfaces_.push_back(std::make_unique<WindowSurface>(window, connection_));
        return *surfaces_.back();
    }

    void Schedule()
    {
        if (scheduled_) return;
        scheduled_ = true;
        QMetaObject::invokeMethod(this, [this] { UpdateAll(); }, Qt::QueuedConnection);
    }

    void UpdateAll()
    {
        scheduled_ = false;
        std::erase_if(surfaces_, [this](auto& surface) {
            if (surface->Update(tables_, rendering_)) return false;
            surface->Release();
            return true;
        });
        xcb_flush(connection_);
    }

    // What the surfaces of the windows still open hold on the server, and the colours, go
    // with the connection, which Qt closes before this object is destroyed.
    xcb_connection_t* connection_;
    std::map<xcb_colormap_t, std::unique_ptr<X11ColourTable>> tables_;
    std::vector<std::unique_ptr<WindowSurface>> surfaces_;
    bool rendering_ = false;
    bool scheduled_ = false;
};

} // namespace

// ---- Installation ----------------------------------------------------------------------

void PaintWindowsThatQtCannot()
{
    static bool installed = false;
    if (installed || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    xcb_connection_t* connection = QtConnection();
    // Qt paints every visual of 15 bits and more itself.
    if (!screen || screen->depth() >= 15 || !connection) return;
    installed = true;
    qGuiApp->installEventFilter(new PaletteBackingStore(connection, qGuiApp));
}
