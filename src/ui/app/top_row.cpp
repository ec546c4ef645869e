#include "ui/app/top_row.hpp"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "ui/common/flow_row.hpp"
#include "ui/editor/ladder_grid.hpp"

namespace ladder {

namespace {

constexpr int kRowHeight = 28;
constexpr int kControlHeight = 25;  // the row's buttons and labels

} // namespace

TopRow::TopRow(int leftMargin, QWidget* parent) : QWidget(parent) {
  setObjectName("TopRow");
  setMinimumHeight(kRowHeight);
  // The row's captions use the grid's small font, as the relay's own
  // programs did; a caption that still does not fit widens its button.
  setFont(LadderDrawGrid::gridFont());
  auto* row = new FlowRowLayout(this);
  row->setContentsMargins(leftMargin, 2, 2, 1);
  const Place place = [row](QWidget* w, const char* name, int width, int height) {
    w->setObjectName(name);
    w->setMinimumSize(width, height);
    row->addWidget(w);
  };

  buildWarningPanel(place);

  editorButton_ = new QPushButton(this);
  place(editorButton_, "EditorButton", 60, kControlHeight);
  editorButton_->setEnabled(false);
  simulationButton_ = new QPushButton(this);
  place(simulationButton_, "SimulationButton", 60, kControlHeight);
  const char* showNames[] = {"ShowDI", "ShowDQ", "ShowAuxiliary", "ShowTimer", "ShowCounter"};
  for (std::size_t i = 0; i < showButtons_.size(); ++i) {
    showButtons_[i] = new QPushButton(this);
    place(showButtons_[i], showNames[i], 75, kControlHeight);
    showButtons_[i]->hide();
  }

  progressBar_ = new QProgressBar(this);
  progressBar_->setRange(0, 200);
  place(progressBar_, "CommProgressBar", 125, 21);
  progressBar_->hide();
  downloadLabel_ = new QLabel(this);
  place(downloadLabel_, "DownloadLabel", 300, kControlHeight);
  downloadLabel_->hide();

  pauseButton_ = new QToolButton(this);
  pauseButton_->setCheckable(true);
  place(pauseButton_, "PauseButton", 60, kControlHeight);
  stepButton_ = new QToolButton(this);
  place(stepButton_, "StepButton", 50, kControlHeight);
  nextChangeButton_ = new QToolButton(this);
  nextChangeButton_->setCheckable(true);  // down while it runs; a second click stops it
  place(nextChangeButton_, "NextChangeButton", 90, kControlHeight);
  speedBox_ = new QComboBox(this);
  place(speedBox_, "SpeedBox", 96, kControlHeight);
  recordButton_ = new QToolButton(this);
  recordButton_->setCheckable(true);
  place(recordButton_, "RecordButton", 60, kControlHeight);
  for (QWidget* w : std::initializer_list<QWidget*>{pauseButton_, stepButton_, nextChangeButton_, speedBox_,
                                                    recordButton_}) {
    w->hide();
  }
  // Shows and hides the timing trace, in either mode.
  traceButton_ = new QToolButton(this);
  traceButton_->setCheckable(true);
  place(traceButton_, "TraceButton", 110, kControlHeight);
  changeLabel_ = new QLabel(this);
  place(changeLabel_, "NextChangeLabel", 0, kControlHeight);
  changeLabel_->hide();
}

// The red panel that blinks while warnings exist.
void TopRow::buildWarningPanel(const Place& place) {
  warningPanel_ = new QLabel(this);
  warningPanel_->setAlignment(Qt::AlignCenter);
  warningPanel_->setAutoFillBackground(true);
  QPalette palette = warningPanel_->palette();
  palette.setColor(QPalette::Window, QColor(255, 0, 0));
  palette.setColor(QPalette::WindowText, QColor(255, 255, 255));
  warningPanel_->setPalette(palette);
  QFont bold = warningPanel_->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  warningPanel_->setFont(bold);
  warningPanel_->setCursor(Qt::PointingHandCursor);
  place(warningPanel_, "WarningPanel", 81, kControlHeight);
  // The blinking panel keeps its place while it is off, so that the buttons
  // do not jump when warnings come and go.
  QSizePolicy keep = warningPanel_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  warningPanel_->setSizePolicy(keep);
  warningPanel_->hide();
}

} // namespace ladder
