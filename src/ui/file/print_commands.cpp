/*
 * Puts Print, Export PDF, Export Picture and Export IEC into the File menu and carries each of
 * them out over a program model that it only reads. Printing and the PDF both hand a painted
 * device to printProject, together with the project's file name and today's date. The picture is
 * written either as SVG, through the same painter calls as the screen, or as PNG from a rendered
 * image. The IEC export must first pass the syntax check and a note, and is then written
 * atomically as Structured Text or as a PLCopen project. Every path comes from chooseFile, and
 * every failed write ends in the same error box naming that path.
 */
#include "ui/file/print_commands.hpp"

#include <QAction>
#include <QDate>
#include <ctime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <QMenu>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "core/text/ui_texts.hpp"
#include "draw/printed_project.hpp"
#include "ui/common/dialogs.hpp"
#include "convert/qt_path.hpp"
#include "convert/qt_text.hpp"

#include "core/check/syntax_check.hpp"
#include "core/iec/st_export.hpp"
#include "core/model/file_system.hpp"

namespace ladder {

// The four actions go into the menu in this order before `before`, followed by one separator, so
// they stay above whatever the caller already placed there. They get no texts here; updateLanguage
// must be called before they show anything readable.
PrintCommands::PrintCommands(const ProgramModel& model, Dialogs& dialogs, QMenu* fileMenu, QAction* before,
                             QWidget* window)
    : QObject(window), model_(model), dialogs_(dialogs), window_(window) {
  // Each action is owned by the menu, and its triggered signal calls the given member directly.
  // Only Print gets a shortcut; the others pass an empty key sequence.
  auto add = [&](const char* name, QKeySequence keys, void (PrintCommands::*slot)()) {
    auto* a = new QAction(fileMenu);
    a->setObjectName(name);
    a->setShortcut(keys);
    fileMenu->insertAction(before, a);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  print_ = add("PrintMenuItem", QKeySequence::Print, &PrintCommands::print);
  exportPdf_ = add("ExportPdfMenuItem", {}, &PrintCommands::exportPdf);
  exportPicture_ = add("ExportPictureMenuItem", {}, &PrintCommands::exportPicture);
  exportIec_ = add("ExportIecMenuItem", {}, &PrintCommands::exportIec);
  fileMenu->insertSeparator(before);
  // The default chooser appends the suffix only when the chosen name has none. For example, "plan"
  // becomes "plan.pdf", but "plan.svg" keeps its own suffix, which is how exportPicture can see an
  // SVG request. A cancelled dialog returns an empty string.
  chooseFile = [this](const QString& filter, const QString& suffix) {
    QString path = QFileDialog::getSaveFileName(window_, QString(), QString(), filter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
    return path;
  };
}

void PrintCommands::updateLanguage(Language l) {
  print_->setText(qs(ui_text::kPrintItem, l));
  exportPdf_->setText(qs(ui_text::kExportPdfItem, l));
  exportPicture_->setText(qs(ui_text::kExportPictureItem, l));
  exportIec_->setText(qs(ui_text::kExportIecItem, l));
}

namespace {

// Takes the file name without its folder, and today's date as yyyy-MM-dd.
DocumentInfo documentInfo(const ProgramModel& model) {
  return {QFileInfo(qtPath(model.projectFileName)).fileName(),
          QDate::currentDate().toString(Qt::ISODate)};
}

} // namespace

// Portrait is set before the dialog opens, so the user can still change it there. A cancelled
// dialog prints nothing.
void PrintCommands::print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(documentInfo(model_).fileName);
  QPrintDialog dialog(&printer, window_);
  if (dialog.exec() != QDialog::Accepted) return;
  printProject(printer, model_, documentInfo(model_));
}

// The writer lives in its own block so that its destructor has finished the file before the size
// is checked. A file that is missing or empty reads as size zero and counts as a failure.
bool PrintCommands::writePdf(const QString& path) {
  {
    QPdfWriter pdf(path);
    // The page is A4 portrait at 300 dots per inch, with 12 mm margins on every side.
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                  QPageLayout::Millimeter));
    pdf.setTitle(documentInfo(model_).fileName);
    pdf.setCreator(qs(kMainWindowTitle));
    printProject(pdf, model_, documentInfo(model_));
  }
  if (QFileInfo(path).size() > 0) return true;
  failed(path);
  return false;
}

void PrintCommands::exportPdf() {
  // The result of writePdf is not needed here, because writePdf has already shown the error box
  // itself. A cancel writes nothing and shows no message.
  const QString path = chooseFile(qs(ui_text::kPdfFilter, language()), QStringLiteral("pdf"));
  if (!path.isEmpty()) writePdf(path);
}

void PrintCommands::exportPicture() {
  // PNG is the default suffix, so a name typed without one becomes a PNG.
  const QString path = chooseFile(qs(ui_text::kPictureFilter, language()), QStringLiteral("png"));
  if (path.isEmpty()) return;
  // The suffix test ignores case, so "Plan.SVG" also takes this branch.
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    // Drawn with the same painter calls as the screen, so the lines stay lines.
    QSvgGenerator svg;
    svg.setFileName(path);
    // The size and the view box are the same, so one SVG unit maps to one pixel of the diagram
    // picture.
    svg.setSize(diagramPictureSize(model_));
    svg.setViewBox(QRect(QPoint(0, 0), diagramPictureSize(model_)));
    svg.setTitle(QString::fromStdString(std::string(kMainWindowTitle)));
    QPainter painter;
    if (!painter.begin(&svg)) {
      failed(path);
      return;
    }
    paintDiagramPicture(painter, model_);
    // Besides the painter's own result, a file that is missing or empty after painting also counts
    // as a failure.
    if (!painter.end() || !QFileInfo(path).exists() || QFileInfo(path).size() == 0) failed(path);
    return;
  }
  // Any other name is written as PNG, whatever its suffix says.
  QImageWriter writer(path, "png");
  if (!writer.write(diagramPicture(model_))) failed(path);
}

void PrintCommands::exportIec() {
  // The order is fixed: the syntax check comes first, then the note, and only then the file
  // dialog. A diagram with an error never reaches the file dialog.
  if (const std::optional<SyntaxError> error = CheckSyntax(model_)) {
    dialogs_.message(window_, qs(syntaxErrorText(*error, language())), MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  // Closing the note in any way other than Ok ends the export without asking for a file.
  if (dialogs_.message(window_, qs(ui_text::kExportIecNote, language()), MessageIcon::Information,
                       MessageButtons::Ok) != MessageAnswer::Ok) {
    return;
  }
  const QString path = chooseFile(qs(ui_text::kIecFilter, language()), QStringLiteral("st"));
  if (!path.isEmpty()) writeIec(path);
}

// The choice between the two forms depends on the suffix alone, compared without case. "prog.XML"
// is therefore a PLCopen project, while "prog.txt" gets Structured Text.
bool PrintCommands::writeIec(const QString& path) {
  // A .xml file is the PLCopen project; anything else the Structured Text.
  const bool plcOpen = QFileInfo(path).suffix().compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0;
  const StExport exported =
      plcOpen ? exportPlcOpen(model_, plcOpenHeader(model_.projectFileName, std::time(nullptr))) : exportStructuredText(model_);
  // An export that reports not ok is never written. A successful one is written byte for byte to
  // the path in native form, and either failure ends in the same message.
  if (exported.ok() &&
      writeFileAtomically(corePath(QDir::toNativeSeparators(path)),
                          std::vector<uint8_t>(exported.text.begin(), exported.text.end()))
          .ok()) {
    return true;
  }
  failed(path);
  return false;
}

// The path is appended directly to the message text; no separator is added here.
void PrintCommands::failed(const QString& path) {
  dialogs_.message(window_, qs(ui_text::kExportFailed, language()) + path, MessageIcon::Error, MessageButtons::Ok);
}

} // namespace ladder
