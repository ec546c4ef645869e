/*
 * Builds the simulation mode's five resource groups as dock widgets on the main window and keeps
 * their controls in step with the model and the simulation state. The constructor creates every
 * control of every resource once, each dock with a bold header as its title bar and a scroll area
 * around a fixed-height body, then hideAll() puts each control at the slot of its own number and
 * hides the docks. compact() takes a layout from UpdateSimulationItems, moves the used resources
 * to their slots, hides the rest and sizes each group. refresh() and refreshRunningTimes() write
 * lamps and captions only for resources that layout_ marks as shown. Button presses, clicks and
 * box toggles leave as acted() signals, and each control's context menu can emit expectRequested()
 * for the traced signal stored on it.
 */
#include "ui/sim/simulation_panel.hpp"

#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "core/sim/scan_engine.hpp"
#include "core/sim/trace_format.hpp"
#include "core/text/ui_texts.hpp"
#include "convert/qt_text.hpp"

namespace ladder {
namespace {

// The five per-group tables below share one order, indexed by the PanelGroup value: inputs,
// outputs, auxiliary coils, timers, counters.
constexpr std::array<const char*, kPanelGroupCount> kGroupNames = {
    "DiscreteInputsGroupBox", "DiscreteOutputsGroupBox", "AuxiliariesGroupBox", "TimersGroupBox", "CountersGroupBox"};
constexpr std::array<const char*, kPanelGroupCount> kHeaderNames = {"DISimHeader", "DQSimHeader", "MSimHeader",
                                                                    "TimerSimHeader", "CounterSimHeader"};
constexpr std::array<Message, kPanelGroupCount> kHeaderMessages = {Message::DiscreteInputs, Message::DiscreteOutputs,
                                                                   Message::AuxiliaryCoils, Message::Timers,
                                                                   Message::Counters};
// Button component names: the fifth character is the resource's number character.
constexpr std::array<const char*, 3> kButtonPrefixes = {"DISB", "DQSB", "_MSB"};
// The element kind of each group, passed to resourceToolTip so that a control's tooltip describes
// its own resource.
constexpr std::array<ElementKind, kPanelGroupCount> kGroupKinds = {ElementKind::Input, ElementKind::Output,
                                                                   ElementKind::AuxCoil, ElementKind::Timer,
                                                                   ElementKind::Counter};
// Name suffixes of a resource's five labels, in PanelControl order from TypeLabel, so
// labelIndex(control) picks the suffix.
constexpr std::array<const char*, 5> kLabelNames = {"Type", "Name", "Time", "Preset", "PresetB"};
// Height of a group's body; the scroll area adds the scroll bar's extent below it.
constexpr int kGroupHeight = 110;
// One slot's size; setSlotText fits each caption into this width.
constexpr int kLabelWidth = 34;
constexpr int kLabelHeight = 14;

const QColor kLampOff(0, 0, 0);
const QColor kLampOn(255, 0, 0);

// The slot labels use a 10-pixel fixed-pitch font so that captions line up slot by slot.
QFont fixedPitchFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(10);
  return font;
}

// A value in its slot. The label is one slot wide; a text wider than that
// (an unused tB's "  --.--" in a wide font) lets its padding blanks go first,
// and one wider still (only a hand-made file holds such values) ends in "…".
// The label's tooltip tells the value whole.
void setSlotText(QLabel* label, const std::string& text) {
  // The full text stays in its variable even when the label shows a shortened form.
  const QString full = QString::fromStdString(text);
  const QFontMetrics metrics = label->fontMetrics();
  const int room = label->contentsRect().width();
  QString shown = full;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  // Worked case: "  --.--" is too wide but "--.--" fits, so the text is kept whole and
  // right-aligned and the leading blanks fall outside the label; if even the trimmed text is too
  // wide, it is elided at the right.
  if (metrics.horizontalAdvance(full) > room) {
    if (metrics.horizontalAdvance(full.trimmed()) <= room) {
      alignment = Qt::AlignRight | Qt::AlignVCenter;  // the blanks are cut on the left
    } else {
      shown = metrics.elidedText(full.trimmed(), Qt::ElideRight, room);
    }
  }
  // The label is written only when alignment or text differs, so a refresh on every tick does not
  // touch unchanged labels.
  if (label->alignment() != alignment) label->setAlignment(alignment);
  if (label->text() != shown) label->setText(shown);
}

void setTextColour(QLabel* label, const QColor& colour) {
  if (label->palette().color(QPalette::WindowText) == colour) return;  // a palette change re-polishes
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// Maps a label control to an index from 0 to 4 in Resource::labels; controls before TypeLabel give
// negative numbers, which label() rejects.
int labelIndex(PanelControl control) { return static_cast<int>(control) - static_cast<int>(PanelControl::TypeLabel); }

} // namespace

IndicatorLamp::IndicatorLamp(QWidget* parent) : QWidget(parent) {
  // A square of kIndicatorSize with a translucent background, so only the painted ellipse shows.
  setFixedSize(kIndicatorSize, kIndicatorSize);
  setAttribute(Qt::WA_TranslucentBackground);
}

void IndicatorLamp::setOn(bool on) {
  // An unchanged state skips the repaint.
  if (on_ == on) return;
  on_ = on;
  update();
}

void IndicatorLamp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(on_ ? kLampOn : kLampOff);
  p.drawEllipse(QRectF(0, 0, width(), height()));
}

// Any mouse button presses the button and reports whether it was the left one; QToolButton's own
// handler is not called, so the button never emits clicked().
void InputButton::mousePressEvent(QMouseEvent* event) {
  setDown(true);
  emit buttonDown(event->button() == Qt::LeftButton);
  event->accept();
}

// A release reports buttonUp whichever mouse button is let go.
void InputButton::mouseReleaseEvent(QMouseEvent* event) {
  setDown(false);
  emit buttonUp();
  event->accept();
}

void InputButton::keyPressEvent(QKeyEvent* event) {
  // Space presses like the left mouse button; auto-repeated Space events match neither branch and
  // are dropped, so holding the key sends one buttonDown.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    setDown(true);
    emit buttonDown(true);
    return;
  }
  // Keys other than Space keep QToolButton's default handling.
  if (event->key() != Qt::Key_Space) QToolButton::keyPressEvent(event);
}

void InputButton::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    setDown(false);
    emit buttonUp();
    return;
  }
  if (event->key() != Qt::Key_Space) QToolButton::keyReleaseEvent(event);
}

// Parented to the main window, so the panel and its connections last as long as the window does.
SimulationPanel::SimulationPanel(const ProgramModel& model, const SimulationState& simulation, QMainWindow* window)
    : QObject(window), model_(model), simulation_(simulation), window_(window) {
  for (int g = 0; g < kPanelGroupCount; ++g) build(static_cast<PanelGroup>(g), window);
  hideAll();
}

SimulationPanel::Resource& SimulationPanel::resource(PanelGroup g, int n) {
  // Unchecked access for internal use: n must be from 1 to panelGroupSize(g). find() is the
  // checked form and returns null.
  return resources_[static_cast<std::size_t>(g)][static_cast<std::size_t>(n - 1)];
}

const SimulationPanel::Resource* SimulationPanel::find(PanelGroup g, int n) const {
  const auto& list = resources_[static_cast<std::size_t>(g)];
  return n >= 1 && static_cast<std::size_t>(n) <= list.size() ? &list[static_cast<std::size_t>(n - 1)] : nullptr;
}

IndicatorLamp* SimulationPanel::indicator(PanelGroup g, int n) const {
  const Resource* r = find(g, n);
  return r ? r->lamp : nullptr;
}

QAbstractButton* SimulationPanel::button(PanelGroup g, int n) const {
  const Resource* r = find(g, n);
  return r ? r->button : nullptr;
}

QCheckBox* SimulationPanel::permanentBox(int input) const {
  const Resource* r = find(PanelGroup::Inputs, input);
  return r ? r->permanent : nullptr;
}

QLabel* SimulationPanel::label(PanelGroup g, PanelControl control, int n) const {
  const Resource* r = find(g, n);
  const int i = labelIndex(control);
  // Null for a label the group lacks; input, output and auxiliary resources leave every label slot
  // null.
  return r && i >= 0 && i < 5 ? r->labels[static_cast<std::size_t>(i)] : nullptr;
}

void SimulationPanel::build(PanelGroup g, QMainWindow* window) {
  QWidget* body = buildDock(g, window);
  // Sized before buildResource runs, so resource(g, n) is valid for every n it builds.
  resources_[static_cast<std::size_t>(g)].resize(static_cast<std::size_t>(panelGroupSize(g)));
  buildFixedLabels(g, body);
  for (int n = 1; n <= panelGroupSize(g); ++n) buildResource(g, n, body);
}

// The group's dock with its header as the title bar; returns its body.
QWidget* SimulationPanel::buildDock(PanelGroup g, QMainWindow* window) {
  const auto gi = static_cast<std::size_t>(g);
  // The dock is movable and floatable but has no close feature, so the user cannot close a group.
  auto* dock = new QDockWidget(window);
  dock->setObjectName(kGroupNames[gi]);
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  dock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
  // The header label is the dock's title bar, so it is where the group is dragged.
  auto* header = new QLabel(dock);
  header->setObjectName(kHeaderNames[gi]);
  header->setContentsMargins(6, 2, 6, 2);
  QFont bold = header->font();
  bold.setBold(true);
  header->setFont(bold);
  dock->setTitleBarWidget(header);
  // Kept so that updateLanguage can write each group's translated header.
  headers_[gi] = header;

  // The controls keep their places; where the five groups together are
  // wider than the window (a small screen), a group scrolls sideways
  // instead of pushing the window beyond the screen.
  auto* scroller = new QScrollArea(dock);
  scroller->setObjectName(QString(kGroupNames[gi]) + "Scroller");
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  scroller->setMinimumWidth(60);
  // Room for the sideways scroll bar under the controls, so that it never
  // covers the bottom row.
  scroller->setFixedHeight(kGroupHeight + scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  auto* body = new QWidget;
  body->setObjectName(QString(kGroupNames[gi]) + "Body");
  body->setFixedHeight(kGroupHeight);
  scroller->setWidget(body);
  dock->setWidget(scroller);
  bodies_[gi] = body;
  // Only the input group watches its viewport and its sideways scroll bar, because only its note
  // must follow what is on view.
  if (g == PanelGroup::Inputs) {
    inputScroller_ = scroller;
    scroller->viewport()->installEventFilter(this);
    connect(scroller->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeInputNote(); });
  }
  // Every group starts in the bottom dock area, in build order.
  window->addDockWidget(Qt::BottomDockWidgetArea, dock);
  // The main window gives a dock shown again whatever room is left over.
  connect(dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) restoreWidths();
  });
  groups_[gi] = dock;
  return body;
}

QLabel* SimulationPanel::makeLabel(QWidget* body, const QString& name) const {
  auto* l = new QLabel(body);
  l->setObjectName(name);
  l->setFont(fixedPitchFont());
  l->resize(kLabelWidth, kLabelHeight);  // one slot wide
  return l;
}

// The input group's note and the row captions of timers and counters.
void SimulationPanel::buildFixedLabels(PanelGroup g, QWidget* body) {
  if (g == PanelGroup::Inputs) {
    inputNote_ = new QLabel(body);
    inputNote_->setObjectName("DISimNote");
    inputNote_->setWordWrap(true);
    QFont small = inputNote_->font();
    small.setPixelSize(10);
    inputNote_->setFont(small);
    // bodies_[Inputs] is already set by this point, so the note can take the body's width.
    placeInputNote();
  }
  if (g == PanelGroup::Timers) {
    // Row captions at the left edge: tA and tB at heights 76 and 90 for timers, and Pr at 76 for
    // counters.
    for (auto [text, top] : {std::pair{"tA:", 76}, std::pair{"tB:", 90}}) {
      QLabel* fixedLabel = makeLabel(body, QString());
      fixedLabel->setText(text);
      fixedLabel->move(2, top);
    }
  }
  if (g == PanelGroup::Counters) {
    QLabel* fixedLabel = makeLabel(body, QString());
    fixedLabel->setText("Pr:");
    fixedLabel->move(2, 76);
  }
}

// One resource's lamp, and its button, box or labels.
void SimulationPanel::buildResource(PanelGroup g, int n, QWidget* body) {
  const auto gi = static_cast<std::size_t>(g);
  Resource& r = resource(g, n);
  // The caption from panelButtonCaption names every control of the resource, for example caption +
  // "Indicator" or caption + "Permanent".
  const QString label = QString::fromStdString(panelButtonCaption(g, n));
  r.lamp = new IndicatorLamp(body);
  r.lamp->setObjectName(label + "Indicator");
  r.lamp->setAccessibleName(label);
  if (g == PanelGroup::Inputs || g == PanelGroup::Outputs || g == PanelGroup::AuxCoils) {
    // Only inputs get an InputButton; connectInput relies on this when it casts r.button.
    QToolButton* b = g == PanelGroup::Inputs ? new InputButton(body) : new QToolButton(body);
    b->setObjectName(QString(kButtonPrefixes[gi]) + QChar(numberChar(n)));
    b->setText(label);
    b->setAccessibleName(label);
    b->setFixedSize(kPanelButtonSize, kPanelButtonSize);
    // TabFocus: a mouse click does not take the keyboard focus, but after tabbing to it an input
    // button answers Space.
    b->setFocusPolicy(Qt::TabFocus);
    r.button = b;
  }
  if (g == PanelGroup::Inputs) {
    r.permanent = new QCheckBox(body);
    r.permanent->setObjectName(label + "Permanent");
    r.permanent->setFixedSize(kPermanentBoxSize, kPermanentBoxSize);
    connectInput(r, n);
  } else if (g == PanelGroup::Outputs || g == PanelGroup::AuxCoils) {
    connect(r.button, &QAbstractButton::clicked, this, [this, g, n] {
      // A click from an output or auxiliary coil always reports leftButton as true.
      emit acted(PanelAction::Click, g == PanelGroup::Outputs ? ElementKind::Output : ElementKind::AuxCoil, n, true);
    });
  } else if (g == PanelGroup::Timers) {
    // Timers get type, running-time and two preset labels; counters get name, value (in the
    // TimeLabel slot), preset and type labels. The fifth slot stays null, and place() and
    // updateToolTips skip it.
    for (PanelControl c : {PanelControl::TypeLabel, PanelControl::TimeLabel, PanelControl::PresetALabel,
                           PanelControl::PresetBLabel}) {
      r.labels[static_cast<std::size_t>(labelIndex(c))] = makeLabel(body, label + kLabelNames[static_cast<std::size_t>(labelIndex(c))]);
    }
  } else {
    for (PanelControl c : {PanelControl::NameLabel, PanelControl::TimeLabel, PanelControl::PresetALabel,
                           PanelControl::TypeLabel}) {
      r.labels[static_cast<std::size_t>(labelIndex(c))] = makeLabel(body, label + kLabelNames[static_cast<std::size_t>(labelIndex(c))]);
    }
  }

  // Runs after every control of the resource exists, so each one receives its signal property and
  // context menu.
  offerExpectations(g, n, r);
}

// Every control offers an expectation of what it shows.
void SimulationPanel::offerExpectations(PanelGroup g, int n, const Resource& r) {
  const auto gi = static_cast<std::size_t>(g);
  constexpr std::array<TraceSignalClass, kPanelGroupCount> kShown = {
      TraceSignalClass::Input, TraceSignalClass::Output, TraceSignalClass::AuxCoil, TraceSignalClass::TimerOutput,
      TraceSignalClass::CounterOutput};
  // The resource's own traced signal, shown by its lamp, button and box.
  const int signal = traceSignalIndex(kShown[gi], n);
  // Null entries, such as a timer's button or an output's box, are skipped by offerExpectation.
  for (QWidget* w : std::initializer_list<QWidget*>{r.lamp, r.button, r.permanent}) offerExpectation(w, signal);
  for (std::size_t i = 0; i < r.labels.size(); ++i) {
    // Only the TimeLabel slot shows a live value: a timer's remaining time or a counter's count.
    // Every other label shows the group's output signal.
    const bool value = static_cast<int>(i) == labelIndex(PanelControl::TimeLabel);
    const TraceSignalClass shownClass = !value                   ? kShown[gi]
                                        : g == PanelGroup::Timers ? TraceSignalClass::TimerRemaining
                                                                  : TraceSignalClass::CounterValue;
    offerExpectation(r.labels[i], traceSignalIndex(shownClass, n));
  }
}

// An input button presses and releases the input; its box holds it.
void SimulationPanel::connectInput(const Resource& r, int n) {
  auto* button = static_cast<InputButton*>(r.button);
  connect(button, &InputButton::buttonDown, this,
          [this, n](bool left) { emit acted(PanelAction::Press, ElementKind::Input, n, left); });
  connect(button, &InputButton::buttonUp, this,
          [this, n] { emit acted(PanelAction::Release, ElementKind::Input, n, true); });
  // toggled also fires on setChecked, which is why setPermanentStates blocks the box's signals.
  connect(r.permanent, &QCheckBox::toggled, this, [this, n](bool on) {
    emit acted(on ? PanelAction::Check : PanelAction::Uncheck, ElementKind::Input, n, true);
  });
}

void SimulationPanel::offerExpectation(QWidget* control, int signal) {
  if (!control) return;
  // Stored on the widget and read back by signalOf.
  control->setProperty("traceSignal", signal);
  control->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(control, &QWidget::customContextMenuRequested, this, [this, control, signal](const QPoint& at) {
    // A new menu for every request; WA_DeleteOnClose frees it after it closes.
    expectMenu(signal, control)->popup(control->mapToGlobal(at));
  });
}

int SimulationPanel::signalOf(const QWidget* control) const {
  const QVariant signal = control ? control->property("traceSignal") : QVariant();
  return signal.isValid() ? signal.toInt() : -1;
}

QMenu* SimulationPanel::expectMenu(int signal, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  TraceValues values{};
  // A fresh sample, so the action's text shows the signal's value at the moment the menu opens.
  // The signal must be a valid index into both traceSignals() and values.
  sampleTrace(simulation_, values);
  const Language language = languageFromFlag(model_.languageTurkish);
  const auto& s = traceSignals()[static_cast<std::size_t>(signal)];
  QAction* expect = menu->addAction(qs(fillIn(ui_text::kExpectNow.in(language),
                                               {s.name, std::to_string(values[static_cast<std::size_t>(signal)])})));
  expect->setObjectName("ExpectNowAction");
  // The action always appears but works only while expectations are offered.
  expect->setEnabled(expectationsOffered_);
  connect(expect, &QAction::triggered, this, [this, signal] { emit expectRequested(signal); });
  return menu;
}

std::array<bool, kInputCount> SimulationPanel::permanentStates() const {
  std::array<bool, kInputCount> states{};
  // Uses permanentBox(n) without a null check, so every input from 1 to kInputCount must have a
  // resource.
  for (int n = 1; n <= kInputCount; ++n) states[static_cast<std::size_t>(n - 1)] = permanentBox(n)->isChecked();
  return states;
}

void SimulationPanel::setPermanentStates(const std::array<bool, kInputCount>& states) {
  for (int n = 1; n <= kInputCount; ++n) {
    QCheckBox* box = permanentBox(n);
    // The blocker keeps the box from emitting toggled, so a replay's settings produce no Check or
    // Uncheck actions.
    const QSignalBlocker quiet(box);
    box->setChecked(states[static_cast<std::size_t>(n - 1)]);
  }
}

void SimulationPanel::markMachineInputs(const std::array<int, kInputCount>& marks, Language language) {
  for (int n = 1; n <= kInputCount; ++n) {
    QAbstractButton* button = resource(PanelGroup::Inputs, n).button;
    if (!button) continue;
    const int mark = marks[static_cast<std::size_t>(n - 1)];
    // Mark 0 clears the property and the frame, 1 means "driven", and any other value is treated
    // as "held".
    button->setProperty("machine", mark == 0 ? QString() : mark == 1 ? QStringLiteral("driven") : QStringLiteral("held"));
    // Blue: the machine drives it; orange: a hand holds it against its rule.
    button->setStyleSheet(mark == 0   ? QString()
                          : mark == 1 ? QStringLiteral("QToolButton { border: 2px solid #1f6fb2; border-radius: 3px; }")
                                      : QStringLiteral("QToolButton { border: 2px solid #e07000; border-radius: 3px; }"));
  }
  // Kept so that updateToolTips can add the machine note again after a language switch.
  machineMarks_ = marks;
  updateToolTips(language);
}

void SimulationPanel::setInteractive(bool interactive) {
  for (PanelGroup g : {PanelGroup::Inputs, PanelGroup::Outputs, PanelGroup::AuxCoils}) {
    for (int n = 1; n <= panelGroupSize(g); ++n) {
      Resource& r = resource(g, n);
      // Every resource in these three groups has a button, so r.button is not checked; only inputs
      // have a box.
      r.button->setEnabled(interactive);
      if (r.permanent) r.permanent->setEnabled(interactive);
    }
  }
}

void SimulationPanel::place(PanelGroup g, int n, int slot) {
  Resource& r = resource(g, n);
  // A slot above zero moves the controls to that slot's position and shows them. Slot 0 hides them
  // at the position of their own number n.
  const bool shown = slot > 0;
  auto put = [&](QWidget* w, PanelControl control) {
    if (!w) return;
    const PanelPoint at = panelControlPosition(g, control, shown ? slot : n);
    w->move(at.left, at.top);
    w->setVisible(shown);
  };
  put(r.lamp, PanelControl::Indicator);
  put(r.button, PanelControl::Button);
  put(r.permanent, PanelControl::PermanentBox);
  for (PanelControl c : {PanelControl::TypeLabel, PanelControl::NameLabel, PanelControl::TimeLabel,
                         PanelControl::PresetALabel, PanelControl::PresetBLabel}) {
    put(r.labels[static_cast<std::size_t>(labelIndex(c))], c);
  }
}

void SimulationPanel::compact() {
  // The layout gives each resource's slot (0 for unused), each group's width and whether the group
  // is visible.
  layout_ = UpdateSimulationItems(model_);
  for (int g = 0; g < kPanelGroupCount; ++g) {
    const auto group = static_cast<PanelGroup>(g);
    const PanelGroupLayout& l = layout_[group];
    for (int n = 1; n <= panelGroupSize(group); ++n) place(group, n, l.slot[static_cast<std::size_t>(n - 1)]);
    QDockWidget* dock = groups_[static_cast<std::size_t>(g)];
    // The body takes exactly the layout's width, and the scroll area is capped at it so that the
    // dock never stretches beyond its controls.
    bodies_[static_cast<std::size_t>(g)]->setFixedWidth(l.width);
    dock->widget()->setMaximumWidth(l.width);  // no wider than its controls
    dock->setVisible(l.visible);
  }
  // The widths are set once visibility is settled; the note follows the new body width; refresh
  // fills the captions of resources that have just become visible.
  restoreWidths();
  placeInputNote();
  refresh();
}

namespace {
// The note sits at the top of the input body, two lines high, inset from the left and right edges.
constexpr int kNoteLeft = 9, kNoteRight = 5, kNoteTop = 2, kNoteHeight = 31;  // above the lamps
}

void SimulationPanel::placeInputNote() {
  if (!inputNote_ || !inputScroller_) return;
  // The scroll bar's value is the body's x at the viewport's left edge. For a body 500 wide, a
  // viewport 200 wide and a scroll of 100: onView = min(200, 400) = 200, so the note starts at x
  // 109 and is 186 wide.
  const int left = inputScroller_->horizontalScrollBar()->value();
  const int onView = std::min(inputScroller_->viewport()->width(),
                              bodies_[static_cast<std::size_t>(PanelGroup::Inputs)]->width() - left);
  // The width never drops below 1, even when nothing of the body is on view.
  inputNote_->setGeometry(left + kNoteLeft, kNoteTop, std::max(onView - kNoteLeft - kNoteRight, 1), kNoteHeight);
}

// The input group is never so narrow that its note needs more than two lines.
void SimulationPanel::fitInputNote() {
  // Grows the trial width in steps of 4 from 40 until the note fits in kNoteHeight, or until 400.
  // A fit at 120 gives a minimum width of 134, and never less than 60.
  int twoLines = 40;
  while (twoLines < 400 && inputNote_->heightForWidth(twoLines) > kNoteHeight) twoLines += 4;
  inputScroller_->setMinimumWidth(std::max(60, twoLines + kNoteLeft + kNoteRight));
  placeInputNote();
}

bool SimulationPanel::eventFilter(QObject* watched, QEvent* event) {
  // A viewport resize places the note again; the event still goes on to the base class.
  if (inputScroller_ && watched == inputScroller_->viewport() && event->type() == QEvent::Resize) placeInputNote();
  return QObject::eventFilter(watched, event);
}

void SimulationPanel::restoreWidths() {
  QList<QDockWidget*> docks;
  QList<int> widths;
  for (int g = 0; g < kPanelGroupCount; ++g) {
    QDockWidget* dock = groups_[static_cast<std::size_t>(g)];
    // Hidden, floating and layout-hidden docks are left out, so only docked, visible groups are
    // resized.
    if (dock->isHidden() || dock->isFloating() || !layout_[static_cast<PanelGroup>(g)].visible) continue;
    docks << dock;
    widths << layout_[static_cast<PanelGroup>(g)].width;
  }
  if (!docks.isEmpty()) window_->resizeDocks(docks, widths, Qt::Horizontal);
}

void SimulationPanel::hideAll() {
  // The layout is reset, so shown() and restoreWidths go by the default layout until the next
  // compact().
  layout_ = PanelLayout{};
  for (int g = 0; g < kPanelGroupCount; ++g) {
    const auto group = static_cast<PanelGroup>(g);
    // Each control is put at its own number's slot and left visible inside its hidden dock.
    for (int n = 1; n <= panelGroupSize(group); ++n) place(group, n, n);
    bodies_[static_cast<std::size_t>(g)]->setFixedWidth(initialPanelGroupWidth(group));
    groups_[static_cast<std::size_t>(g)]->widget()->setMaximumWidth(initialPanelGroupWidth(group));
    groups_[static_cast<std::size_t>(g)]->hide();
  }
}

bool SimulationPanel::shown(PanelGroup g, int n) const {
  // Goes by layout_ alone, not by widget visibility; n must be within the group.
  return layout_[g].slot[static_cast<std::size_t>(n - 1)] > 0;
}

void SimulationPanel::refreshRunningTimes() {
  for (int n = 1; n <= kTimerCount; ++n) {
    if (!shown(PanelGroup::Timers, n)) continue;
    QLabel* time = label(PanelGroup::Timers, PanelControl::TimeLabel, n);
    // The timer's state and setting are dereferenced only for timers the layout shows.
    const TimerState& state = *simulation_.timer(n);
    setSlotText(time, timerRunningCaption(state, *model_.timer(n)));
    // Red while timing, yellow while gated and blue when stopped.
    switch (timerTimeColour(state)) {
      case TimerTimeColour::Running: setTextColour(time, QColor(255, 0, 0)); break;
      case TimerTimeColour::Gated: setTextColour(time, QColor(255, 255, 0)); break;
      case TimerTimeColour::Stopped: setTextColour(time, QColor(0, 0, 255)); break;
    }
  }
}

void SimulationPanel::refresh() {
  const Language language = languageFromFlag(model_.languageTurkish);
  for (int g = 0; g < kPanelGroupCount; ++g) {
    const auto group = static_cast<PanelGroup>(g);
    for (int n = 1; n <= panelGroupSize(group); ++n) {
      // Only shown resources get their lamps set, so a hidden lamp keeps its last state until a
      // compaction shows it.
      if (shown(group, n)) resource(group, n).lamp->setOn(panelIndicatorOn(simulation_, group, n));
    }
  }
  // Only the controls of used resources are on screen; the others are
  // written when a compaction shows them.
  for (int n = 1; n <= kTimerCount; ++n) {
    if (!shown(PanelGroup::Timers, n)) continue;
    const TimerSetting& setting = *model_.timer(n);
    setSlotText(label(PanelGroup::Timers, PanelControl::TypeLabel, n), timerTypeCaption(n, setting));
    setSlotText(label(PanelGroup::Timers, PanelControl::PresetALabel, n), timerPresetACaption(setting));
    setSlotText(label(PanelGroup::Timers, PanelControl::PresetBLabel, n), timerPresetBCaption(setting));
  }
  refreshRunningTimes();
  for (int n = 1; n <= kCounterCount; ++n) {
    if (!shown(PanelGroup::Counters, n)) continue;
    const CounterSetting& setting = *model_.counter(n);
    const CounterState& state = *simulation_.counter(n);
    // A counter's TimeLabel slot holds its current value, not a time.
    setSlotText(label(PanelGroup::Counters, PanelControl::NameLabel, n), counterNameCaption(n));
    QLabel* value = label(PanelGroup::Counters, PanelControl::TimeLabel, n);
    setSlotText(value, counterValueCaption(state));
    // Red once the counter has counted, blue otherwise.
    setTextColour(value, counterValueCounted(state) ? QColor(255, 0, 0) : QColor(0, 0, 255));
    setSlotText(label(PanelGroup::Counters, PanelControl::PresetALabel, n), counterPresetCaption(setting));
    setSlotText(label(PanelGroup::Counters, PanelControl::TypeLabel, n), counterTypeCaption(setting, language));
  }
}

void SimulationPanel::updateLanguage(Language language) {
  for (int g = 0; g < kPanelGroupCount; ++g) {
    // The header label shows the text; the window title also names the dock wherever Qt lists dock
    // widgets, such as the main window's dock menu.
    const QString text = QString::fromStdString(message(kHeaderMessages[static_cast<std::size_t>(g)], language));
    headers_[static_cast<std::size_t>(g)]->setText(text);
    groups_[static_cast<std::size_t>(g)]->setWindowTitle(text);
  }
  inputNote_->setText(QString::fromStdString(message(Message::PermanentOperation, language)));
  // The note's text has changed, so the input group's minimum width is worked out again.
  fitInputNote();
  for (int n = 1; n <= kInputCount; ++n) permanentBox(n)->setAccessibleName(qs(ui_text::kPermanent, language));
  refresh();
  updateToolTips(language);
  // Widths come last, after the new texts, because a header may now need a different width.
  restoreWidths();
}

void SimulationPanel::updateToolTips(Language language) {
  for (int g = 0; g < kPanelGroupCount; ++g) {
    const auto group = static_cast<PanelGroup>(g);
    for (int n = 1; n <= panelGroupSize(group); ++n) {
      const QString tip =
          QString::fromStdString(resourceToolTip(model_, kGroupKinds[static_cast<std::size_t>(g)], n, language));
      Resource& r = resource(group, n);
      r.lamp->setToolTip(tip);
      if (r.button) {
        // Only inputs carry a machine mark; every other group uses 0 and gets the plain tooltip.
        const int mark = group == PanelGroup::Inputs ? machineMarks_[static_cast<std::size_t>(n - 1)] : 0;
        const QString machine = mark == 0   ? QString()
                                : mark == 1 ? qs(ui_text::kInputDrivenByMachine, language)
                                            : qs(ui_text::kInputHeldByHand, language);
        // The resource tip and the machine note are joined by a line break, and either one stands
        // alone when the other is empty.
        r.button->setToolTip(machine.isEmpty() ? tip : tip.isEmpty() ? machine : tip + "\n" + machine);
      }
      for (QLabel* l : r.labels) {
        if (l) l->setToolTip(tip);
      }
    }
  }
}

} // namespace ladder
