/*
 * Builds the Language menu with two checkable items that write the choice into the document. It
 * also keeps Qt's own Turkish catalogue installed or removed to match the language. The ticks are
 * read from the model each time the menu opens, so they follow changes made elsewhere.
 * updateLanguage records whether the catalogue could be loaded.
 */
#include "ui/app/language_commands.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include "convert/qt_text.hpp"
#include "core/text/ui_texts.hpp"
#include "ui/common/qt_document.hpp"

namespace ladder {

LanguageCommands::LanguageCommands(QtDocument& document, QWidget* window)
    : QObject(window), menu_(new QMenu(qs(kLanguageMenuCaption), window)) {
  setObjectName("LanguageCommands");
  menu_->setObjectName("LanguageMenu");
  QAction* turkish = menu_->addAction(qs(kTurkishMenuCaption));
  turkish->setObjectName("TurkishMenuItem");
  QAction* english = menu_->addAction(qs(kEnglishMenuCaption));
  english->setObjectName("EnglishMenuItem");
  for (QAction* a : {turkish, english}) a->setCheckable(true);
  connect(turkish, &QAction::triggered, this, [&document] { document.setLanguageTurkish(1); });
  connect(english, &QAction::triggered, this, [&document] { document.setLanguageTurkish(0); });
  connect(menu_, &QMenu::aboutToShow, this, [&document, turkish, english] {
    turkish->setChecked(document.model().languageTurkish != 0);
    english->setChecked(document.model().languageTurkish == 0);
  });
}

LanguageCommands::~LanguageCommands() {
  // Uninstalls the translator before the unique_ptr deletes it, so the application is not left
  // holding a pointer to a freed translator.
  if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
}

void LanguageCommands::updateLanguage(Language language) { qtCatalogueLoaded_ = applyQtCatalogue(language); }

bool LanguageCommands::applyQtCatalogue(Language language) {
  if (language == Language::English) {
    if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
    qtTranslator_.reset();
    return true;
  }
  // Already installed: installing again would add a second translator, so the existing one is kept
  // and reported as loaded.
  if (qtTranslator_) return true;
  auto translator = std::make_unique<QTranslator>();
  // qt_tr pulls in qtbase_tr: the standard buttons and the file dialogs.
  if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // The unused translator is destroyed here and qtTranslator_ stays null, so the next Turkish
    // update tries the load again.
    return false;
  }
  QCoreApplication::installTranslator(translator.get());
  qtTranslator_ = std::move(translator);
  return true;
}

} // namespace ladder
