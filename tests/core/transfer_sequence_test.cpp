/*
 * Covers what happens around a transfer: PrepareTransfer runs the syntax check, reports warnings
 * and asks the questions, and then either stops or arranges the SET menu and builds the image;
 * HandleDownloadAll opens a port, runs the transfer and closes it. Every callback appends a string
 * to a list, so each case compares the exact order of checks, questions and events. The last test
 * covers the port error text and which results count as success.
 */
#include "core/device/transfer_sequence.hpp"

#include <gtest/gtest.h>

#include "diagram_builder.hpp"
#include "fake_device_line.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;
using testing_device::FakeDeviceLine;

enum class Diagram { Clean, WithWarnings, SyntaxError };

// The warning diagram adds two warnings and the syntax-error diagram puts a coil with nothing
// before it at coil 3. Both menu parameters are out of level order, so arranging them swaps their
// items.
ProgramModel diagram(Diagram kind) {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1)}, coilQ(1));
  if (kind == Diagram::WithWarnings) rung(m, 2, {Q(4)}, coilA(1));  // Q4 read but never set, A1 set but never read
  if (kind == Diagram::SyntaxError) *m.coil(3) = coilQ(2);          // a coil with nothing before it
  // Level 2 first: the image puts level 1 first.
  m.menuParameters[0].level = 1;
  m.menuParameters[0].item = 5;
  m.menuParameters[1].level = 0;
  m.menuParameters[1].item = 3;
  return m;
}

struct SequenceCase {
  const char* name;
  TransferCommand command;
  Diagram diagram;
  bool answer;  // the answer to the one question asked, if any
  TransferStop stop;
  // The strings the callbacks log, in order; "55" and "64" are logged by the review and erase
  // questions.
  std::vector<std::string> calls;
};

TEST(TransferSequenceTest, ChecksAndQuestionsBeforeTheTransfer) {
  using enum TransferStop;
  // Erase asks only its question and runs no syntax or warning check; a syntax error stops a
  // download before any question is asked.
  const SequenceCase cases[] = {
      {"download, clean", TransferCommand::Download, Diagram::Clean, false, None,
       {"warnings 0", "starting", "image arranged"}},
      {"download, syntax error: nothing else runs", TransferCommand::Download, Diagram::SyntaxError, true, SyntaxError,
       {"syntax"}},
      {"download, warnings, No goes on", TransferCommand::Download, Diagram::WithWarnings, false, None,
       {"warnings 2", "55", "starting", "image arranged"}},
      {"download, warnings, Yes reviews them", TransferCommand::Download, Diagram::WithWarnings, true,
       ReviewWarnings, {"warnings 2", "55"}},
      {"erase, No", TransferCommand::Erase, Diagram::Clean, false, EraseDeclined, {"64"}},
      {"erase, Yes: no checks, even with a syntax error", TransferCommand::Erase, Diagram::SyntaxError, true, None,
       {"64", "starting", "image arranged"}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramModel model = diagram(c.diagram);
    // Kept to prove that a stopped plan leaves the model untouched, and that a plan which goes on
    // changes only the SET menu.
    const ProgramModel before = model;
    std::vector<std::string> calls;
    TransferQuestions q;
    q.syntaxFailed = [&](const ladder::SyntaxError&) { calls.push_back("syntax"); };
    q.warningsChecked = [&](const std::vector<Warning>& w) { calls.push_back("warnings " + std::to_string(w.size())); };
    q.reviewWarnings = [&] {
      calls.push_back("55");
      return c.answer;
    };
    q.confirmErase = [&] {
      calls.push_back("64");
      return c.answer;
    };
    q.starting = [&] { calls.push_back("starting"); };
    q.imagePrepared = [&](bool arranged) { calls.push_back(arranged ? "image arranged" : "image not arranged"); };
    TransferImage image;
    const TransferPlan plan = PrepareTransfer(c.command, model, image, q);
    EXPECT_EQ(plan.stop, c.stop);
    EXPECT_EQ(calls, c.calls);
    if (plan.go()) {
      // The SET menu was put in order by level; nothing else of the model changed.
      EXPECT_EQ(model.menuParameters[0].item, 3);
      EXPECT_EQ(model.menuParameters[1].item, 5);
      ProgramModel rest = model;
      rest.menuParameters = before.menuParameters;
      EXPECT_EQ(rest, before);
      // The built image holds Q1's coil code at kCoilOperandBase + 1.
      EXPECT_EQ(image.deviceImage[kCoilOperandBase + 1], coilOperandCode(coilQ(1)));
    } else {
      EXPECT_EQ(model, before);
      // A stopped plan leaves the image as default-built.
      EXPECT_EQ(image.deviceImage, TransferImage{}.deviceImage);
    }
  }
}

TEST(TransferSequenceTest, UnsetQuestionsCountAsNo) {
  ProgramModel model = diagram(Diagram::WithWarnings);
  TransferImage image;
  // With warnings and no reviewWarnings callback the download goes on; with no confirmErase the
  // erase is declined.
  EXPECT_EQ(PrepareTransfer(TransferCommand::Download, model, image, {}).stop, TransferStop::None);
  EXPECT_EQ(PrepareTransfer(TransferCommand::Erase, model, image, {}).stop, TransferStop::EraseDeclined);
}

// A port for the line part: the fake device's line, or none.
class FakePort final : public TransferPort {
 public:
  explicit FakePort(std::vector<std::string>& calls, FakeDeviceLine* line) : calls_(calls), line_(line) {}
  // Logs every call and, when there is no line, sets the reason and returns null.
  SerialLink* open(std::string& reason) override {
    calls_.push_back("open");
    if (!line_) reason = "No such file or directory";
    return line_;
  }
  void close() override { calls_.push_back("close"); }

 private:
  std::vector<std::string>& calls_;
  FakeDeviceLine* line_;
};

TEST(TransferSequenceTest, PortResultAndCloseInOrder) {
  struct Case {
    const char* name;
    TransferCommand command;
    bool portOpens;
    TransferResult result;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"download", TransferCommand::Download, true, TransferResult::Downloaded,
       {"open", "device KV4-P", "1276 steps", "result 0", "close"}},
      {"erase", TransferCommand::Erase, true, TransferResult::Erased,
       {"open", "device KV4-P", "0 steps", "result 3", "close"}},
      {"a port that cannot be opened: 33, then the transfer fails", TransferCommand::Download, false,
       TransferResult::Failed, {"open", "33 No such file or directory", "0 steps", "result -1", "close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramModel model = diagram(Diagram::Clean);
    TransferImage image;
    // Only the erase question is answered; the clean diagram raises no warning question.
    TransferQuestions yes;
    yes.confirmErase = [] { return true; };
    ASSERT_TRUE(PrepareTransfer(c.command, model, image, yes).go());
    FakeDeviceLine line;
    std::vector<std::string> calls;
    FakePort port(calls, c.portOpens ? &line : nullptr);
    int steps = 0;
    TransferEvents events;
    events.stepProgress = [&] { ++steps; };
    events.deviceIdentified = [&](std::string_view name) { calls.push_back("device " + std::string(name)); };
    events.portNotOpened = [&](const std::string& reason) { calls.push_back("33 " + reason); };
    events.finished = [&](TransferResult r) {
      calls.push_back(std::to_string(steps) + " steps");
      // Steps are logged at finished, so the count covers the whole transfer.
      calls.push_back("result " + std::to_string(static_cast<int>(r)));
    };
    EXPECT_EQ(HandleDownloadAll(c.command, image, port, events), c.result);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST(TransferSequenceTest, CannotOpenPortText) {
  EXPECT_EQ(cannotOpenPortText("/dev/ttyUSB0", "Permission denied", Language::English),
            "Can not open COM port\n/dev/ttyUSB0: Permission denied");
  // With an empty port and reason only the headline line remains.
  EXPECT_EQ(cannotOpenPortText("", "", Language::Turkish), "COM port açılamadı");
  EXPECT_TRUE(transferSucceeded(TransferResult::Downloaded));
  EXPECT_TRUE(transferSucceeded(TransferResult::Erased));
  // Of the results checked, only Downloaded and Erased count as success.
  for (auto r : {TransferResult::Failed, TransferResult::UnsupportedDevice, TransferResult::FirmwareMismatch}) {
    EXPECT_FALSE(transferSucceeded(r));
  }
}

} // namespace
} // namespace ladder
