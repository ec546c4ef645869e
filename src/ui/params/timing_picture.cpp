/*
 * Paints a timing picture with QPainter inside a framed white box: lane names in a left column,
 * level lanes as square waves and value lanes as buses, marked spans as arrowed lines under the
 * lanes, and notes as text lines at the bottom. paintTimingPicture works out one time-to-x mapping
 * and the vertical layout, then hands each lane a LanePlace for the lane painters.
 * TimingPictureWidget keeps the picture and language given to setPicture and repaints them through
 * the same function in each paintEvent.
 */
#include "ui/params/timing_picture.hpp"

#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "convert/qt_text.hpp"

namespace ladder {
namespace {

const QColor kInputColour(0, 70, 160);
const QColor kOutputColour(190, 20, 20);
const QColor kSpanColour(0, 120, 50);
const QColor kGuideColour(150, 150, 150);
constexpr int kMargin = 8;
constexpr int kNoteLineHeight = 15;
constexpr int kSpanRoom = 22;

// Fills a small triangle, 5 px long and 6 px tall, in the pen's colour; a direction of 1 points it
// right and -1 points it left.
void arrowHead(QPainter& p, QPointF tip, qreal direction) {
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip.x() - 5 * direction, tip.y() - 3);
  head.lineTo(tip.x() - 5 * direction, tip.y() + 3);
  head.closeSubpath();
  p.fillPath(head, p.pen().color());
}

// Where a lane is drawn: time to x, its base line and its height.
struct LanePlace {
  std::function<qreal(int)> xAt;
  qreal base;
  qreal high;
  int duration;
};

// A bus: two lines that cross where the value changes, the value in between.
void paintBusLane(QPainter& p, const TimingLane& lane, const LanePlace& at, const QColor& colour) {
  p.setPen(QPen(colour, 1.2));
  for (std::size_t k = 0; k < lane.values.size(); ++k) {
    const qreal x0 = at.xAt(lane.values[k].first);
    // A value lasts until the next value's start time, and the last one lasts until the picture's
    // duration.
    const qreal x1 = k + 1 < lane.values.size() ? at.xAt(lane.values[k + 1].first) : at.xAt(at.duration);
    // The 3 px bevels make neighbouring values cross at their shared x; the picture's first start
    // and last end stay square.
    const qreal lead = k == 0 ? 0 : 3;
    const qreal tail = k + 1 < lane.values.size() ? 3 : 0;
    const qreal mid = at.base - at.high / 2;
    QPainterPath path;
    path.moveTo(x0, mid);
    path.lineTo(x0 + lead, at.base - at.high);
    path.lineTo(x1 - tail, at.base - at.high);
    path.lineTo(x1, mid);
    path.lineTo(x1 - tail, at.base);
    path.lineTo(x0 + lead, at.base);
    path.closeSubpath();
    p.drawPath(path);
    p.drawText(QRectF(x0, at.base - at.high, x1 - x0, at.high), Qt::AlignCenter, qs(lane.values[k].second));
  }
}

// A signal that is low or high, changing at its edges.
void paintLevelLane(QPainter& p, const TimingLane& lane, const LanePlace& at, const QColor& colour) {
  QPainterPath path;
  // A level lane always starts low at time 0, and each listed edge flips it: edges {5, 15} give
  // low, then high from 5 to 15, then low to the end.
  bool level = false;
  path.moveTo(at.xAt(0), at.base);
  for (int edge : lane.edges) {
    const qreal x = at.xAt(edge);
    path.lineTo(x, level ? at.base - at.high : at.base);
    level = !level;
    path.lineTo(x, level ? at.base - at.high : at.base);
  }
  path.lineTo(at.xAt(at.duration), level ? at.base - at.high : at.base);
  p.setPen(QPen(colour, 1.6));
  p.drawPath(path);
}

// Guides at the ends of every marked span, through all lanes.
void paintSpanGuides(QPainter& p, const std::vector<TimingSpan>& spans, const std::function<qreal(int)>& xAt, qreal top,
                     qreal bottom) {
  p.setPen(QPen(kGuideColour, 1, Qt::DotLine));
  for (const TimingSpan& span : spans) {
    for (int t : {span.from, span.to}) p.drawLine(QPointF(xAt(t), top), QPointF(xAt(t), bottom));
  }
}

// Spans: a line with arrows at both ends and its label in the middle.
void paintSpans(QPainter& p, const std::vector<TimingSpan>& spans, const std::function<qreal(int)>& xAt, qreal y,
                Language language) {
  p.setPen(QPen(kSpanColour, 1.2));
  for (const TimingSpan& span : spans) {
    const qreal x0 = xAt(span.from);
    const qreal x1 = xAt(span.to);
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    arrowHead(p, QPointF(x0, y), -1);
    arrowHead(p, QPointF(x1, y), 1);
    p.drawText(QRectF(x0 - 10, y + 1, x1 - x0 + 20, 13), Qt::AlignCenter, qs(span.label, language));
  }
}

} // namespace

void paintTimingPicture(QPainter& p, const QRect& rect, const TimingPicture& picture, Language language) {
  // save and restore keep the caller's pen, font and render hints on both the early and the normal
  // return.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(rect, Qt::white);
  p.setPen(QPen(kGuideColour, 1));
  p.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
  // Returning here also keeps xAt and step from dividing by zero.
  if (picture.lanes.empty() || picture.duration <= 0) {
    p.restore();
    return;
  }
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  const QFontMetrics metrics(font);

  int nameWidth = 0;
  for (const TimingLane& lane : picture.lanes) {
    nameWidth = std::max(nameWidth, metrics.horizontalAdvance(qs(lane.name, language)));
  }
  const qreal left = rect.left() + kMargin + nameWidth + 10;
  const qreal right = rect.right() - kMargin - 4;
  // Maps time linearly between left and right: with left 100, right 300 and duration 40, time 10
  // lands at x 150.
  auto xAt = [&](int time) { return left + (right - left) * time / picture.duration; };

  const int notesHeight = static_cast<int>(picture.notes.size()) * kNoteLineHeight;
  const int spanRoom = picture.spans.empty() ? 0 : kSpanRoom;
  const qreal top = rect.top() + kMargin + 4;
  // The lanes' band ends above the rows kept for the notes and, if there are spans, for the span
  // line.
  const qreal bottom = rect.bottom() - kMargin - notesHeight - spanRoom;
  const qreal step = (bottom - top) / static_cast<qreal>(picture.lanes.size());
  const qreal high = std::min<qreal>(18, step * 0.6);

  const qreal spanY = bottom + 8;
  // The guides are drawn before the lanes so that the lanes paint over them.
  paintSpanGuides(p, picture.spans, xAt, top, spanY + 4);

  for (std::size_t i = 0; i < picture.lanes.size(); ++i) {
    const TimingLane& lane = picture.lanes[i];
    // Centres each signal in its slot: with top 12, step 40 and high 18, lane 0 gets base 41, so
    // it spans 23 to 41 inside 12 to 52.
    const qreal base = top + step * static_cast<qreal>(i + 1) - (step - high) / 2;
    // Only a last lane that is a level lane, not a bus, takes the output colour.
    const bool output = i + 1 == picture.lanes.size() && !lane.isValues();
    p.setPen(Qt::black);
    p.drawText(QRectF(rect.left() + kMargin, base - high, nameWidth + 4, high), Qt::AlignLeft | Qt::AlignVCenter,
               qs(lane.name, language));
    const QColor colour = output ? kOutputColour : kInputColour;
    if (lane.isValues()) {
      paintBusLane(p, lane, {xAt, base, high, picture.duration}, colour);
    } else {
      paintLevelLane(p, lane, {xAt, base, high, picture.duration}, colour);
    }
  }

  paintSpans(p, picture.spans, xAt, spanY, language);
  p.setPen(Qt::black);
  qreal noteY = rect.bottom() - kMargin - notesHeight + 2;
  for (const Text& note : picture.notes) {
    p.drawText(QRectF(rect.left() + kMargin, noteY, rect.width() - 2 * kMargin, kNoteLineHeight),
               Qt::AlignLeft | Qt::AlignVCenter, qs(note, language));
    noteY += kNoteLineHeight;
  }
  p.restore();
}

TimingPictureWidget::TimingPictureWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void TimingPictureWidget::setPicture(TimingPicture picture, Language language, const QString& accessibleName) {
  picture_ = std::move(picture);
  language_ = language;
  setAccessibleName(accessibleName);
  // The widget takes the picture's own size, so layouts cannot stretch or shrink it.
  setFixedSize(picture_.size.width, picture_.size.height);
  update();
}

void TimingPictureWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintTimingPicture(painter, rect(), picture_, language_);
}

} // namespace ladder
