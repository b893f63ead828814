// Image6: two orbits, each with two wedges swept from the sun. The sector of an ellipse
// (centre c, semi-axes a, b) seen from a point S on the long axis, d = c - S, between
// eccentric anomalies t1 and t2 has the area ab/2 (t2 - t1) + d b / 2 (sin t2 - sin t1).
// The sun and the wedges' edge lines hide part of each wedge, so what is matched is the
// visible fill, measured on the very paths that are painted.
#include "Paint.h"
#include "Pictures.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCentreY = 62.0;
constexpr double kB = 49.5;
constexpr double kSunRadius = 12.0;
constexpr double kSunShift = 55.0;  // sun left of the centre

const QColor kFill(250, 250, 255);
const QColor kDots(206, 206, 222);
const QColor kOutline(118, 44, 160);
const QColor kWedge(214, 200, 242);
const QColor kEdge(40, 70, 214);

struct Orbit {
    double cx;
    double a;
    QPointF Point(double t) const { return {cx + a * std::cos(t), kCentreY + kB * std::sin(t)}; }
    QPointF Sun() const { return {cx - kSunShift, kCentreY}; }
};

QPainterPath WedgePath(const Orbit& o, double t1, double t2)
{
    QPainterPath wedge(o.Sun());
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) wedge.lineTo(o.Point(t1 + (t2 - t1) * i / steps));
    wedge.closeSubpath();
    return wedge;
}

QPainterPath SunPath(QPointF c);

constexpr double kEdgeWidth = 1.1;
constexpr double kOutlineWidth = 1.2;

double PolygonArea(const QPolygonF& polygon)
{
    double twice = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

// The wedge's area left showing once the sun, the edge lines and the orbit's outline
// are painted over it.
double Visible(const Orbit& o, double t1, double t2)
{
    QPainterPath edges(o.Sun());
    edges.lineTo(o.Point(t1));
    edges.moveTo(o.Sun());
    edges.lineTo(o.Point(t2));
    QPainterPathStroker edgeStroke;
    edgeStroke.setWidth(kEdgeWidth);
    QPainterPath outline;
    outline.addEllipse(QPointF(o.cx, kCentreY), o.a, kB);
    QPainterPathStroker outlineStroke;
    outlineStroke.setWidth(kOutlineWidth);
    const QPainterPath shown = WedgePath(o, t1, t2)
                                   .subtracted(SunPath(o.Sun()))
                                   .subtracted(edgeStroke.createStroke(edges))
                                   .subtracted(outlineStroke.createStroke(outline));
    double area = 0;
    for (const QPolygonF& polygon : shown.toFillPolygons()) area += PolygonArea(polygon);
    return area;
}

// The half-width of the far wedge whose visible area equals the given one.
double MatchFar(const Orbit& o, double area)
{
    double lo = 0.01, hi = 1.5;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (Visible(o, -mid, mid) < area ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

void DrawWedge(QPainter& p, const Orbit& o, double t1, double t2)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWedge);
    p.drawPath(WedgePath(o, t1, t2));
    p.setPen(QPen(kEdge, kEdgeWidth));
    p.drawLine(o.Sun(), o.Point(t1));
    p.drawLine(o.Sun(), o.Point(t2));
}

// The flame-like rays round the disc.
QPainterPath RaysPath(QPointF c)
{
    QPainterPath rays;
    for (int i = 0; i < 14; ++i) {
        const double t = 2 * kPi * i / 14;
        const double w = kPi / 14 * 0.8;
        rays.moveTo(c + QPointF(std::cos(t - w), std::sin(t - w)) * (kSunRadius - 2));
        rays.quadTo(c + QPointF(std::cos(t - w / 3), std::sin(t - w / 3)) * (kSunRadius + 4),
                    c + QPointF(std::cos(t + w / 2), std::sin(t + w / 2)) * (kSunRadius + 5.5));
        rays.lineTo(c + QPointF(std::cos(t + w), std::sin(t + w)) * (kSunRadius - 2));
        rays.closeSubpath();
    }
    return rays;
}

QPainterPath SunPath(QPointF c)
{
    QPainterPath disc;
    disc.addEllipse(c, kSunRadius, kSunRadius);
    return disc.united(RaysPath(c));
}

void DrawSun(QPainter& p, QPointF c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 96, 22));
    p.drawPath(RaysPath(c));
    QRadialGradient body(c - QPointF(3, 3), kSunRadius + 2);
    body.setColorAt(0, QColor(255, 236, 60));
    body.setColorAt(0.55, QColor(255, 204, 28));
    body.setColorAt(1, QColor(250, 150, 20));
    p.setBrush(body);
    p.drawEllipse(c, kSunRadius, kSunRadius);
}

void DrawOrbit(QPainter& p, const Orbit& o, double nearHalf, double farHalf)
{
    QPainterPath shape;
    shape.addEllipse(QPointF(o.cx, kCentreY), o.a, kB);
    p.setPen(Qt::NoPen);
    p.setBrush(kFill);
    p.drawPath(shape);
    p.save();
    p.setClipPath(shape);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kDots, 0));
    for (int y = 0; y < 125; y += 3)
        for (int x = (y / 3) % 2 * 2; x < 466; x += 4) p.drawPoint(x, y);
    p.restore();

    DrawWedge(p, o, kPi - nearHalf, kPi + nearHalf);
    DrawWedge(p, o, -farHalf, farHalf);
    p.setPen(QPen(kOutline, kOutlineWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    DrawSun(p, o.Sun());
}

}  // namespace

QImage DrawImage6()
{
    QImage image = NewCanvas(466, 125, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Inked from x 15 to 214 and from 247 to 445.
    const Orbit left{115.0, 100.0 - kOutlineWidth / 2};
    const Orbit right{346.5, 99.5 - kOutlineWidth / 2};
    const double nearWide = 0.95;
    DrawOrbit(p, left, nearWide, MatchFar(left, Visible(left, kPi - nearWide, kPi + nearWide)));
    DrawOrbit(p, right, 0.35, 0.62);
    return image;
}
