#pragma once
// The differences between the project and the program a device holds, as
// Compare with Device found them: a non-modal list of places with what the
// project and the device say there. It keeps the two images it was given
// (not the model), so a language switch tells the same differences in the
// other language. A double click or Enter on a place in the diagram asks for
// that cell to be selected in the grid.

#include <QDialog>

#include "core/device/device_image.hpp"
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
  // Title, headers, hint and the differences in the current language.
  void updateLanguage();

  QTreeWidget* list() const { return list_; }
  QLabel* summary() const { return summary_; }
  QLabel* hint() const { return hint_; }

 signals:
  void cellRequested(GridCell cell);

 private:
  void fill();
  void activate(QTreeWidgetItem* item);
  Language language() const { return languageFromFlag(*languageTurkish_); }

  const int32_t* languageTurkish_;
  TransferImage image_;
  bool compared_ = false;  // image_ holds a comparison
  QLabel* summary_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLabel* hint_ = nullptr;
};

} // namespace ladder
