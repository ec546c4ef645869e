#include "core/text/language_tables.hpp"

#include <gtest/gtest.h>

namespace ladder {
namespace {

TEST(LanguageTablesTest, MessagesByIndexAndLanguage) {
  const struct {
    int index;
    const char* english;
    const char* turkish;
  } cases[] = {
      {0, "Discrete Inputs", "Sayısal Girişler"},
      {20, "All unsaved information will be lost. Exit application?",
       "Saklanmamış bütün bilgiler kaybolacak. Uygulama sona ersin mi?"},
      {44, "Downloading to device : ", "Veri aktarılıyor. Cihaz : "},
      {47, "Wrong file or file corrupted!", "Yanlış dosya veya dosya bozuk!"},
      {55, "Would you like to review \"Warnings\" to before download?",
       "Veri aktarımından önce \"Uyarılar\"ı incelemek ister misiniz?"},
      {56, " (timer) input is used more then once.", " (zaman rölesi) girişi birden fazla defa kullanılmış."},
      {57, " (counter) input is used more then once.", " (sayıcı) birden fazla defa kullanılmış."},
      {59, "The version of the file that you want to load is ", "Yüklemek istediğiniz dosyanın sürümü "},
      {64, "Warning! Program stored in Device memory will be permanently erased. Would you like to proceed?",
       "Dikkat! Cihaz belleğinde yüklü olan program kalıcı olarak silinecektir. Devam etmek istiyor musunun?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(message(c.index, Language::English), c.english);
    EXPECT_EQ(message(c.index, Language::Turkish), c.turkish);
  }
}

TEST(LanguageTablesTest, UnusedIndexesHaveNoText) {
  for (int index : {-1, 3, 21, 45, 46, 48, 51, 66, 1000}) {
    EXPECT_FALSE(hasMessage(index)) << index;
    EXPECT_EQ(message(index, Language::English), "") << index;
  }
  int used = 0;
  for (int index = 0; index <= 65; ++index) used += hasMessage(index);
  EXPECT_EQ(used, 58);
}

TEST(LanguageTablesTest, MakerAddressStandsInMessage62WithABlankOnEachSide) {
  const std::string address(kMakerWebAddress);
  EXPECT_EQ(message(62, Language::English),
            "This editor does not support the device you would like to program. Please visit " + address +
                " to find out which editor is compatible with your device.");
  EXPECT_EQ(message(62, Language::Turkish),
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
  EXPECT_EQ(warningTotalLine(0, Language::English), "Total 0 Warning(s)...");
  EXPECT_EQ(warningTotalLine(3, Language::Turkish), "Toplam 3 uyarı...");
}

TEST(LanguageTablesTest, NoTextIsMissingInEitherLanguage) {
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
  for (int i = 0; i < kMainMenuItemCount; ++i) {
    const Text t = mainMenuCaption(static_cast<MainMenuItem>(i));
    EXPECT_FALSE(t.english.empty() || t.turkish.empty()) << "menu " << i;
  }
  // The LCD settings window's own messages.
  for (int index = 101; index <= 108; ++index) {
    EXPECT_FALSE(message(index, Language::English).empty() || message(index, Language::Turkish).empty()) << index;
  }
  check(lcdDesignerHeaders(), "LCD designer headers");
  for (std::string_view name : setMenuParameterNames()) EXPECT_FALSE(name.empty());
  for (const auto& mode : timerModeTexts()) {
    EXPECT_EQ(mode.name.english[0], mode.name.turkish[0]);
    EXPECT_FALSE(mode.description.english.empty() || mode.description.turkish.empty());
  }
}

} // namespace
} // namespace ladder
