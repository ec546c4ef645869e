#pragma once
// What the editor keeps for the user between runs, decided without a
// window: the recent projects of the File menu and when a recovery copy of
// unsaved work is written.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ladder {

// The File menu's recent projects, newest first.
inline constexpr std::size_t kRecentProjectLimit = 8;

// The list after a project was opened or saved under path: path first, an
// earlier entry of the same project dropped, at most kRecentProjectLimit.
// Windows file names compare without letter case (ignoreCase).
std::vector<std::string> withRecentProject(const std::vector<std::string>& list, std::string_view path,
                                           bool ignoreCase);
// A list as the settings held it, made sound: empty and repeated entries
// dropped, at most kRecentProjectLimit (a settings file edited by hand or
// cut short must not grow the menu).
std::vector<std::string> cleanRecentProjects(const std::vector<std::string>& stored, bool ignoreCase);
// The menu text of entry index (0-based) of a numbered list, the recent
// projects or the examples: "&1 pump.ldr", its own ampersands doubled so that
// they show; entries past the ninth get no accelerator.
std::string numberedMenuCaption(std::size_t index, std::string_view text);

// A recovery copy is written a few seconds after the last change, so that
// typing is not interrupted, and at most once in a while, so that steady
// editing does not keep the disk busy; nothing is written while nothing
// changes.
inline constexpr std::chrono::milliseconds kRecoveryQuiet{3000};
inline constexpr std::chrono::milliseconds kRecoveryInterval{30000};

// When (on a steady clock, in milliseconds) the next copy is due: never
// while the work holds no change since the last copy (or since it was
// saved); else kRecoveryQuiet after the last change, but not before
// kRecoveryInterval after the last copy.
std::optional<std::chrono::milliseconds> nextRecoveryCopy(bool changedSinceCopy, std::chrono::milliseconds lastChange,
                                                          std::optional<std::chrono::milliseconds> lastCopy);

} // namespace ladder
