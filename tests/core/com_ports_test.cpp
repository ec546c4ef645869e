/*
 * Tests how serial ports get the numbers COM1 to COM4, and how those numbers are parsed, captioned
 * and explained when opening a port fails. mapCommPorts takes a port listing and returns four
 * optional slots. commPortNumberOf turns a COM name back into its slot number. commPortCaption
 * renders a slot in English or Turkish, and naturalLess is the name order the mapping is expected
 * to sort by. portOpenFailureText joins the system's reason with a hint chosen by the kind of
 * problem and the group that owns the port.
 */
#include "core/device/com_ports.hpp"

#include <gtest/gtest.h>

namespace ladder {
namespace {

// Builds a port entry whose third field is true, which the mapping cases treat as a USB adapter
// that comes ahead of the other ports.
SerialPortDescription usb(const char* device, const char* description = "") { return {device, description, true}; }
SerialPortDescription other(const char* device, const char* description = "") {
  return {device, description, false};
}

// One table row: a port listing and the device expected in each of the four COM slots.
struct MappingCase {
  const char* name;
  std::vector<SerialPortDescription> ports;
  std::array<const char*, 4> expected;  // the device of COM1..COM4, null for none
};

TEST(ComPortsTest, WhichPortEachComNumberStandsFor) {
  // Together the rows give the rule: USB entries come first, then the rest, each group in natural
  // name order, with duplicates dropped and only the first four kept. For example, ttyUSB10 sorts
  // after ttyUSB2 because 10 is greater than 2 as a number.
  const MappingCase cases[] = {
      {"no ports", {}, {nullptr, nullptr, nullptr, nullptr}},
      {"one adapter", {usb("/dev/ttyUSB0")}, {"/dev/ttyUSB0", nullptr, nullptr, nullptr}},
      {"adapters before built-in ports, whatever the listing order",
       {other("/dev/ttyS0"), usb("/dev/ttyUSB1"), other("/dev/ttyS1"), usb("/dev/ttyUSB0")},
       {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyS1"}},
      {"numbers in names compare as numbers",
       {usb("/dev/ttyUSB10"), usb("/dev/ttyUSB2"), usb("/dev/ttyACM0"), other("/dev/ttyS11"), other("/dev/ttyS3")},
       {"/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyS3"}},
      {"more than four ports: the rest have no COM number",
       {other("/dev/ttyS4"), other("/dev/ttyS3"), other("/dev/ttyS2"), other("/dev/ttyS1"), other("/dev/ttyS0")},
       {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"}},
      {"a port listed twice counts once",
       {usb("/dev/ttyUSB0"), usb("/dev/ttyUSB0"), other("/dev/ttyS0")},
       {"/dev/ttyUSB0", "/dev/ttyS0", nullptr, nullptr}},
      {"macOS names", {usb("/dev/cu.usbserial-A1"), other("/dev/cu.Bluetooth-Incoming-Port")},
       {"/dev/cu.usbserial-A1", "/dev/cu.Bluetooth-Incoming-Port", nullptr, nullptr}},
  };
  for (const MappingCase& c : cases) {
    // Labels any failure with the row's name, since the loop runs every row inside one test.
    SCOPED_TRACE(c.name);
    const CommPortMap map = mapCommPorts(c.ports);
    for (std::size_t n = 0; n < 4; ++n) {
      if (c.expected[n]) {
        // ASSERT_TRUE ends this row before the dereference on the next line when the slot is
        // empty.
        ASSERT_TRUE(map[n].has_value()) << "COM" << n + 1;
        EXPECT_EQ(map[n]->device, c.expected[n]) << "COM" << n + 1;
      } else {
        EXPECT_FALSE(map[n].has_value()) << "COM" << n + 1;
      }
    }
  }
}

TEST(ComPortsTest, ComNamesAndCaptions) {
  // Only COM1 to COM4 parse, in any letter case; COM0, COM5, COM12, a device path, an empty string
  // or a bare COM all yield 0.
  const std::pair<const char*, int> names[] = {{"COM1", 1}, {"com4", 4}, {"Com2", 2}, {"COM5", 0}, {"COM0", 0},
                                               {"COM12", 0}, {"/dev/ttyUSB0", 0}, {"", 0}, {"COM", 0}};
  for (auto [name, number] : names) EXPECT_EQ(commPortNumberOf(name), number) << name;

  EXPECT_EQ(commPortCaption(1, usb("/dev/ttyUSB0", "FT232R USB UART"), Language::English),
            "COM1 — /dev/ttyUSB0, FT232R USB UART");
  EXPECT_EQ(commPortCaption(2, other("/dev/ttyS0"), Language::English), "COM2 — /dev/ttyS0");
  EXPECT_EQ(commPortCaption(3, std::nullopt, Language::English), "COM3 — no port");
  EXPECT_EQ(commPortCaption(3, std::nullopt, Language::Turkish), "COM3 — port yok");
  // Windows: the port is the COM name itself.
  EXPECT_EQ(commPortCaption(4, other("COM4", "USB Serial Port"), Language::English), "COM4 — USB Serial Port");
  // With no description, and a device equal to the COM name, the caption is the COM name alone.
  EXPECT_EQ(commPortCaption(4, other("COM4"), Language::English), "COM4");
}

TEST(ComPortsTest, NaturalOrder) {
  EXPECT_TRUE(naturalLess("ttyUSB2", "ttyUSB10"));
  EXPECT_FALSE(naturalLess("ttyUSB10", "ttyUSB2"));
  // Where no digits are involved, letters compare as text, so ACM sorts before USB.
  EXPECT_TRUE(naturalLess("ttyACM0", "ttyUSB0"));
  // A name that is a prefix of another sorts first.
  EXPECT_TRUE(naturalLess("ttyS", "ttyS0"));
  EXPECT_FALSE(naturalLess("ttyS1", "ttyS1"));
  EXPECT_NE(naturalLess("tty01", "tty1"), naturalLess("tty1", "tty01"));  // a strict order all the same
}

TEST(ComPortsTest, OpenFailuresSayWhatToDo) {
  struct Case {
    PortOpenProblem problem;
    std::string_view group;
    Language language;
    std::string_view expected;
  };
  // The group names root and empty get a generic "usually dialout" wording instead of being
  // quoted; any other group name is quoted as given.
  const Case cases[] = {
      {PortOpenProblem::Other, "dialout", Language::English, "No such file or directory"},
      {PortOpenProblem::NoPermission, "dialout", Language::English,
       "No such file or directory (you may not use this serial port: ask for your user to be added to the group "
       "that owns it (\"dialout\"), then log out and log in again)"},
      {PortOpenProblem::NoPermission, "uucp", Language::Turkish,
       "No such file or directory (bu seri portu kullanma izniniz yok: kullanıcınızın portun sahibi olan gruba "
       "(\"uucp\") eklenmesini isteyin, ardından oturumu kapatıp yeniden açın)"},
      // A device left to root's group, or one whose group is not known.
      {PortOpenProblem::NoPermission, "root", Language::English,
       "No such file or directory (you may not use this serial port: ask for your user to be added to the group "
       "that owns it (usually dialout), then log out and log in again)"},
      {PortOpenProblem::NoPermission, "", Language::Turkish,
       "No such file or directory (bu seri portu kullanma izniniz yok: kullanıcınızın portun sahibi olan gruba "
       "(genellikle dialout) eklenmesini isteyin, ardından oturumu kapatıp yeniden açın)"},
      {PortOpenProblem::InUse, "dialout", Language::English,
       "No such file or directory (another program is using this serial port: close it and try again)"},
      {PortOpenProblem::InUse, "", Language::Turkish,
       "No such file or directory (bu seri portu başka bir program kullanıyor: o programı kapatıp yeniden deneyin)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(portOpenFailureText("No such file or directory", c.problem, c.group, c.language), c.expected)
        << static_cast<int>(c.problem) << " " << c.group;
  }
  // Without a reason of the system's, the hint stands alone.
  EXPECT_EQ(portOpenFailureText("", PortOpenProblem::InUse, "", Language::English),
            "another program is using this serial port: close it and try again");
}

} // namespace
} // namespace ladder
