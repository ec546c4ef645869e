#pragma once
// The pictures the program carries (splash, icon) live in Qt resources
// compiled into the ui library; a static library must register them itself.

namespace ladder {

void ensureResources();

} // namespace ladder
