#include "tools/ladder_tool/export_command.hpp"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPageLayout>
#include <QPdfWriter>
#include <memory>

#include "convert/qt_text.hpp"
#include "core/text/ui_texts.hpp"
#include "draw/printed_project.hpp"

namespace ladder {
namespace {

constexpr int kExitFileError = 2;

// The painter needs a GUI application; the tool never opens a window, so it
// runs on the offscreen platform whatever the environment says. On Windows
// every session has a desktop, and the offscreen platform would look for
// fonts only beside Qt: there the tool uses the system's own platform, with
// the fonts the editor draws with.
std::unique_ptr<QGuiApplication> ensureGuiApplication() {
  if (QCoreApplication::instance()) return nullptr;
#ifdef Q_OS_WIN
  qputenv("QT_QPA_PLATFORM", "windows");
#else
  qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  static int argc = 1;
  static char name[] = "ladder-tool";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int exportProject(const ProgramModel& model, const std::string& pdfPath, const std::string& pngPath,
                  std::ostream& out, std::ostream& err) {
  const auto app = ensureGuiApplication();
  const Language language = languageFromFlag(model.languageTurkish);
  if (!pdfPath.empty()) {
    QPdfWriter pdf(QString::fromStdString(pdfPath));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                  QPageLayout::Millimeter));
    pdf.setTitle(QFileInfo(QString::fromStdString(model.projectFileName)).fileName());
    pdf.setCreator(qs(kMainWindowTitle));
    const DocumentInfo info{QFileInfo(QString::fromStdString(model.projectFileName)).fileName(),
                            QDate::currentDate().toString(Qt::ISODate)};
    const int pages = printProject(pdf, model, info);
    if (!QFileInfo::exists(QString::fromStdString(pdfPath))) {
      err << ui_text::kExportFailed.in(language) << pdfPath << "\n";
      return kExitFileError;
    }
    out << pdfPath << ": " << pages << (pages == 1 ? " page\n" : " pages\n");
  }
  if (!pngPath.empty()) {
    QImageWriter writer(QString::fromStdString(pngPath), "png");
    if (!writer.write(diagramPicture(model))) {
      err << ui_text::kExportFailed.in(language) << pngPath << " (" << writer.errorString().toStdString() << ")\n";
      return kExitFileError;
    }
    out << pngPath << "\n";
  }
  return 0;
}

} // namespace ladder
