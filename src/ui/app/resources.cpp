/*
 * Registers the library's compiled-in Qt resources once; later ensureResources calls do nothing.
 */
#include "ui/app/resources.hpp"

#include <QtGlobal>

static void registerLadderResources() { Q_INIT_RESOURCE(resources); }

namespace ladder {

void ensureResources() {
  static const bool registered = [] {
    registerLadderResources();
    return true;
  }();
  (void)registered;
}

} // namespace ladder
