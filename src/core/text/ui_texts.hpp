#pragma once
// Texts of the editor's own additions (tooltips, the simulation speed
// controls, the timing trace, command-line messages), in English and
// Turkish, beside the tables of the original interface.

#include "core/text/language_tables.hpp"

namespace ladder::ui_text {

// Edit menu, printing and export, and the cross-reference.
inline constexpr Text kEditMenu{"&Edit", "Dü&zen"};
inline constexpr Text kUndo{"&Undo", "&Geri Al"};
inline constexpr Text kRedo{"&Redo", "&Yinele"};
inline constexpr Text kCut{"Cu&t Lines", "Satırları &Kes"};
inline constexpr Text kCopy{"&Copy Lines", "Satırları K&opyala"};
inline constexpr Text kPaste{"&Paste Lines", "Satırları &Yapıştır"};
inline constexpr Text kCrossReferenceItem{"Cross-&reference...", "&Çapraz Referans..."};
inline constexpr Text kPrintItem{"&Print...", "&Yazdır..."};
inline constexpr Text kExportPdfItem{"Export P&DF...", "P&DF Olarak Dışa Aktar..."};
inline constexpr Text kExportPictureItem{"Export Pi&cture...", "&Resim Olarak Dışa Aktar..."};
inline constexpr Text kPdfFilter{"PDF documents (*.pdf)", "PDF belgeleri (*.pdf)"};
inline constexpr Text kPictureFilter{"PNG pictures (*.png);;SVG drawings (*.svg)",
                                     "PNG resimleri (*.png);;SVG çizimleri (*.svg)"};
inline constexpr Text kExportFailed{"The file could not be written: ", "Dosya yazılamadı: "};
inline constexpr Text kUntitled{"Untitled", "Adsız"};
inline constexpr Text kPageOf{"Page %1 of %2", "Sayfa %1 / %2"};
inline constexpr Text kPrintedOn{"Printed", "Yazdırılma"};
inline constexpr Text kDiagram{"Ladder diagram", "Merdiven diyagramı"};
inline constexpr Text kNotesTitle{"Notes", "Notlar"};
inline constexpr Text kInputsTitle{"Inputs", "Girişler"};
inline constexpr Text kOutputsTitle{"Outputs", "Çıkışlar"};
inline constexpr Text kAuxTitle{"Auxiliary coils", "Yardımcı kontaklar"};
inline constexpr Text kTimersTitle{"Timers", "Zaman röleleri"};
inline constexpr Text kCountersTitle{"Counters", "Sayıcılar"};
inline constexpr Text kLcdMenuTitle{"LCD SET menu", "LCD SET menüsü"};
inline constexpr Text kNothingToList{"(none)", "(yok)"};
inline constexpr Text kCrossReference{"Cross-reference", "Çapraz referans"};
inline constexpr Text kXrefEmpty{"No resource is used.", "Hiçbir kaynak kullanılmıyor."};
inline constexpr Text kXrefNormallyOpen{"NO", "NA"};
inline constexpr Text kXrefNormallyClosed{"NC", "NK"};
inline constexpr Text kXrefLine{"line", "satır"};
inline constexpr Text kXrefContact{"contact", "kontak"};
inline constexpr Text kXrefCoil{"coil", "çıkış"};
inline constexpr Text kXrefMultipleCoilLines{"coil driven from more than one line",
                                             "çıkış birden çok satırdan sürülüyor"};
inline constexpr Text kXrefContactsOnly{"used only as a contact", "yalnızca kontak olarak kullanılıyor"};
inline constexpr Text kXrefUnusedCoil{"coil never read by a contact", "çıkışı hiçbir kontakta okunmuyor"};
inline constexpr Text kXrefElement{"Element", "Eleman"};
inline constexpr Text kXrefPlace{"Place", "Yer"};
inline constexpr Text kXrefUse{"Use", "Kullanım"};
inline constexpr Text kXrefNote{"Note", "Not"};
inline constexpr Text kXrefFlags{"Remarks", "Uyarılar"};
inline constexpr Text kXrefHint{"Double click an entry to go to its cell.",
                                "Hücresine gitmek için bir satıra çift tıklayın."};

inline constexpr Text kPreset{"Preset", "Ön değer"};
inline constexpr Text kPause{"Pause", "Duraklat"};
inline constexpr Text kRun{"Run", "Çalıştır"};
inline constexpr Text kStep{"Step", "Adım"};
inline constexpr Text kStepToolTip{"Run one tick of 100 ms", "100 ms'lik tek adım çalıştır"};
inline constexpr Text kPauseToolTip{"Stop the 100 ms tick; panel clicks still scan at once",
                                    "100 ms'lik adımı durdur; panel tıklamaları yine hemen tarar"};
inline constexpr Text kSpeed{"Speed", "Hız"};
inline constexpr Text kSpeedToolTip{"How fast simulated time runs", "Simülasyon zamanının akış hızı"};
inline constexpr Text kFastest{"Fastest", "En hızlı"};
inline constexpr Text kSimulationToggle{"Simulation on/off (F9)", "Simülasyon aç/kapat (F9)"};
inline constexpr Text kTrace{"Timing trace", "Zaman diyagramı"};
inline constexpr Text kTraceExport{"Export…", "Dışa aktar…"};
inline constexpr Text kTraceTime{"Time", "Zaman"};
inline constexpr Text kTraceExportFailed{"The recording could not be written: ", "Kayıt yazılamadı: "};
inline constexpr Text kCommandLineUsage{"Usage: ladder-editor [FILE.ldr]\nOnly one project file can be opened.",
                                        "Kullanım: ladder-editor [DOSYA.ldr]\nYalnızca bir proje dosyası açılabilir."};
inline constexpr Text kUnknownOption{"Unknown option: ", "Bilinmeyen seçenek: "};
inline constexpr Text kPermanent{"Keep the input on", "Girişi sürekli açık tut"};
inline constexpr Text kZoomToolTip{"Zoom: Ctrl + wheel, Ctrl + plus / minus, Ctrl + 0",
                                   "Yakınlaştır: Ctrl + tekerlek, Ctrl + artı / eksi, Ctrl + 0"};

// Serial ports and the Download and Erase commands.
inline constexpr Text kNoSerialPort{"no port", "port yok"};
inline constexpr Text kOtherPort{"Other port…", "Başka port…"};
inline constexpr Text kOtherPortCaption{"Other port", "Başka port"};
inline constexpr Text kOtherPortPrompt{"Serial port device (for example /dev/ttyUSB0 or /dev/pts/3):",
                                       "Seri port aygıtı (örneğin /dev/ttyUSB0 veya /dev/pts/3):"};
inline constexpr Text kNoPortStandsFor{"the system has no serial port that stands for this COM number",
                                       "sistemde bu COM numarasına karşılık gelen seri port yok"};
inline constexpr Text kEraseAnswer{" [y/n] ", " [e/h] "};
inline constexpr Text kEraseNeedsConfirmation{
    "erase: there is no terminal to confirm on; give --yes to erase the program stored in the device",
    "erase: onay istenecek bir terminal yok; cihazdaki programı silmek için --yes verin"};
inline constexpr Text kEraseNotConfirmed{"Nothing was erased.", "Hiçbir şey silinmedi."};

} // namespace ladder::ui_text
