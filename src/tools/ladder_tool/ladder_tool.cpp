#include "tools/ladder_tool/ladder_tool.hpp"

#include <CLI/CLI.hpp>
#include <fstream>
#include <sstream>

#include "core/check/cross_reference.hpp"
#include "core/check/syntax_check.hpp"
#include "core/check/warnings_check.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "tools/ladder_tool/export_command.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "tools/ladder_tool/simulate_command.hpp"
#include "tools/ladder_tool/transfer_commands.hpp"

namespace ladder {
namespace {

constexpr int kExitCheckFailed = 1;
constexpr int kExitFileError = 2;

struct Options {
  std::string lang;  // empty: the project's own language (English where there is none)
  std::string input;
  std::string output;
  std::string events;
  std::string format = "csv";
  std::string port;
  bool yes = false;
  std::string pdf;
  std::string png;
  int64_t ticks = 0;
  int64_t every = 1;
};

Language languageOption(const Options& options) {
  return options.lang == "tr" ? Language::Turkish : Language::English;
}

Language languageFor(const Options& options, const ProgramModel& model) {
  return options.lang.empty() ? languageFromFlag(model.languageTurkish) : languageOption(options);
}

bool loadProject(const Options& options, ProgramModel& model, std::ostream& err) {
  Initialize_All(model);
  if (LoadResult loaded = openProject(options.input, model); !loaded.ok()) {
    err << loadErrorText(loaded, languageOption(options)) << "\n";
    return false;
  }
  return true;
}

// Prints a failed syntax check as the error box shows it, with the cell for
// the rules that point at one. Returns whether the diagram passed.
bool passesSyntaxCheck(const ProgramModel& model, Language language, std::ostream& out) {
  const auto error = CheckSyntax(model);
  if (!error) return true;
  out << syntaxErrorText(*error, language) << "\n";
  if (error->kind == SyntaxError::Kind::Cell) {
    out << "cell: line " << error->line << " column " << error->gridColumn << "\n";
  }
  return false;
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
  if (!loadProject(options, model, err)) return kExitFileError;
  out << projectToJson(model).dump(2) << "\n";
  return 0;
}

int commandCheck(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  const Language language = languageFor(options, model);
  if (!passesSyntaxCheck(model, language, out)) return kExitCheckFailed;
  for (const std::string& line : warningsMemoLines(CheckWarnings(model), language)) out << line << "\n";
  return 0;
}

int commandXref(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  out << crossReferenceText(model, languageFor(options, model));
  return 0;
}

int commandExport(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  if (!options.lang.empty()) model.languageTurkish = options.lang == "tr" ? 1 : 0;
  return exportProject(model, options.pdf, options.png, out, err);
}

int commandImage(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  return printImage(model, languageFor(options, model), out, err);
}

int commandDownload(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  return runTransfer(&model, options.port, languageFor(options, model), out, err);
}

int commandUpload(const Options& options, std::ostream& out, std::ostream& err) {
  return runUpload(options.port, options.output, languageOption(options), out, err);
}

int commandCompare(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  return runCompare(model, options.port, languageFor(options, model), out, err);
}

int commandErase(const Options& options, std::istream* terminal, std::ostream& out, std::ostream& err) {
  return runTransfer(nullptr, options.port, languageOption(options), out, err, {options.yes, terminal});
}

int commandSimulate(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;

  std::vector<PanelEvent> events;
  if (!options.events.empty()) {
    std::ifstream file(options.events);
    if (!file) {
      err << "Cannot open file \"" << options.events << "\"\n";
      return kExitFileError;
    }
    std::string error;
    auto parsed = parseEvents(file, options.ticks, error);
    if (!parsed) {
      err << options.events << ": " << error << "\n";
      return kExitFileError;
    }
    events = std::move(*parsed);
  }

  if (!passesSyntaxCheck(model, languageFor(options, model), out)) return kExitCheckFailed;
  SimulateOptions simulate;
  simulate.ticks = options.ticks;
  simulate.every = options.every;
  simulate.format = options.format == "vcd" ? TraceFormat::Vcd : TraceFormat::Csv;
  const std::vector<std::string> unmet = runSimulation(model, events, simulate, out);
  for (const std::string& line : unmet) err << line << "\n";
  return unmet.empty() ? 0 : kExitCheckFailed;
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
  return runLadderTool(argc, argv, out, err, nullptr);
}

int runLadderTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err, std::istream* terminal) {
  CLI::App app{"Project files of the programmable relay's ladder editor", "ladder-tool"};
  app.require_subcommand(1);
  Options options;
  app.add_option("--lang", options.lang, "Language of messages: en or tr (default: the project's, else en)")
      ->check(CLI::IsMember({"en", "tr"}));

  auto projectArgument = [&options](CLI::App* command) {
    command->add_option("FILE", options.input, "Project file (.ldr)")->required();
    return command;
  };

  auto* newCommand = app.add_subcommand("new", "Write a new, empty project");
  newCommand->add_option("OUT", options.output, "Project file to write (.ldr)")->required();

  auto* jsonCommand = projectArgument(app.add_subcommand("json", "Print a project as JSON"));

  auto* ldrCommand = app.add_subcommand("ldr", "Write a project file from JSON");
  ldrCommand->add_option("IN", options.input, "JSON file")->required();
  ldrCommand->add_option("OUT", options.output, "Project file to write (.ldr)")->required();

  auto* checkCommand = projectArgument(app.add_subcommand("check", "Check a project's diagram: syntax, then warnings"));

  auto* simulateCommand = projectArgument(app.add_subcommand("simulate", "Run a project's diagram for a number of 100 ms ticks"));
  simulateCommand->add_option("--ticks", options.ticks, "Number of ticks")->required()->check(CLI::NonNegativeNumber);
  simulateCommand->add_option("--events", options.events, "Panel events: \"<time> <action> <resource>\" per line");
  simulateCommand->add_option("--format", options.format, "csv or vcd")->check(CLI::IsMember({"csv", "vcd"}));
  simulateCommand->add_option("--every", options.every, "Print only ticks that are a multiple of K")
      ->check(CLI::PositiveNumber);

  auto* xrefCommand = projectArgument(
      app.add_subcommand("xref", "Print a project's cross-reference: where each resource is used, with remarks"));

  auto* exportCommand = projectArgument(app.add_subcommand(
      "export", "Print a project to PDF (title block, diagram, tables, cross-reference) or its diagram to PNG"));
  exportCommand->add_option("--pdf", options.pdf, "PDF file to write");
  exportCommand->add_option("--png", options.png, "PNG picture of the diagram to write");

  auto* imageCommand = projectArgument(app.add_subcommand("image", "Print the device image a download would write"));

  auto* downloadCommand = projectArgument(app.add_subcommand("download", "Download a project into the device and verify it"));
  constexpr const char* kPortHelp = "Serial port: COM1..COM4 (see the README for the order) or a device such as /dev/ttyUSB0";
  downloadCommand->add_option("--port", options.port, kPortHelp)->required();

  auto* eraseCommand = app.add_subcommand("erase", "Erase (invalidate) the program stored in the device");
  eraseCommand->add_option("--port", options.port, kPortHelp)->required();
  eraseCommand->add_flag("--yes", options.yes, "Erase without asking (needed when there is no terminal to ask on)");

  auto* uploadCommand = app.add_subcommand("upload", "Read the program out of the device into a new project file");
  uploadCommand->add_option("--port", options.port, kPortHelp)->required();
  uploadCommand->add_option("OUT", options.output, "Project file to write (.ldr)")->required();

  auto* compareCommand =
      projectArgument(app.add_subcommand("compare", "Compare a project with the program the device holds"));
  compareCommand->add_option("--port", options.port, kPortHelp)->required();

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
  if (checkCommand->parsed()) return commandCheck(options, out, err);
  if (simulateCommand->parsed()) return commandSimulate(options, out, err);
  if (xrefCommand->parsed()) return commandXref(options, out, err);
  if (exportCommand->parsed()) {
    if (options.pdf.empty() && options.png.empty()) {
      err << "export: give --pdf and/or --png\n";
      return kExitFileError;
    }
    return commandExport(options, out, err);
  }
  if (imageCommand->parsed()) return commandImage(options, out, err);
  if (downloadCommand->parsed()) return commandDownload(options, out, err);
  if (eraseCommand->parsed()) return commandErase(options, terminal, out, err);
  if (uploadCommand->parsed()) return commandUpload(options, out, err);
  if (compareCommand->parsed()) return commandCompare(options, out, err);
  return kExitFileError;
}

} // namespace ladder
