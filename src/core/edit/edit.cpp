/*
 * Turns an EditKind into the two-language name of its undo step and fills in the subject. The
 * table rows must follow the enumerators' order. The static_assert checks that their count reaches
 * exactly to LcdPasswordPrompt.
 */
#include "core/edit/edit.hpp"

#include <array>

namespace ladder {
namespace {

// By EditKind; %1 is the step's subject.
constexpr std::array<Text, 32> kEditNames = {{
    {"Place Contact %1", "Kontak Yerleştir %1"},
    {"Remove Contact", "Kontağı Sil"},
    {"Normally Open Contact", "Normalde Açık Kontak"},
    {"Normally Closed Contact", "Normalde Kapalı Kontak"},
    {"Place Wire", "Bağlantı Teli Yerleştir"},
    {"Place Link", "Bağlantı Yerleştir"},
    {"Place Coil %1", "Bobin Yerleştir %1"},
    {"Coil Type", "Bobin Tipi"},
    {"Remove Coil", "Bobini Sil"},
    {"Draw Links", "Bağlantı Çiz"},
    {"Delete Cells", "Hücreleri Sil"},
    {"Insert Line", "Satır Ekle"},
    {"Delete Line", "Satır Sil"},
    {"Line %1 Comment", "Satır %1 Açıklaması"},
    {"Cut Lines", "Satırları Kes"},
    {"Paste Lines", "Satırları Yapıştır"},
    {"Timer %1 Mode", "Zaman Rölesi %1 Modu"},
    {"Timer %1 Unit", "Zaman Rölesi %1 Birimi"},
    {"Timer %1 Preset", "Zaman Rölesi %1 Ön Değeri"},
    {"Timer %1 Preset B", "Zaman Rölesi %1 Ön Değeri B"},
    {"Counter %1 Direction", "Sayıcı %1 Yönü"},
    {"Counter %1 Preset", "Sayıcı %1 Ön Değeri"},
    {"%1 Ladder Comment", "%1 Diyagram Açıklaması"},
    {"%1 Show Ladder Comment", "%1 Diyagram Açıklamasını Göster"},
    {"%1 Comment", "%1 Notu"},
    {"LCD Menu Entry %1", "LCD Menü Satırı %1"},
    {"Arrange LCD Menu", "LCD Menüsünü Sırala"},
    {"Delete LCD Menu Entry %1", "LCD Menü Satırı %1 Sil"},
    {"Info Screen %1", "Bilgi Ekranı %1"},
    {"Password Protection", "Şifre Koruması"},
    {"Level %1 Password", "Seviye %1 Şifresi"},
    {"Password Prompt", "Şifre Mesajı"},
}};
static_assert(static_cast<std::size_t>(EditKind::LcdPasswordPrompt) + 1 == kEditNames.size());

} // namespace

std::string editNameText(const EditName& name, Language language) {
  const auto index = static_cast<std::size_t>(name.kind);
  // A kind whose index lies past the table gives an empty name instead of reading out of bounds.
  if (index >= kEditNames.size()) return {};
  std::string text = fillIn(kEditNames[index].in(language), {name.subject});
  // A name without its subject loses the blank the subject would have had.
  if (name.subject.empty()) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // With an empty subject, "Place Contact %1" loses its trailing blank and becomes "Place
    // Contact". "%1 Comment" loses its one leading blank and becomes "Comment".
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  }
  return text;
}

} // namespace ladder
