#pragma once
// SimulationPanel: the five group boxes of simulation mode (inputs,
// outputs, auxiliary coils, timers, counters) as dock widgets that the user
// can drag off the main window and back. Every control of every resource is
// created once; compaction moves the used ones to their slots and hides the
// rest. The panel reads the simulation state and the model, and reports
// what its buttons and boxes do as panel actions, which the simulation
// session carries out; it writes neither the model nor the state.

#include <QDockWidget>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <vector>

#include "core/model/program_model.hpp"
#include "core/sim/panel_layout.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/sim/test_script.hpp"
#include "core/text/language_tables.hpp"

class QCheckBox;
class QLabel;
class QMainWindow;
class QScrollArea;
class QMenu;

namespace ladder {

// A round lamp, black when off and red when on.
class IndicatorLamp : public QWidget {
  Q_OBJECT
 public:
  explicit IndicatorLamp(QWidget* parent = nullptr);
  void setOn(bool on);
  bool isOn() const { return on_; }
  QSize sizeHint() const override { return {kIndicatorSize, kIndicatorSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool on_ = false;
};

// An input's push button: it reports the raw press and release of any mouse
// button (and Space from the keyboard), not the click of a normal button,
// which ignores the right button and fires again when the pointer leaves
// and comes back.
class InputButton : public QToolButton {
  Q_OBJECT
 public:
  using QToolButton::QToolButton;

 signals:
  void buttonDown(bool leftButton);
  void buttonUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

class SimulationPanel : public QObject {
  Q_OBJECT

 public:
  SimulationPanel(const ProgramModel& model, const SimulationState& simulation, QMainWindow* window);

  QDockWidget* group(PanelGroup g) const { return groups_[static_cast<std::size_t>(g)]; }
  // The controls of resource n (1-based) of a group; null where the group has none.
  IndicatorLamp* indicator(PanelGroup g, int n) const;
  QAbstractButton* button(PanelGroup g, int n) const;
  QCheckBox* permanentBox(int input) const;
  QLabel* label(PanelGroup g, PanelControl control, int n) const;
  const PanelLayout& layout() const { return layout_; }

  // UpdateSimulationItems: compacts the groups to the resources the diagram uses.
  void compact();
  // Back to start-up: every control at the slot of its own number, all groups hidden.
  void hideAll();
  // Captions and lamps from the state (after a scan, a tick or a language switch).
  void refresh();
  // The running-time captions only (every tick).
  void refreshRunningTimes();
  void updateLanguage(Language language);
  // Tooltips with the resources' notes, in the current language.
  void updateToolTips(Language language);

  // The permanent-operation boxes, 1-based input n at [n - 1].
  std::array<bool, kInputCount> permanentStates() const;
  // A replay sets the boxes as its script does (without acting).
  void setPermanentStates(const std::array<bool, kInputCount>& states);
  // Inputs a machine rule drives (1) or that are held by hand against their
  // rule (2), 1-based input n at [n - 1]: a frame and a tooltip say so.
  void markMachineInputs(const std::array<int, kInputCount>& marks, Language language);
  // While a script replays, the buttons and boxes take no clicks.
  void setInteractive(bool interactive);
  // Whether a control's context menu offers "Expect this value now".
  void setExpectationsOffered(bool offered) { expectationsOffered_ = offered; }
  // The traced signal a control shows: I, Q, A for their groups; for a timer
  // TR on its running time and T elsewhere, for a counter CV on its value
  // and C elsewhere; -1 for a widget that is no resource's.
  int signalOf(const QWidget* control) const;
  // The context menu of a control (shown with popup(), deleted on close).
  QMenu* expectMenu(int signal, QWidget* parent);

 signals:
  // What the user did, as a test script writes it; leftButton false: an
  // input pressed with another mouse button, which presses nothing.
  void acted(ladder::PanelAction action, ladder::ElementKind kind, int number, bool leftButton);
  // "Expect this value now" on the control of a traced signal.
  void expectRequested(int signal);

 private:
  std::array<int, kInputCount> machineMarks_{};  // see markMachineInputs
  struct Resource {
    IndicatorLamp* lamp = nullptr;
    QAbstractButton* button = nullptr;
    QCheckBox* permanent = nullptr;
    std::array<QLabel*, 5> labels{};  // by PanelControl - TypeLabel
  };

  void build(PanelGroup g, QMainWindow* window);

  QWidget* buildDock(PanelGroup g, QMainWindow* window);

  void buildFixedLabels(PanelGroup g, QWidget* body);

  void buildResource(PanelGroup g, int n, QWidget* body);
  void connectInput(const Resource& r, int n);
  void offerExpectations(PanelGroup g, int n, const Resource& r);

  QLabel* makeLabel(QWidget* body, const QString& name) const;
  // The input group's note wraps within the part of the group on view and
  // stays there while the group scrolls sideways.
  void placeInputNote();
  void fitInputNote();  // after its text changes
  bool eventFilter(QObject* watched, QEvent* event) override;
  void offerExpectation(QWidget* control, int signal);
  void place(PanelGroup g, int n, int slot);
  bool shown(PanelGroup g, int n) const;  // used by the diagram, so on screen
  Resource& resource(PanelGroup g, int n);
  const Resource* find(PanelGroup g, int n) const;

  const ProgramModel& model_;
  const SimulationState& simulation_;
  // Gives the shown groups the widths their controls take, as far as the
  // window has room: a group shown again or retranslated keeps its width.
  void restoreWidths();

  QMainWindow* window_;
  std::array<QDockWidget*, kPanelGroupCount> groups_{};
  std::array<QWidget*, kPanelGroupCount> bodies_{};  // each group's controls, inside its dock
  std::array<QLabel*, kPanelGroupCount> headers_{};
  QLabel* inputNote_ = nullptr;
  QScrollArea* inputScroller_ = nullptr;
  std::array<std::vector<Resource>, kPanelGroupCount> resources_;
  PanelLayout layout_;
  bool expectationsOffered_ = false;
};

} // namespace ladder
