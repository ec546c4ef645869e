/*
 * Pure helpers for the recent-projects menu and the recovery-copy timing; they hold no state and
 * take clock values from the caller. withRecentProject puts the new path in front and hands the
 * list to cleanRecentProjects, which removes the repeats and caps the length.
 */
#include "core/edit/work_keeping.hpp"

#include <algorithm>
#include <cctype>

namespace ladder {

namespace {

bool samePath(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

} // namespace

std::vector<std::string> cleanRecentProjects(const std::vector<std::string>& stored, bool ignoreCase) {
  std::vector<std::string> list;
  for (const std::string& path : stored) {
    // The cap is checked before each add, so the earliest entries win and a longer stored list is
    // cut.
    if (list.size() == kRecentProjectLimit) break;
    if (path.empty()) continue;
    const bool known =
        std::any_of(list.begin(), list.end(), [&](const std::string& p) { return samePath(p, path, ignoreCase); });
    if (!known) list.push_back(path);
  }
  return list;
}

std::vector<std::string> withRecentProject(const std::vector<std::string>& list, std::string_view path,
                                           bool ignoreCase) {
  // With path first, the cleaning keeps it and drops any older copy of it further down.
  std::vector<std::string> updated{std::string(path)};
  updated.insert(updated.end(), list.begin(), list.end());
  return cleanRecentProjects(updated, ignoreCase);
}

std::string numberedMenuCaption(std::size_t index, std::string_view text) {
  std::string caption;
  // Example: index 0 and text "R&D" give "&1 R&&D"; index 9 gives just "R&&D".
  if (index < 9) caption = "&" + std::to_string(index + 1) + " ";
  for (char c : text) {
    caption += c;
    if (c == '&') caption += '&';
  }
  return caption;
}

std::optional<std::chrono::milliseconds> nextRecoveryCopy(bool changedSinceCopy, std::chrono::milliseconds lastChange,
                                                          std::optional<std::chrono::milliseconds> lastCopy) {
  if (!changedSinceCopy) return std::nullopt;
  const std::chrono::milliseconds quiet = lastChange + kRecoveryQuiet;
  if (!lastCopy) return quiet;
  // Example: last change at 10000 and last copy at 5000 give max(13000, 35000), so the copy is due
  // at 35000.
  return std::max(quiet, *lastCopy + kRecoveryInterval);
}

} // namespace ladder
