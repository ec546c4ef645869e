#pragma once
// The differences between the project and the program a device holds, as
// Compare with Device found them, or between the work and a project file: a
// non-modal list of places with what each side says there. It keeps what it
// was given (the two images, or the two projects), so a language switch
// tells the same differences in the other language. A double click or Enter
// on a place in the diagram asks for that cell to be selected in the grid,
// on a resource for its parameters.

#include <QDialog>

#include "core/device/device_image.hpp"
#include "core/model/program_model.hpp"
#include "core/model/grid_columns.hpp"
#include "core/text/language_tables.hpp"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ladder {

class DifferencesWindow final : public QDialog {
  Q_OBJECT

 public:
  DifferencesWindow(const int32_t* languageTurkish, QWidget* parent);

  // image: the project's image in deviceImage and deviceParameters, what was
  // read from the device in the read-back arrays.
  void showComparison(const TransferImage& image);
  // file: the project as the file holds it (fileName names it in the
  // summary); work: the open work.
  void showProjectDifferences(const ProgramModel& file, const ProgramModel& work, const QString& fileName);
  // Title, headers, hint and the differences in the current language.
  void updateLanguage();

  QTreeWidget* list() const { return list_; }
  QLabel* summary() const { return summary_; }
  QLabel* hint() const { return hint_; }

 signals:
  void cellRequested(GridCell cell);
  // An input, output, auxiliary coil, timer or counter.
  void resourceRequested(int32_t kind, int32_t number);

 private:
  void fill();
  void fillProjectDifferences();
  void present();
  void activate(QTreeWidgetItem* item);
  Language language() const { return languageFromFlag(*languageTurkish_); }

  const int32_t* languageTurkish_;
  enum class Shown { Nothing, Device, ProjectFile };
  Shown shown_ = Shown::Nothing;
  TransferImage image_;  // a comparison with the device
  ProgramModel file_;    // a comparison with a project file
  ProgramModel work_;
  QString fileName_;
  QLabel* summary_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLabel* hint_ = nullptr;
};

} // namespace ladder
