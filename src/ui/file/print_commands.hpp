#pragma once
// File menu's Print..., Export PDF... and Export Picture...: the project's
// printed documentation (drawn by the drawing library) on a printer or in a
// PDF file, and the diagram as a PNG picture. The main window creates it
// once over its File menu.

#include <QObject>
#include <functional>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

class QAction;
class QMenu;

namespace ladder {

class Dialogs;

class PrintCommands final : public QObject {
  Q_OBJECT

 public:
  // The items go into fileMenu before `before`.
  PrintCommands(const ProgramModel& model, Dialogs& dialogs, QMenu* fileMenu, QAction* before, QWidget* window);

  QAction* printAction() const { return print_; }
  QAction* exportPdfAction() const { return exportPdf_; }
  QAction* exportPictureAction() const { return exportPicture_; }
  void updateLanguage(Language language);

  void print();
  void exportPdf();
  void exportPicture();
  // The program as IEC 61131-3 Structured Text, for a PLC: what the export
  // holds and what the PLC needs are said first; a diagram that fails the
  // syntax check is refused with its message.
  void exportIec();
  bool writeIec(const QString& path);
  // Writes the PDF; false (after the error box) when it cannot be written.
  bool writePdf(const QString& path);

  // Asks for the file to write with a filter; empty = cancelled. Tests
  // replace it.
  std::function<QString(const QString& filter, const QString& suffix)> chooseFile;

 private:
  Language language() const { return languageFromFlag(model_.languageTurkish); }
  void failed(const QString& path);

  const ProgramModel& model_;
  Dialogs& dialogs_;
  QWidget* window_;
  QAction* print_ = nullptr;
  QAction* exportPdf_ = nullptr;
  QAction* exportPicture_ = nullptr;
  QAction* exportIec_ = nullptr;
};

} // namespace ladder
