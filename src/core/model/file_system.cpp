/*
 * Saves a file in two steps: it writes a flushed temporary, then replaces the target with it.
 */
#include "core/model/file_system.hpp"

namespace ladder {

IoStatus writeFileAtomically(const std::string& path, const std::vector<uint8_t>& contents, FileSystem& fs) {
  std::string temporary;
  IoStatus status = fs.writeTemporary(path, contents, temporary);
  if (!status.ok()) return status;
  status = fs.replace(temporary, path);
  // writeTemporary removes its own file when it fails, so only a failed replace leaves a temporary
  // to delete here.
  if (!status.ok()) fs.remove(temporary);
  return status;
}

} // namespace ladder
