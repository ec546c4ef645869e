/*
 * Builds an Edit value for each user action. Each factory captures its arguments in an apply
 * function that the document runs later on the model. It names the undo step and tells which part
 * changes: a range of diagram lines, one parameter table's resource kind, or the LCD menu.
 * Operations that return nothing are wrapped by always, so apply reports true and the document
 * compares the project to see whether anything changed. The other factories pass on the
 * operation's own success, so a refusal reaches the document.
 */
#include "core/edit/edits.hpp"

#include <algorithm>
#include <utility>

#include "core/model/element_labels.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/set_menu_rules.hpp"

namespace ladder::edits {
namespace {

// Line edits start with join key 0. Only drawLinks sets a key afterwards, so only link drawing
// merges into a single undo step.
Edit lineEdit(EditKind kind, std::string subject, int first, int last, std::function<bool(ProgramModel&)> apply) {
  return Edit{{kind, std::move(subject)}, DocumentChange::lines(first, last), std::move(apply), 0};
}

// An edit whose operation reports nothing: the document sees by comparison
// whether it changed the project.
template <typename Operation>
std::function<bool(ProgramModel&)> always(Operation operation) {
  // The operation, with the arguments it captured, is copied into the lambda, so it lives as long
  // as the Edit does.
  return [operation](ProgramModel& model) {
    operation(model);
    return true;
  };
}

// The resource kind goes into DocumentChange::parameters. The fallback after the switch covers a
// value outside the enum.
ElementKind tableResource(ParameterTable table) {
  switch (table) {
    case ParameterTable::Timers: return ElementKind::Timer;
    case ParameterTable::Counters: return ElementKind::Counter;
    case ParameterTable::InputNotes: return ElementKind::Input;
    case ParameterTable::OutputNotes: return ElementKind::Output;
    case ParameterTable::AuxNotes: return ElementKind::AuxCoil;
  }
  return ElementKind::Empty;
}

// Any column not named in a case, including an unknown one, is named Comment. The input, output
// and aux-coil note tables share the last branch.
EditKind parameterKind(ParameterTable table, int column) {
  switch (table) {
    case ParameterTable::Timers:
      switch (column) {
        case kTimerModeColumn: return EditKind::TimerMode;
        case kTimerPresetAColumn: return EditKind::TimerPresetA;
        case kTimerPresetBColumn: return EditKind::TimerPresetB;
        case kTimerUnitColumn: return EditKind::TimerUnit;
        case kTimerLadderCommentColumn: return EditKind::LadderComment;
        case kTimerShowColumn: return EditKind::ShowLadderComment;
        default: return EditKind::Comment;
      }
    case ParameterTable::Counters:
      switch (column) {
        case kCounterDirectionColumn: return EditKind::CounterDirection;
        case kCounterPresetColumn: return EditKind::CounterPreset;
        case kCounterLadderCommentColumn: return EditKind::LadderComment;
        case kCounterShowColumn: return EditKind::ShowLadderComment;
        default: return EditKind::Comment;
      }
    default:
      switch (column) {
        case kNoteLadderCommentColumn: return EditKind::LadderComment;
        case kNoteShowColumn: return EditKind::ShowLadderComment;
        default: return EditKind::Comment;
      }
  }
}

Edit parameterEdit(ParameterTable table, int row, int column, std::function<bool(ProgramModel&)> apply) {
  return Edit{parameterEditName(table, row, column), DocumentChange::parameters(tableResource(table)),
              std::move(apply), 0};
}

} // namespace

EditName parameterEditName(ParameterTable table, int row, int column) {
  return {parameterKind(table, column), rowLabel(table, row)};
}

// The subject is the contact's label, built from a ContactCell of kind, number and 0. It gives
// names like "Place Contact T3".
Edit placeContact(int column, int line, ElementKind kind, int32_t number) {
  return lineEdit(EditKind::PlaceContact, contactLabel(ContactCell{static_cast<int32_t>(kind), number, 0}), line, line,
                  always([=](ProgramModel& m) { SetContact(m, column, line, kind, number); }));
}

Edit placeWire(int column, int line) {
  return lineEdit(EditKind::PlaceWire, {}, line, line, always([=](ProgramModel& m) { LinkContactClick(m, column, line); }));
}

Edit normallyOpen(int column, int line) {
  return lineEdit(EditKind::NormallyOpen, {}, line, line,
                  always([=](ProgramModel& m) { NormallyOpenClick(m, column, line); }));
}

Edit normallyClosed(int column, int line) {
  return lineEdit(EditKind::NormallyClosed, {}, line, line,
                  always([=](ProgramModel& m) { NormallyClosedClick(m, column, line); }));
}

Edit removeContact(int column, int line) {
  return lineEdit(EditKind::RemoveContact, {}, line, line,
                  always([=](ProgramModel& m) { DeleteContact(m, column, line); }));
}

Edit placeLink(int column, int line, LinkShape shape) {
  return lineEdit(EditKind::PlaceLink, {}, line, line, always([=](ProgramModel& m) { SetLink(m, column, line, shape); }));
}

Edit placeCoil(int line, ElementKind kind, int32_t number) {
  return lineEdit(EditKind::PlaceCoil, contactLabel(ContactCell{static_cast<int32_t>(kind), number, 0}), line, line,
                  always([=](ProgramModel& m) { SetCoil(m, line, kind, number); }));
}

Edit setCoilType(int line, ElementKind kind, int32_t coilType) {
  return lineEdit(EditKind::CoilType, {}, line, line,
                  always([=](ProgramModel& m) { SetCoilType(m, line, kind, coilType); }));
}

Edit removeCoil(int line) {
  return lineEdit(EditKind::RemoveCoil, {}, line, line, always([=](ProgramModel& m) { DeleteCoil(m, line); }));
}

Edit drawLinks(LinkDrawing& drawing, GridCell cell, bool linkDrawMode, uint64_t drawingKey) {
  // A move reaches from the line before the path's last cell to the new one.
  const int first = std::max(1, std::min({drawing.previousCell.row, drawing.cellBeforePrevious.row, cell.row}) - 1);
  const int last = std::min(kLineCount, std::max({drawing.previousCell.row, drawing.cellBeforePrevious.row, cell.row}) + 1);
  // drawing is captured by reference, so it must outlive every application of the edit, and apply
  // updates it. Consecutive moves with the same drawingKey join into one undo step.
  Edit edit = lineEdit(EditKind::DrawLinks, {}, first, last, always([&drawing, cell, linkDrawMode](ProgramModel& m) {
                         LadderDrawGridSelectCell(m, drawing, cell, linkDrawMode);
                       }));
  edit.joinKey = drawingKey;
  return edit;
}

// The changed range is topRow..bottomRow exactly as given. It is not reordered.
Edit clearCells(int leftColumn, int topRow, int rightColumn, int bottomRow) {
  return lineEdit(EditKind::ClearCells, {}, topRow, bottomRow, always([=](ProgramModel& m) {
                    ClearCells(m, leftColumn, topRow, rightColumn, bottomRow);
                  }));
}

Edit insertLine(int line) {
  // Shifting the later lines touches everything from the inserted line down to the last one, so
  // the change reaches to kLineCount.
  return lineEdit(EditKind::InsertLine, {}, line, kLineCount,
                  always([=](ProgramModel& m) { ShiftSubsequentLines(m, line); }));
}

Edit deleteLine(int line) {
  return lineEdit(EditKind::DeleteLine, {}, line, kLineCount, always([=](ProgramModel& m) { DeleteLine(m, line); }));
}

Edit lineComment(int line, std::string utf8) {
  return lineEdit(EditKind::LineComment, std::to_string(line), line, line,
                  [line, text = std::move(utf8)](ProgramModel& m) {
                    ShortString<38>* comment = m.lineComment(line);
                    // When the model gives no comment for this line, the edit is refused and
                    // nothing is stored.
                    if (!comment) return false;
                    comment->assignUtf8(text);
                    return true;
                  });
}

Edit cutLines(int first, int count) {
  return lineEdit(EditKind::CutLines, {}, first, kLineCount, always([=](ProgramModel& m) { deleteLines(m, first, count); }));
}

Edit pasteLines(int line, LineFragment fragment) {
  // A paste counts as done only when pasteLines returns a positive count. Zero or less refuses the
  // edit.
  return lineEdit(EditKind::PasteLines, {}, line, kLineCount,
                  [line, lines = std::move(fragment)](ProgramModel& m) { return ladder::pasteLines(m, line, lines) > 0; });
}

Edit parameterText(ParameterTable table, int row, int column, std::string text, CommitResult* result) {
  // When result is non-null, it receives the commit outcome each time apply runs, so it must stay
  // valid for as long as the edit may be applied. The edit counts as refused unless the value was
  // stored.
  return parameterEdit(table, row, column, [=, text = std::move(text)](ProgramModel& m) {
    const CommitResult committed = commitEditor(m, table, row, column, text);
    if (result) *result = committed;
    return committed.stored();
  });
}

Edit parameterChoice(ParameterTable table, int row, int column, int choice) {
  return parameterEdit(table, row, column, always([=](ProgramModel& m) { commitChoice(m, table, row, column, choice); }));
}

Edit parameterToggle(ParameterTable table, int row, int column) {
  return parameterEdit(table, row, column, always([=](ProgramModel& m) { toggleCell(m, table, row, column); }));
}

namespace {

// Menu edits take join key 0 unless a key is passed.
Edit menuEdit(EditKind kind, std::string subject, std::function<bool(ProgramModel&)> apply, uint64_t joinKey = 0) {
  return Edit{{kind, std::move(subject)}, DocumentChange::lcdMenu(), std::move(apply), joinKey};
}

Edit entryEdit(int record, std::function<bool(MenuParameter&)> change, uint64_t joinKey = 0) {
  // Every entry edit is named LcdMenuEntry, with the record number as subject. A record that
  // menuRecord cannot find refuses the edit; otherwise the change's own result decides.
  return menuEdit(EditKind::LcdMenuEntry, std::to_string(record), [record, change = std::move(change)](ProgramModel& m) {
    MenuParameter* entry = menuRecord(m, record);
    return entry != nullptr && change(*entry);
  }, joinKey);
}

} // namespace

// Keystrokes that share a typingKey merge into one undo step, so typing a word makes one step
// rather than one per character.
Edit menuEntryText(int record, MenuText field, std::string utf8, uint64_t typingKey) {
  return entryEdit(record, [field, text = std::move(utf8)](MenuParameter& entry) {
    switch (field) {
      case MenuText::LanguageA: entry.textA.assignUtf8(text); break;
      case MenuText::LanguageB: entry.textB.assignUtf8(text); break;
      case MenuText::Comment: entry.comment.assignUtf8(text); break;
    }
    return true;
  }, typingKey);
}

// A move is named LcdMenuEntry like the field edits. LcdMenuOrder belongs to arrangeMenu.
Edit moveMenuEntry(int record, int to) {
  return menuEdit(EditKind::LcdMenuEntry, std::to_string(record),
                  [record, to](ProgramModel& m) { return MoveMenuRecord(m, record, to); });
}

// The level is stored as given. menuEntryParameter likewise stores the item as given.
Edit menuEntryLevel(int record, int level) {
  return entryEdit(record, [level](MenuParameter& entry) {
    entry.level = level;
    return true;
  });
}

Edit menuEntryParameter(int record, int item) {
  return entryEdit(record, [item](MenuParameter& entry) {
    entry.item = item;
    return true;
  });
}

Edit deleteMenuEntry(int record) {
  return menuEdit(EditKind::LcdMenuDeleteEntry, std::to_string(record),
                  [record](ProgramModel& m) { return DeleteMenuLine(m, record); });
}

Edit arrangeMenu(bool* arranged) {
  // When arranged is non-null, it receives the outcome. A failed arrangement also refuses the
  // edit.
  return menuEdit(EditKind::LcdMenuOrder, {}, [arranged](ProgramModel& m) {
    const bool done = ArrangeMenuItemsInOrderByLevel(m);
    if (arranged) *arranged = done;
    return done;
  });
}

Edit infoScreenDuration(int screen, std::string shown) {
  // The bool from commitInfoScreenDuration decides whether the edit counts as applied.
  return menuEdit(EditKind::InfoScreen, std::to_string(screen),
                  [screen, shown = std::move(shown)](ProgramModel& m) { return commitInfoScreenDuration(m, screen, shown); });
}

Edit deleteInfoScreen(int screen) {
  return menuEdit(EditKind::InfoScreen, std::to_string(screen),
                  [screen](ProgramModel& m) { return DeleteInfoScreenLine(m, screen); });
}

Edit passwordProtection(bool on) {
  // The flag is stored as 1 or 0.
  return menuEdit(EditKind::LcdPasswordCheck, {}, always([on](ProgramModel& m) { m.menuCodeEnabled = on ? 1 : 0; }));
}

Edit level1Password(std::string shown) {
  return menuEdit(EditKind::LcdPassword, "1",
                  always([shown = std::move(shown)](ProgramModel& m) { commitLevel1Password(m, shown); }));
}

Edit level2Password(std::string shown, std::optional<Message>* refused) {
  // refused receives the message, or nullopt when there is none. The edit still reports success,
  // so the document's comparison decides whether an undo step is kept.
  return menuEdit(EditKind::LcdPassword, "2", always([shown = std::move(shown), refused](ProgramModel& m) {
                    const std::optional<Message> message = commitLevel2Password(m, shown);
                    if (refused) *refused = message;
                  }));
}

Edit passwordPrompt(MenuText language, std::string utf8) {
  // LanguageA writes passwordMessageA. Any other field value writes passwordMessageB.
  return menuEdit(EditKind::LcdPasswordPrompt, {}, always([language, text = std::move(utf8)](ProgramModel& m) {
                    (language == MenuText::LanguageA ? m.passwordMessageA : m.passwordMessageB).assignUtf8(text);
                  }));
}

} // namespace ladder::edits
