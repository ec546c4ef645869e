#pragma once
// LanguageCommands: the Language menu of the main window (its captions in
// both languages at once) and Qt's own Turkish catalogue for the standard
// buttons and file dialogs. The language is kept in the project's header.

#include <QObject>
#include <memory>

#include "core/text/language_tables.hpp"

class QMenu;
class QTranslator;
class QWidget;

namespace ladder {

class QtDocument;

class LanguageCommands final : public QObject {
  Q_OBJECT

 public:
  LanguageCommands(QtDocument& document, QWidget* window);
  ~LanguageCommands() override;

  QMenu* menu() const { return menu_; }
  // Whether Qt's own Turkish catalogue is in use or not needed; false when
  // the Turkish interface could not load it.
  bool qtCatalogueLoaded() const { return qtCatalogueLoaded_; }
  // Installs Qt's Turkish catalogue for Turkish, removes it for English.
  void updateLanguage(Language language);

 private:
  bool applyQtCatalogue(Language language);

  QMenu* menu_;
  std::unique_ptr<QTranslator> qtTranslator_;
  bool qtCatalogueLoaded_ = true;
};

} // namespace ladder
