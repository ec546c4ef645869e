#pragma once
// The main window's top row: the blinking warnings panel, the Editor and
// Simulation buttons, the panel groups' show buttons, the transfer's
// progress, and the simulation's Pause, Step, Next change and speed controls
// with the Record and timing trace's buttons. Each part of the window
// places its own controls; the row keeps them in this order whatever order
// they come in, at least at their described widths (wider where a caption
// needs it), continuing on a second line where the window is too narrow.

#include <QWidget>
#include <vector>

namespace ladder {

class FlowRowLayout;

// The places of the row, left to right.
enum class TopRowSlot {
  WarningPanel,
  EditorButton,
  SimulationButton,
  ShowButtons,
  CommProgress,
  DownloadLabel,
  Pause,
  Step,
  NextChange,
  Speed,
  Record,
  Trace,
  NextChangeLabel,
};

class TopRow final : public QWidget {
 public:
  static constexpr int kControlHeight = 25;  // the row's buttons and labels

  // leftMargin: where the grid's lines start, so that the row lines up.
  TopRow(int leftMargin, QWidget* parent);

  // Takes control into the row at its slot, after any control already there,
  // with its object name and its least size.
  void place(TopRowSlot slot, QWidget* control, const char* name, int width, int height = kControlHeight);

 private:
  FlowRowLayout* row_;
  std::vector<TopRowSlot> slots_;  // of the row's controls, in the row's order
};

} // namespace ladder
