#pragma once
// Recovery copies: while the work has unsaved changes, the editor keeps a
// complete project file of it in the user's data folder, with a small note
// of what it is. A clean exit, a save and New remove it; after a crash or a
// power cut the next start offers it back. Each running editor has copies
// of its own (their names carry its instance), so editors never take each
// other's.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/file_system.hpp"
#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

// What a copy is of: the project's path (empty for work never saved) and
// when the copy was written, as the user reads it ("2026-12-13 15:10").
struct RecoveryNote {
  std::string project;
  std::string written;
  friend bool operator==(const RecoveryNote&, const RecoveryNote&) = default;
};

std::string recoveryNoteText(const RecoveryNote& note);
// Nothing for a note that is cut short, damaged or of another format.
std::optional<RecoveryNote> readRecoveryNote(std::string_view text);

// The copy's and the note's file names for an editor instance.
std::string recoveryCopyName(std::string_view instance);
std::string recoveryNoteName(std::string_view instance);

// Writes the model as a project file at path, atomically (a new file beside
// it, flushed, then renamed over it), so that a copy cut short by a power
// loss never replaces a good one. The model is a copy of the work's; its
// file name is not changed.
IoStatus writeRecoveryCopy(const ProgramModel& model, const std::string& path, FileSystem& fs = localFileSystem());
// Writes a small text file the same way.
IoStatus writeRecoveryNote(const RecoveryNote& note, const std::string& path, FileSystem& fs = localFileSystem());

// The start-up question for a copy, naming the project and the time.
std::string recoveryQuestion(const RecoveryNote& note, Language language);
// The message for a copy that could not be read back (set aside, not used).
std::string damagedRecoveryText(const RecoveryNote& note, std::string_view reason, Language language);

} // namespace ladder
