/*
 * Edits machine rules in a table, one rule per row, and checks them as they change. Each row is
 * joined into one rule line by rowLine; check parses all lines together, marks the row the parser
 * rejects, and only when every line reads passes the rules to the session. The filling_ flag stops
 * the table's cellChanged from checking while rows are being built. Load reads a machine file into
 * rows through setRules; Save writes the rows as text built by fileText, with each row's comment
 * after a "#".
 */
#include "ui/sim/machine_rules_form.hpp"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "convert/qt_path.hpp"
#include "convert/qt_text.hpp"
#include "core/model/file_system.hpp"
#include "core/text/ui_texts.hpp"
#include "ui/common/dialogs.hpp"
#include "ui/sim/simulation_session.hpp"

namespace ladder {
namespace {

std::string trimmed(const QString& text) { return text.trimmed().toStdString(); }

// A message without its "line N: " (the row says where).
std::string withoutLine(const std::string& error) {
  const auto colon = error.find(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

} // namespace

MachineRulesForm::MachineRulesForm(SimulationSession& session, Dialogs& dialogs, const int32_t* languageTurkish,
                                   QWidget* parent)
    : QDialog(parent), session_(session), dialogs_(dialogs), languageTurkish_(languageTurkish),
      table_(new QTableWidget(0, ColumnCount, this)), hint_(new QLabel(this)), status_(new QLabel(this)),
      add_(new QPushButton(this)), remove_(new QPushButton(this)), load_(new QPushButton(this)),
      save_(new QPushButton(this)), close_(new QPushButton(this)) {
  setObjectName("MachineRulesForm");
  setModal(false);
  resize(760, 360);
  auto* column = new QVBoxLayout(this);
  hint_->setObjectName("MachineRulesHint");
  hint_->setWordWrap(true);
  column->addWidget(hint_);
  table_->setObjectName("MachineRulesTable");
  table_->horizontalHeader()->setSectionResizeMode(RuleColumn, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(CommentColumn, QHeaderView::Stretch);
  column->addWidget(table_, 1);
  status_->setObjectName("MachineRulesStatus");
  status_->setWordWrap(true);
  column->addWidget(status_);
  auto* buttons = new QHBoxLayout;
  for (auto [button, name] : {std::pair{add_, "MachineAddButton"}, std::pair{remove_, "MachineRemoveButton"},
                              std::pair{load_, "MachineLoadButton"}, std::pair{save_, "MachineSaveButton"}}) {
    button->setObjectName(name);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  close_->setObjectName("MachineCloseButton");
  buttons->addWidget(close_);
  column->addLayout(buttons);

  // Every edit checks at once, so the session always holds the last rules that read.
  connect(table_, &QTableWidget::cellChanged, this, [this] { check(); });
  connect(add_, &QPushButton::clicked, this, [this] {
    // The row's empty items are set while filling_ is on, so check neither runs once per item nor
    // finds missing items.
    filling_ = true;
    const int row = table_->rowCount();
    table_->insertRow(row);
    for (int c = 0; c < ColumnCount; ++c) table_->setItem(row, c, new QTableWidgetItem);
    filling_ = false;
    table_->setCurrentCell(row, InputColumn);
    table_->editItem(table_->item(row, InputColumn));
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    if (table_->currentRow() < 0) return;
    table_->removeRow(table_->currentRow());
    check();
  });
  connect(load_, &QPushButton::clicked, this, [this] {
    const QString path = dialogs_.openMachineFile(this);
    // An empty path means the dialog was cancelled, and nothing is read or written.
    if (!path.isEmpty()) load(path);
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    const QString path = dialogs_.saveMachineFile(this);
    if (!path.isEmpty()) save(path);
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  // Shows the session's current rules; with updateLanguage after it, check runs and hands them
  // back to the session.
  setRules(session_.machine().rules());
  updateLanguage();
}

Language MachineRulesForm::language() const { return languageFromFlag(*languageTurkish_); }

void MachineRulesForm::setRules(const std::vector<MachineRule>& rules) {
  filling_ = true;
  table_->setRowCount(0);
  for (const MachineRule& rule : rules) {
    MachineRule bare = rule;
    // Delays are zeroed so that the rule's text holds only the input and the condition.
    bare.onDelay = bare.offDelay = 0;
    // The rule without its input and delays: "follows Q1 and not Q2".
    std::string text = machineRuleText(bare);
    // Drops the text up to the first space, the input, which has its own column; with no space,
    // npos + 1 wraps to 0 and the whole text stays.
    text = text.substr(text.find(' ') + 1);
    const bool follows = rule.kind == MachineRule::Kind::Follows;
    const int row = table_->rowCount();
    table_->insertRow(row);
    const QString cells[ColumnCount] = {
        QStringLiteral("I%1").arg(rule.input), qs(text),
        follows && rule.onDelay != 0 ? qs(machineTimeText(rule.onDelay)) : QString(),
        follows && rule.offDelay != 0 ? qs(machineTimeText(rule.offDelay)) : QString(),
        qs(rule.comment)};
    for (int c = 0; c < ColumnCount; ++c) table_->setItem(row, c, new QTableWidgetItem(cells[c]));
  }
  filling_ = false;
  check();
}

std::string MachineRulesForm::rowLine(int row) const {
  const auto cell = [&](int column) {
    const QTableWidgetItem* item = table_->item(row, column);
    return item ? trimmed(item->text()) : std::string();
  };
  // Gives, for example, "I1 follows Q1 on after A, off after B", with the comma only when both
  // delays are set; an empty row gives a single space.
  std::string line = cell(InputColumn) + " " + cell(RuleColumn);
  const std::string on = cell(OnDelayColumn), off = cell(OffDelayColumn);
  if (!on.empty()) line += " on after " + on;
  if (!on.empty() && !off.empty()) line += ",";
  if (!off.empty()) line += " off after " + off;
  // A "#" in a cell would end the rule early: it is not part of any rule.
  std::replace(line.begin(), line.end(), '#', '?');
  return line;
}

void MachineRulesForm::check() {
  if (filling_) return;
  const Language l = language();
  std::string text;
  std::vector<int> rowOfLine;  // rows that are not empty, by their line
  for (int row = 0; row < table_->rowCount(); ++row) {
    const std::string line = rowLine(row);
    // Empty rows still add an empty line, so the parser's line N stays row N - 1.
    const bool empty = line.find_first_not_of(' ') == std::string::npos;
    text += (empty ? std::string() : line) + "\n";
  }
  const MachineRules read = parseMachineRules(text, l);
  // Without the blocker, setting backgrounds and tool tips would raise cellChanged and run check
  // again from inside itself.
  const QSignalBlocker quiet(table_);
  for (int row = 0; row < table_->rowCount(); ++row) {
    // The parser's errorLine counts from 1, the rows from 0.
    const bool bad = !read.ok() && row == read.errorLine - 1;
    for (int c = 0; c < ColumnCount; ++c) {
      if (QTableWidgetItem* item = table_->item(row, c)) {
        item->setBackground(bad ? QBrush(QColor(255, 205, 205)) : QBrush());
        item->setToolTip(bad ? qs(withoutLine(read.error)) : QString());
      }
    }
  }
  if (!read.ok()) {
    status_->setText(qs(fillIn(ui_text::kMachineRowError.in(l), {std::to_string(read.errorLine), withoutLine(read.error)})));
    return;
  }
  // Reached only when every line reads; on an error the session keeps the rules it had.
  session_.setMachineRules(read.rules);
  status_->setText(qs(fillIn(ui_text::kMachineRulesInEffect.in(l), {std::to_string(read.rules.size())})));
}

std::string MachineRulesForm::fileText() const {
  // The file opens with the title as a comment line.
  std::string text = "# " + std::string(ui_text::kMachineRulesTitle.in(language())) + "\n";
  for (int row = 0; row < table_->rowCount(); ++row) {
    const std::string line = rowLine(row);
    // Empty rows are left out, so a file's line numbers can differ from row numbers.
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    const QTableWidgetItem* comment = table_->item(row, CommentColumn);
    text += line;
    // The comment is appended after "  # "; rowLine has already turned any "#" in the rule cells
    // into "?", so this is the only one.
    if (comment && !comment->text().trimmed().isEmpty()) text += "  # " + trimmed(comment->text());
    text += "\n";
  }
  return text;
}

bool MachineRulesForm::load(const QString& path) {
  const std::string file = corePath(QDir::toNativeSeparators(path));
  const MachineRules read = readMachineFile(file, language());
  if (!read.ok()) {
    // Only an error tied to a line is prefixed with the file's path.
    dialogs_.message(this, qs(read.errorLine > 0 ? file + ": " + read.error : read.error), MessageIcon::Error,
                     MessageButtons::Ok);
    return false;
  }
  // setRules rebuilds the rows and checks them, so the loaded rules take effect at once.
  setRules(read.rules);
  return true;
}

bool MachineRulesForm::save(const QString& path) {
  const std::string text = fileText();
  const IoStatus written = writeFileAtomically(corePath(QDir::toNativeSeparators(path)),
                                               std::vector<uint8_t>(text.begin(), text.end()));
  if (!written.ok()) {
    dialogs_.message(this, qs(written.error), MessageIcon::Error, MessageButtons::Ok);
    return false;
  }
  return true;
}

void MachineRulesForm::updateLanguage() {
  const Language l = language();
  setWindowTitle(qs(ui_text::kMachineRulesTitle, l));
  // The header labels follow the Column enum's order.
  table_->setHorizontalHeaderLabels({qs(ui_text::kMachineInput, l), qs(ui_text::kMachineCondition, l),
                                     qs(ui_text::kMachineOnDelay, l), qs(ui_text::kMachineOffDelay, l),
                                     qs(ui_text::kMachineComment, l)});
  table_->setAccessibleName(qs(ui_text::kMachineRulesTitle, l));
  hint_->setText(qs(ui_text::kMachineHint, l));
  for (auto [button, text] : {std::pair{add_, &ui_text::kMachineAdd}, std::pair{remove_, &ui_text::kMachineRemove},
                              std::pair{load_, &ui_text::kMachineLoad}, std::pair{save_, &ui_text::kMachineSave},
                              std::pair{close_, &ui_text::kMachineClose}}) {
    button->setText(qs(*text, l));
    // The accessible name drops every "&" that marks the button's shortcut letter.
    button->setAccessibleName(qs(*text, l).remove('&'));
  }
  // The row error and the count in the status line are worded in the language, so they are
  // rebuilt.
  check();
}

} // namespace ladder
