#pragma once
// WarningForm: the list of the last warnings check, a read-only memo with a
// Done button. The lines are kept as they were written, in the language of
// the moment each check ran; caption and button follow the current language
// each time the window is shown.

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace ladder {

class WarningForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 602;
  static constexpr int kClientHeight = 376;

  explicit WarningForm(const int32_t* languageTurkish, QWidget* parent = nullptr);

  void setLines(const std::vector<std::string>& lines);
  QString text() const;
  QPlainTextEdit* memo() const { return memo_; }
  QPushButton* doneButton() const { return done_; }
  // Caption and button in the current language.
  void updateLanguage();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const int32_t* languageTurkish_;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* done_ = nullptr;
};

} // namespace ladder
