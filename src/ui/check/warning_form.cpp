/*
 * Builds a fixed-size modal dialog with a read-only text area above a centred Done button and
 * fills the text from a list of lines. The language flag is read through the given pointer each
 * time the caption is set, so a show always uses the language of that moment.
 */
#include "ui/check/warning_form.hpp"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include "core/text/language_tables.hpp"

namespace ladder {
namespace {


} // namespace

// The flag is read through this pointer on every updateLanguage, so whatever holds it must outlive
// the dialog.
WarningForm::WarningForm(const int32_t* languageTurkish, QWidget* parent)
    : QDialog(parent), languageTurkish_(languageTurkish) {
  setObjectName("WarningForm");
  setModal(true);
  setFixedSize(kClientWidth, kClientHeight);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("WarningMemo");
  memo_->setReadOnly(true);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QFont font(QStringLiteral("Tahoma"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(9);
  memo_->setFont(font);
  // The 8-pixel inset leaves 56 pixels under the memo: the button starts 40 from the bottom and is
  // 28 tall.
  memo_->setGeometry(8, 8, kClientWidth - 16, kClientHeight - 56);
  done_ = new QPushButton(this);
  done_->setObjectName("DoneButton");
  // Centred: (602 - 90) / 2 = 256.
  done_->setGeometry((kClientWidth - 90) / 2, kClientHeight - 40, 90, 28);
  done_->setDefault(true);
  connect(done_, &QPushButton::clicked, this, &QDialog::accept);
  updateLanguage();
}

void WarningForm::setLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  memo_->setPlainText(text.join('\n'));
}

QString WarningForm::text() const { return memo_->toPlainText(); }

void WarningForm::updateLanguage() {
  const Language language = languageFromFlag(*languageTurkish_);
  setWindowTitle(QString::fromStdString(message(Message::Warnings, language)));
  done_->setText(QString::fromStdString(message(Message::Done, language)));
  done_->setAccessibleName(done_->text());
  memo_->setAccessibleName(windowTitle());
}

// Retranslated before it appears, then centred on the primary screen's available area; with no
// screen the dialog stays where it was.
void WarningForm::showEvent(QShowEvent* event) {
  updateLanguage();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

} // namespace ladder
