#pragma once
// QtDocument: the open project as the windows see it. It owns the core's
// ProjectDocument and turns its notifications into the `changed` signal;
// the windows read the model through `model()` and change it only through
// `apply` (one named edit of core/edit/edits.hpp, one undo step) or the
// document's own commands forwarded here; nothing hands out the document or
// a writable model.

#include <QObject>

#include "core/edit/project_document.hpp"

namespace ladder {

class QtDocument final : public QObject {
  Q_OBJECT

 public:
  explicit QtDocument(QObject* parent = nullptr);
  ~QtDocument() override;

  const ProgramModel& model() const { return document_.model(); }
  Language language() const { return languageFromFlag(document_.model().languageTurkish); }

  // The document's operations, as the parts use them (project_document.hpp).
  bool apply(const Edit& edit) { return document_.apply(edit); }
  bool undo() { return document_.undo(); }
  bool redo() { return document_.redo(); }
  bool canUndo() const { return document_.canUndo(); }
  bool canRedo() const { return document_.canRedo(); }
  std::optional<EditName> undoName() const { return document_.undoName(); }
  std::optional<EditName> redoName() const { return document_.redoName(); }
  void replace(ProgramModel model, ProjectOrigin origin) { document_.replace(std::move(model), origin); }
  void markSaved(const ProgramModel& written) { document_.markSaved(written); }
  bool isModified() const { return document_.isModified(); }
  const UndoHistory& history() const { return document_.history(); }
  void setLanguageTurkish(int32_t turkish) { document_.setLanguageTurkish(turkish); }
  void setDiagramMode(int32_t mode) { document_.setDiagramMode(mode); }
  void setCommPortNumber(int32_t port) { document_.setCommPortNumber(port); }
  // Simulation locks the project against edits while it runs.
  void setLocked(bool locked) { document_.setLocked(locked); }

 signals:
  // After every change of the project: an edit, an undo or redo, a replace,
  // a save, a display setting.
  void changed(const ladder::DocumentChange& change);

 private:
  ProjectDocument document_;
  int listener_ = 0;
};

} // namespace ladder
