/*
 * Builds the About dialog from the about texts of the chosen language. A sunken panel holds the
 * icon twice, the product and version, the maker lines, a feedback note and the licence, above one
 * default button that accepts the dialog.
 */
#include "ui/app/resources.hpp"
#include "ui/app/about_form.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "convert/qt_text.hpp"

namespace ladder {

AboutWindow::AboutWindow(Language language, QWidget* parent) : QDialog(parent) {
  // Must run before the icon pixmap below is loaded from its resource path.
  ensureResources();
  const AboutTexts texts = aboutTexts(language);
  setWindowTitle(qs(texts.caption));
  setModal(true);

  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* content = new QVBoxLayout(panel);

  auto* pictures = new QHBoxLayout;
  // One picture is scaled to 32 and 64 pixels, keeping its proportions. The stretch between them
  // pushes the small one left and the large one right.
  const QPixmap icon(QStringLiteral(":/ladder/icon.png"));
  auto* small = new QLabel(panel);
  small->setPixmap(icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* logo = new QLabel(panel);
  logo->setPixmap(icon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  pictures->addWidget(small, 0, Qt::AlignTop);
  pictures->addStretch();
  pictures->addWidget(logo);
  content->addLayout(pictures);

  auto* product = new QLabel(qs(texts.product) + "\n" + qs(texts.version), panel);
  QFont bigger = product->font();
  // Product and version share one label, bold and four points larger than its default font.
  bigger.setPointSize(bigger.pointSize() + 4);
  bigger.setBold(true);
  product->setFont(bigger);
  product->setObjectName("ProductLabel");
  content->addWidget(product);

  // One label per maker line, in table order.
  for (std::string_view line : texts.makerLines) content->addWidget(new QLabel(qs(line), panel));
  content->addSpacing(8);
  auto* feedback = new QLabel(qs(texts.feedback), panel);
  feedback->setWordWrap(true);
  feedback->setObjectName("FeedbackLabel");
  content->addWidget(feedback);
  content->addSpacing(8);

  auto* heading = new QLabel(qs(texts.licenseHeading), panel);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  content->addWidget(heading);
  QStringList statement;
  for (std::string_view line : texts.licenseLines) statement << qs(line);
  // The licence lines become a single label joined by newlines, unlike the maker lines.
  auto* license = new QLabel(statement.join('\n'), panel);
  license->setObjectName("LicenseLabel");
  content->addWidget(license);

  okButton_ = new QPushButton(qs(texts.button), this);
  // Enter presses it, which accepts and closes the dialog.
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(okButton_, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog box
}

} // namespace ladder
