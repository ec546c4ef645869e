// Every menu of the window, the menu bar and the grid's popup menus
// included, in both languages: each entry has an accelerator letter of its
// own within its menu, so that Alt and the letter reach it. The device's own
// menus keep their letters as they are, even where two of them share one.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QSet>
#include <map>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"
#include "project_setup.hpp"
#include "ui/app/main_window.hpp"
#include "window_parts.hpp"

namespace ladder {
namespace {

// The accelerator letter of a caption ("&&" is a plain "&"), upper case; a
// null character when it has none.
QChar letterOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption.mid(i + 1, 1).toUpper()[0];
  }
  return {};
}

// The captions the device's menus give, in one language: they stay exactly
// as they stand, letters included (or without one, where they have none).
QSet<QString> describedCaptions(Language language) {
  QSet<QString> captions;
  const auto add = [&](const Text& text) { captions << QString::fromUtf8(text.in(language)); };
  for (int i = 0; i < kMainMenuItemCount; ++i) add(mainMenuCaption(static_cast<MainMenuItem>(i)));
  for (const Text& t : contactPopupTexts()) add(t);
  for (const Text& t : coilPopupTexts()) add(t);
  for (const Text& t : coilTypeTexts()) add(t);
  for (const Text& t : timerInputTexts()) add(t);
  for (const Text& t : counterInputTexts()) add(t);
  captions << "Dil/&Language" << "&Türkçe" << "&English";
  for (int n = 1; n <= 4; ++n) captions << QStringLiteral("COM&%1").arg(n);
  for (int n = 1; n <= kAuxCoilCount; ++n) captions << QStringLiteral("&") + QChar(numberChar(n));
  return captions;
}

QString where(const QMenu* menu) {
  return menu ? menu->objectName() + " \"" + menu->title() + "\"" : QStringLiteral("menu bar");
}

// Entries of one menu that need a letter and have none, and letters two
// entries share where one of them is not the device's own.
void expectOwnLetters(const QString& menuName, const QList<QAction*>& actions, const QSet<QString>& described) {
  std::map<QChar, QAction*> taken;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    const QString caption = action->text();
    const bool devices = described.contains(caption);
    const QChar letter = letterOf(caption);
    SCOPED_TRACE((menuName + ": \"" + caption + "\"").toStdString());
    if (letter.isNull()) {
      EXPECT_TRUE(devices) << "has no letter";
      continue;
    }
    const auto [at, fresh] = taken.emplace(letter, action);
    if (!fresh) {
      const bool bothDevices = devices && described.contains(at->second->text());
      EXPECT_TRUE(bothDevices) << "shares " << QString(letter).toStdString() << " with \""
                               << at->second->text().toStdString() << "\"";
    }
  }
}

TEST(MenuLettersTest, EveryEntryHasALetterOfItsOwnInItsMenuInBothLanguages) {
  MainForm window;
  window.show();
  for (const char* language : {"TurkishMenuItem", "EnglishMenuItem"}) {
    testing_ui::menuItem(window, language)->trigger();
    const QSet<QString> described =
        describedCaptions(std::string(language) == "EnglishMenuItem" ? Language::English : Language::Turkish);
    SCOPED_TRACE(language);
    QList<QAction*> bar;
    for (QAction* a : window.menuBar()->actions()) {
      if (a->isVisible()) bar << a;
    }
    expectOwnLetters(where(nullptr), bar, described);
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    EXPECT_GT(menus.size(), 20);
    for (const QMenu* menu : menus) expectOwnLetters(where(menu), menu->actions(), described);
  }
}

} // namespace
} // namespace ladder
