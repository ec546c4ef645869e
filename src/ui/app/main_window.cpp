#include "ui/app/main_window.hpp"

#include <QFileInfo>
#include <QString>

#include "core/model/model_operations.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

MainForm::MainForm(QWidget* parent) : QMainWindow(parent) {
  Initialize_All(model_);
  UpdateMainFormCaption();
  resize(1024, 700);
}

void MainForm::UpdateMainFormCaption() {
  QString caption = QString::fromUtf8(kMainWindowTitle.data(), static_cast<qsizetype>(kMainWindowTitle.size()));
  if (!model_.projectFileName.empty()) {
    caption += " - " + QFileInfo(QString::fromStdString(model_.projectFileName)).fileName();
  }
  setWindowTitle(caption);
}

} // namespace ladder
