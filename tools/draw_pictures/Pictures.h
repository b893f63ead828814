// One function per picture; each returns the picture at its final pixel size. The
// transparent ones are drawn on a transparent canvas.
#pragma once

#include <QImage>

#include <string>

QImage DrawImgFon();     // 1184 x 192, space panorama
QImage DrawImgKepler();  // 200 x 275, portrait
QImage DrawImage1();     // 315 x 170, ellipse on graph paper
QImage DrawImage2();     // 227 x 211, string construction of an ellipse
QImage DrawImage3();     // 280 x 173, planetary system
QImage DrawImage4();     // 420 x 169, three orbit variants
QImage DrawImage5();     // 280 x 159, equal areas
QImage DrawImage6();     // 466 x 125, two pairs of area wedges
QImage DrawImage7();     // 280 x 167, solar-system diagram
QImage DrawImage9();     // 454 x 119, three formula boxes
QImage DrawMainIcon();   // 32 x 32, standard 16 colours only
// The same drawing at size x size, antialiased, and as SVG text (for the desktop's
// icon theme).
QImage DrawMainIconAt(int size);
std::string MainIconSvg();

// A canvas of the given size, cleared to `fill`, ready for painting.
QImage NewCanvas(int width, int height, QColor fill);
