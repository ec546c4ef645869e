// Downloads, erases, reads and comparisons through a real pseudo-terminal:
// ladder-tool against relay-emulator, with line faults injected by the
// emulator, and the serial port adapter's settings on a real line.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <asm/termbits.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/ioctl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "core/device/image_text.hpp"
#include "core/device/read_back.hpp"
#include "core/device/transfer.hpp"
#include "core/model/project_file.hpp"
#include "core/text/language_tables.hpp"
#include "emulator_process.hpp"
#include "core/text/ui_texts.hpp"
#include "serial/port_names.hpp"
#include "serial/serial_port_link.hpp"
#include "tools/ladder_tool/ladder_tool.hpp"
#include "common/temporary_folder.hpp"

extern "C" {
int posix_openpt(int flags);
int grantpt(int fd);
int unlockpt(int fd);
char* ptsname(int fd);
}

namespace ladder {
namespace {

namespace fs = std::filesystem;

using testing_tools::CommandRun;
using testing_tools::Emulator;
using testing_tools::readText;

class TransferCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A project that uses a bit of everything.
    std::ofstream(dir_ / "project.json") << R"({"lines": [
      {"line": 1, "contacts": [{"kind": 2, "number": 1}, {"kind": 5, "number": 2, "normallyClosed": 1},
        {"kind": 1}, {"kind": 1}, {"kind": 1}], "links": [1, 1, 1, 1, 1], "coil": {"kind": 3, "number": 1}},
      {"line": 2, "contacts": [{"kind": 2, "number": 2}, {"kind": 1}, {"kind": 1}, {"kind": 1}, {"kind": 1}],
        "links": [1, 1, 1, 1, 1], "coil": {"kind": 5, "number": 2}},
      {"line": 3, "contacts": [{"kind": 3, "number": 1}, {"kind": 1}, {"kind": 1}, {"kind": 1}, {"kind": 1}],
        "links": [1, 1, 1, 1, 1], "coil": {"kind": 4, "number": 7, "coilType": 1}}],
      "timers": [{"number": 2, "presetA": 55}],
      "menuParameters": [{"number": 1, "item": 2, "textA": "Süre", "textB": "Delay"}]})";
    ASSERT_EQ(run({"ldr", path("project.json"), path("project.ldr")}).status, 0);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  CommandRun run(const std::vector<std::string>& args) const { return testing_tools::runLadderTool(args, dir_); }

  // ladder-tool image with the valid marker in place: what the device must hold.
  std::string imageWithValidMarker() const {
    std::string image = run({"image", path("project.ldr")}).out;
    for (int i = 0; i < 4; ++i) {
      char from[32], to[32];
      std::snprintf(from, sizeof from, "program %d 0000\n", 2044 + i);
      std::snprintf(to, sizeof to, "program %d %04x\n", 2044 + i, kValidMarker[i]);
      image.replace(image.find(from), std::string(from).size(), to);
    }
    return image;
  }

  testing_files::TemporaryFolder folder_{"ladder-transfer"};

  const fs::path dir_ = folder_.path();
};

TEST_F(TransferCliTest, DownloadWithLineFaultsThenTheDeviceHoldsTheImage) {
  // Requests 1000, 2000, 4000, 5000 get a wrong check byte and 3000, 6000 no
  // reply: six failures, which the transfer tolerates.
  Emulator emulator("--drop-every 3000 --corrupt-every 1000 --seed 7 --dump '" + path("dump.txt") + "'");
  ASSERT_FALSE(emulator.path().empty());
  const CommandRun download = run({"download", path("project.ldr"), "--port", emulator.path(), "--lang", "en"});
  EXPECT_EQ(download.status, 0) << download.err;
  EXPECT_EQ(download.out, message(Message::DownloadSuccessful, Language::English) + "\n");
  EXPECT_NE(download.err.find("Downloading to device : KV4-P"), std::string::npos) << download.err;
  EXPECT_NE(download.err.find("Total 1 Warning(s)..."), std::string::npos) << download.err;  // printed, not asked
  ASSERT_EQ(emulator.finish(), 0);
  EXPECT_EQ(readText(path("dump.txt")), imageWithValidMarker());
}

TEST_F(TransferCliTest, EraseWithALateReplyInvalidatesOnly) {
  // The emulator starts from a downloaded program; its 16th reply (the last
  // read-back of the marker) comes 100 ms after the 1500 ms time-out. On a
  // quiet machine the editor's guard time drops it and the erase succeeds;
  // on a loaded one the reply may come later still and the erase may fail,
  // but it never reports a success it has not verified, and the stored
  // program is invalid either way.
  std::ofstream(path("loaded.txt")) << imageWithValidMarker();
  Emulator emulator("--delay-every 16 --load '" + path("loaded.txt") + "' --dump '" + path("dump.txt") + "'");
  const CommandRun erase = run({"erase", "--port", emulator.path(), "--lang", "tr", "--yes"});
  ASSERT_EQ(emulator.finish(), 0);
  if (erase.status == 0) {
    EXPECT_EQ(erase.out, message(Message::EraseSuccessful, Language::Turkish) + "\n");
  } else {
    EXPECT_EQ(erase.status, 1) << erase.err;
    EXPECT_EQ(erase.out, message(Message::DeviceDoesNotRespond, Language::Turkish) + "\n");
  }
  std::string expected = imageWithValidMarker();
  for (int i = 0; i < 4; ++i) {
    char from[32], to[32];
    std::snprintf(from, sizeof from, "program %d %04x\n", 2044 + i, kValidMarker[i]);
    std::snprintf(to, sizeof to, "program %d 0000\n", 2044 + i);
    expected.replace(expected.find(from), std::string(from).size(), to);
  }
  EXPECT_EQ(readText(path("dump.txt")), expected);
}

TEST_F(TransferCliTest, RefusedDevicesAndPortsThatCannotBeOpened) {
  {
    Emulator emulator("--device-code 2 --dump '" + path("dump.txt") + "'");
    const CommandRun download = run({"download", path("project.ldr"), "--port", emulator.path()});
    EXPECT_EQ(download.status, 1);
    EXPECT_EQ(download.out, message(Message::UnsupportedDevice, Language::Turkish) + "\n");  // the project's language
    ASSERT_EQ(emulator.finish(), 0);
    EXPECT_EQ(readText(path("dump.txt")).find("program 0 ffff\n"), 0u);  // nothing written
  }
  {
    Emulator emulator("--firmware 12");
    const CommandRun download = run({"download", path("project.ldr"), "--port", emulator.path(), "--lang", "en"});
    EXPECT_EQ(download.status, 1);
    EXPECT_EQ(download.out, message(Message::FirmwareMismatch, Language::English) + "\n");
  }
  const CommandRun missing = run({"download", path("project.ldr"), "--port", path("no-such-port"), "--lang", "en"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Can not open COM port"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.out, message(Message::DeviceDoesNotRespond, Language::English) + "\n");

  std::ofstream(path("broken.json")) << R"({"lines": [{"line": 2, "coil": {"kind": 3, "number": 1}}]})";
  ASSERT_EQ(run({"ldr", path("broken.json"), path("broken.ldr")}).status, 0);
  const CommandRun syntax = run({"download", path("broken.ldr"), "--port", path("no-such-port"), "--lang", "en"});
  EXPECT_EQ(syntax.status, 1);
  EXPECT_EQ(syntax.out, "Missing Link...\ncell: line 2 column 11\n");
  EXPECT_EQ(syntax.err.find("Can not open"), std::string::npos);  // nothing was sent
}

// A new pseudo-terminal: its master side, closed with the object, and the
// path of its serial side.
struct PseudoTerminal {
  PseudoTerminal() : master(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
  }
  ~PseudoTerminal() {
    if (master >= 0) ::close(master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master;
  std::string slave;  // empty when the terminal could not be made
};

// The two reasons users meet most: a port another program holds, and a
// device their user may not open. Each message says what to do.
TEST_F(TransferCliTest, PortsHeldOrForbiddenSayWhatToDo) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  const PseudoTerminal terminal;
  ASSERT_FALSE(terminal.slave.empty());
  const std::string& slave = terminal.slave;
  {
    SerialPortLink holder;
    ASSERT_TRUE(holder.open(QString::fromStdString(slave))) << holder.errorText().toStdString();
    const CommandRun english = run({"erase", "--port", slave, "--yes", "--lang", "en"});
    EXPECT_EQ(english.status, 1);
    EXPECT_NE(english.err.find("another program is using this serial port: close it and try again"),
              std::string::npos)
        << english.err;
    const CommandRun turkish = run({"erase", "--port", slave, "--yes", "--lang", "tr"});
    EXPECT_NE(turkish.err.find("bu seri portu başka bir program kullanıyor"), std::string::npos) << turkish.err;
  }

  // The device's rights refuse the user. The superuser passes every right,
  // so then the tool runs as nobody, from a copy it may execute.
  ASSERT_EQ(::chmod(slave.c_str(), 0), 0);
  std::string tool = LADDER_TOOL_BINARY;
  if (::geteuid() == 0) {
    fs::copy_file(tool, dir_ / "ladder-tool");
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    tool = "setpriv --reuid=65534 --regid=65534 --clear-groups --reset-env '" + (dir_ / "ladder-tool").string() + "'";
    // Where nobody may not run programs at all (a chroot whose top folder is
    // closed to other users), there is no refused port to see.
    if (std::system((tool + " --version > /dev/null 2>&1").c_str()) != 0) {
      GTEST_SKIP() << "the unprivileged user cannot run ladder-tool here";
    }
  }
  const std::string command = tool + " erase --port '" + slave + "' --yes --lang en < /dev/null > '" + path("out") +
                              "' 2> '" + path("err") + "'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  // The group named is the device's own (a pseudo-terminal's is usually
  // "tty"; one left to root's group gets the usual one for serial ports).
  struct stat info{};
  ASSERT_EQ(::stat(slave.c_str(), &info), 0);
  const struct group* owner = ::getgrgid(info.st_gid);
  const std::string group = owner && std::string(owner->gr_name) != "root"
                                ? "\"" + std::string(owner->gr_name) + "\""
                                : "usually dialout";
  const std::string err = readText(dir_ / "err");
  EXPECT_NE(err.find(slave + ": Permission denied (you may not use this serial port: ask for your user to be added "
                     "to the group that owns it (" + group + "), then log out and log in again)"),
            std::string::npos)
      << err;
}

// The image a project's download writes, program and parameters.
std::pair<std::array<uint16_t, kProgramWords>, std::array<uint16_t, kParameterWords>> imageOf(
    const std::string& path) {
  ProgramModel model;
  EXPECT_TRUE(openProject(path, model).ok()) << path;
  TransferImage image;
  (void)PrepareDownload(model, image);
  return {image.deviceImage, image.deviceParameters};
}

TEST_F(TransferCliTest, UploadGivesBackTheProgramThatWasDownloaded) {
  const std::string examples = LADDER_SOURCE_DIR;
  ASSERT_EQ(run({"ldr", examples + "/docs/examples/pump.json", path("pump.ldr")}).status, 0);
  ASSERT_EQ(run({"ldr", examples + "/bench/full_diagram.json", path("full.ldr")}).status, 0);
  for (const char* name : {"project", "pump", "full"}) {
    SCOPED_TRACE(name);
    const std::string project = path(std::string(name) + ".ldr");
    const std::string read = path(std::string(name) + "-read.ldr");
    {
      Emulator emulator("--dump '" + path("downloaded.txt") + "'");
      ASSERT_EQ(run({"download", project, "--port", emulator.path()}).status, 0);
      ASSERT_EQ(emulator.finish(), 0);
    }
    Emulator emulator("--load '" + path("downloaded.txt") + "' --dump '" + path("after.txt") + "'");
    const CommandRun upload = run({"upload", "--port", emulator.path(), read, "--lang", "en"});
    EXPECT_EQ(upload.status, 0) << upload.err;
    EXPECT_EQ(upload.out, "The program was read from the device.\n");
    EXPECT_NE(upload.err.find("Reading from device : KV4-P 100%"), std::string::npos) << upload.err;
    EXPECT_EQ(upload.err.find(ui_text::kImageNotDecoded.english), std::string::npos) << upload.err;
    ASSERT_EQ(emulator.finish(), 0);
    EXPECT_EQ(readText(path("after.txt")), readText(path("downloaded.txt")));  // nothing written
    EXPECT_TRUE(imageOf(read) == imageOf(project));
  }
}

TEST_F(TransferCliTest, CompareTellsWhetherTheDeviceHoldsTheProject) {
  {
    Emulator emulator("--dump '" + path("downloaded.txt") + "'");
    ASSERT_EQ(run({"download", path("project.ldr"), "--port", emulator.path()}).status, 0);
    ASSERT_EQ(emulator.finish(), 0);
  }
  {
    Emulator emulator("--load '" + path("downloaded.txt") + "' --dump '" + path("after.txt") + "'");
    const CommandRun same = run({"compare", path("project.ldr"), "--port", emulator.path(), "--lang", "en"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "The device holds this program.\n");
    EXPECT_NE(same.err.find("Reading from device : KV4-P"), std::string::npos) << same.err;
    ASSERT_EQ(emulator.finish(), 0);
    EXPECT_EQ(readText(path("after.txt")), readText(path("downloaded.txt")));
  }

  // The project's line 2 now starts with I3 instead of I2 and T2 counts to 56.
  ProgramModel changed;
  ASSERT_TRUE(openProject(path("project.ldr"), changed).ok());
  changed.contact(1, 2)->number = 3;
  changed.timer(2)->presetA = 56;
  ASSERT_TRUE(saveProject(changed, path("changed.ldr"), SaveBackup::None).ok());
  // What the device holds, as the tool would have read it.
  TransferImage expected;
  (void)PrepareDownload(changed, expected);
  RelayMemory memory;
  std::ifstream dump(path("downloaded.txt"));
  std::string error;
  ASSERT_TRUE(readImageText(dump, memory, error)) << error;
  expected.imageReadBack = memory.program;
  expected.parametersReadBack = memory.parameters;
  for (const Language language : {Language::English, Language::Turkish}) {
    SCOPED_TRACE(language == Language::English ? "en" : "tr");
    const ComparisonResult result = CompareReadBack(expected, language);
    ASSERT_EQ(result.differences.size(), 2u);
    EXPECT_EQ(result.differences[0].place, DifferencePlace::Contact);
    EXPECT_EQ(result.differences[1].place, DifferencePlace::TimerPresetA);
    std::string lines = comparisonSummary(result, language) + "\n";
    for (const ImageDifference& d : result.differences) lines += differenceLine(d, language) + "\n";

    Emulator emulator("--load '" + path("downloaded.txt") + "' --dump '" + path("after.txt") + "'");
    const CommandRun differs = run({"compare", path("changed.ldr"), "--port", emulator.path(), "--lang",
                                    language == Language::English ? "en" : "tr"});
    EXPECT_EQ(differs.status, 1) << differs.err;
    EXPECT_EQ(differs.out, lines);
    ASSERT_EQ(emulator.finish(), 0);
    EXPECT_EQ(readText(path("after.txt")), readText(path("downloaded.txt")));
  }
  EXPECT_EQ(CompareReadBack(expected, Language::English).differences[0].line, 2);
  EXPECT_EQ(differenceLine(CompareReadBack(expected, Language::English).differences[0], Language::English)
                .rfind("Line 2, contact 1: project ", 0),
            0u);
}

struct ReadFailureCase {
  const char* name;
  const char* command;          // upload or compare
  const char* emulatorOptions;  // null: a port that cannot be opened
  bool loaded;                  // the emulator starts from a downloaded program, else all 0xFFFF
  std::string message;          // the failure's text, in English
};

// A read that does not finish writes no file, leaves the device as it was
// and exits with status 2.
TEST_F(TransferCliTest, ReadsThatFailWriteNothing) {
  {
    Emulator emulator("--dump '" + path("downloaded.txt") + "'");
    ASSERT_EQ(run({"download", path("project.ldr"), "--port", emulator.path()}).status, 0);
    ASSERT_EQ(emulator.finish(), 0);
  }
  const ReadFailureCase cases[] = {
      // Requests 400, 800, ... 2800 get no reply: the seventh ends the read
      // halfway through the program area.
      {"seven dropped replies", "upload", "--drop-every 400", true, message(Message::DeviceDoesNotRespond, Language::English)},
      {"a device without a program", "upload", "", false, std::string(ui_text::kNoValidProgram.english)},
      {"a device answering code 2", "upload", "--device-code 2", true, message(Message::UnsupportedDevice, Language::English)},
      {"another firmware", "compare", "--firmware 12", true, message(Message::FirmwareMismatch, Language::English)},
      {"compare with a device without a program", "compare", "", false,
       std::string(ui_text::kNoValidProgram.english)},
      {"a port that cannot be opened", "upload", nullptr, false, message(Message::DeviceDoesNotRespond, Language::English)},
  };
  for (const ReadFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Emulator> emulator;
    std::string port = path("no-such-port");
    if (c.emulatorOptions) {
      emulator.emplace(std::string(c.emulatorOptions) + (c.loaded ? " --load '" + path("downloaded.txt") + "'" : "") +
                       " --dump '" + path("after.txt") + "'");
      ASSERT_FALSE(emulator->path().empty());
      port = emulator->path();
    }
    const bool upload = std::string(c.command) == "upload";
    const CommandRun failed = upload ? run({"upload", "--port", port, path("read.ldr"), "--lang", "en"})
                                     : run({"compare", path("project.ldr"), "--port", port, "--lang", "en"});
    EXPECT_EQ(failed.status, 2) << failed.err;
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find(c.message + "\n"), std::string::npos) << failed.err;
    EXPECT_FALSE(fs::exists(path("read.ldr")));
    if (!c.emulatorOptions) {
      EXPECT_NE(failed.err.find(message(Message::CannotOpenPort, Language::English)), std::string::npos);
    }
    if (emulator) {
      ASSERT_EQ(emulator->finish(), 0);
      const std::string after = readText(path("after.txt"));
      if (c.loaded) {
        EXPECT_EQ(after, readText(path("downloaded.txt")));
      } else {
        const RelayMemory untouched;
        std::ostringstream text;
        writeImageText(text, untouched.program, untouched.parameters);
        EXPECT_EQ(after, text.str());
      }
    }
  }
}

// erase destroys the device's program: it asks on a terminal and refuses
// without one unless --yes is given. The port does not exist, so a "Can not
// open" in the output shows that the erase went ahead.
TEST(EraseConfirmationTest, AsksOnATerminalAndRefusesWithoutOne) {
  struct Case {
    const char* name;
    std::vector<const char*> args;
    const char* terminalInput;  // null: no terminal
    int status;
    bool asked, attempted;
  };
  const Case cases[] = {
      {"no terminal, no --yes", {"--lang", "en"}, nullptr, 2, false, false},
      {"no terminal, --yes", {"--lang", "en", "--yes"}, nullptr, 1, false, true},
      {"terminal, n", {"--lang", "en"}, "n\n", 1, true, false},
      {"terminal, end of input", {"--lang", "en"}, "", 1, true, false},
      {"terminal, y", {"--lang", "en"}, "y\n", 1, true, true},
      {"terminal, Turkish e", {"--lang", "tr"}, " e\n", 1, true, true},
      {"terminal, --yes asks nothing", {"--lang", "en", "--yes"}, "n\n", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const char*> argv = {"ladder-tool", "erase", "--port", "/nonexistent/tty"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    std::istringstream terminal(c.terminalInput ? c.terminalInput : "");
    const int status = runLadderTool(static_cast<int>(argv.size()), argv.data(), out, err,
                                     c.terminalInput ? &terminal : nullptr);
    EXPECT_EQ(status, c.status) << err.str();
    const Language language = std::string(c.args[1]) == "tr" ? Language::Turkish : Language::English;
    EXPECT_EQ(err.str().find(message(Message::ConfirmErase, language)) != std::string::npos, c.asked) << err.str();
    EXPECT_EQ(err.str().find(message(Message::CannotOpenPort, language)) != std::string::npos, c.attempted) << err.str();
    if (c.attempted) {
      EXPECT_EQ(out.str(), message(Message::DeviceDoesNotRespond, language) + "\n");
    }
    if (!c.terminalInput && !c.attempted) {
      EXPECT_NE(err.str().find("--yes"), std::string::npos) << err.str();
    }
  }
}

// COM1..COM4 name the ports of this system in the documented order; other
// names are opened as they stand.
TEST(PortNamesTest, ComNamesFollowTheMapping) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  EXPECT_EQ(resolvePortName("/dev/pts/7", Language::English).name, "/dev/pts/7");
  EXPECT_EQ(resolvePortName("COM5", Language::English).name, "COM5");
  const CommPortMap map = mapCommPorts(availableSerialPorts());
  for (int n = 1; n <= 4; ++n) {
    const ResolvedPort resolved = resolvePortName(QStringLiteral("com%1").arg(n), Language::English);
    const auto& port = map[static_cast<std::size_t>(n - 1)];
    if (port) {
      EXPECT_EQ(resolved.name.toStdString(), port->device) << n;
    } else {
      EXPECT_TRUE(resolved.name.isEmpty()) << n;
      EXPECT_EQ(resolved.error.toStdString(), ui_text::kNoPortStandsFor.english) << n;
    }
  }
}

TEST_F(TransferCliTest, ImageText) {
  const std::string image = run({"image", path("project.ldr")}).out;
  EXPECT_EQ(std::count(image.begin(), image.end(), '\n'), 2048 + 128);
  EXPECT_EQ(image.find("program 0 0000\n"), 0u);
  EXPECT_NE(image.find("program 256 0101\n"), std::string::npos);   // I1 in column 1 of line 1
  EXPECT_NE(image.find("program 888 0101\n"), std::string::npos);   // the Q1 coil of line 1
  EXPECT_NE(image.find("parameter 2 0037\n"), std::string::npos);   // T2's tA of 55
  EXPECT_NE(image.find("parameter 102 0001\n"), std::string::npos);
  EXPECT_NE(image.find("program 1092 0003\n"), std::string::npos);  // menu item 2, stored + 1
}

// The adapter on a pseudo-terminal: the relay's rate really reaches the
// driver, and the line's earlier settings come back on close.
TEST(SerialPortLinkTest, ConfiguresTheLineAndRestoresIt) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);

  const PseudoTerminal terminal;
  ASSERT_FALSE(terminal.slave.empty());
  const int master = terminal.master;
  const std::string& slave = terminal.slave;
  const int probe = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(probe, 0);
  termios2 before{};
  ASSERT_EQ(::ioctl(probe, TCGETS2, &before), 0);
  // An earlier state at a non-standard rate (which a plain termios restore
  // loses), canonical input with echo; a pseudo-terminal always keeps 8 data
  // bits without parity.
  before.c_cflag = (before.c_cflag & ~static_cast<tcflag_t>(CBAUD)) | BOTHER;
  before.c_ispeed = before.c_ospeed = 31250;
  before.c_lflag |= ICANON | ECHO;
  before.c_iflag |= ICRNL;
  ASSERT_EQ(::ioctl(probe, TCSETS2, &before), 0);
  ASSERT_EQ(::ioctl(probe, TCGETS2, &before), 0);

  {
    SerialPortLink link;
    ASSERT_TRUE(link.open(QString::fromStdString(slave))) << link.errorText().toStdString();
    EXPECT_EQ(link.driverBaudRate(), 56000);
    termios2 during{};
    ASSERT_EQ(::ioctl(probe, TCGETS2, &during), 0);
    EXPECT_EQ(during.c_ospeed, 56000u);
    EXPECT_EQ(during.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(during.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);

    // An exchange over the line: the reply is read whole.
    const Frame request = makeMessage(Command::Identify, 1);
    ASSERT_TRUE(link.write(request));
    uint8_t sent[4] = {};
    ASSERT_EQ(::read(master, sent, 4), 4);
    const uint8_t reply[4] = {0x88, 0x01, 0x02, 0x03};
    ASSERT_EQ(::write(master, reply, 2), 2);
    ASSERT_EQ(::write(master, reply + 2, 2), 2);
    Frame received{};
    ASSERT_TRUE(link.read(received));
    EXPECT_EQ(received, (Frame{0x88, 0x01, 0x02, 0x03}));
    link.close();
  }
  termios2 after{};
  ASSERT_EQ(::ioctl(probe, TCGETS2, &after), 0);
  EXPECT_EQ(after.c_ospeed, 31250u);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  ::close(probe);
}

TEST(SerialPortLinkTest, ANameThatIsNoPortFailsToOpenAndExchangesFail) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  SerialPortLink link;
  EXPECT_FALSE(link.open("/nonexistent/ttyS9"));
  EXPECT_FALSE(link.errorText().isEmpty());
  Frame m{};
  EXPECT_FALSE(link.write(m));
  EXPECT_FALSE(link.read(m));
  EXPECT_EQ(commPortName(3), "COM3");
  EXPECT_EQ(commPortName(0), "COM1");
  EXPECT_EQ(commPortName(5), "COM1");
}

} // namespace
} // namespace ladder
