/*
 * Tests the crash-recovery support. A small note records the project path and the time a copy was
 * kept; it is turned into text and read back, and anything malformed is refused. The same note
 * feeds the question and warning texts shown at the next start. The recovery copy is an ordinary
 * project file written through a FileSystem. RefusingReplace passes every call on to the local
 * file system except the final replace, so the test can show that a failed write keeps the earlier
 * copy and leaves no extra file. Copy and note names are both built from the same session key.
 */
#include "core/edit/recovery.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/temporary_folder.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "diagram_builder.hpp"

namespace ladder {
namespace {

using namespace testing_diagram;
namespace fs = std::filesystem;

TEST(RecoveryNoteTest, RoundTripsAndRefusesWhatIsNoNote) {
  const RecoveryNote note{"/home/usta/Pompa ünitesi.ldr", "2026-12-13 15:10"};
  // Equality after the round trip compares every field of the note, so a field lost in writing or
  // reading fails here.
  EXPECT_EQ(readRecoveryNote(recoveryNoteText(note)), note);
  // An empty project path is kept as an empty string, not treated as a missing field, so a
  // never-saved work still gets a usable note.
  EXPECT_EQ(readRecoveryNote(recoveryNoteText({"", "2026-12-13 15:10"}))->project, "");
  const std::string whole = recoveryNoteText(note);
  // Each entry breaks a different rule of the reader: an empty file, unfinished text, a top level
  // that is not an object, a format other than 1, a field of the wrong type, and a field that is
  // missing.
  const char* const refused[] = {
      "",                                                 // written as the power went
      "{\"format\": 1, \"project\": \"/a.ldr\"",          // cut short
      "[1, 2]",                                           // no object
      "{\"format\": 2, \"project\": \"\", \"written\": \"x\"}",  // a later format
      "{\"format\": 1, \"project\": 5, \"written\": \"x\"}",     // wrong types
      "{\"format\": 1, \"written\": \"x\"}",                     // a field missing
  };
  for (const char* text : refused) EXPECT_FALSE(readRecoveryNote(text)) << text;
  // Half of a valid note's text must also be refused: the reader cannot rely on the text being
  // whole.
  EXPECT_FALSE(readRecoveryNote(whole.substr(0, whole.size() / 2)));
}

TEST(RecoveryNoteTest, QuestionsNameTheProjectAndTheTime) {
  // Only the file name appears in the question, not its folder; the Turkish case below shows that
  // backslash separators are stripped in the same way.
  EXPECT_EQ(recoveryQuestion({"/p/pump.ldr", "2026-12-13 15:10"}, Language::English),
            "The editor did not end properly last time. Changes to pump.ldr that were not saved were kept at "
            "2026-12-13 15:10.\n\nRestore them, discard them, or decide at the next start?");
  EXPECT_EQ(recoveryQuestion({"C:\\Projeler\\pompa.ldr", "2026-12-13 15:10"}, Language::Turkish)
                .rfind("Editör geçen sefer düzgün kapanmadı. pompa.ldr dosyasındaki", 0),
            0u);
  // With an empty project path the question uses a placeholder name for the unnamed file instead
  // of printing nothing.
  EXPECT_NE(recoveryQuestion({"", "x"}, Language::Turkish).find("Adsız dosyasındaki"), std::string::npos);
  // The reader's own error text is appended after a newline, below the explanation.
  EXPECT_EQ(damagedRecoveryText({"/p/pump.ldr", "2026-12-13 15:10"}, "File is too short", Language::English),
            "A copy of the unsaved changes to pump.ldr (2026-12-13 15:10) is damaged, perhaps cut short by a "
            "power loss. It was set aside and not used.\nFile is too short");
}

// Fails the last step of a write: the new file is made, but never takes
// the old one's place.
class RefusingReplace final : public FileSystem {
 public:
  IoStatus readFile(const std::string& path, std::vector<uint8_t>& contents, std::size_t maxBytes) override {
    return localFileSystem().readFile(path, contents, maxBytes);
  }
  IoStatus writeTemporary(const std::string& target, const std::vector<uint8_t>& contents,
                          std::string& tempPath) override {
    return localFileSystem().writeTemporary(target, contents, tempPath);
  }
  IoStatus keepAside(const std::string& path, std::string& asidePath) override {
    return localFileSystem().keepAside(path, asidePath);
  }
  // The returned status carries an error message, which the write treats as a failure; by then the
  // temporary file is already written.
  IoStatus replace(const std::string&, const std::string&) override { return {"Input/output error"}; }
  void remove(const std::string& path) override { localFileSystem().remove(path); }
};

TEST(RecoveryCopyTest, ACopyReadsBackAsTheWorkAndAFailedWriteKeepsTheLastOne) {
  testing_files::TemporaryFolder folder("ladder-recovery");
  // The copy's name comes from recoveryCopyName with the session key; the note's name below uses
  // the same key.
  const std::string path = (folder.path() / recoveryCopyName("42-abc")).string();
  ProgramModel work = emptyModel();
  rung(work, 3, {I(1), A(2, true)}, coilQ(1));
  work.lineComment(3)->assignUtf8("pompa çalışır");
  work.projectFileName = "/p/pump.ldr";
  ASSERT_TRUE(writeRecoveryCopy(work, path).ok());
  // Writing a copy must not rename the work to the copy's path, or a later save would go to the
  // recovery folder.
  EXPECT_EQ(work.projectFileName, "/p/pump.ldr");  // the work keeps its name

  ProgramModel restored;
  ASSERT_TRUE(openProject(path, restored).ok());
  EXPECT_TRUE(*restored.contact(3, 1) == *work.contact(3, 1));
  EXPECT_EQ(restored.lineComment(3)->utf8(), "pompa çalışır");

  // A later copy that fails leaves the earlier one whole, and no stray file.
  rung(work, 4, {I(2)}, coilQ(2));
  RefusingReplace refusing;
  EXPECT_FALSE(writeRecoveryCopy(work, path, refusing).ok());
  ProgramModel again;
  ASSERT_TRUE(openProject(path, again).ok());
  EXPECT_EQ(again.lineComment(3)->utf8(), "pompa çalışır");
  // Exactly one entry remains: the first copy. The temporary file from the failed write must have
  // been removed.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

  ASSERT_TRUE(writeRecoveryNote({"/p/pump.ldr", "now"}, (folder.path() / recoveryNoteName("42-abc")).string()).ok());
  // The file is opened by its literal name to confirm what recoveryNoteName produces for this key.
  std::ifstream in(folder.path() / "recovery-42-abc.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(readRecoveryNote(text), (RecoveryNote{"/p/pump.ldr", "now"}));
}

} // namespace
} // namespace ladder
