/*
 * Holds the English and Turkish wording of the editor's menus, file filters, cross-reference,
 * device read and compare, IEC export, examples, crash recovery, machine rules, test scripts and
 * recording, as Text pairs picked by language when shown. Every entry is a constexpr pair of views
 * on string literals, so nothing is built or freed at run time. Numbered placeholders %1, %2, ...
 * are for fillIn, which replaces them by number, so a Turkish text may use them in another order
 * or leave one out. A & marks the access letter of a menu item or button.
 */
#pragma once
// Texts of the editor's own additions (tooltips, the simulation speed
// controls, the timing trace, command-line messages), in English and
// Turkish, beside the language tables.

#include "core/text/language_tables.hpp"

namespace ladder::ui_text {

// Edit menu, printing and export, and the cross-reference.
inline constexpr Text kEditMenu{"&Edit", "Dü&zen"};
// Plain captions for when there is no step to name; kUndoStep and kRedoStep add the step's name.
inline constexpr Text kUndo{"&Undo", "&Geri Al"};
inline constexpr Text kRedo{"&Redo", "&Yinele"};
// With the step's name: "Undo Insert Line", "Geri Al: Satır Ekle".
inline constexpr Text kUndoStep{"&Undo %1", "&Geri Al: %1"};
inline constexpr Text kRedoStep{"&Redo %1", "&Yinele: %1"};
// The captions name whole lines as what is cut, copied and pasted.
inline constexpr Text kCut{"Cu&t Lines", "Satırları &Kes"};
inline constexpr Text kCopy{"&Copy Lines", "Satırları K&opyala"};
inline constexpr Text kPaste{"&Paste Lines", "Satırları Ya&pıştır"};
inline constexpr Text kCrossReferenceItem{"Cr&oss-reference...", "&Çapraz Referans..."};
inline constexpr Text kRecentProjects{"&Recent Projects", "&Son Projeler"};
inline constexpr Text kClearRecentProjects{"&Clear List", "Listeyi &Temizle"};
inline constexpr Text kPrintItem{"&Print...", "Ya&zdır..."};
inline constexpr Text kExportPdfItem{"Export P&DF...", "P&DF Olarak Dışa Aktar..."};
inline constexpr Text kExportPictureItem{"Export Pi&cture...", "&Resim Olarak Dışa Aktar..."};
// One filter in each language; only the description is translated, and the *.pdf pattern stays the
// same.
inline constexpr Text kPdfFilter{"PDF documents (*.pdf)", "PDF belgeleri (*.pdf)"};
// Two filters joined by ';;', PNG first and SVG second; the patterns are the same in both
// languages.
inline constexpr Text kPictureFilter{"PNG pictures (*.png);;SVG drawings (*.svg)",
                                     "PNG resimleri (*.png);;SVG çizimleri (*.svg)"};
// Ends in a colon and a space, so the reason for the failure can follow directly.
inline constexpr Text kExportFailed{"The file could not be written: ", "Dosya yazılamadı: "};
inline constexpr Text kUntitled{"Untitled", "Adsız"};
// %1 is the page number and %2 the page count, for example 'Page 2 of 5'.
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
// Short forms of normally open and normally closed; the Turkish NA and NK come from the words of
// kSpokenNormallyOpen and kSpokenNormallyClosed.
inline constexpr Text kXrefNormallyOpen{"NO", "NA"};
inline constexpr Text kXrefNormallyClosed{"NC", "NK"};
inline constexpr Text kXrefLine{"line", "satır"};
inline constexpr Text kXrefContact{"contact", "kontak"};
inline constexpr Text kXrefCoil{"coil", "çıkış"};
// Remarks of the cross-reference: a coil written on several lines, a resource with contacts but no
// coil, and a coil that no contact reads.
inline constexpr Text kXrefMultipleCoilLines{"coil driven from more than one line",
                                             "çıkış birden çok satırdan sürülüyor"};
inline constexpr Text kXrefContactsOnly{"used only as a contact", "yalnızca kontak olarak kullanılıyor"};
inline constexpr Text kXrefUnusedCoil{"coil never read by a contact", "çıkışı hiçbir kontakta okunmuyor"};
// Column headings of the cross-reference table, from the element's name to its remarks.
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
// One step is one 100 ms tick, the same period as the IEC export's cyclic task and the tenths of a
// second of machine rule delays.
inline constexpr Text kStepToolTip{"Run one tick of 100 ms", "100 ms'lik tek adım çalıştır"};
inline constexpr Text kPauseToolTip{"Stop the 100 ms tick; panel clicks still scan at once",
                                    "100 ms'lik adımı durdur; panel tıklamaları yine hemen tarar"};
inline constexpr Text kSpeed{"Speed", "Hız"};
inline constexpr Text kSpeedToolTip{"How fast simulated time runs", "Simülasyon zamanının akış hızı"};
inline constexpr Text kFastest{"Fastest", "En hızlı"};
inline constexpr Text kSimulationToggle{"Simulation on/off (F9)", "Simülasyon aç/kapat (F9)"};
inline constexpr Text kTrace{"Timing trace", "Zaman diyagramı"};
// Uses a single ellipsis character, as kOtherPort does, while older items such as kPrintItem use
// three dots.
inline constexpr Text kTraceExport{"Export…", "Dışa aktar…"};
inline constexpr Text kTraceTime{"Time", "Zaman"};
// Ends in ': ' like kExportFailed, so the reason the recording was not written can follow.
inline constexpr Text kTraceExportFailed{"The recording could not be written: ", "Kayıt yazılamadı: "};
// Printed for a wrong command line; the text says that at most one project file may be given.
inline constexpr Text kCommandLineUsage{"Usage: ladder-editor [FILE.ldr]\nOnly one project file can be opened.",
                                        "Kullanım: ladder-editor [DOSYA.ldr]\nYalnızca bir proje dosyası açılabilir."};
// What ladder-editor --help prints.
inline constexpr Text kCommandLineHelp{
    "Usage: ladder-editor [FILE.ldr]\n"
    "Draw, check, simulate and download ladder programs for the programmable relay.\n\n"
    "  FILE.ldr    the project to open\n"
    "  --version   print the program's version and exit\n"
    "  -h, --help  print this help and exit",
    "Kullanım: ladder-editor [DOSYA.ldr]\n"
    "Programlanabilir röle için ladder programları çizin, denetleyin, simüle edin ve yükleyin.\n\n"
    "  DOSYA.ldr   açılacak proje\n"
    "  --version   programın sürümünü yazar ve çıkar\n"
    "  -h, --help  bu yardımı yazar ve çıkar"};
// Ends in ': ' so the unrecognised argument follows it.
inline constexpr Text kUnknownOption{"Unknown option: ", "Bilinmeyen seçenek: "};
inline constexpr Text kPermanent{"Keep the input on", "Girişi sürekli açık tut"};
inline constexpr Text kZoomToolTip{"Zoom: Ctrl + wheel, Ctrl + plus / minus, Ctrl + 0",
                                   "Yakınlaştır: Ctrl + tekerlek, Ctrl + artı / eksi, Ctrl + 0"};

// Serial ports and the Download and Erase commands.
inline constexpr Text kNoSerialPort{"no port", "port yok"};
// Menu entry, dialog caption and prompt for typing a port's device name; the examples are Unix
// device paths, the second a pseudo-terminal.
inline constexpr Text kOtherPort{"&Other port…", "&Başka port…"};
inline constexpr Text kOtherPortCaption{"Other port", "Başka port"};
inline constexpr Text kOtherPortPrompt{"Serial port device (for example /dev/ttyUSB0 or /dev/pts/3):",
                                       "Seri port aygıtı (örneğin /dev/ttyUSB0 veya /dev/pts/3):"};
// The same prompt on Windows, where ports have COM names.
inline constexpr Text kOtherPortPromptWindows{"Serial port (for example COM5):", "Seri port (örneğin COM5):"};
// What to do about a port that cannot be opened.
inline constexpr Text kPortNoPermission{
    "you may not use this serial port: ask for your user to be added to the group that owns it (%1), then log out "
    "and log in again",
    "bu seri portu kullanma izniniz yok: kullanıcınızın portun sahibi olan gruba (%1) eklenmesini isteyin, ardından "
    "oturumu kapatıp yeniden açın"};
// Worded to fit the %1 of kPortNoPermission; on many Linux systems serial devices belong to the
// dialout group, and a new group membership takes effect only at a new login, which is why that
// text asks the user to log out and in.
inline constexpr Text kPortGroupUsually{"usually dialout", "genellikle dialout"};
// Each port failure names its cause and what the user can do: another program holds the port, or
// no port stands for the COM number.
inline constexpr Text kPortInUse{"another program is using this serial port: close it and try again",
                                 "bu seri portu başka bir program kullanıyor: o programı kapatıp yeniden deneyin"};
inline constexpr Text kNoPortStandsFor{"the system has no serial port that stands for this COM number",
                                       "sistemde bu COM numarasına karşılık gelen seri port yok"};
// Answer prompt of the erase question in a terminal; the letters follow the language, y/n in
// English and e/h in Turkish.
inline constexpr Text kEraseAnswer{" [y/n] ", " [e/h] "};
// Without a terminal no answer can be read, so erasing the device's program needs --yes on the
// command line.
inline constexpr Text kEraseNeedsConfirmation{
    "erase: there is no terminal to confirm on; give --yes to erase the program stored in the device",
    "erase: onay istenecek bir terminal yok; cihazdaki programı silmek için --yes verin"};
inline constexpr Text kEraseNotConfirmed{"Nothing was erased.", "Hiçbir şey silinmedi."};

// Reading a program out of a device and comparing it with a project.
inline constexpr Text kReadProgramItem{"&Read Program from Device", "Cihazdan Program &Oku"};
// Device menu entries; their outcomes are worded below: reading, no valid program, the same
// program, or a count of differences.
inline constexpr Text kCompareItem{"&Compare with Device", "Cihazla &Karşılaştır"};
// Ends in ' : ' so a name can follow.
inline constexpr Text kReadingFrom{"Reading from device : ", "Cihazdan okunuyor : "};
inline constexpr Text kProgramRead{"The program was read from the device.", "Program cihazdan okundu."};
inline constexpr Text kNoValidProgram{"The device holds no valid program.", "Cihazda geçerli bir program yok."};
inline constexpr Text kDeviceHoldsProgram{"The device holds this program.", "Cihaz bu programı içeriyor."};
// Singular English form for exactly one difference; for any other count kDeviceDiffers takes the
// number at %1. Turkish uses the same wording for both.
inline constexpr Text kDeviceDiffersOnce{"The device holds a different program: 1 difference.",
                                         "Cihazdaki program farklı: 1 fark."};
inline constexpr Text kDeviceDiffers{"The device holds a different program: %1 differences.",
                                     "Cihazdaki program farklı: %1 fark."};
// Ends in a colon to head a list; the kFault texts below word what failed to decode in a device
// image.
inline constexpr Text kImageNotDecoded{
    "Parts of the device's program could not be read back into a project; they were left empty:",
    "Cihazdaki programın bazı kısımları projeye dönüştürülemedi; boş bırakıldılar:"};
// Window of differences from the device: the place of each difference and its value in the project
// and in the device.
inline constexpr Text kDifferencesTitle{"Differences from the device", "Cihazla farklar"};
inline constexpr Text kDifferencePlace{"Place", "Yer"};
inline constexpr Text kDifferenceProject{"Project", "Proje"};
inline constexpr Text kDifferenceDevice{"Device", "Cihaz"};
inline constexpr Text kDifferencesHint{"Double click a line of the diagram to select its cell.",
                                       "Hücresini seçmek için diyagramdaki bir satıra çift tıklayın."};
// Comparing the work with a project file (File menu).
inline constexpr Text kCompareWithFileItem{"Compare With Project &File...", "&Proje Dosyasıyla Karşılaştır..."};
// Compares the work with the file it was last saved to; kNotSavedYet words the case where no such
// file exists.
inline constexpr Text kCompareWithSavedItem{"Compare With Saved &Version", "Kaydedil&miş Sürümle Karşılaştır"};
inline constexpr Text kProjectDifferencesTitle{"Differences from a project file", "Proje dosyasıyla farklar"};
// Column headings of the project comparison, the file's side before the work's.
inline constexpr Text kDifferenceFile{"In the file", "Dosyada"};
inline constexpr Text kDifferenceWork{"In the work", "Çalışmada"};
// %1: the number of differences, %2: the file's name.
inline constexpr Text kProjectDifferencesSummary{"%1 difference(s) between the work and %2.",
                                                 "Çalışma ile %2 arasında %1 fark var."};
// Holds %2 and no %1, matching the numbering of kProjectDifferencesSummary, where %2 is the file's
// name.
inline constexpr Text kProjectNoDifferences{"The work and %2 are the same.", "Çalışma ile %2 aynı."};
inline constexpr Text kProjectDifferencesHint{
    "Double click a line to select it in the diagram, a resource to open its parameters.",
    "Satırı diyagramda seçmek için satıra, parametrelerini açmak için kaynağa çift tıklayın."};
inline constexpr Text kNotSavedYet{"The work has not been saved to a file yet: there is no saved version to compare with.",
                                   "Çalışma henüz bir dosyaya kaydedilmedi: karşılaştırılacak kaydedilmiş sürüm yok."};

// File > Export As IEC 61131-3: the program for a PLC.
inline constexpr Text kExportIecItem{"Export As &IEC 61131-3...", "&IEC 61131-3 Olarak Dışa Aktar..."};
inline constexpr Text kIecFilter{"IEC 61131-3 Structured Text (*.st);;PLCopen XML (*.xml)",
                                 "IEC 61131-3 Structured Text (*.st);;PLCopen XML (*.xml)"};
// The 100 ms task matches the simulation tick, which is why the note can promise the same outputs
// at the same ticks.
inline constexpr Text kExportIecNote{
    "The program is written as IEC 61131-3 Structured Text (a .st file) or as a PLCopen XML project (a .xml file): "
    "function blocks for its timers and counters, a program "
    "that does what one tick of the relay does, and a configuration with a cyclic task of 100 ms, which the PLC must "
    "run. Run so, it gives the same outputs at the same ticks as the simulation.\n\nThe LCD SET menu and the info "
    "screens have no IEC equivalent: they are listed as comments at the end of the program, and a preset the SET menu "
    "would change becomes a constant. The passwords are not exported.",
    "Program IEC 61131-3 Structured Text (.st dosyası) ya da PLCopen XML projesi (.xml dosyası) olarak yazılır: "
    "zaman röleleri ve sayıcılar için fonksiyon blokları, "
    "rölenin bir adımda yaptığını yapan bir program ve PLC'nin çalıştırması gereken 100 ms'lik döngüsel bir görevle "
    "bir yapılandırma. Böyle çalıştırıldığında simülasyonla aynı adımlarda aynı çıkışları verir.\n\nLCD SET menüsü "
    "ve bilgi ekranlarının IEC karşılığı yoktur: programın sonunda açıklama olarak listelenirler ve SET menüsünün "
    "değiştireceği bir ön değer sabit olur. Şifreler aktarılmaz."};

// File > Examples: the example projects, by their file names.
inline constexpr Text kExamplesMenu{"E&xamples", "&Örnekler"};
inline constexpr Text kNoExamples{"(no examples found)", "(örnek bulunamadı)"};
// Pairs an example project's name with the title shown for it.
struct ExampleTitle {
  // File name as written in kExampleTitles, lower case with hyphens.
  std::string_view name;
  Text title;
};
// Eight named examples in a fixed order; each name appears once.
inline constexpr ExampleTitle kExampleTitles[] = {
    {"start-stop", {"Start/stop with self-holding", "Mühürlemeli başlat/durdur"}},
    {"staircase-light", {"Staircase light with a timer", "Zaman röleli merdiven ışığı"}},
    {"star-delta", {"Star-delta starter", "Yıldız-üçgen yolvericisi"}},
    {"alternating-pumps", {"Two pumps alternating", "Sırayla çalışan iki pompa"}},
    {"traffic-light", {"Traffic light", "Trafik ışığı"}},
    {"tank-filling", {"Tank filling with level switches", "Seviye şalterli tank doldurma"}},
    {"car-park-counter", {"Car park counter", "Otopark sayacı"}},
    {"blinking-alarm", {"Alarm blinking until acknowledged", "Onaylanana kadar yanıp sönen alarm"}},
};
// Recovery copies of unsaved work, offered at the next start.
inline constexpr Text kRecoveryTitle{"Unsaved work found", "Kaydedilmemiş çalışma bulundu"};
// %1 is the project's file and %2 the time the unsaved changes were kept; the three answers are
// kRecoveryRestore, kRecoveryDiscard and kRecoveryLater.
inline constexpr Text kRecoveryQuestion{
    "The editor did not end properly last time. Changes to %1 that were not saved were kept at %2.\n\n"
    "Restore them, discard them, or decide at the next start?",
    "Editör geçen sefer düzgün kapanmadı. %1 dosyasındaki kaydedilmemiş değişiklikler %2 itibarıyla saklandı.\n\n"
    "Geri yüklensin mi, silinsin mi, yoksa bir sonraki açılışta mı karar verilsin?"};
inline constexpr Text kRecoveryRestore{"&Restore", "&Geri Yükle"};
inline constexpr Text kRecoveryDiscard{"&Discard", "&Sil"};
inline constexpr Text kRecoveryLater{"Decide &Later", "&Sonra Karar Ver"};
// %1 is the project file and %2 names the damaged copy; the text tells the user that the copy was
// set aside, not restored.
inline constexpr Text kRecoveryDamaged{
    "A copy of the unsaved changes to %1 (%2) is damaged, perhaps cut short by a power loss. It was set aside "
    "and not used.",
    "%1 dosyasındaki kaydedilmemiş değişikliklerin kopyası (%2) bozuk, belki bir elektrik kesintisiyle yarım "
    "kaldı. Bir kenara ayrıldı ve kullanılmadı."};
// Closes a shortened list, for example '… and 3 more' after the problems shown.
inline constexpr Text kMoreProblems{"… and %1 more", "… ve %1 tane daha"};
inline constexpr Text kDifferenceLine{"%1: project %2, device %3", "%1: proje %2, cihaz %3"};

// Places of a difference.
inline constexpr Text kPlaceContact{"Line %1, contact %2", "Satır %1, kontak %2"};
// Numbered places within a line: contacts and links take a second number, the coil only the
// line's.
inline constexpr Text kPlaceLink{"Line %1, link %2", "Satır %1, bağlantı %2"};
inline constexpr Text kPlaceCoil{"Line %1, coil", "Satır %1, çıkış"};
// Parameter places of a timer or counter, %1 being its number.
inline constexpr Text kPlaceTimerMode{"Timer %1 mode", "Zaman rölesi %1 modu"};
inline constexpr Text kPlaceTimerPresetA{"Timer %1 tA", "Zaman rölesi %1 tA"};
inline constexpr Text kPlaceTimerPresetB{"Timer %1 tB", "Zaman rölesi %1 tB"};
inline constexpr Text kPlaceCounterDirection{"Counter %1 direction", "Sayıcı %1 yönü"};
inline constexpr Text kPlaceCounterPreset{"Counter %1 preset", "Sayıcı %1 ön değeri"};
// SET-menu places carry no number, except an entry, whose %1 is its position in the menu.
inline constexpr Text kPlaceMenuPasswordFlag{"SET menu: password for level 1", "SET menüsü: seviye 1 şifre kullanımı"};
inline constexpr Text kPlaceLevel1Password{"SET menu: level 1 password", "SET menüsü: seviye 1 şifresi"};
inline constexpr Text kPlaceLevel2Password{"SET menu: level 2 password", "SET menüsü: seviye 2 şifresi"};
inline constexpr Text kPlacePasswordPrompt{"SET menu: password prompt", "SET menüsü: şifre mesajı"};
inline constexpr Text kPlaceMenuEntry{"SET menu: entry %1", "SET menüsü: kayıt %1"};
// Places given by a word's number among the program or parameter words of a device image.
inline constexpr Text kPlaceProgramWord{"Program word %1", "Program sözcüğü %1"};
inline constexpr Text kPlaceParameterWord{"Parameter word %1", "Parametre sözcüğü %1"};
// The grid read out by assistive tools.
inline constexpr Text kSpokenContactColumn{"Contact %1", "Kontak %1"};
// Column names read out for the grid; %1 is the contact's or link's number.
inline constexpr Text kSpokenLinkColumn{"Link %1", "Bağlantı %1"};
inline constexpr Text kSpokenCoilColumn{"Coil", "Çıkış"};
inline constexpr Text kSpokenCommentColumn{"Comment", "Açıklama"};
// Row names read out for the grid; kSpokenComment is the comment cell of line %1.
inline constexpr Text kSpokenLine{"Line %1", "Satır %1"};
inline constexpr Text kSpokenComment{"Line %1, comment", "Satır %1, açıklama"};
// State words read out for a cell: the contact's kind, and whether it conducts or the coil is
// energised.
inline constexpr Text kSpokenNormallyOpen{"normally open", "normalde açık"};
inline constexpr Text kSpokenNormallyClosed{"normally closed", "normalde kapalı"};
inline constexpr Text kSpokenConducting{"conducting", "iletimde"};
inline constexpr Text kSpokenEnergised{"energised", "enerjili"};
// Words for a cell's content: an empty cell, a plain wire, a level coil, and links up and down.
inline constexpr Text kNoElement{"(empty)", "(boş)"};
inline constexpr Text kWire{"wire", "tel"};
inline constexpr Text kLevelCoil{"coil, level", "bobin, seviye"};
inline constexpr Text kLinkUp{"up", "yukarı"};
inline constexpr Text kLinkDown{"down", "aşağı"};
// On and off words, and the NC and level marks, with kLevelMark's %1 the level.
inline constexpr Text kOn{"on", "açık"};
inline constexpr Text kOff{"off", "kapalı"};
inline constexpr Text kNormallyClosedMark{"NC", "NK"};
inline constexpr Text kLevelMark{"level %1", "seviye %1"};
// Counter directions, the same words as kLinkUp and kLinkDown but kept as separate entries.
inline constexpr Text kCounterUp{"up", "yukarı"};
inline constexpr Text kCounterDown{"down", "aşağı"};

// What did not decode in a device image.
inline constexpr Text kProgramWord{"program word", "program sözcüğü"};
// With kProgramWord, names the two kinds of device-image word that a fault can lie in.
inline constexpr Text kParameterWord{"parameter word", "parametre sözcüğü"};
// Each kFault text names one way a device image fails to turn back into a project: a resource
// missing, a flag in the wrong place, a value out of its range, or a word that should be fixed or
// zero.
inline constexpr Text kFaultContactWithoutResource{"a contact names no input, output, auxiliary coil, timer or counter",
                                                   "kontak hiçbir giriş, çıkış, yardımcı röle, zaman rölesi veya sayıcıyı göstermiyor"};
inline constexpr Text kFaultCoilWithoutResource{"a coil names nothing a coil can drive",
                                                "çıkış, sürülebilecek hiçbir kaynağı göstermiyor"};
inline constexpr Text kFaultNormallyClosedWithoutContact{"a normally-closed flag where there is no contact",
                                                         "kontak olmayan yerde normalde kapalı işareti"};
inline constexpr Text kFaultBitsOutsideMap{"bits set beyond what the map covers",
                                           "haritanın kapsamı dışında bitler dolu"};
inline constexpr Text kFaultCoilTypeWithoutCoil{"a coil type for a resource no line drives",
                                                "hiçbir satırın sürmediği bir kaynak için çıkış tipi"};
inline constexpr Text kFaultCoilWithoutType{"a coil without its type in the coil-type maps",
                                            "çıkış tipi haritalarında tipi olmayan çıkış"};
// Modes A..L are the twelve of timerModeTexts, and the four units are those of timeUnitTexts.
inline constexpr Text kFaultTimerModeOutOfRange{"a timer mode or unit outside A..L and the four units",
                                                "A..L ve dört birim dışında zaman rölesi modu veya birimi"};
inline constexpr Text kFaultPresetOutOfRange{"a preset outside its range", "aralığı dışında ön değer"};
inline constexpr Text kFaultMenuFlagInvalid{"the password flag is neither on nor off, or a level 1 password without it",
                                            "şifre işareti ne açık ne kapalı, ya da işaretsiz seviye 1 şifresi"};
// Passwords are four decimal digits, so 9999 is the largest.
inline constexpr Text kFaultPasswordOutOfRange{"a password above 9999", "9999'dan büyük şifre"};
inline constexpr Text kFaultMenuListMalformed{"a SET-menu item list without its end or with a wrong start",
                                              "sonu olmayan veya başlangıcı hatalı SET menüsü listesi"};
// The 48 parameters are the item codes 0..47 of setMenuParameterNames.
inline constexpr Text kFaultMenuItemOutOfRange{"a SET-menu entry outside the 48 parameters",
                                               "48 parametre dışında SET menüsü kaydı"};
// For example a code from 9 to 31, which ConvertToLCDText never produces from any text.
inline constexpr Text kFaultLcdCharacterInvalid{"an LCD character no text converts to",
                                                "hiçbir metnin dönüşmediği LCD karakteri"};
inline constexpr Text kFaultTextOnEmptyMenuEntry{"a text on a SET-menu entry without a parameter",
                                                 "parametresi olmayan SET menüsü kaydında metin"};
inline constexpr Text kFaultUnusedWordNotZero{"an unused word is not 0", "kullanılmayan sözcük 0 değil"};
inline constexpr Text kFaultFixedWordWrong{"a fixed word does not hold its value", "sabit sözcük değerini taşımıyor"};
// The marker of a program image must read either valid or invalid; any other value is this fault.
inline constexpr Text kFaultMarkerCorrupt{"the validity marker is neither valid nor invalid",
                                          "geçerlilik işareti ne geçerli ne geçersiz"};

// Test scripts: the events files of `ladder-tool simulate` and `test`, the
// window's recording and replay, and running to the next change.
inline constexpr Text kScriptLine{"line %1: %2", "satır %1: %2"};
// Machine files: rules that make inputs follow outputs in simulation.
inline constexpr Text kMachineNotARule{
    "not a rule: write \"I3 follows Q1 after 2.0 s\", \"I5 pulses 0.3 s when Q2 rises\" or \"I7 is on between 1:00:00 and 1:30:00\"",
    "kural değil: \"I3 follows Q1 after 2.0 s\", \"I5 pulses 0.3 s when Q2 rises\" ya da \"I7 is on between 1:00:00 and 1:30:00\" yazın"};
// The ranges are the resource counts: 12 inputs, 8 outputs, 32 auxiliary coils, 16 timers and 16
// counters.
inline constexpr Text kMachineUnknownResource{"unknown resource %1 (inputs I1..I12, outputs Q1..Q8, auxiliary coils A1..A32, timers T1..T16, counters C1..C16)",
                                              "bilinmeyen kaynak %1 (girişler I1..I12, çıkışlar Q1..Q8, yardımcı röleler A1..A32, zaman röleleri T1..T16, sayıcılar C1..C16)"};
// Only inputs can be driven, since rules make inputs follow outputs.
inline constexpr Text kMachineTargetNotInput{"%1 cannot follow a rule: only inputs I1..I12 can",
                                             "%1 bir kurala uyamaz: yalnızca I1..I12 girişleri uyabilir"};
// A delay is a whole number of tenths of a second, one per 100 ms tick, up to 24 hours = 864000
// tenths; '500 ms' is 5 tenths.
inline constexpr Text kMachineBadDelay{"%1 is not a time from 0 to 24 hours in whole tenths of a second (\"2.0 s\", \"500 ms\")",
                                       "%1, 0 ile 24 saat arasında saniyenin onda biri katı bir süre değil (\"2.0 s\", \"500 ms\")"};
// Clock times, as in the 'is on between' rule, are written H:MM:SS.
inline constexpr Text kMachineBadClock{"%1 is not a time of the simulation clock H:MM:SS",
                                       "%1 bir simülasyon saati H:MM:SS değil"};
// %1 and %2 are the window's two ends.
inline constexpr Text kMachineEmptyWindow{"the window from %1 to %2 is empty", "%1 ile %2 arasındaki aralık boş"};
// An input may follow one rule only; a second rule on it names the line or the file (%2) whose
// rule already drives it.
inline constexpr Text kMachineDrivenTwice{"%1 already follows the rule of line %2", "%1 zaten %2. satırdaki kurala uyuyor"};
inline constexpr Text kMachineDrivenByFile{"%1 already follows a rule of %2", "%1 zaten %2 içindeki bir kurala uyuyor"};
// Turkish puts %2 first; fillIn goes by the numbers, so the order in the text is free.
inline constexpr Text kMachineExpected{"expected %1 after \"%2\"", "\"%2\" sonrasında %1 bekleniyordu"};
inline constexpr Text kMachineCannotOpen{"Cannot open machine file %1", "Makine dosyası %1 açılamıyor"};
inline constexpr Text kMachineNotText{"%1 is not a machine file: it is not UTF-8 text of at most 1 MB",
                                      "%1 bir makine dosyası değil: en çok 1 MB'lık UTF-8 metin değil"};
// Tooltips of an input on the panel: held by hand, it overrides the rule until let go.
inline constexpr Text kInputDrivenByMachine{"Driven by a machine rule (Simulation > Machine Rules); hold it to override",
                                            "Bir makine kuralı sürüyor (Simülasyon > Makine Kuralları); geçersiz kılmak için basılı tutun"};
inline constexpr Text kInputHeldByHand{"Held by hand: the machine rule waits until it is let go",
                                       "Elle tutuluyor: makine kuralı bırakılana kadar bekler"};
// The machine rules window (Simulation > Machine Rules...).
inline constexpr Text kMachineRulesItem{"&Machine Rules...", "&Makine Kuralları..."};
// Column headings of the machine rules table: input, rule, the two delays and a comment.
inline constexpr Text kMachineRulesTitle{"Machine rules", "Makine kuralları"};
inline constexpr Text kMachineInput{"Input", "Giriş"};
inline constexpr Text kMachineCondition{"Rule", "Kural"};
inline constexpr Text kMachineOnDelay{"On delay", "Açma gecikmesi"};
inline constexpr Text kMachineOffDelay{"Off delay", "Kapama gecikmesi"};
inline constexpr Text kMachineComment{"Comment", "Açıklama"};
inline constexpr Text kMachineAdd{"&Add Rule", "Kural &Ekle"};
inline constexpr Text kMachineRemove{"&Remove Rule", "Kuralı &Sil"};
inline constexpr Text kMachineLoad{"&Load...", "&Yükle..."};
inline constexpr Text kMachineSave{"&Save...", "&Kaydet..."};
inline constexpr Text kMachineClose{"&Close", "&Kapat"};
// One filter; rule files end in .machine.
inline constexpr Text kMachineFilter{"Machine rules (*.machine)", "Makine kuralları (*.machine)"};
// Delays apply only to 'follows' rules; pulse and clock-window rules carry their times in the rule
// itself.
inline constexpr Text kMachineHint{
    "Each row makes an input follow the machine: \"follows Q1\", \"follows Q1 and not Q2\", \"pulses 0.3 s when Q2 "
    "rises\", \"is on between 1:00:00 and 1:30:00\". Delays are for \"follows\" rules (\"2.0 s\", \"500 ms\"). "
    "The rules take effect at once.",
    "Her satır bir girişi makineye uydurur: \"follows Q1\", \"follows Q1 and not Q2\", \"pulses 0.3 s when Q2 rises\", "
    "\"is on between 1:00:00 and 1:30:00\". Gecikmeler \"follows\" kuralları içindir (\"2.0 s\", \"500 ms\"). Kurallar "
    "hemen geçerli olur."};
inline constexpr Text kMachineRulesInEffect{"%1 rule(s) in effect.", "%1 kural geçerli."};
// %1 is the row's number and %2 the reason; as the text states, the rules in effect are kept.
inline constexpr Text kMachineRowError{"Row %1: %2 (the rules in effect stay as they were)",
                                       "Satır %1: %2 (geçerli kurallar olduğu gibi kalır)"};
inline constexpr Text kMachineNoRules{"%1 holds no rules", "%1 hiç kural içermiyor"};
// Expected forms of a script line: an action line and an expect line, each beginning with a time.
inline constexpr Text kScriptExpectedAction{"expected \"<time> <action> <resource>\"",
                                            "\"<zaman> <eylem> <kaynak>\" bekleniyordu"};
inline constexpr Text kScriptExpectedExpect{"expected \"<time> expect <signal> <value>\"",
                                            "\"<zaman> expect <sinyal> <değer>\" bekleniyordu"};
inline constexpr Text kScriptNotATime{"\"%1\" is not a time", "\"%1\" bir zaman değil"};
// %1 is the time given and %2 the last tick the run reaches.
inline constexpr Text kScriptAfterLastTick{"time %1 is after the last tick %2", "%1 zamanı son adımdan (%2) sonra"};
// The six actions a script knows; kScriptInputAction and kScriptClickAction reject an action used
// on the wrong kind of resource.
inline constexpr Text kScriptUnknownAction{"unknown action \"%1\" (press, release, check, uncheck, click, expect)",
                                           "bilinmeyen eylem \"%1\" (press, release, check, uncheck, click, expect)"};
// Signals a script may expect beyond the resources: CV1..CV16 and TR1..TR16, sixteen of each.
inline constexpr Text kScriptUnknownSignal{
    "unknown signal \"%1\" (I1..I12, Q1..Q8, A1..A32, T1..T16, C1..C16, CV1..CV16, TR1..TR16)",
    "bilinmeyen sinyal \"%1\" (I1..I12, Q1..Q8, A1..A32, T1..T16, C1..C16, CV1..CV16, TR1..TR16)"};
// %1 is the text given, %2 the signal, and %3 and %4 its lowest and highest values.
inline constexpr Text kScriptBadValue{"\"%1\" is not a value of %2 (%3..%4)", "\"%1\", %2 için bir değer değil (%3..%4)"};
// Only inputs, outputs and auxiliary coils can be acted on, as the range list shows.
inline constexpr Text kScriptUnknownResource{"unknown resource \"%1\" (I1..I12, Q1..Q8, A1..A32)",
                                             "bilinmeyen kaynak \"%1\" (I1..I12, Q1..Q8, A1..A32)"};
inline constexpr Text kScriptInputAction{"\"%1\" does not apply to %2 (only outputs and auxiliary coils are clicked)",
                                         "\"%1\" %2 için kullanılamaz (yalnızca çıkışlara ve yardımcı kontaklara tıklanır)"};
inline constexpr Text kScriptClickAction{
    "\"%1\" does not apply to %2 (inputs are pressed, released, checked, unchecked)",
    "\"%1\" %2 için kullanılamaz (girişlere press, release, check, uncheck uygulanır)"};
// %1 is the tick, %2 the signal, %3 the expected and %4 the actual value, for example 'tick 30:
// expected Q1=1, got 0'.
inline constexpr Text kScriptUnmet{"tick %1: expected %2=%3, got %4", "adım %1: %2=%3 bekleniyordu, %4 geldi"};
inline constexpr Text kScriptCannotOpen{"Cannot open file \"%1\"", "\"%1\" dosyası açılamıyor"};

// ladder-tool test: one line per script and a summary.
inline constexpr Text kTestPassed{"PASS %1: %2 expectations met", "GEÇTİ %1: %2 beklenti karşılandı"};
// Turkish names the total %3 before the unmet count %2.
inline constexpr Text kTestFailed{"FAIL %1: %2 of %3 expectations unmet", "KALDI %1: %3 beklentiden %2 tanesi karşılanmadı"};
inline constexpr Text kTestMalformed{"ERROR %1: %2", "HATA %1: %2"};
// Four counts: scripts run, passed, failed and malformed.
inline constexpr Text kTestSummary{"%1 scripts: %2 passed, %3 failed, %4 malformed",
                                   "%1 betik: %2 geçti, %3 kaldı, %4 hatalı"};
// %1 is the folder searched.
inline constexpr Text kTestNoScripts{"no test scripts (*.events) in \"%1\"", "\"%1\" içinde test betiği (*.events) yok"};

// Recording in the window.
inline constexpr Text kSimulationMenu{"S&imulation", "&Simülasyon"};
// Panel recording: recorded actions keep their ticks, so a saved recording can be replayed as a
// test script.
inline constexpr Text kRecord{"Record", "Kaydet"};
inline constexpr Text kRecordItem{"&Record Panel Actions", "Panel Eylemlerini &Kaydet"};
inline constexpr Text kRecordToolTip{
    "Record the panel's presses and clicks with their ticks, to save as a test script; before simulation, "
    "recording starts with it",
    "Panelde yapılan basma ve tıklamaları adımlarıyla kaydeder, test betiği olarak saklamak için; simülasyondan önce "
    "açılırsa kayıt simülasyonla başlar"};
inline constexpr Text kSaveRecordingItem{"&Save Recording...", "Kaydı &Sakla..."};
inline constexpr Text kRunTestScriptItem{"Run &Test Script...", "&Test Betiği Çalıştır..."};
// Test scripts end in .events; the second filter shows every file.
inline constexpr Text kScriptFilter{"Test scripts (*.events);;All files (*)", "Test betikleri (*.events);;Tüm dosyalar (*)"};
inline constexpr Text kNextChange{"Next change", "Sonraki değişim"};
inline constexpr Text kNextChangeItem{"Run to &Next Change", "So&nraki Değişime Kadar Çalıştır"};
// The limit of 100 simulated hours is 3 600 000 ticks of 100 ms.
inline constexpr Text kNextChangeToolTip{
    "Run ticks until an output, auxiliary coil, timer or counter output changes (at most 100 simulated hours)",
    "Bir çıkış, yardımcı kontak, zaman rölesi veya sayıcı çıkışı değişene kadar adım çalıştırır (en çok 100 saat)"};
// %1 is a signal and %2 its present value.
inline constexpr Text kExpectNow{"Expect this value now (%1 = %2)", "Bu değeri şimdi bekle (%1 = %2)"};
// %1 is the editor's version and %2 the day of recording.
inline constexpr Text kRecordingHeader{"Test script recorded in the Ladder Editor %1 on %2",
                                       "Ladder Editor %1 ile %2 tarihinde kaydedilen test betiği"};
inline constexpr Text kRecordingProject{"Project: %1", "Proje: %1"};
// Replay command following kRecordingHeader and kRecordingProject, with placeholders for the
// project and the script itself.
inline constexpr Text kRecordingReplay{"Replay: ladder-tool test PROJECT.ldr THIS-FILE",
                                       "Yeniden oynatma: ladder-tool test PROJE.ldr BU-DOSYA"};
// %1 is the simulation time at which recording began; the text says what a replay sets up at time
// 0 and what restarts.
inline constexpr Text kRecordingLateStart{
    "Recording began at %1 of a running simulation: the inputs and the undriven outputs and auxiliary coils are "
    "set at time 0; timers, counters and latched coils start afresh.",
    "Kayıt çalışan bir simülasyonun %1 anında başladı: girişler ve sürülmeyen çıkışlar ile yardımcı kontaklar 0 "
    "zamanında kurulur; zaman röleleri, sayıcılar ve mandallı çıkışlar baştan başlar."};
// %1 is the largest number of actions a recording holds.
inline constexpr Text kRecordingFull{"The recording is full (%1 actions) and stopped; save it to keep it.",
                                     "Kayıt doldu (%1 eylem) ve durdu; saklamak için kaydedin."};
// Both questions guard an unsaved recording: before a new one starts and before quitting.
inline constexpr Text kDiscardRecording{"The last recording was not saved. Discard it and record anew?",
                                        "Son kayıt saklanmadı. Silinip yeniden kaydedilsin mi?"};
inline constexpr Text kQuitWithUnsavedRecording{"The last recording was not saved. Quit anyway?",
                                                "Son kayıt saklanmadı. Yine de çıkılsın mı?"};
inline constexpr Text kRecordingNotWritten{"The recording could not be written: ", "Kayıt yazılamadı: "};
// %1 holds the reasons the script could not be run, after a line break.
inline constexpr Text kScriptMalformed{"The test script cannot be run:\n%1", "Test betiği çalıştırılamıyor:\n%1"};

// Running to the next change.
inline constexpr Text kChangeOn{"%1 went on", "%1 açıldı"};
// With kChangeOn, kChangeStopped and kChangeMore these can read, for example, 'After 2.0 s: Q1
// went on (and 2 more)'.
inline constexpr Text kChangeOff{"%1 went off", "%1 kapandı"};
inline constexpr Text kChangeStopped{"After %1: %2", "%1 sonra: %2"};
inline constexpr Text kChangeMore{" (and %1 more)", " (ve %1 tane daha)"};
// %1 is the limit, for example the 100 hours of kNextChangeToolTip.
inline constexpr Text kChangeLimit{"Nothing changed in %1 (the limit)", "%1 içinde hiçbir şey değişmedi (sınır)"};

// The test results of a replay.
inline constexpr Text kTestResults{"Test results", "Test sonuçları"};
// Result words of a single expectation.
inline constexpr Text kResultMet{"met", "karşılandı"};
inline constexpr Text kResultUnmet{"unmet", "karşılanmadı"};
// Seven tab-separated headings in one text, in the same order in both languages.
inline constexpr Text kResultColumns{"Result\tTime\tTick\tSignal\tExpected\tGot\tLine",
                                     "Sonuç\tZaman\tAdım\tSinyal\tBeklenen\tGelen\tSatır"};
// Summaries of a replay: every expectation met, some unmet (Turkish again puts the total %3
// first), none present, or still running at tick %2 of %3.
inline constexpr Text kResultsAllMet{"%1: all %2 expectations met", "%1: %2 beklentinin hepsi karşılandı"};
inline constexpr Text kResultsSomeUnmet{"%1: %2 of %3 expectations unmet", "%1: %3 beklentiden %2 tanesi karşılanmadı"};
inline constexpr Text kResultsNone{"%1: the script has no expectations", "%1: betikte beklenti yok"};
inline constexpr Text kResultsRunning{"%1: running, tick %2 of %3", "%1: çalışıyor, adım %2 / %3"};

} // namespace ladder::ui_text
