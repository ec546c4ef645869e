#pragma once
// Texts of the editor's own additions (tooltips, the simulation speed
// controls, the timing trace, command-line messages), in English and
// Turkish, beside the tables of the original interface.

#include "core/text/language_tables.hpp"

namespace ladder::ui_text {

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
