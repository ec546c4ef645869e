#include "ui/common/qt_document.hpp"

namespace ladder {

// Relays each core document change as the changed signal; the destructor drops the listener, which
// captures this.
QtDocument::QtDocument(QObject* parent) : QObject(parent) {
  listener_ = document_.addListener([this](const DocumentChange& change) { emit changed(change); });
}

QtDocument::~QtDocument() { document_.removeListener(listener_); }

} // namespace ladder
