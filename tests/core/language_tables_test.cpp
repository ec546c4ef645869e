/*
 * Checks the bilingual text tables against fixed English and Turkish strings and against
 * structural rules. Messages are looked up by enum value and language through message, and
 * allMessages lists the named messages. The menu, popup, grid and warning tables are spans of Text
 * pairs, read by index or through in(Language). The tests need no setup and share no state, so
 * they run in any order.
 */
#include "core/text/language_tables.hpp"

#include <gtest/gtest.h>

namespace ladder {
namespace {

// Each row names a message together with both expected texts, so a changed translation fails with
// that message's number in the trace.
TEST(LanguageTablesTest, MessagesByNameAndLanguage) {
  const struct {
    Message name;
    const char* english;
    const char* turkish;
  } cases[] = {
      {Message::DiscreteInputs, "Discrete Inputs", "Sayısal Girişler"},
      {Message::ConfirmExit, "All unsaved information will be lost. Exit application?",
       "Saklanmamış bütün bilgiler kaybolacak. Uygulama sona ersin mi?"},
      {Message::DownloadingTo, "Downloading to device : ", "Veri aktarılıyor. Cihaz : "},
      {Message::WrongFile, "Wrong file or file corrupted!", "Yanlış dosya veya dosya bozuk!"},
      {Message::ReviewWarnings, "Would you like to review \"Warnings\" to before download?",
       "Veri aktarımından önce \"Uyarılar\"ı incelemek ister misiniz?"},
      {Message::TimerInputReuse, " (timer) input is used more then once.", " (zaman rölesi) girişi birden fazla defa kullanılmış."},
      {Message::CounterInputReuse, " (counter) input is used more then once.", " (sayıcı) birden fazla defa kullanılmış."},
      {Message::VersionBefore, "The version of the file that you want to load is ", "Yüklemek istediğiniz dosyanın sürümü "},
      {Message::ConfirmErase, "Warning! Program stored in Device memory will be permanently erased. Would you like to proceed?",
       "Dikkat! Cihaz belleğinde yüklü olan program kalıcı olarak silinecektir. Devam etmek istiyor musunun?"},
  };
  for (const auto& c : cases) {
    // The enum value is traced rather than the row index, so a failure points straight at the
    // message.
    SCOPED_TRACE(static_cast<int>(c.name));
    EXPECT_EQ(message(c.name, Language::English), c.english);
    EXPECT_EQ(message(c.name, Language::Turkish), c.turkish);
  }
}

TEST(LanguageTablesTest, EveryNamedMessageHasBothTextsOnceAndInTableOrder) {
  const std::span<const Message> all = allMessages();
  ASSERT_EQ(all.size(), 67u);  // 58 entries up to 65, then 100..108
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(static_cast<int>(all[i]));
    EXPECT_TRUE(hasMessage(all[i]));
    EXPECT_FALSE(message(all[i], Language::English).empty());
    EXPECT_FALSE(message(all[i], Language::Turkish).empty());
    // A strict less-than between neighbours proves the ascending order and also rules out
    // duplicates, since a repeated value would compare equal.
    if (i > 0) {
      EXPECT_LT(static_cast<int>(all[i - 1]), static_cast<int>(all[i]));
    }
  }
}

TEST(LanguageTablesTest, MakerAddressStandsInMessage62WithABlankOnEachSide) {
  // The address is spliced into the expected texts, so the test does not depend on its value; it
  // must appear with exactly one blank before and after it in both languages.
  const std::string address(kMakerWebAddress);
  EXPECT_EQ(message(Message::UnsupportedDevice, Language::English),
            "This editor does not support the device you would like to program. Please visit " + address +
                " to find out which editor is compatible with your device.");
  EXPECT_EQ(message(Message::UnsupportedDevice, Language::Turkish),
            "Bu editör programlamak istediğiniz cihazı desteklemiyor. Cihazınızın uyumlu olduğu editörü " + address +
                " sitesinden öğrenebilirsiniz.");
}

TEST(LanguageTablesTest, MenuAndTableTexts) {
  EXPECT_EQ(contactPopupTexts()[10].english, "De&Lete Contact");
  EXPECT_EQ(contactPopupTexts()[13].turkish, "&Satır Sil");
  EXPECT_EQ(coilPopupTexts()[5].turkish, "Çıkış &Sil");
  EXPECT_EQ(coilTypeTexts()[4].in(Language::Turkish), "SET, tetik");
  EXPECT_EQ(timerInputTexts()[2].in(Language::Turkish), "Dondur - GATE");
  EXPECT_EQ(counterInputTexts()[1].in(Language::English), "Reset IN");
  EXPECT_EQ(timerModeTexts()[4].name.english, "E:Delay after Power ON");
  EXPECT_EQ(timerModeTexts()[11].name.turkish, "L:Bağımsız ON ve OFF ile gecikme");
  // Two blanks stand before "tB" in the Turkish text of mode I, as written.
  EXPECT_NE(timerModeTexts()[8].description.turkish.find("sonra  tB"), std::string_view::npos);
  EXPECT_EQ(timeUnitTexts()[2].in(Language::Turkish), "Dak:San");
  EXPECT_EQ(gridColumnHeaders()[11].turkish, "Çıkış");
  EXPECT_EQ(gridColumnHeaders()[9].english, "Contact5");
  EXPECT_EQ(lcdDesignerHeaders()[6].turkish, "Süre");
  EXPECT_EQ(warningTexts()[12].english, "Timer (T|) (Function ~) RESET input is not used...");
  EXPECT_EQ(warningPanelWords()[3].turkish, "tıklayın!");
  EXPECT_EQ(mainMenuCaption(MainMenuItem::LadderMode).turkish, "\"&Ladder\" Sembolleri");
  EXPECT_EQ(mainMenuCaption(MainMenuItem::About).english, "&About...");
  EXPECT_EQ(mainMenuCaption(MainMenuItem::FileOpen).turkish, "Y&ükle");
  // The count is written as a plain number, and zero still gives a full sentence.
  EXPECT_EQ(warningTotalLine(0, Language::English), "Total 0 Warning(s)...");
  EXPECT_EQ(warningTotalLine(3, Language::Turkish), "Toplam 3 uyarı...");
}

TEST(LanguageTablesTest, NoTextIsMissingInEitherLanguage) {
  // No SCOPED_TRACE runs inside the loop, so each failure prints the table name and row index
  // itself.
  auto check = [](std::span<const Text> texts, const char* table) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_FALSE(texts[i].english.empty()) << table << " " << i;
      EXPECT_FALSE(texts[i].turkish.empty()) << table << " " << i;
    }
  };
  check(contactPopupTexts(), "contact popup");
  check(coilPopupTexts(), "coil popup");
  check(coilTypeTexts(), "coil types");
  check(timerTableHeaders(), "timer headers");
  check(counterTableHeaders(), "counter headers");
  check(noteTableHeaders(), "note headers");
  check(warningTexts(), "warnings");
  // The cast walks every value from 0 to kMainMenuItemCount − 1, so this check only covers every
  // caption while MainMenuItem stays contiguous from zero.
  for (int i = 0; i < kMainMenuItemCount; ++i) {
    const Text t = mainMenuCaption(static_cast<MainMenuItem>(i));
    EXPECT_FALSE(t.english.empty() || t.turkish.empty()) << "menu " << i;
  }
  // The LCD settings window's own messages.
  for (Message name : {Message::ArrangeError, Message::OnTheDevice, Message::MarkedCharacters,
                       Message::DuplicateParameter, Message::UnusedResource, Message::EmptyText,
                       Message::UnknownParameter, Message::LcdPreview}) {
    EXPECT_FALSE(message(name, Language::English).empty() || message(name, Language::Turkish).empty());
  }
  check(lcdDesignerHeaders(), "LCD designer headers");
  for (std::string_view name : setMenuParameterNames()) EXPECT_FALSE(name.empty());
  for (const auto& mode : timerModeTexts()) {
    // Each mode name starts with its letter, as in "E:" or "L:", and that letter must be the same
    // in both languages; reading [0] also relies on neither name being empty.
    EXPECT_EQ(mode.name.english[0], mode.name.turkish[0]);
    EXPECT_FALSE(mode.description.english.empty() || mode.description.turkish.empty());
  }
}

} // namespace
} // namespace ladder
