#pragma once
// The ladder's symbols, drawn with QPainter so they stay crisp at any pixel
// ratio: contacts, wires, link shapes and coils in ladder or electrical
// style, the small coil-type, timer and counter icons, and the link shapes
// of the link popup menu. Image indexes follow the grid's image lists: in
// the editor everything is black with grey placeholders; in the simulation
// blue is unpowered, red powered, and yellow a closed contact without power.

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPoint>

namespace ladder {

enum class SymbolStyle { Ladder, Electrical };

namespace symbol_colors {
inline const QColor kInk(0, 0, 0);
inline const QColor kPlaceholder(160, 160, 160);
inline const QColor kUnpowered(0, 0, 255);
inline const QColor kPowered(255, 0, 0);
inline const QColor kClosedUnpowered(230, 190, 0);
inline const QColor kRail(150, 150, 150);
} // namespace symbol_colors

// Contact of an element, 100 x 60: index 0 editor; 1..8 = 1 + 4 L + 2 S + R
// (L, R power left and right of the contact, S its element's state).
void drawContact(QPainter& p, QPoint at, SymbolStyle style, bool normallyClosed, int index);
// A wire through a contact position: 0 black, 1 blue, 2 red.
void drawContactWire(QPainter& p, QPoint at, int index);
// An empty contact position: 0 grey placeholder, 1 blank.
void drawContactEmpty(QPainter& p, QPoint at, int index);
// A link cell, 30 x 60: 0..11 black (0 a grey dashed cross), 12..23 blue
// (12 blank), 24..35 red (24 blank).
void drawLink(QPainter& p, QPoint at, int index);
// A coil, 100 x 60: 0 grey placeholder, 1 black, 2 blue, 3 red, 4 blank; every
// image carries the grey right rail.
void drawCoil(QPainter& p, QPoint at, SymbolStyle style, int index);
// 32 x 16 icons: coil types 0..5 of outputs and auxiliary coils; timer inputs
// S, R, G; counter inputs C, R, D.
void drawCoilTypeIcon(QPainter& p, QPoint at, int coilType);
void drawTimerIcon(QPainter& p, QPoint at, int input);
void drawCounterIcon(QPainter& p, QPoint at, int input);
// The 15 x 23 picture of a link shape in the link popup menu.
QIcon linkMenuIcon(int code);

} // namespace ladder
