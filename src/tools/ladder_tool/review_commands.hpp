#pragma once
// ladder-tool text, diff and git-setup: projects under version control.

#include <ostream>
#include <string>

#include "core/text/language_tables.hpp"

namespace ladder {

// The project's text form on out; 0, or 2 when it cannot be read (the
// message names the file, nothing is written on out).
int commandText(const std::string& path, Language language, std::ostream& out, std::ostream& err);
// The differences from `before` to `after`, as text or JSON; 0 when there
// are none, 1 when there are, 2 when a file cannot be read.
int commandDiff(const std::string& before, const std::string& after, bool json, Language language,
                std::ostream& out, std::ostream& err);
// What makes git show .ldr files as text; with apply, written into the
// repository the current folder belongs to (its .gitattributes and its own
// config, never the user's global one).
int commandGitSetup(bool apply, std::ostream& out, std::ostream& err);

} // namespace ladder
