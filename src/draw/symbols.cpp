/*
 * Draws the ladder symbols in cell-local coordinates, each drawer offsetting by its cell corner
 * either with translate or by adding it to every point, and wrapping its work in save and restore
 * so the caller's painter state survives. Contacts and coils are 100 x 60 with the wire at y = 30;
 * link cells are 30 x 60 with the vertical wire at x = 15. The image index picks the colours:
 * contactColours decodes simulation contact images, and drawLink splits its index into a shape
 * code and a colour band. The small icons share iconFrame and iconLetter, and linkMenuIcon paints
 * drawLink's shapes onto a pixmap.
 */
#include "draw/symbols.hpp"

#include <QPainterPath>
#include <QPixmap>
#include <cstring>

#include "core/model/program_model.hpp"

namespace ladder {
namespace {

using namespace symbol_colors;

QPen pen(const QColor& color, qreal width = 2.0, Qt::PenStyle style = Qt::SolidLine) {
  // Flat caps end each stroke exactly at its end point, so wires of neighbouring cells meet at the
  // cell edge instead of overlapping.
  QPen p(color, width, style, Qt::FlatCap, Qt::MiterJoin);
  return p;
}

// The colours of a simulation contact image 1..8.
struct ContactColours {
  QColor left, body, right;
};

// Worked example: index 7 gives bits 6, so power on the left, state on and no power on the right;
// a make contact then conducts and its body is red, a break contact does not and its body is blue.
// Index 3 (left off, state on) conducts without power and is yellow.
ContactColours contactColours(bool normallyClosed, int index) {
  const int bits = index - 1;
  const bool left = bits & 4, state = bits & 2, right = bits & 1;
  const bool conducts = normallyClosed ? !state : state;
  const QColor body = !conducts ? kUnpowered : left ? kPowered : kClosedUnpowered;
  return {left ? kPowered : kUnpowered, body, right ? kPowered : kUnpowered};
}

} // namespace

void drawContact(QPainter& p, QPoint at, SymbolStyle style, bool normallyClosed, int index) {
  // Index 0 or below is the editor image, all black.
  const ContactColours c = index <= 0 ? ContactColours{kInk, kInk, kInk} : contactColours(normallyClosed, index);
  p.save();
  p.translate(at);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(pen(c.left));
  // The wire stops at the bars (40, 60) in ladder style, and at 38 and 62 in electrical style,
  // where the blade's ends sit.
  p.drawLine(QPointF(0, 30), QPointF(style == SymbolStyle::Ladder ? 40 : 38, 30));
  p.setPen(pen(c.right));
  p.drawLine(QPointF(style == SymbolStyle::Ladder ? 60 : 62, 30), QPointF(100, 30));
  p.setPen(pen(c.body));
  if (style == SymbolStyle::Ladder) {
    p.drawLine(QPointF(40, 17), QPointF(40, 43));
    p.drawLine(QPointF(60, 17), QPointF(60, 43));
    // The diagonal stroke across the bars marks a normally closed contact in ladder style.
    if (normallyClosed) p.drawLine(QPointF(34, 44), QPointF(66, 16));
  } else if (!normallyClosed) {
    // A make contact: the blade lifted off its fixed contact.
    p.drawLine(QPointF(38, 30), QPointF(61, 19));
    p.drawLine(QPointF(62, 30), QPointF(62, 25));
  } else {
    // A break contact: the blade resting under its stop.
    p.drawLine(QPointF(38, 30), QPointF(64, 36));
    p.drawLine(QPointF(62, 30), QPointF(62, 40));
  }
  p.restore();
}

void drawContactWire(QPainter& p, QPoint at, int index) {
  // Any index other than 1 or 2 draws black.
  const QColor color = index == 2 ? kPowered : index == 1 ? kUnpowered : kInk;
  p.save();
  p.setPen(pen(color));
  p.drawLine(at + QPoint(0, 30), at + QPoint(100, 30));
  p.restore();
}

void drawContactEmpty(QPainter& p, QPoint at, int index) {
  // Only index 0 draws anything; every other index leaves the position blank.
  if (index != 0) return;
  p.save();
  p.setPen(pen(kPlaceholder, 1.0, Qt::DotLine));
  p.drawLine(at + QPoint(0, 30), at + QPoint(100, 30));
  p.drawRect(QRect(at + QPoint(38, 18), QSize(24, 24)));
  p.restore();
}

void drawLink(QPainter& p, QPoint at, int index) {
  // Example: index 27 gives code 3 in band 2, drawn red; codes 0 in bands 1 and 2 (indexes 12 and
  // 24) draw nothing.
  const int code = index % 12;
  const int band = index / 12;  // 0 editor, 1 blue, 2 red
  p.save();
  p.translate(at);
  if (code == 0) {
    if (band == 0) {
      p.setPen(pen(kPlaceholder, 1.0, Qt::DashLine));
      p.drawLine(0, 30, 30, 30);
      p.drawLine(15, 0, 15, 60);
    }
    p.restore();
    return;
  }
  p.setPen(pen(band == 2 ? kPowered : band == 1 ? kUnpowered : kInk));
  // The horizontal halves overlap at x 14..16 and the vertical halves at y 29..31, so joined
  // strokes leave no gap at the centre.
  if (linkInSet(kLinkLeftSet, code)) p.drawLine(QPointF(0, 30), QPointF(16, 30));
  if (linkInSet(kLinkRightSet, code)) p.drawLine(QPointF(14, 30), QPointF(30, 30));
  if (linkInSet(kLinkUpSet, code)) p.drawLine(QPointF(15, 0), QPointF(15, 31));
  if (linkInSet(kLinkDownSet, code)) p.drawLine(QPointF(15, 29), QPointF(15, 60));
  p.restore();
}

void drawCoil(QPainter& p, QPoint at, SymbolStyle style, int index) {
  p.save();
  p.translate(at);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(pen(kRail, 3.0));
  p.drawLine(QPointF(96, 0), QPointF(96, 60));
  // Index 4 draws only the rail.
  if (index != 4) {
    const QColor color = index == 0 ? kPlaceholder : index == 2 ? kUnpowered : index == 3 ? kPowered : kInk;
    p.setPen(pen(color, index == 0 ? 1.0 : 2.0, index == 0 ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(QPointF(0, 30), QPointF(36, 30));
    p.drawLine(QPointF(64, 30), QPointF(95, 30));
    if (style == SymbolStyle::Ladder) {
      // Qt angles are in sixteenths of a degree: two 140-degree arcs facing each other form the
      // ladder coil's brackets.
      p.drawArc(QRectF(36, 16, 14, 28), 110 * 16, 140 * 16);
      p.drawArc(QRectF(50, 16, 14, 28), -70 * 16, 140 * 16);
    } else {
      p.drawRect(QRectF(38, 20, 24, 20));
    }
  }
  p.restore();
}

namespace {

// Translates without saving; each caller wraps it in save and restore.
void iconFrame(QPainter& p, QPoint at) {
  p.setPen(pen(kInk, 1.0));
  p.setBrush(Qt::NoBrush);
  p.translate(at);
}

void iconLetter(QPainter& p, QRect box, QChar letter) {
  QFont f = p.font();
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.drawText(box, Qt::AlignCenter, QString(letter));
}

QChar letterOf(const char* letters, int index) {
  // An input outside the letter string shows '?'.
  return index >= 0 && index < static_cast<int>(std::strlen(letters)) ? QChar(letters[index]) : QChar('?');
}

void risingEdge(QPainter& p) {
  p.drawPolyline(QPolygon({QPoint(1, 13), QPoint(6, 13), QPoint(6, 3), QPoint(12, 3)}));
}

} // namespace

void drawCoilTypeIcon(QPainter& p, QPoint at, int coilType) {
  p.save();
  iconFrame(p, at);
  switch (coilType) {
    case 0:
      p.drawArc(QRect(6, 2, 8, 12), 110 * 16, 140 * 16);
      p.drawArc(QRect(18, 2, 8, 12), -70 * 16, 140 * 16);
      break;
    case 1: risingEdge(p); iconLetter(p, QRect(14, 0, 18, 16), 'T'); break;
    case 2: iconLetter(p, QRect(0, 0, 32, 16), 'S'); break;
    case 3: iconLetter(p, QRect(0, 0, 32, 16), 'R'); break;
    case 4: risingEdge(p); iconLetter(p, QRect(14, 0, 18, 16), 'S'); break;
    case 5: risingEdge(p); iconLetter(p, QRect(14, 0, 18, 16), 'R'); break;
    default: break;
  }
  p.restore();
}

void drawTimerIcon(QPainter& p, QPoint at, int input) {
  p.save();
  iconFrame(p, at);
  p.setRenderHint(QPainter::Antialiasing);
  p.drawEllipse(QRect(2, 1, 14, 14));
  p.drawLine(9, 8, 9, 3);
  p.drawLine(9, 8, 13, 8);
  iconLetter(p, QRect(16, 0, 16, 16), letterOf("SRG", input));
  p.restore();
}

void drawCounterIcon(QPainter& p, QPoint at, int input) {
  p.save();
  iconFrame(p, at);
  p.drawRect(QRect(2, 2, 13, 11));
  p.drawLine(5, 7, 12, 7);
  iconLetter(p, QRect(16, 0, 16, 16), letterOf("CRD", input));
  p.restore();
}

QIcon linkMenuIcon(int code) {
  QPixmap pixmap(30, 46);  // twice 15 x 23, for sharp menus at any pixel ratio
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Maps the 60-pixel height of a link cell onto the 46 pixel rows; the width of 30 already fits.
  p.scale(1.0, 46.0 / 60.0);
  if (code == 0) {
    p.setPen(pen(kPlaceholder, 2.0, Qt::DashLine));
    p.drawLine(0, 30, 30, 30);
    p.drawLine(15, 0, 15, 60);
  } else {
    drawLink(p, QPoint(0, 0), code);
  }
  p.end();
  // With a ratio of 2 the 30 x 46 pixmap counts as 15 x 23 logical pixels.
  pixmap.setDevicePixelRatio(2.0);
  return QIcon(pixmap);
}

} // namespace ladder
