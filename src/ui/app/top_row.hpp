#pragma once
// The main window's top row: the blinking warnings panel, the Editor and
// Simulation buttons, the panel groups' show buttons, the transfer's
// progress, and the simulation's Pause, Step, Next change and speed controls
// with the Record and timing trace's buttons. It keeps them in this order and at least at their
// described widths (wider where a caption needs it), continuing on a second
// line where the window is too narrow. The main window gives them their
// texts and their actions.

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace ladder {

class TopRow final : public QWidget {
 public:
  // leftMargin: where the grid's lines start, so that the row lines up.
  TopRow(int leftMargin, QWidget* parent);

  QLabel* warningPanel() const { return warningPanel_; }
  QPushButton* editorButton() const { return editorButton_; }
  QPushButton* simulationButton() const { return simulationButton_; }
  // ShowDI, ShowDQ, ShowAuxiliary, ShowTimer, ShowCounter.
  const std::array<QPushButton*, 5>& showButtons() const { return showButtons_; }
  QProgressBar* progressBar() const { return progressBar_; }
  QLabel* downloadLabel() const { return downloadLabel_; }
  QToolButton* pauseButton() const { return pauseButton_; }
  QToolButton* stepButton() const { return stepButton_; }
  QComboBox* speedBox() const { return speedBox_; }
  QToolButton* traceButton() const { return traceButton_; }
  // The test bench: run to the next change, record, and what stopped the run.
  QToolButton* nextChangeButton() const { return nextChangeButton_; }
  QToolButton* recordButton() const { return recordButton_; }
  QLabel* changeLabel() const { return changeLabel_; }

 private:
  using Place = std::function<void(QWidget*, const char* name, int width, int height)>;
  void buildWarningPanel(const Place& place);

  QLabel* warningPanel_;
  QPushButton* editorButton_;
  QPushButton* simulationButton_;
  std::array<QPushButton*, 5> showButtons_{};
  QProgressBar* progressBar_;
  QLabel* downloadLabel_;
  QToolButton* pauseButton_;
  QToolButton* stepButton_;
  QComboBox* speedBox_;
  QToolButton* traceButton_;
  QToolButton* nextChangeButton_;
  QToolButton* recordButton_;
  QLabel* changeLabel_;
};

} // namespace ladder
