#pragma once
// QtDocument: the open project as the windows see it. It owns the core's
// ProjectDocument and turns its notifications into the `changed` signal;
// the windows read the model through `model()` and change it only through
// `apply` (one named undo step) or the document's own commands.

#include <QObject>

#include "core/edit/project_document.hpp"

namespace ladder {

class QtDocument final : public QObject {
  Q_OBJECT

 public:
  explicit QtDocument(QObject* parent = nullptr);
  ~QtDocument() override;

  ProjectDocument& document() { return document_; }
  const ProjectDocument& document() const { return document_; }
  const ProgramModel& model() const { return document_.model(); }
  Language language() const { return languageFromFlag(document_.model().languageTurkish); }
  bool apply(const Edit& edit) { return document_.apply(edit); }

 signals:
  // After every change of the project: an edit, an undo or redo, a replace,
  // a save, a display setting.
  void changed(const ladder::DocumentChange& change);

 private:
  ProjectDocument document_;
  int listener_ = 0;
};

} // namespace ladder
