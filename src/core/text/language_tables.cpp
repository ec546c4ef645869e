/*
 * Holds the English and Turkish texts of the user interface as constant tables; each Text carries
 * both languages and is read with in(language). Messages are found by a linear search on their
 * enum value, so their table order does not matter to lookup. The fixed lists are handed out as
 * spans whose extent equals the array size, so changing an array's length means changing its
 * accessor's signature with it. fillIn and message do the only mark substitution here: numbered %n
 * marks, and the {web} mark.
 */
#include "core/text/language_tables.hpp"

#include <algorithm>
#include <array>

namespace ladder {
namespace {

// Pairs a message with its text. kMessageTable holds these entries, and std::to_array deduces its
// size from the entries given. A Message with no entry gets an empty text from message and false
// from hasMessage; with two entries for one name, the first one is found. Some texts begin with ",
// " or a space, and VersionBefore and VersionAfter are the two halves of one sentence, so these
// are not whole sentences on their own.
struct MessageEntry {
  Message name;
  Text text;
};

// "{web}" stands for kMakerWebAddress.
constexpr std::array kMessageTable = std::to_array<MessageEntry>({
    {Message::DiscreteInputs, {"Discrete Inputs",
          "Sayısal Girişler"}},
    {Message::PermanentOperation, {"Check box for permanent operation",
          "Sürekli çıkış için kutuyu işaretleyin"}},
    {Message::MissingLink, {"Missing Link...",
          "Eksik bağlantı..."}},
    {Message::NoUpperConnection, {"No upper connection. Wrong Link...",
          "Üst bağlantı olmamalı. Hatalı bağlantı..."}},
    {Message::NoLowerConnection, {"No lower connection. Wrong Link...",
          "Alt bağlantı olmamalı. Hatalı bağlantı..."}},
    {Message::DiscreteOutputs, {"Discrete Outputs",
          "Sayısal Çıkışlar"}},
    {Message::AuxiliaryCoils, {"Auxiliary Coils",
          "Yardımcı Kontaklar"}},
    {Message::ValidRange, {"Valid range: 0..32767",
          "Tanımlı aralık: 0..32767"}},
    {Message::WrongTime, {"Wrong time value...",
          "Hatalı giriş..."}},
    {Message::Timers, {"Timers",
          "Zaman Röleleri"}},
    {Message::Editor, {"Editor",
          "Editör"}},
    {Message::Simulation, {"Simulation",
          "Simülasyon"}},
    {Message::ShowInputs, {"Disc.Inputs",
          "Say.Girişler"}},
    {Message::ShowOutputs, {"Disc.Outputs",
          "Say.Çıkışlar"}},
    {Message::ShowTimers, {"Timers",
          "Zam.Röleleri"}},
    {Message::ShowAuxCoils, {"Aux.Coils",
          "Yar.Kontaklar"}},
    {Message::Counters, {"Counters",
          "Sayıcılar"}},
    {Message::LineWillBeDeleted, {"Line will be deleted...",
          "Satır silinecek..."}},
    {Message::LastLineNotEmpty, {"Last line is not empty and will be deleted. Insert line?",
          "Son satır boş değil ve silinecek. Satır eklensin mi?"}},
    {Message::ConfirmExit, {"All unsaved information will be lost. Exit application?",
          "Saklanmamış bütün bilgiler kaybolacak. Uygulama sona ersin mi?"}},
    {Message::ArrangeInOrder, {"Arrange in Order",
          "Satırları Sırala"}},
    {Message::DeleteLine, {"Delete Line",
          "Satırı Sil"}},
    {Message::Done, {"Done",
          "Tamam"}},
    {Message::LcdMenuSettings, {"LCD Menu Settings for Parameters:",
          "LCD Parametre Ayarları:"}},
    {Message::TimerParameters, {"Timer Parameters",
          "Zaman Rölesi Ayarları"}},
    {Message::CounterParameters, {"Counter Parameters",
          "Sayıcı Ayarları"}},
    {Message::OutputNotes, {"Discrete Output Notes",
          "Sayısal Çıkış Notları"}},
    {Message::InputNotes, {"Discrete Input Notes",
          "Sayısal Giriş Notları"}},
    {Message::AuxNotes, {"Auxiliary Coil Notes",
          "Yardımcı Kontak Notları"}},
    {Message::Level1Password, {"Level 1 Password:",
          "Seviye 1 Şifresi:"}},
    {Message::PasswordMessage, {"Password Message:",
          "Giriş Şifresi Notu:"}},
    {Message::CannotOpenPort, {"Can not open COM port",
          "COM port açılamadı"}},
    {Message::DeviceDoesNotRespond, {"Device does not respond or COM port error. Check cable and try again. Download failed...",
          "Cihaz cevap vermiyor veya COM port hatası. Veri aktarma kablosunu kontrol edip tekrar deneyiniz. Veri aktarımı başarısız..."}},
    {Message::OutputCoilReuse, {", can not be used more then once as an output coil. Refer to documentation for output coil usage rules.",
          ", çıkış kontağı olarak birden fazla defa kullanılamaz. Çıkış kontağının kullanım kuralları için dokümana bakınız."}},
    {Message::Level2Password, {"Level 2 Password:",
          "Seviye 2 Şifresi:"}},
    {Message::PasswordInterval, {"Password interval: 0000..9999",
          "Şifre aralığı: 0000..9999"}},
    {Message::ReservedForDownload, {"919 is reserved for download menu entry. Select another password.",
          "919 veri aktarımı menü girişi için ayrılmıştır. Başka bir şifre seçiniz."}},
    {Message::ReservedForLanguage, {"770 is reserved for language selection menu entry. Select another password.",
          "770 dil seçimi menü girişi için ayrılmıştır. Başka bir şifre seçiniz."}},
    {Message::RuntimeScreens, {"LCD Runtime Screen Items:",
          "LCD Bilgi Ekranları:"}},
    {Message::LcdSettings, {"LCD Settings",
          "LCD Ayarları"}},
    {Message::Latch, {"Latch",
          "Sabit"}},
    {Message::Seconds, {"sec",
          "san"}},
    {Message::DownloadingTo, {"Downloading to device : ",
          "Veri aktarılıyor. Cihaz : "}},
    {Message::WrongFile, {"Wrong file or file corrupted!",
          "Yanlış dosya veya dosya bozuk!"}},
    {Message::NewWork, {"All unsaved information will be lost. Would you like to start a new work?",
          "Saklanmamış bütün bilgiler kaybolacak. Yeni bir çalışma başlatmak istiyor musunuz?"}},
    {Message::OpenWork, {"All unsaved information will be lost. Would you like to load another work?",
          "Saklanmamış bütün bilgiler kaybolacak. Başka bir çalışmayı yüklemek istiyor musunuz?"}},
    {Message::Warnings, {"Warnings",
          "Uyarılar"}},
    {Message::ReviewWarnings, {"Would you like to review \"Warnings\" to before download?",
          "Veri aktarımından önce \"Uyarılar\"ı incelemek ister misiniz?"}},
    {Message::TimerInputReuse, {" (timer) input is used more then once.",
          " (zaman rölesi) girişi birden fazla defa kullanılmış."}},
    {Message::CounterInputReuse, {" (counter) input is used more then once.",
          " (sayıcı) birden fazla defa kullanılmış."}},
    {Message::InvalidDeviceCode, {"File contains invalid device code. File is not valid.",
          "Dosyada bulunan cihaz kodu tanımsız. Dosya yüklenemiyor."}},
    {Message::VersionBefore, {"The version of the file that you want to load is ",
          "Yüklemek istediğiniz dosyanın sürümü "}},
    {Message::VersionAfter, {". This editor does not support this version.",
          ". Kullandığınız editör bu sürümü desteklemiyor."}},
    {Message::DownloadSuccessful, {"Download is successful. Please first power off and then power on device in order to activate downloaded data.",
          "Veri aktarımı başarı ile tamamlandı. Aktardığınız verilerin işlerlik kazanması için önce cihazın enerjisini kesin, sonra tekrar enerji verin."}},
    {Message::UnsupportedDevice, {"This editor does not support the device you would like to program. Please visit {web} to find out which editor is compatible with your device.",
          "Bu editör programlamak istediğiniz cihazı desteklemiyor. Cihazınızın uyumlu olduğu editörü {web} sitesinden öğrenebilirsiniz."}},
    {Message::FirmwareMismatch, {"Device firmware version mismatch. Editor version and device firmware version should be the same.",
          "Bu editör programlamak istediğiniz cihazı desteklemiyor. Editör ve cihaz yazılım sürümlerinin aynı olması gerekmektedir."}},
    {Message::ConfirmErase, {"Warning! Program stored in Device memory will be permanently erased. Would you like to proceed?",
          "Dikkat! Cihaz belleğinde yüklü olan program kalıcı olarak silinecektir. Devam etmek istiyor musunun?"}},
    {Message::EraseSuccessful, {"Device erased successfully. Power off your device. You can download a new program any time you wish.",
          "Program başarı ile silindi. Cihazınızın enerjisini kesin. Cihazınıza dilediğiniz zaman yeni bir program yükleyebilirsiniz."}},
    // The project's own: the syntax check points at a cell holding a code
    // that no editor writes (a damaged or hand-made file).
    {Message::InvalidElement, {"Invalid element. Delete it and place it again...",
           "Geçersiz eleman. Silip yeniden yerleştirin..."}},
    // The LCD menu records could not be put in order by level (a record with
    // a parameter has a level no editor writes).
    {Message::ArrangeError, {"Menu Items Arrange in Order Error...", "Menü öğeleri sıralama hatası..."}},
    // The LCD settings window's own: the preview of what the device shows,
    // and the checks of SET-menu entries made before a download.
    {Message::OnTheDevice, {"On the device:",
           "Cihazda görünümü:"}},
    {Message::MarkedCharacters, {"Marked characters look different on the device.",
           "İşaretli karakterler cihazda farklı görünür."}},
    {Message::DuplicateParameter, {"Another entry offers the same parameter.",
           "Aynı parametre başka bir satırda da var."}},
    {Message::UnusedResource, {"The timer or counter of this parameter is not used in the diagram.",
           "Bu parametrenin zaman rölesi veya sayıcısı çizimde kullanılmamış."}},
    {Message::EmptyText, {"The text is empty.",
           "Metin boş."}},
    {Message::UnknownParameter, {"The device has no such parameter.",
           "Cihazda böyle bir parametre yok."}},
    {Message::LcdPreview, {"LCD preview",
           "LCD önizleme"}},
});

// An '&' marks the item's keyboard accelerator letter in the usual Windows menu style, and each
// language places it on its own letter. The "-" rows are the same in both languages and sit
// between groups of items.
constexpr std::array<Text, 14> kContactPopup = {{
    {"&I - Discrete Input", "&I - Sayısal Giriş"},
    {"&Q - Discrete Output", "&Q - Sayısal Çıkış"},
    {"&A - Auxiliary Coil", "&A - Yardımcı Kontak"},
    {"&T - Timer", "&T - Zaman Rölesi"},
    {"&C - Counter", "&C - Sayıcı"},
    {"&Link", "&Bağlantı"},
    {"-", "-"},
    {"Normally &Open", "Normalde &Açık"},
    {"&Normally Closed", "&Normalde Kapalı"},
    {"-", "-"},
    {"De&Lete Contact", "&Kontak Sil"},
    {"-", "-"},
    {"Insert &Line", "Satır &Ekle"},
    {"&Delete Line", "&Satır Sil"},
}};

constexpr std::array<Text, 6> kCoilPopup = {{
    {"&Q - Discrete Output", "&Q - Sayısal Çıkış"},
    {"&A - Auxiliary Coil", "&A - Yardımcı Kontak"},
    {"&T - Timer", "&T - Zaman Rölesi"},
    {"&C - Counter", "&C - Sayıcı"},
    {"-", "-"},
    {"&Delete Coil", "Çıkış &Sil"},
}};

// Coil kinds in the order coilTypeTexts hands them out: the plain coil, toggle, then SET and
// RESET, each as latch and as pulse.
constexpr std::array<Text, 6> kCoilTypes = {{
    {"Coil Type", "Bobin, seviye"},
    {"Toggle, pulse", "Evirme, tetik"},
    {"SET, latch", "SET, seviye"},
    {"RESET, latch", "RESET, seviye"},
    {"SET, pulse", "SET, tetik"},
    {"RESET, pulse", "RESET, tetik"},
}};

// In both arrays the position is the input's role; the Turkish timer texts keep the English
// keyword after a Turkish word.
constexpr std::array<Text, 3> kTimerInputs = {{
    {"START", "Başlat - START"},
    {"RESET", "Sıfırla - RESET"},
    {"GATE", "Dondur - GATE"},
}};

constexpr std::array<Text, 3> kCounterInputs = {{
    {"Count IN", "Sayma Girişi"},
    {"Reset IN", "RESET Girişi"},
    {"Direction IN", "Yön Girişi"},
}};

constexpr std::array<TimerModeText, 12> kTimerModes = {{
    {{"A:ON delay", "A:ON ile gecikme"},
     {"Mode A: Tx becomes ON \"tA\" after START input is ON. Tx is OFF when START input is OFF. Tx is OFF when RESET input is ON.",
      "Mod A: START girişi ON olduktan tA süresi sonra Tx ON olur. START girişi OFF ise Tx OFF olur. RESET girişi ON ise Tx OFF olur."}},
    {{"B:Pulsed delay, OFF with RESET", "B:ON tetik ile gecikme, RESET ile sıfırla"},
     {"Mode B: Tx becomes ON \"tA\" after START input is triggered (OFF > ON). START input can not retrigger timer until it is reset with RESET input. Tx is OFF when RESET input is ON.",
      "Mod B: START girişi tetiklendikten (OFF > ON) tA süresi sonra Tx ON olur. START girişi, zaman rölesi RESET girişi ile sıfırlanmadan tekrar tetiklemez. RESET girişi ON ise Tx OFF olur."}},
    {{"C:Retriggerable one shot", "C:Tekrar tetiklenebilir tek darbe"},
     {"Mode C: Tx becomes ON when START input is triggered (OFF > ON) and becomes OFF after \"tA\". START input can retrigger when Tx is ON. Tx is OFF when RESET input is ON.",
      "Mod C: START girişi tetiklenince (OFF > ON) Tx ON olur, ve tA süresi sonra OFF olur. START, Tx ON iken tekrar tetikleyebilir. RESET girişi ON ise Tx OFF olur."}},
    {{"D:Non-retriggerable one shot", "D:Tekrar tetiklenemez tek darbe"},
     {"Mode D: Tx becomes ON when START input is triggered (OFF > ON) and becomes OFF after \"tA\". START input can not retrigger when Tx is ON. Tx is OFF when RESET input is ON.",
      "Mod D: START girişi tetiklenince (OFF > ON) Tx ON olur, ve tA süresi sonra OFF olur. START, Tx ON iken tekrar tetikleyemez. RESET girişi ON ise Tx OFF olur."}},
    {{"E:Delay after Power ON", "E:Enerji ile gecikme"},
     {"Mode E: Tx becomes ON \"tA\" after Power ON. START input does not trigger timer. RESET input does not reset timer.",
      "Mod E: Tx, cihaz enerjilendikten tA süresi sonra ON olur. START ve RESET girişi kullanılmaz."}},
    {{"F:OFF delay", "F:OFF ile gecikme"},
     {"Mode F: Tx becomes ON when START input is ON. Tx becomes OFF \"tA\" after START input is triggered (ON > OFF). Tx is OFF when RESET input is ON.",
      "Mod F: START girişi ON ise Tx ON olur. START girişi tetiklendikten (ON > OFF) tA süresi sonra Tx OFF olur. RESET girişi ON ise Tx OFF olur."}},
    {{"G:One shot after OFF", "G:OFF ile tek darbe"},
     {"Mode G: Tx becomes ON when START input is triggered (ON > OFF) and becomes OFF after \"tA\". Tx is OFF when START input is ON. Tx is OFF when RESET input is ON.",
      "Mod G: START girişi tetiklenince (ON > OFF) Tx ON olur, ve tA süresi sonra OFF olur. START girişi ON ise Tx OFF olur. RESET girişi ON ise Tx OFF olur."}},
    {{"H:One shot after ON and OFF", "H:ON ve OFF ile darbe"},
     {"Mode H: Tx becomes ON when START input is triggered (OFF > ON) or (ON > OFF) and becomes OFF after \"tA\". START input can retrigger when Tx is ON. Tx is OFF when RESET input is ON.",
      "Mod H: START girişi tetiklenince (OFF > ON) veya (ON > OFF) Tx ON olur, ve tA süresi sonra OFF olur. START girişi, Tx ON iken tekrar tetikleyebilir. RESET girişi ON ise Tx OFF olur."}},
    {{"I:Flashing with START", "I:START ON ile flaşör"},
     {"Mode I: Tx is periodically first ON for \"tA\" and then OFF for \"tB\" when START input is ON. if \"tB\" is set to 0, then tB=tA (symmetrical ON/OFF). Tx is OFF when START input is OFF. Tx is OFF when RESET input is ON.",
      "Mod I: START girişi ON ise Tx periyodik olarak önce tA süresi kadar ON, sonra  tB süresi kadar OFF olur. tB süresi 0 ise, tB=tA olur (simetrik ON/OFF). START girişi OFF ise Tx OFF olur. RESET girişi ON ise Tx OFF olur."}},
    {{"J:Flashing with START/RESET", "J:Flaşör; START ile başla, RESET ile dur"},
     {"Mode J: Tx is periodically first ON for \"tA\" and then OFF for \"tB\" after START input is triggered (OFF > ON). if \"tB\" is set to 0, then tB=tA (symmetrical ON/OFF). Tx is OFF when RESET input is ON.",
      "Mod J: START girişi tetiklenince (OFF > ON) Tx periyodik olarak önce tA süresi kadar ON, sonra  tB süresi kadar OFF olur. tB süresi 0 ise, tB=tA olur (simetrik ON/OFF). RESET girişi ON ise Tx OFF olur."}},
    {{"K:Delayed one shot after OFF", "K:OFF ile gecikmeli darbe"},
     {"Mode K: Tx is first ON after \"tA\" and then OFF after \"tB\" when START input is triggered (ON > OFF). START input does not retrigger before \"tB\" elapses. Tx is OFF when RESET input is ON.",
      "Mod K: START girişi tetiklenince (ON > OFF) Tx, tA süresi sonra ON, tB süresi sonra OFF olur. tB süresi bitmeden START girişinden yeni bir tetik alınmaz. RESET girişi ON ise Tx OFF olur."}},
    {{"L:Independent ON delay, OFF delay", "L:Bağımsız ON ve OFF ile gecikme"},
     {"Mode L: Tx is ON \"tA\" after START is triggered (OFF>ON). Tx is OFF \"tB\" after START is triggered (ON>OFF). Tx may become ON after START input is triggered (ON>OFF). (START ON duration + tB)>tA in order that Tx may become ON. Tx is OFF when RESET is ON.",
      "Mod L: START tetiklendikten (OFF>ON) tA süresi sonra Tx ON olur. START girişi tetiklendikten (ON>OFF) tB süresi sonra Tx OFF olur. Tx, START girişi tetiklendikten (ON>OFF) sonra ON olabilir. Tx ON için;(START ON süresi+tB)>tA. RESET ON ise Tx OFF olur."}},
}};

// Headers of the timer table. It has both the long "Ladder Comment (LC)" header and its short form
// "LC", and the counter and note tables repeat these last three headers.
constexpr std::array<Text, 8> kTimerTableHeaders = {{
    {"No", "No"},
    {"Function", "Fonksiyon"},
    {"tA", "tA"},
    {"tB", "tB"},
    {"Unit", "Birim"},
    {"Ladder Comment (LC)", "Çizim Açıklaması (ÇA)"},
    {"LC", "ÇA"},
    {"Comment", "Açıklama"},
}};

// "sec" and "Sec" differ only in case, in both languages, so only their positions tell these units
// apart.
constexpr std::array<Text, 4> kTimeUnits = {{
    {"sec", "san"},
    {"Sec", "San"},
    {"Min:Sec", "Dak:San"},
    {"Hr:Min", "Sa:Dak"},
}};

// Index 0 is "No" and index 1 is "Yes".
constexpr std::array<Text, 2> kLadderCommentFlag = {{{"No", "Yok"}, {"Yes", "Var"}}};

// Index 0 is Up and index 1 is Down.
constexpr std::array<Text, 2> kCounterDirections = {{{"Up", "İleri"}, {"Down", "Geri"}}};

// A single Preset column takes the place of the timer table's Function, tA, tB and Unit columns.
constexpr std::array<Text, 6> kCounterTableHeaders = {{
    {"No", "No"},
    {"Type", "Tip"},
    {"Preset", "Preset"},
    {"Ladder Comment (LC)", "Çizim Açıklaması (ÇA)"},
    {"LC", "ÇA"},
    {"Comment", "Açıklama"},
}};

// The number and the two comment columns shared with the timer and counter tables, without any
// setting columns.
constexpr std::array<Text, 4> kNoteTableHeaders = {{
    {"No", "No"},
    {"Ladder Comment (LC)", "Çizim Açıklaması (ÇA)"},
    {"LC", "ÇA"},
    {"Comment", "Açıklama"},
}};

// "Language A" and "Language B" are columns of texts kept per menu entry. They are separate from
// the interface language that picks between each Text's two strings.
constexpr std::array<Text, 7> kLcdDesignerHeaders = {{
    {"No", "No"},
    {"Level", "Seviye"},
    {"Parameter", "Parametre"},
    {"Language A", "Dil A"},
    {"Language B", "Dil B"},
    {"Comment", "Açıklama"},
    {"Expires", "Süre"},
}};

// The SET-menu parameter list: index = item code = word of the preset in
// the device's parameter area. Timer t's tA at 2(t - 1), tB at 2(t - 1) + 1,
// counter k at 31 + k.
constexpr std::array<std::string_view, 48> kSetMenuParameterNames = {
    "T1.A", "T1.B", "T2.A", "T2.B", "T3.A", "T3.B", "T4.A", "T4.B",
    "T5.A", "T5.B", "T6.A", "T6.B", "T7.A", "T7.B", "T8.A", "T8.B",
    "T9.A", "T9.B", "TA.A", "TA.B", "TB.A", "TB.B", "TC.A", "TC.B",
    "TD.A", "TD.B", "TE.A", "TE.B", "TF.A", "TF.B", "TG.A", "TG.B",
    "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8",
    "C9", "CA", "CB", "CC", "CD", "CE", "CF", "CG",
};

// The rung number, five contact cells each followed by a link cell, then the coil and the comment:
// 13 columns in all.
constexpr std::array<Text, 13> kGridColumnHeaders = {{
    {"No", "No"},
    {"Contact1", "Kontak1"},
    {"Link1", "Link1"},
    {"Contact2", "Kontak2"},
    {"Link2", "Link2"},
    {"Contact3", "Kontak3"},
    {"Link3", "Link3"},
    {"Contact4", "Kontak4"},
    {"Link4", "Link4"},
    {"Contact5", "Kontak5"},
    {"Link5", "Link5"},
    {"Coil", "Çıkış"},
    {"Comment", "Açıklama"},
}};

// A '|' stands where a resource number follows Q, A, T or C, and a '~' where the timer's function
// follows; neither mark is filled in by this file. The positions of these 20 entries are what
// warningTexts hands out, so adding a warning changes both the array size and the span extent.
constexpr std::array<Text, 20> kWarnings = {{
    {"Discrete Output (Q|) is used in \"Contact\" section but not in \"Coil\" section...",
     "Sayısal Çıkış (Q|), \"kontak\" kısmında var, \"çıkış\" kısmında yok..."},
    {"Discrete Output (Q|) has SET input but no RESET input...",
     "Sayısal Çıkış (Q|) için SET girişi var, RESET girişi yok..."},
    {"Discrete Output (Q|) has RESET input but no SET input...",
     "Sayısal Çıkış (Q|) için RESET girişi var, SET girişi yok..."},
    {"Auxiliary Coil (A|) is used in \"Contact\" section but not in \"Coil\" section...",
     "Yardımcı Kontak (A|), \"kontak\" kısmında var, \"çıkış\" kısmında yok..."},
    {"Auxiliary Coil (A|) is used in \"Coil\" section but not in \"Contact\" section...",
     "Yardımcı Kontak (A|), \"çıkış\" kısmında var, \"kontak\" kısmında yok..."},
    {"Auxiliary Coil (A|) has SET input but no RESET input...",
     "Yardımcı Kontak (A|) için SET girişi var, RESET girişi yok..."},
    {"Auxiliary Coil (A|) has RESET input but no SET input...",
     "Yardımcı Kontak (A|) için RESET girişi var, SET girişi yok..."},
    {"Timer (T|) is used in \"Contact\" section but not in \"Coil\" section...",
     "Zaman Rölesi (T|), \"kontak\" kısmında var, \"çıkış\" kısmında yok..."},
    {"Timer (T|) is used in \"Coil\" section but not in \"Contact\" section...",
     "Zaman Rölesi (T|), \"çıkış\" kısmında var, \"kontak\" kısmında yok..."},
    {"Timer (T|) (Function ~) START input is not used...",
     "Zaman Rölesi (T|) (Fonksiyon ~), START girişi kullanılmamış..."},
    {"Timer (T|) (Function ~) START & RESET inputs are not used...",
     "Zaman Rölesi (T|) (Fonksiyon ~), START ve RESET girişleri kullanılmamış..."},
    {"Timer (T|) (Function ~) START input is not used...",
     "Zaman Rölesi (T|) (Fonksiyon ~), START girişi kullanılmamış..."},
    {"Timer (T|) (Function ~) RESET input is not used...",
     "Zaman Rölesi (T|) (Fonksiyon ~), RESET girişi kullanılmamış..."},
    {"Timer (T|), START input is not defined for Function (E)...",
     "Zaman Rölesi (T|), Fonksiyon (E) için START girişi tanımsızdır..."},
    {"Timer (T|), RESET input is not defined for Function (E)...",
     "Zaman Rölesi (T|), Fonksiyon (E) için RESET girişi tanımsızdır..."},
    {"Counter (C|) is used in \"Contact\" section but not in \"Coil\" section...",
     "Sayıcı (C|), \"kontak\" kısmında var, \"çıkış\" kısmında yok..."},
    {"Counter (C|) is used in \"Coil\" section but not in \"Contact\" section...",
     "Sayıcı (C|), \"çıkış\" kısmında var, \"kontak\" kısmında yok..."},
    {"Counter (C|) COUNT & RESET inputs are not used...",
     "Sayıcı (C|) SAYMA ve RESET girişleri kullanılmamış..."},
    {"Counter (C|) COUNT input is not used...",
     "Sayıcı (C|) SAYMA girişi kullanılmamış..."},
    {"Counter (C|) RESET input is not used...",
     "Sayıcı (C|) RESET girişi kullanılmamış..."},
}};

// Four words, one per position. Read in order they make a sentence in either language, though the
// two words at one index are not translations of each other.
constexpr std::array<Text, 4> kWarningPanelWords = {{
    {"Press", "Uyarıları"},
    {"to", "görmek"},
    {"view", "için"},
    {"Warnings!", "tıklayın!"},
}};

// In the order of MainMenuItem.
constexpr std::array<Text, kMainMenuItemCount> kMainMenu = {{
    {"&File", "&Dosya"},
    {"&New", "&Yeni Çalışma"},
    {"&Open", "Y&ükle"},
    {"&Save", "&Kaydet"},
    {"Save &As", "Yeni &İsimle Kaydet"},
    {"&Exit", "&Çıkış"},
    {"&Settings", "&Ayarlar"},
    {"&Discrete Inputs", "&Sayısal Girişler"},
    {"Discrete &Outputs", "Sayısal &Çıkışlar"},
    {"&Auxiliary Relays", "&Yardımcı Röleler"},
    {"&Timers", "&Zaman Röleleri"},
    {"&Counters", "S&ayıcılar"},
    {"&LCD Menu Designer", "&LCD Menü Ayarları"},
    {"&Diagram", "&Gösterim"},
    {"&Ladder Symbols", "\"&Ladder\" Sembolleri"},
    {"&Electrical Symbols", "&Elektriksel Semboller"},
    {"Data &Transfer", "&Veri Aktarımı"},
    {"&Select Communication Port", "&Haberleşme Port'u Seç"},
    {"&Download New Program (Overwrites Previously Loaded Program)",
     "&Cihaza Yeni Program Aktar (Önceden Yüklenmiş Program Silinir)"},
    {"&Erase Device (Previously Loaded) Program", "Cihazdaki (Önceden Yüklenmiş) Programı &Sil"},
    {"&Miscellaneous", "Diğe&r"},
    {"&About...", "&Hakkında..."},
}};

// The maker lines and license lines come in English and Turkish arrays of matching lengths, three
// and five. aboutTexts passes either array of each pair into the same AboutTexts member.
constexpr std::array<std::string_view, 3> kMakerLinesEnglish = {
    "Ladder Editor project",
    "Free software for the programmable relay with LCD",
    "Source, documentation and bug reports: see the project's repository",
};
constexpr std::array<std::string_view, 3> kMakerLinesTurkish = {
    "Ladder Editor projesi",
    "LCD ekranlı programlanabilir röle için özgür yazılım",
    "Kaynak kod, belgeler ve hata bildirimleri: projenin deposuna bakınız",
};
constexpr std::array<std::string_view, 5> kLicenseEnglish = {
    "This program is free software: you can redistribute it and/or modify",
    "it under the terms of the GNU General Public License as published by",
    "the Free Software Foundation, either version 3 of the License, or",
    "(at your option) any later version. It comes with ABSOLUTELY NO",
    "WARRANTY; see the GNU General Public License (file LICENSE) for details.",
};
constexpr std::array<std::string_view, 5> kLicenseTurkish = {
    "Bu program özgür yazılımdır: Özgür Yazılım Vakfı tarafından yayımlanan",
    "GNU Genel Kamu Lisansı'nın 3. sürümü ya da (tercihinize bağlı olarak)",
    "daha sonraki bir sürümü koşulları altında yeniden dağıtabilir ve/veya",
    "değiştirebilirsiniz. Program HİÇBİR GARANTİ olmaksızın dağıtılmaktadır;",
    "ayrıntılar için GNU Genel Kamu Lisansı'na (LICENSE dosyası) bakınız.",
};

// Searches the whole table in order and stops at the first entry with the name; returns nullptr
// when no entry has it.
const MessageEntry* findMessage(Message name) {
  const auto it = std::find_if(kMessageTable.begin(), kMessageTable.end(),
                               [name](const MessageEntry& e) { return e.name == name; });
  return it == kMessageTable.end() ? nullptr : &*it;
}

} // namespace

// Replaces the first "%1" with the first argument, the first "%2" with the second, and so on:
// fillIn("%1 of %2", {"3", "5"}) gives "3 of 5". An argument whose mark is not in the pattern is
// dropped, and a mark with no argument stays in the text.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string> arguments) {
  std::string text(pattern);
  int number = 1;
  for (const std::string& argument : arguments) {
    const std::string mark = "%" + std::to_string(number++);
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), argument);
  }
  return text;
}

// An unknown name gives an empty string rather than failing; hasMessage tells the two cases apart.
std::string message(Message name, Language language) {
  const MessageEntry* entry = findMessage(name);
  if (!entry) return {};
  std::string text(entry->text.in(language));
  constexpr std::string_view placeholder = "{web}";
  // Only the first {web} is replaced with kMakerWebAddress. UnsupportedDevice is the one message
  // whose texts hold it, once in each language.
  if (const auto at = text.find(placeholder); at != std::string::npos) {
    text.replace(at, placeholder.size(), kMakerWebAddress);
  }
  return text;
}

bool hasMessage(Message name) { return findMessage(name) != nullptr; }

// Built once, on the first call, from the table in its own order. The span points at that
// function-local static array, so it stays valid for the rest of the run.
std::span<const Message> allMessages() {
  static const auto names = [] {
    std::array<Message, kMessageTable.size()> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = kMessageTable[i].name;
    return all;
  }();
  return names;
}

// Each span points at a static constant array, so it may be kept for the whole run.
std::span<const Text, 14> contactPopupTexts() { return kContactPopup; }
std::span<const Text, 6> coilPopupTexts() { return kCoilPopup; }
std::span<const Text, 6> coilTypeTexts() { return kCoilTypes; }
std::span<const Text, 3> timerInputTexts() { return kTimerInputs; }
std::span<const Text, 3> counterInputTexts() { return kCounterInputs; }
std::span<const TimerModeText, 12> timerModeTexts() { return kTimerModes; }
std::span<const Text, 8> timerTableHeaders() { return kTimerTableHeaders; }
std::span<const Text, 4> timeUnitTexts() { return kTimeUnits; }
std::span<const Text, 2> ladderCommentFlagTexts() { return kLadderCommentFlag; }
std::span<const Text, 2> counterDirectionTexts() { return kCounterDirections; }
std::span<const Text, 6> counterTableHeaders() { return kCounterTableHeaders; }
std::span<const Text, 4> noteTableHeaders() { return kNoteTableHeaders; }
std::span<const Text, 7> lcdDesignerHeaders() { return kLcdDesignerHeaders; }
std::span<const Text, 13> gridColumnHeaders() { return kGridColumnHeaders; }
// Examples of the item code: T3.B is at 5, C1 is at 32, and CA, counter 10, is at 41. After T9 the
// timers are lettered, TA being timer 10 and TG timer 16.
std::span<const std::string_view, 48> setMenuParameterNames() { return kSetMenuParameterNames; }
std::span<const Text, 20> warningTexts() { return kWarnings; }
std::span<const Text, 4> warningPanelWords() { return kWarningPanelWords; }

// Counts are not made singular: 1 gives "Total 1 Warning(s)..." in English and "Toplam 1 uyarı..."
// in Turkish. Any language other than Turkish gets English.
std::string warningTotalLine(int count, Language language) {
  return language == Language::Turkish ? "Toplam " + std::to_string(count) + " uyarı..."
                                       : "Total " + std::to_string(count) + " Warning(s)...";
}

// The enum value indexes kMainMenu directly without a check, so item must be below
// kMainMenuItemCount. Top-level captions such as &File and &Settings are rows of the same array as
// the items under them.
Text mainMenuCaption(MainMenuItem item) { return kMainMenu[static_cast<std::size_t>(item)]; }

// The same three captions are returned on every call; '&' marks the accelerator letter as in the
// menus, and OK has none.
DialogButtonTexts dialogButtonTexts() { return {{"&Yes", "&Evet"}, {"&No", "&Hayır"}, {"OK", "Tamam"}}; }

// Indexed by the enum value like the main menu, so TimingPictureText's order must match these
// rows. The short rows are labels, and the last three are whole sentences about counters.
Text timingPictureText(TimingPictureText which) {
  static constexpr std::array<Text, kTimingPictureTextCount> texts = {{
      {"START", "START"},
      {"RESET", "RESET"},
      {"GATE", "GATE"},
      {"Tx", "Tx"},
      {"POWER", "ENERJİ"},
      {"tA", "tA"},
      {"tB", "tB"},
      {"Value", "Değer"},
      {"Cx", "Cx"},
      {"Up counter, Preset = 3: Cx is ON while the value is at least the preset.",
       "İleri sayıcı, Preset = 3: Değer preset değerine eşit veya büyükse Cx ON olur."},
      {"Direction IN ON: counts the other way. Reset IN ON: the value is 0.",
       "Yön Girişi ON: ters yönde sayar. RESET Girişi ON: değer 0 olur."},
      {"Down counter: starts at the preset and Cx is ON at 0; Reset IN reloads the preset.",
       "Geri sayıcı: preset değerinden başlar, 0 olunca Cx ON olur; RESET Girişi preset değerini yükler."},
  }};
  return texts[static_cast<std::size_t>(which)];
}

// Any language other than Turkish gets the English texts. "V" LADDER_PROGRAM_VERSION is joined by
// string-literal concatenation at compile time, so the macro must expand to a string literal.
AboutTexts aboutTexts(Language language) {
  if (language == Language::Turkish) {
    return {"Hakkında", "TEPU® Ladder Editor ", "V" LADDER_PROGRAM_VERSION, kMakerLinesTurkish,
            "Lütfen bu yazılımın gelişmesine katkıda bulunun. Fikirlerinizi bizimle paylaşın. Yazılım hatalarını "
            "bize bildirin.",
            "Lisans:", kLicenseTurkish, "Tamam"};
  }
  return {"About", "TEPU® Ladder Editor ", "V" LADDER_PROGRAM_VERSION, kMakerLinesEnglish,
          "Please help us to improve our software. We appreciate if you send your comments, feedbacks and bug "
          "reports.",
          "License:", kLicenseEnglish, "OK"};
}

} // namespace ladder
