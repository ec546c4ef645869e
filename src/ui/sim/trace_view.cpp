/*
 * Draws a recorder's timing trace and keeps the dock's scroll bars, time label and export in step
 * with it. TraceCanvas maps between widget pixels and ticks through firstTick_ and ticksPerPixel_,
 * then paints the ruler, each visible lane's spans, the marks and the cursor. It reports zoom,
 * scroll and size changes through viewChanged, and wheel actions through userMoving and userMoved.
 * TraceView answers these by re-pinning the view to the newest tick while following_, or by
 * resyncing its scroll bars. The syncing_ flag stops the bars' valueChanged and the canvas's
 * viewChanged from feeding back into each other.
 */
#include "ui/sim/trace_view.hpp"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/text/ui_texts.hpp"
#include "convert/qt_path.hpp"
#include "convert/qt_text.hpp"

namespace ladder {
namespace {

const QColor kLaneColour(0, 140, 60);
const QColor kHighFill(0, 140, 60, 40);
const QColor kNumberColour(30, 90, 200);
const QColor kRulerBack(236, 236, 236);
const QColor kGridColour(220, 220, 220);
const QColor kPointerColour(200, 40, 40);
const QColor kCursorColour(30, 90, 200);
const QColor kUnmetColour(220, 0, 0);

// The ruler's step: 1, 2, 5 times a power of ten ticks, at least minTicks.
int64_t rulerStep(double minTicks) {
  int64_t step = 1;
  for (;;) {
    // Tries 1, 2 and 5 at each power of ten. For minTicks 37, the tries 1, 2, 5, 10 and 20 fall
    // short and 50 is returned. Any minTicks of 1 or less gives 1.
    for (int64_t m : {1, 2, 5}) {
      if (static_cast<double>(step * m) >= minTicks) return step * m;
    }
    step *= 10;
  }
}

// Ticks per scroll-bar unit, so that the bar's int range always suffices.
double scrollUnit(int64_t lastTick) {
  // For example, lastTick 2.5e9 gives ceil(2.500000001) = 3 ticks per unit, so bar values stay
  // near 8.3e8, inside int. Below 1e9 ticks the unit is 1, and so is an empty recording's
  // (lastTick -1).
  return std::max(1.0, std::ceil(static_cast<double>(lastTick + 1) / 1.0e9));
}

// Goes through a lane's spans in the canvas's pixels (left: where the lanes
// start); each span that holds one value goes to draw, and the spans with
// too many changes to draw come back as the blocks that stand for them.
template <typename Draw>
QVector<QRectF> drawSpans(const std::vector<TraceSpan>& spans, double left, double high, double low, Draw draw) {
  QVector<QRectF> busy;
  for (const TraceSpan& span : spans) {
    // Rounding to whole pixels makes neighbouring spans meet on the same pixel column.
    const double x0 = left + std::round(span.x0), x1 = left + std::round(span.x1);
    // A dense run is kept at least one pixel wide, so even the shortest still shows.
    if (span.busy) busy.append(QRectF(x0, high, std::max(1.0, x1 - x0), low - high));
    else draw(span, x0, x1);
  }
  return busy;
}

} // namespace

TraceCanvas::TraceCanvas(const TraceRecorder& recorder, QWidget* parent) : QWidget(parent), recorder_(recorder) {
  setObjectName("TraceCanvas");
  // Tracking lets mouseMoveEvent report the pointer's tick without a button held; opaque painting
  // matches paintEvent filling the whole rect first.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Room for the names column plus 100 viewport pixels, and for two lanes under the ruler.
  setMinimumSize(kNamesWidth + 100, kRulerHeight + 2 * kLaneHeight);
  setFocusPolicy(Qt::WheelFocus);
}

void TraceCanvas::setLanes(std::vector<int> lanes) {
  // The old lane offset could point past a shorter list, so it starts again at the top; no
  // viewChanged is emitted here.
  lanes_ = std::move(lanes);
  firstLane_ = 0;
  update();
}

// Counts only whole lanes below the ruler, at least one; a height of 100 gives (100 - 22) / 22 =
// 3.
int TraceCanvas::visibleLaneCount() const { return std::max(1, (height() - kRulerHeight) / kLaneHeight); }

double TraceCanvas::maxTicksPerPixel() const {
  // Ticks from firstCompleteTick to lastTick + 1, taken as at least 1, spread over at least one
  // pixel. For example, ticks 0 to 999 in 500 pixels give 2 ticks per pixel. It is never below the
  // default zoom.
  const double ticks = static_cast<double>(std::max<int64_t>(recorder_.lastTick() + 1, 1) -
                                           recorder_.firstCompleteTick());
  return std::max(kDefaultTicksPerPixel, ticks / std::max(1, viewportWidth()));
}

void TraceCanvas::setTicksPerPixel(double ticksPerPixel, double anchorX) {
  ticksPerPixel = std::clamp(ticksPerPixel, kMinTicksPerPixel, maxTicksPerPixel());
  // The anchor's tick is taken at the old zoom, then firstTick_ is moved so that the same tick
  // stays under anchorX. For example, firstTick 100, zoom 0.25 and anchorX 40 give tick 110; at
  // zoom 0.5 the first tick becomes 110 - 20 = 90.
  const double anchorTick = firstTick_ + anchorX * ticksPerPixel_;
  ticksPerPixel_ = ticksPerPixel;
  firstTick_ = anchorTick - anchorX * ticksPerPixel_;
  update();
  // Emitted even when the clamp leaves the zoom as it was.
  emit viewChanged();
}

void TraceCanvas::setFirstTick(double tick) {
  // There is no clamping here; callers keep the tick inside the recording. Returning on no change
  // avoids a repaint and another viewChanged.
  if (tick == firstTick_) return;
  firstTick_ = tick;
  update();
  emit viewChanged();
}

void TraceCanvas::setFirstLane(int lane) {
  // The upper bound keeps the last page full; 10 lanes with 3 visible allow first lanes 0 to 7.
  lane = std::clamp(lane, 0, std::max(0, static_cast<int>(lanes_.size()) - visibleLaneCount()));
  if (lane == firstLane_) return;
  firstLane_ = lane;
  update();
  emit viewChanged();
}

int64_t TraceCanvas::tickAt(int x) const {
  if (x < kNamesWidth || x >= width() || !recorder_.started()) return -1;
  // The floor picks the tick whose interval covers the pixel's left edge; -1 also covers ticks
  // before the oldest complete tick or after the newest.
  const auto tick = static_cast<int64_t>(std::floor(firstTick_ + (x - kNamesWidth) * ticksPerPixel_));
  return tick < recorder_.firstCompleteTick() || tick > recorder_.lastTick() ? -1 : tick;
}

int TraceCanvas::laneSignalAt(int y) const {
  if (y < kRulerHeight) return -1;
  const int row = firstLane_ + (y - kRulerHeight) / kLaneHeight;
  // Rows past the last lane, such as the empty space under a short list, give -1.
  return row < static_cast<int>(lanes_.size()) ? lanes_[static_cast<std::size_t>(row)] : -1;
}

void TraceCanvas::setCursorTick(int64_t tick) {
  cursorTick_ = tick;
  update();
}

void TraceCanvas::setMarks(std::vector<Mark> marks) {
  marks_ = std::move(marks);
  update();
}

void TraceCanvas::contextMenuEvent(QContextMenuEvent* event) {
  const int signal = laneSignalAt(event->pos().y());
  // Right clicks on the ruler or below the lanes open nothing.
  if (signal >= 0) emit laneMenuRequested(signal, event->globalPos());
}

// The cursor across every lane; an unmet expectation as a red ring on its
// lane and a red notch on the ruler, so it shows even when its lane is not.
void TraceCanvas::paintMarks(QPainter& p, const TraceWindow& w) {
  p.save();
  p.setClipRect(QRect(kNamesWidth, 0, w.width, height()));
  p.setRenderHint(QPainter::Antialiasing);
  for (const Mark& m : marks_) {
    // The +0.5 puts the mark in the middle of its tick's width.
    const double x = kNamesWidth + w.pixelOf(static_cast<double>(m.tick) + 0.5);
    // The 6 pixel margin still draws a notch that half overlaps an edge; the clip trims it.
    if (x < kNamesWidth - 6 || x > kNamesWidth + w.width + 6) continue;
    p.setPen(Qt::NoPen);
    p.setBrush(kUnmetColour);
    // The ruler notch is drawn before the lane check, so it appears even when the lane is scrolled
    // out or not listed.
    p.drawPolygon(QPolygonF({QPointF(x - 5, 0), QPointF(x + 5, 0), QPointF(x, 8)}));
    const auto lane = std::find(lanes_.begin(), lanes_.end(), m.signal);
    const int row = static_cast<int>(lane - lanes_.begin()) - firstLane_;
    // Row visibleLaneCount is still allowed, because paintEvent paints that partly visible row
    // below the last whole lane.
    if (lane == lanes_.end() || row < 0 || row > visibleLaneCount()) continue;
    const double middle = kRulerHeight + row * kLaneHeight + kLaneHeight / 2.0;
    p.setPen(QPen(kUnmetColour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(x, middle), 6, 6);
  }
  if (cursorTick_ >= 0) {
    // Rounded to a pixel and shifted by half, with antialiasing off, the one pixel cosmetic line
    // falls on a single column.
    const double x = kNamesWidth + std::round(w.pixelOf(static_cast<double>(cursorTick_) + 0.5)) + 0.5;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kCursorColour, 0));
    p.drawLine(QPointF(x, 0), QPointF(x, height()));
  }
  p.restore();
}

void TraceCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  // One snapshot of the view, shared by every paint step of this frame.
  const TraceWindow w{firstTick_, ticksPerPixel_, viewportWidth()};
  paintRuler(p, w);
  // One row more than fits whole, for the partly visible lane at the bottom, but never more than
  // the lanes left after firstLane_; none are drawn when empty.
  const int rows = std::min(visibleLaneCount() + 1, static_cast<int>(lanes_.size()) - firstLane_);
  for (int row = 0; row < rows; ++row) paintLane(p, row, lanes_[static_cast<std::size_t>(firstLane_ + row)], w);
  paintMarks(p, w);
  // The names column over everything that scrolled under it.
  p.fillRect(QRect(0, 0, kNamesWidth, kRulerHeight), kRulerBack);
  p.setPen(palette().color(QPalette::Mid));
  p.drawLine(QPointF(kNamesWidth - 0.5, 0), QPointF(kNamesWidth - 0.5, height()));
  // The pointer line starts under the ruler and shows only while the pointer is over the viewport.
  if (pointerX_ >= kNamesWidth) {
    p.setPen(QPen(kPointerColour, 0));
    p.drawLine(QPointF(pointerX_ + 0.5, kRulerHeight), QPointF(pointerX_ + 0.5, height()));
  }
}

void TraceCanvas::paintRuler(QPainter& p, const TraceWindow& w) {
  p.fillRect(QRect(kNamesWidth, 0, w.width, kRulerHeight), kRulerBack);
  const QFontMetrics metrics(font());
  // A step spanning the widest label plus a 16 pixel gap keeps labels apart. For example, 60 + 16
  // pixels at 0.25 ticks per pixel is 19 ticks, which gives a step of 20.
  const double minTicks = (metrics.horizontalAdvance(QStringLiteral("00:00:00.0")) + 16) * w.ticksPerPixel;
  const int64_t step = rulerStep(minTicks);
  const int64_t endTick = static_cast<int64_t>(std::ceil(w.tickAt(w.width)));
  // Starting at the step multiple at or before the first tick lets a label enter from the left
  // edge.
  int64_t tick = static_cast<int64_t>(std::floor(w.firstTick / static_cast<double>(step))) * step;
  QVector<QLineF> grid;
  for (; tick <= endTick; tick += step) {
    // Negative ticks, to the left of the recording, get no tick mark or label.
    if (tick < 0) continue;
    const double x = kNamesWidth + std::round(w.pixelOf(static_cast<double>(tick))) + 0.5;
    p.setPen(palette().color(QPalette::Text));
    p.drawLine(QPointF(x, kRulerHeight - 6), QPointF(x, kRulerHeight));
    p.drawText(QPointF(x + 3, kRulerHeight - 8), qs(traceTimeText(tick)));
    grid.append(QLineF(x, kRulerHeight, x, height()));
  }
  p.setPen(QPen(kGridColour, 0, Qt::DotLine));
  // The dotted grid is gathered in the loop and drawn in one call after the labels.
  p.drawLines(grid);
}

void TraceCanvas::paintLane(QPainter& p, int row, int signal, const TraceWindow& w) {
  const int top = kRulerHeight + row * kLaneHeight;
  const TraceSignal& s = traceSignals()[static_cast<std::size_t>(signal)];
  p.setPen(palette().color(QPalette::Text));
  // Name backgrounds alternate by row; the names stay painted even before the recording starts.
  p.fillRect(QRect(0, top, kNamesWidth, kLaneHeight), row % 2 ? palette().alternateBase() : palette().window());
  p.drawText(QRect(6, top, kNamesWidth - 8, kLaneHeight), Qt::AlignVCenter | Qt::AlignLeft, qs(s.name));
  p.setPen(QPen(kGridColour, 0));
  p.drawLine(QPointF(0, top + kLaneHeight - 0.5), QPointF(width(), top + kLaneHeight - 0.5));
  if (!recorder_.started()) return;

  // Fills spans_ with the lane's runs in this window; the recording ends at lastTick + 1.
  traceSpans(recorder_.lane(signal), recorder_.lastTick() + 1, w, spans_);
  p.save();
  p.setClipRect(QRect(kNamesWidth, top, w.width, kLaneHeight));
  // Rails on half pixels, 4 pixels inside the lane, keep the cosmetic lines crisp.
  const double high = top + 4.5, low = top + kLaneHeight - 4.5;
  if (s.wide) paintBusSpans(p, high, low, w);
  else paintLevelSpans(p, high, low);
  p.restore();
}

// A bit: high or low, filled while high.
void TraceCanvas::paintLevelSpans(QPainter& p, double high, double low) {
  QVector<QLineF> lines;
  // About two lines per span: an edge and a level.
  lines.reserve(static_cast<qsizetype>(2 * spans_.size() + 2));
  QVector<QRectF> highs;
  const QVector<QRectF> busy = drawSpans(spans_, kNamesWidth, high, low, [&](const TraceSpan& span, double x0, double x1) {
    const double y = span.value ? high : low;
    if (span.startsWithEdge) lines.append(QLineF(x0 + 0.5, high, x0 + 0.5, low));
    lines.append(QLineF(x0, y, x1, y));
    if (span.value) highs.append(QRectF(x0, high, x1 - x0, low - high));
  });
  // Fills first, then dense blocks, then lines, so the level lines stay on top.
  p.setPen(Qt::NoPen);
  p.setBrush(kHighFill);
  p.drawRects(highs);
  p.setBrush(kLaneColour);
  p.drawRects(busy);
  p.setPen(QPen(kLaneColour, 0));
  p.drawLines(lines);
}

// A bus: two rails, crossing where the value changes, the value written
// where it fits.
void TraceCanvas::paintBusSpans(QPainter& p, double high, double low, const TraceWindow& w) {
  const double left = kNamesWidth;
  const double middle = (high + low) / 2;
  const QFontMetrics metrics(font());
  struct Label {
    QRectF rect;
    QString text;
  };
  QVector<Label> labels;
  QVector<QLineF> lines;
  lines.reserve(static_cast<qsizetype>(2 * spans_.size() + 2));
  const QVector<QRectF> busy = drawSpans(spans_, left, high, low, [&](const TraceSpan& span, double x0, double x1) {
    // A crossing where there is room for it, a plain edge where runs are short.
    const double bevel = span.startsWithEdge && x1 - x0 >= 12 ? 3.0 : 0.0;
    if (bevel > 0) {
      lines.append(QLineF(x0, middle, x0 + bevel, high));
      lines.append(QLineF(x0, middle, x0 + bevel, low));
    } else if (span.startsWithEdge) {
      lines.append(QLineF(x0 + 0.5, high, x0 + 0.5, low));
    }
    lines.append(QLineF(x0 + bevel, high, x1, high));
    lines.append(QLineF(x0 + bevel, low, x1, low));
    const QString text = QString::number(span.value);
    const double textWidth = metrics.horizontalAdvance(text) + 8;
    // The whole run is tested first, then its visible part, so the label is centred in the part on
    // screen and disappears when too little is left.
    if (x1 - x0 >= textWidth) {
      // Visible part only, so the text stays in view while the run scrolls.
      const double from = std::max(x0, left), to = std::min(x1, left + w.width);
      if (to - from >= textWidth) labels.append({QRectF(from, high, to - from, low - high), text});
    }
  });
  p.setPen(Qt::NoPen);
  p.setBrush(kNumberColour);
  p.drawRects(busy);
  p.setPen(QPen(kNumberColour, 0));
  p.drawLines(lines);
  p.setPen(palette().color(QPalette::Text));
  for (const Label& l : labels) p.drawText(l.rect, Qt::AlignCenter, l.text);
}

void TraceCanvas::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // Sent before the change so the view stops following while it moves; userMoved afterwards
  // decides whether to follow again.
  emit userMoving();
  if (event->modifiers() & Qt::ControlModifier) {
    // Each 120 units is one notch, and each notch up divides ticks per pixel by 1.25; one notch at
    // 0.25 gives 0.2. Over the names column the anchor is the viewport's left edge.
    const double steps = delta.y() / 120.0;
    const double x = std::max(0.0, event->position().x() - kNamesWidth);
    setTicksPerPixel(ticksPerPixel_ * std::pow(1.25, -steps), x);
  } else if (event->modifiers() & Qt::ShiftModifier || delta.x() != 0) {
    const int d = delta.x() != 0 ? delta.x() : delta.y();
    // Forty pixels of time per notch; a notch up or to the right moves toward earlier ticks.
    setFirstTick(firstTick_ - d / 120.0 * 40 * ticksPerPixel_);
  } else {
    // Two lanes per notch; the integer division means deltas under 120, as from fine scrolling,
    // move no lanes.
    setFirstLane(firstLane_ - delta.y() / 120 * 2);
  }
  emit userMoved();
  event->accept();
}

void TraceCanvas::mouseMoveEvent(QMouseEvent* event) {
  const int x = static_cast<int>(event->position().x());
  // -1 hides the pointer line over the names column; tickAt there also gives -1.
  pointerX_ = x >= kNamesWidth ? x : -1;
  update();
  emit pointerTick(tickAt(x));
}

void TraceCanvas::leaveEvent(QEvent*) {
  pointerX_ = -1;
  update();
  emit pointerTick(-1);
}

void TraceCanvas::resizeEvent(QResizeEvent*) {
  // Re-clamps the first lane for the new visible count; viewChanged always follows, since the
  // width changes visibleTicks.
  setFirstLane(firstLane_);
  emit viewChanged();
}

TraceView::TraceView(const TraceRecorder& recorder, Dialogs& dialogs, const int32_t* languageTurkish, QWidget* parent)
    : QDockWidget(parent), recorder_(recorder), dialogs_(dialogs), languageTurkish_(languageTurkish) {
  setObjectName("TraceView");
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
  setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  // A row with the time label, a stretch and the export button above a grid holding the canvas,
  // the vertical bar to its right and the horizontal bar below it.
  auto* bar = new QHBoxLayout;
  timeLabel_ = new QLabel(body);
  timeLabel_->setObjectName("TraceTimeLabel");
  timeLabel_->setMinimumWidth(240);
  exportButton_ = new QPushButton(body);
  exportButton_->setObjectName("TraceExportButton");
  bar->addWidget(timeLabel_);
  bar->addStretch(1);
  bar->addWidget(exportButton_);
  column->addLayout(bar);
  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  canvas_ = new TraceCanvas(recorder_, body);
  hScroll_ = new QScrollBar(Qt::Horizontal, body);
  hScroll_->setObjectName("TraceTimeScrollBar");
  vScroll_ = new QScrollBar(Qt::Vertical, body);
  vScroll_->setObjectName("TraceLaneScrollBar");
  grid->addWidget(canvas_, 0, 0);
  grid->addWidget(vScroll_, 0, 1);
  grid->addWidget(hScroll_, 1, 0);
  column->addLayout(grid, 1);
  setWidget(body);
  setMinimumHeight(150);

  connectScrolling();
  // The default chooser, which setFileChooser can replace. A cancelled dialog gives an empty path,
  // and a name without a suffix takes the chosen filter's extension.
  chooser_ = [this](QWidget* parent) {
    QString selected;
    const QString csv = QStringLiteral("CSV (*.csv)"), vcd = QStringLiteral("VCD (*.vcd)");
    QString path = QFileDialog::getSaveFileName(parent, qs(ui_text::kTraceExport, language()), QString(),
                                                csv + ";;" + vcd, &selected);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += selected == vcd ? ".vcd" : ".csv";
    return path;
  };
}

// The export button, and the view with its scroll bars and the newest tick.
void TraceView::connectScrolling() {
  connect(exportButton_, &QPushButton::clicked, this, &TraceView::exportClick);
  // The view follows the newest tick until the user moves away from it, and
  // again once the user comes back to it; a change of size keeps following.
  connect(canvas_, &TraceCanvas::viewChanged, this, [this] {
    // Drops the viewChanged that the view's own setFirstTick calls cause. While following, the
    // view is pinned to the end again; otherwise only the bars move.
    if (syncing_) return;
    if (following_) {
      recorded();
    } else {
      syncScrollBars();
    }
  });
  // While the wheel acts, viewChanged only syncs the bars instead of pulling the view back to the
  // end.
  connect(canvas_, &TraceCanvas::userMoving, this, [this] { following_ = false; });
  connect(canvas_, &TraceCanvas::userMoved, this, [this] {
    following_ = atEnd();
    syncScrollBars();
  });
  connect(canvas_, &TraceCanvas::pointerTick, this, &TraceView::showPointer);
  connect(canvas_, &TraceCanvas::laneMenuRequested, this,
          [this](int signal, QPoint at) { expectMenu(signal)->popup(at); });
  // The bar value is in scroll units and is turned back into ticks. syncing_ mutes the canvas's
  // viewChanged; the view then follows again only if the bar reached the end.
  connect(hScroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (syncing_) return;
    syncing_ = true;
    canvas_->setFirstTick(value * scrollUnit(recorder_.lastTick()));
    syncing_ = false;
    following_ = atEnd();
    syncScrollBars();
  });
  connect(vScroll_, &QScrollBar::valueChanged, this, [this](int value) {
    // setFirstLane emits viewChanged, which resyncs the bars.
    if (!syncing_) canvas_->setFirstLane(value);
  });
}


// Reads the shared flag on every call, so a change shows the next time text is built.
Language TraceView::language() const { return languageFromFlag(*languageTurkish_); }

void TraceView::setLanes(const PanelLayout& layout) {
  std::vector<int> lanes;
  // Only filled panel slots get a lane; slot n - 1 holds resource n.
  auto add = [&](PanelGroup group, TraceSignalClass kind) {
    const PanelGroupLayout& g = layout[group];
    for (int n = 1; n <= panelGroupSize(group); ++n) {
      if (g.slot[static_cast<std::size_t>(n - 1)] != 0) lanes.push_back(traceSignalIndex(kind, n));
    }
  };
  add(PanelGroup::Inputs, TraceSignalClass::Input);
  add(PanelGroup::Outputs, TraceSignalClass::Output);
  add(PanelGroup::AuxCoils, TraceSignalClass::AuxCoil);
  add(PanelGroup::Timers, TraceSignalClass::TimerOutput);
  add(PanelGroup::Counters, TraceSignalClass::CounterOutput);
  // Counter values and timers' remaining counts come after all bit lanes.
  add(PanelGroup::Counters, TraceSignalClass::CounterValue);
  add(PanelGroup::Timers, TraceSignalClass::TimerRemaining);
  canvas_->setLanes(std::move(lanes));
  // A new lane set returns to the default zoom at tick 0, and recorded() then pins the view to the
  // newest tick.
  following_ = true;
  canvas_->setTicksPerPixel(TraceCanvas::kDefaultTicksPerPixel, 0);
  canvas_->setFirstTick(0);
  recorded();
}

bool TraceView::atEnd() const {
  const double end = static_cast<double>(std::max<int64_t>(recorder_.lastTick() + 1, 0));
  // Within one pixel's worth of ticks. For example, with end 1000, 400 visible ticks and 0.25
  // ticks per pixel, any first tick from 599.75 counts. An empty recording has end 0.
  return canvas_->firstTick() + canvas_->visibleTicks() >= end - canvas_->ticksPerPixel();
}

void TraceView::recorded() {
  // syncing_ mutes the viewChanged of the moves below, so they don't re-enter recorded().
  syncing_ = true;
  if (following_) {
    // Keep the newest tick at the right edge once the recording is wider than the view.
    const double end = static_cast<double>(recorder_.lastTick() + 1);
    // A recording shorter than the view stays at the left. For example, end 300 with 400 visible
    // ticks gives -100, so the oldest complete tick is used.
    canvas_->setFirstTick(std::max(static_cast<double>(recorder_.firstCompleteTick()), end - canvas_->visibleTicks()));
  } else if (canvas_->firstTick() < static_cast<double>(recorder_.firstCompleteTick())) {
    canvas_->setFirstTick(static_cast<double>(recorder_.firstCompleteTick()));
  }
  syncing_ = false;
  syncScrollBars();
  canvas_->update();
  showPointer(pointerTick_);  // without a pointer, the newest tick
}

void TraceView::syncScrollBars() {
  syncing_ = true;
  // The range runs from the oldest complete tick to the start of the last page, in units, and
  // never below its own lower end. For example, unit 1, ticks 0 to 999 and 400 visible ticks give
  // range 0 to 600, page 400 and step 20.
  const double unit = scrollUnit(recorder_.lastTick());
  const double first = static_cast<double>(recorder_.firstCompleteTick());
  const double end = static_cast<double>(std::max<int64_t>(recorder_.lastTick() + 1, 0));
  const double visible = canvas_->visibleTicks();
  const int lowest = static_cast<int>(first / unit);
  const int highest = std::max(lowest, static_cast<int>(std::ceil((end - visible) / unit)));
  hScroll_->setRange(lowest, highest);
  hScroll_->setPageStep(std::max(1, static_cast<int>(visible / unit)));
  hScroll_->setSingleStep(std::max(1, static_cast<int>(visible / unit / 20)));
  // While following, the bar sits at its end even if firstTick is short of it.
  hScroll_->setValue(following_ ? highest : static_cast<int>(std::round(canvas_->firstTick() / unit)));
  const int lanes = static_cast<int>(canvas_->lanes().size());
  vScroll_->setRange(0, std::max(0, lanes - canvas_->visibleLaneCount()));
  vScroll_->setPageStep(canvas_->visibleLaneCount());
  vScroll_->setValue(canvas_->firstLane());
  // Hidden when every lane fits.
  vScroll_->setVisible(vScroll_->maximum() > 0);
  syncing_ = false;
}

void TraceView::showPointer(int64_t tick) {
  pointerTick_ = tick;
  const Language l = language();
  QString text = qs(ui_text::kTraceTime, l) + ": ";
  // With no tick under the pointer, the newest tick is shown, at least 0; the raw tick follows in
  // parentheses.
  const int64_t shown = tick >= 0 ? tick : std::max<int64_t>(recorder_.lastTick(), 0);
  text += qs(traceTimeText(shown)) + QStringLiteral(" (%1)").arg(shown);
  timeLabel_->setText(text);
}

void TraceView::showTick(int64_t tick) {
  // Cleared first; syncing_ then mutes the viewChanged of the move.
  following_ = false;
  canvas_->setCursorTick(tick);
  syncing_ = true;
  // The tick goes to the middle of the view, unless that would start before the oldest complete
  // tick.
  canvas_->setFirstTick(std::max(static_cast<double>(recorder_.firstCompleteTick()),
                                 static_cast<double>(tick) - canvas_->visibleTicks() / 2));
  syncing_ = false;
  // A tick near the newest one makes the view follow again.
  following_ = atEnd();
  syncScrollBars();
  showPointer(tick);
}

QMenu* TraceView::expectMenu(int signal) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto& s = traceSignals()[static_cast<std::size_t>(signal)];
  // The value offered is the lane's value at the newest tick, or 0 before recording starts.
  const int32_t value = recorder_.started() ? recorder_.lane(signal).valueAt(recorder_.lastTick()) : 0;
  QAction* expect =
      menu->addAction(qs(fillIn(ui_text::kExpectNow.in(language()), {s.name, std::to_string(value)})));
  expect->setObjectName("ExpectNowAction");
  // The action is always listed but enabled only when offered.
  expect->setEnabled(expectationsOffered_);
  connect(expect, &QAction::triggered, this, [this, signal] { emit expectRequested(signal); });
  return menu;
}

void TraceView::updateLanguage(Language language) {
  setWindowTitle(qs(ui_text::kTrace, language));
  exportButton_->setText(qs(ui_text::kTraceExport, language));
  exportButton_->setAccessibleName(exportButton_->text());
  canvas_->setAccessibleName(qs(ui_text::kTrace, language));
  // Rebuilds the time label in the new language.
  showPointer(pointerTick_);
}

void TraceView::exportClick() {
  const QString path = chooser_(this);
  if (!path.isEmpty()) exportTo(path);
}

bool TraceView::exportTo(const QString& path) {
  const TraceFormat format =
      QFileInfo(path).suffix().compare("vcd", Qt::CaseInsensitive) == 0 ? TraceFormat::Vcd : TraceFormat::Csv;
  bool written = false;
  {
    const std::string utf8 = corePath(path);
    // The UTF-8 bytes become a char8_t string, so std::filesystem::path reads the name as UTF-8.
    // Binary mode writes line endings as they are, and truncation overwrites an existing file.
    std::ofstream out(std::filesystem::path(std::u8string(utf8.begin(), utf8.end())), std::ios::binary | std::ios::trunc);
    written = out.is_open() && writeTrace(recorder_, format, out);
    // Closing flushes the last bytes, so an error there also counts as a failed write.
    out.close();
    written = written && !out.fail();
  }
  if (!written) {
    // The message ends with the path in the platform's separators.
    dialogs_.message(this, qs(ui_text::kTraceExportFailed, language()) + QDir::toNativeSeparators(path),
                     MessageIcon::Error, MessageButtons::Ok);
  }
  return written;
}

} // namespace ladder
