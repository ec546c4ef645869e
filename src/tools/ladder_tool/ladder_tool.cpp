#include "tools/ladder_tool/ladder_tool.hpp"

#include <CLI/CLI.hpp>
#include <fstream>
#include <sstream>

#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "tools/ladder_tool/project_json.hpp"

namespace ladder {
namespace {

constexpr int kExitFileError = 2;

struct Options {
  std::string lang = "en";
  std::string input;
  std::string output;
};

Language languageOption(const Options& options) {
  return options.lang == "tr" ? Language::Turkish : Language::English;
}

int writeProject(ProgramModel& model, const std::string& path, std::ostream& err) {
  if (SaveResult saved = saveProject(model, path, SaveBackup::None); !saved.ok()) {
    err << saved.systemError << "\n";
    return kExitFileError;
  }
  return 0;
}

int commandNew(const Options& options, std::ostream& err) {
  ProgramModel model;
  Initialize_All(model);
  return writeProject(model, options.output, err);
}

int commandJson(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  Initialize_All(model);
  if (LoadResult loaded = openProject(options.input, model); !loaded.ok()) {
    err << loadErrorText(loaded, languageOption(options)) << "\n";
    return kExitFileError;
  }
  out << projectToJson(model).dump(2) << "\n";
  return 0;
}

int commandLdr(const Options& options, std::ostream& err) {
  std::ifstream file(options.input, std::ios::binary);
  if (!file) {
    err << "Cannot open file \"" << options.input << "\"\n";
    return kExitFileError;
  }
  const nlohmann::json json = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    err << options.input << ": not valid JSON\n";
    return kExitFileError;
  }
  ProgramModel model;
  if (JsonImport imported = projectFromJson(json, model); !imported.ok) {
    err << options.input << ": " << imported.error << "\n";
    return kExitFileError;
  }
  return writeProject(model, options.output, err);
}

} // namespace

int runLadderTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Project files of the programmable relay's ladder editor", "ladder-tool"};
  app.require_subcommand(1);
  Options options;
  app.add_option("--lang", options.lang, "Language of messages: en or tr")
      ->check(CLI::IsMember({"en", "tr"}))
      ->capture_default_str();

  auto* newCommand = app.add_subcommand("new", "Write a new, empty project");
  newCommand->add_option("OUT", options.output, "Project file to write (.ldr)")->required();

  auto* jsonCommand = app.add_subcommand("json", "Print a project as JSON");
  jsonCommand->add_option("FILE", options.input, "Project file (.ldr)")->required();

  auto* ldrCommand = app.add_subcommand("ldr", "Write a project file from JSON");
  ldrCommand->add_option("IN", options.input, "JSON file")->required();
  ldrCommand->add_option("OUT", options.output, "Project file to write (.ldr)")->required();

  for (auto* sub : app.get_subcommands({})) sub->fallthrough();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, out, err);
    return code == 0 ? 0 : kExitFileError;
  }

  if (newCommand->parsed()) return commandNew(options, err);
  if (jsonCommand->parsed()) return commandJson(options, out, err);
  if (ldrCommand->parsed()) return commandLdr(options, err);
  return kExitFileError;
}

} // namespace ladder
