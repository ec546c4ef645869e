#pragma once
// TraceView: the timing trace of the simulation as a dock widget. A ruler
// of simulated time on top, the lane names at the left and a viewport that
// paints only the visible span of each lane: inputs, outputs, auxiliary
// coils, timer and counter outputs the diagram uses, then their counter
// values and timers' remaining counts as numeric lanes. It follows the
// newest tick while scrolled to the end, zooms with Ctrl + wheel, shows the
// time under the pointer and exports the recording as CSV or VCD. The
// recording itself belongs to the main window (core/sim/trace_recorder.hpp).

#include <QDockWidget>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/sim/panel_layout.hpp"
#include "core/sim/trace_recorder.hpp"
#include "core/sim/trace_spans.hpp"
#include "core/text/language_tables.hpp"
#include "ui/common/dialogs.hpp"

class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

namespace ladder {

// The painted part: ruler, lane names and viewport in one widget.
class TraceCanvas : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRulerHeight = 22;
  static constexpr int kNamesWidth = 52;
  static constexpr int kLaneHeight = 22;
  static constexpr double kMinTicksPerPixel = 1.0 / 32;  // 32 pixels per tick
  static constexpr double kDefaultTicksPerPixel = 0.25;

  TraceCanvas(const TraceRecorder& recorder, QWidget* parent = nullptr);

  // The signals shown, top to bottom (indexes into traceSignals()).
  void setLanes(std::vector<int> lanes);
  const std::vector<int>& lanes() const { return lanes_; }

  double ticksPerPixel() const { return ticksPerPixel_; }
  // Zooms around viewport pixel x (the left edge of the viewport is 0).
  void setTicksPerPixel(double ticksPerPixel, double anchorX);
  double firstTick() const { return firstTick_; }
  void setFirstTick(double tick);
  void setFirstLane(int lane);
  int firstLane() const { return firstLane_; }
  int viewportWidth() const { return std::max(0, width() - kNamesWidth); }
  int visibleLaneCount() const;
  // Ticks across the viewport at the current zoom.
  double visibleTicks() const { return viewportWidth() * ticksPerPixel_; }
  // The largest useful ticks per pixel: the whole recording in the viewport.
  double maxTicksPerPixel() const;
  // The tick under widget x, or -1 outside the viewport or the recording.
  int64_t tickAt(int x) const;
  // The signal of the lane under widget y, or -1 above or below the lanes.
  int laneSignalAt(int y) const;

  // A cursor at a tick (-1: none), and the marks of unmet expectations.
  struct Mark {
    int64_t tick;
    int signal;
  };
  void setCursorTick(int64_t tick);
  int64_t cursorTick() const { return cursorTick_; }
  void setMarks(std::vector<Mark> marks);
  const std::vector<Mark>& marks() const { return marks_; }

 signals:
  void viewChanged();              // zoom, scroll or size changed
  void userMoving();               // the wheel is about to zoom or scroll
  void userMoved();                // and has
  void pointerTick(int64_t tick);  // -1 when the pointer left the recording
  void laneMenuRequested(int signal, QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void paintMarks(QPainter& p, const TraceWindow& w);
  void paintRuler(QPainter& p, const TraceWindow& w);
  void paintLane(QPainter& p, int row, int signal, const TraceWindow& w);
  void paintLevelSpans(QPainter& p, double high, double low);
  void paintBusSpans(QPainter& p, double high, double low, const TraceWindow& w);

  const TraceRecorder& recorder_;
  std::vector<int> lanes_;
  double firstTick_ = 0;
  double ticksPerPixel_ = kDefaultTicksPerPixel;
  int firstLane_ = 0;
  int pointerX_ = -1;
  int64_t cursorTick_ = -1;
  std::vector<Mark> marks_;
  std::vector<TraceSpan> spans_;  // reused by every lane's paint
};

class TraceView : public QDockWidget {
  Q_OBJECT

 public:
  // Picks the file to export to; empty when cancelled.
  using FileChooser = std::function<QString(QWidget* parent)>;

  TraceView(const TraceRecorder& recorder, Dialogs& dialogs, const int32_t* languageTurkish, QWidget* parent = nullptr);

  // The lanes of the resources the diagram uses (the compacted panel's), in
  // the order of the exported columns.
  void setLanes(const PanelLayout& layout);
  // The recording grew or restarted: scrolls along while at the end.
  void recorded();
  void updateLanguage(Language language);

  // Writes the recording to path: VCD for a ".vcd" name, CSV otherwise. A
  // failure is shown in an error box; returns whether it was written.
  bool exportTo(const QString& path);
  // The Export… button: asks for a file, then exports.
  void exportClick();
  void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

  // Shows a tick in the middle of the view with the cursor on it (a result
  // of a replay chosen in its list); the view stops following.
  void showTick(int64_t tick);
  void setMarks(std::vector<TraceCanvas::Mark> marks) { canvas_->setMarks(std::move(marks)); }
  // Whether a lane's context menu offers "Expect this value now".
  void setExpectationsOffered(bool offered) { expectationsOffered_ = offered; }
  // The context menu of a lane (shown with popup(), deleted on close).
  QMenu* expectMenu(int signal);

  TraceCanvas* canvas() const { return canvas_; }
  QPushButton* exportButton() const { return exportButton_; }
  QLabel* timeLabel() const { return timeLabel_; }
  QScrollBar* timeScrollBar() const { return hScroll_; }
  bool following() const { return following_; }

 private:
  void connectScrolling();
  void syncScrollBars();
  // Whether the newest tick is in view (within a pixel).
  bool atEnd() const;
  void showPointer(int64_t tick);
  Language language() const;

 signals:
  void expectRequested(int signal);

 private:
  const TraceRecorder& recorder_;
  Dialogs& dialogs_;
  const int32_t* languageTurkish_;
  TraceCanvas* canvas_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QLabel* timeLabel_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QScrollBar* vScroll_ = nullptr;
  FileChooser chooser_;
  bool following_ = true;
  bool syncing_ = false;
  int64_t pointerTick_ = -1;
  bool expectationsOffered_ = false;
};

} // namespace ladder
