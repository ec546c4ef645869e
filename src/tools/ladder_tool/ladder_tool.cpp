/*
 * Parses the ladder-tool command line with CLI11 and runs one sub-command on the streams it is
 * given. Every entry of kSubCommands declares its arguments into a single shared Options value.
 * After parsing, runLadderTool calls the run function of the sub-command that was parsed. Most
 * commands first load the project through loadProject and choose their language with
 * languageOption or languageFor, then hand the work to the review, transfer, simulate, test,
 * verify and export modules. Exit statuses follow one scheme: 0 for success, 1 when a check,
 * expectation or property fails, and 2 for file, parse or device trouble.
 */
#include "tools/ladder_tool/ladder_tool.hpp"

#include <CLI/CLI.hpp>
#include <ctime>
#include <sstream>
#include <utility>
#include <vector>

#include "core/check/cross_reference.hpp"
#include "core/check/syntax_check.hpp"
#include "core/check/warnings_check.hpp"
#include "core/device/transfer.hpp"
#include "core/model/file_system.hpp"
#include "core/model/model_operations.hpp"
#include "core/model/project_file.hpp"
#include "core/iec/st_export.hpp"
#include "core/sim/machine_rules.hpp"
#include "core/text/ui_texts.hpp"
#include "ladder_version.hpp"
#include "tools/ladder_tool/export_command.hpp"
#include "tools/ladder_tool/review_commands.hpp"
#include "tools/ladder_tool/project_json.hpp"
#include "tools/ladder_tool/simulate_command.hpp"
#include "tools/ladder_tool/test_command.hpp"
#include "tools/ladder_tool/transfer_commands.hpp"
#include "tools/ladder_tool/verify_command.hpp"

namespace ladder {
namespace {

// A failing diagram or unmet expectation gets 1 and file trouble gets 2, so a script can tell a
// bad project apart from a file it could not read.
constexpr int kExitCheckFailed = 1;
constexpr int kExitFileError = 2;

// Every sub-command declares into this one instance, so only the parsed sub-command's fields carry
// values; the rest keep the defaults written here.
struct Options {
  std::string lang;  // empty: the project's own language (English where there is none)
  std::string input;
  std::string output;
  std::string events;
  std::vector<std::string> scripts;
  std::string junit;
  std::string format = "csv";
  std::string port;
  bool yes = false;
  std::string pdf;
  std::string png;
  int64_t ticks = 0;
  // Print step for simulate; CLI::PositiveNumber rejects zero, and the default of 1 prints every
  // tick.
  int64_t every = 1;
  std::string machine;  // simulate, test: the machine file of scripts that name none
  std::string other;  // diff: the second project
  std::string diffFormat = "text";
  std::string exportFormat;  // export: st
  bool apply = false;
  VerifyCommand verify;  // verify: its own options
};

// Only "tr" gives Turkish. An empty value (no --lang) and "en" both give English, so commands
// without a project, such as upload and erase, speak English by default.
Language languageOption(const Options& options) {
  return options.lang == "tr" ? Language::Turkish : Language::English;
}

// An explicit --lang wins over the project's stored flag. For example, a Turkish project with no
// --lang is reported in Turkish, and the same project with --lang en is reported in English.
Language languageFor(const Options& options, const ProgramModel& model) {
  return options.lang.empty() ? languageFromFlag(model.languageTurkish) : languageOption(options);
}

// The model is initialised before opening so a load starts from defaults. Load errors use
// languageOption, because the project's own language is not known until the load succeeds.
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
  // An empty result means the diagram passed; otherwise it holds the first error found.
  const auto error = CheckSyntax(model);
  if (!error) return true;
  out << syntaxErrorText(*error, language) << "\n";
  // Only errors of kind Cell carry a meaningful line and grid column, so only they get the
  // position line.
  if (error->kind == SyntaxError::Kind::Cell) {
    out << "cell: line " << error->line << " column " << error->gridColumn << "\n";
  }
  return false;
}

// A failed save prints the system's error text and gives 2; a successful save gives 0.
int writeProject(ProgramModel& model, const std::string& path, std::ostream& err) {
  if (SaveResult saved = saveProject(model, path, SaveBackup::None); !saved.ok()) {
    err << saved.systemError << "\n";
    return kExitFileError;
  }
  return 0;
}

// Writes a freshly initialised model to OUT without reading any input.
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
  // The override only touches the loaded copy, which is never saved back. exportProject takes its
  // language from this flag.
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
  // Download and erase share runTransfer; download passes the loaded model, and erase passes a
  // null model.
  return runTransfer(&model, options.port, languageFor(options, model), out, err);
}

// The project is written only when the whole program was read.
int commandUpload(const Options& options, std::ostream& out, std::ostream& err) {
  // There is no project yet, so only --lang can choose the language.
  const Language language = languageOption(options);
  ProgramModel project;
  // A non-zero status from the device read is returned as it is, and then nothing is written to
  // OUT.
  if (const int status = runUpload(options.port, language, err, project); status != 0) return status;
  if (const int status = writeProject(project, options.output, err); status != 0) return status;
  out << transferResultText(TransferResult::ProgramRead, language) << "\n";
  return 0;
}

int commandCompare(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  return runCompare(model, options.port, languageFor(options, model), out, err);
}

int commandErase(const Options& options, std::istream* terminal, std::ostream& out, std::ostream& err) {
  // --yes and the terminal stream are passed on so that erase can confirm or skip asking.
  return runTransfer(nullptr, options.port, languageOption(options), out, err, {options.yes, terminal});
}

// A whole text file through the core's file layer, which takes UTF-8 paths
// on every system (a narrow std::ifstream on Windows would not).
bool readTextFile(const std::string& path, std::istringstream& text) {
  // Reads at most 64 MiB; the size is checked again after the read, so a larger file is refused
  // rather than cut short.
  constexpr std::size_t kMaxBytes = 64 * 1024 * 1024;
  std::vector<uint8_t> contents;
  if (!localFileSystem().readFile(path, contents, kMaxBytes).ok() || contents.size() > kMaxBytes) return false;
  // The bytes go unchanged into the stream that the JSON parser reads.
  text.str(std::string(contents.begin(), contents.end()));
  return true;
}

// The program as IEC 61131-3 Structured Text or a PLCopen project, after the
// syntax check (as a download), to -o or standard output.
int commandExportSt(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  const Language language = languageFor(options, model);
  std::ostringstream refused;
  // The check's message goes through a buffer to err, so standard output carries nothing but the
  // exported program when no -o is given.
  if (!passesSyntaxCheck(model, language, refused)) {
    err << refused.str();
    return kExitCheckFailed;
  }
  // The PLCopen header gets the input path and the current time. The option check allows only st
  // and plcopen, so every other case here is "st".
  const StExport exported =
      options.exportFormat == "plcopen" ? exportPlcOpen(model, plcOpenHeader(options.input, std::time(nullptr))) : exportStructuredText(model);
  if (!exported.ok()) {
    err << exported.error << "\n";
    return kExitFileError;
  }
  if (options.output.empty()) {
    out << exported.text;
    return 0;
  }
  // The output is written atomically, so a failed write prints the path with the reason and gives
  // 2.
  if (IoStatus written = writeFileAtomically(options.output, std::vector<uint8_t>(exported.text.begin(), exported.text.end()));
      !written.ok()) {
    err << options.output << ": " << written.error << "\n";
    return kExitFileError;
  }
  return 0;
}

// A machine file given with --machine; false with the message written when
// it cannot be used (nothing is simulated then).
bool loadMachine(const std::string& path, Language language, MachineRules& machine, std::ostream& err) {
  // The rules are assigned in any case; ok() decides whether they can be used.
  machine = readMachineFile(path, language);
  if (machine.ok()) return true;
  // The path prefix appears only for an error tied to a line of the file, as in the script errors
  // below.
  err << (machine.errorLine > 0 ? path + ": " : std::string()) << machine.error << "\n";
  return false;
}

int commandSimulate(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  // Script messages and results are English unless --lang says otherwise, so
  // that a CI job reads the same words for every project; the syntax check
  // speaks the project's language, as everywhere.
  const Language language = languageOption(options);

  std::vector<PanelEvent> events;
  MachineRules machine;
  // --machine is read before the script, so a script that names its own machine replaces these
  // rules.
  if (!options.machine.empty() && !loadMachine(options.machine, language, machine, err)) return kExitFileError;
  if (!options.events.empty()) {
    ParsedScript parsed = readScript(options.events, options.ticks, language);
    if (!parsed.ok()) {
      // A malformed line is named with its file; an unreadable file names itself.
      err << (parsed.errorLine > 0 ? options.events + ": " : std::string()) << parsed.error << "\n";
      return kExitFileError;
    }
    // Events that name their own machine use it instead of --machine.
    if (!parsed.machineFile.empty() || !parsed.rules.empty()) {
      machine = machineOfScript(parsed, options.events, language);
      if (!machine.ok()) {
        err << (machine.errorLine > 0 ? options.events + ": " : std::string()) << machine.error << "\n";
        return kExitFileError;
      }
    }
    events = std::move(parsed.events);
  }

  // The syntax check runs after the files are read, so a bad file gives 2 before a failing diagram
  // can give 1.
  if (!passesSyntaxCheck(model, languageFor(options, model), out)) return kExitCheckFailed;
  SimulateOptions simulate;
  simulate.ticks = options.ticks;
  simulate.every = options.every;
  // Only "vcd" selects VCD; the option check allows csv and vcd, and csv is the default.
  simulate.format = options.format == "vcd" ? TraceFormat::Vcd : TraceFormat::Csv;
  // The machine state lives on this stack frame; simulate.machine points at it, so it is valid
  // only for the runSimulation call.
  MachineModel running(machine.rules);
  simulate.machine = &running;
  const std::vector<ExpectationResult> unmet = runSimulation(model, events, simulate, out);
  for (const ExpectationResult& r : unmet) err << unmetText(r, language) << "\n";
  // Each unmet expectation goes to err, and any one of them makes the exit status 1.
  return unmet.empty() ? 0 : kExitCheckFailed;
}

// Every script against the project, after the syntax check; a JUnit report
// on request, written whole or not at all.
int commandTest(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  // Script messages and results are English unless --lang says otherwise, so
  // that a CI job reads the same words for every project; the syntax check
  // speaks the project's language, as everywhere.
  const Language language = languageOption(options);
  std::vector<std::string> scripts;
  std::string error;
  // The SCRIPT arguments, files or folders, are turned into a list of scripts; a failure prints
  // the reason and gives 2.
  if (!collectScripts(options.scripts, scripts, error, language)) {
    err << error << "\n";
    return kExitFileError;
  }
  MachineRules machine;
  if (!options.machine.empty() && !loadMachine(options.machine, language, machine, err)) return kExitFileError;
  if (!passesSyntaxCheck(model, languageFor(options, model), out)) return kExitCheckFailed;
  const TestReport report =
      runTests(model, options.input, scripts, language, options.machine.empty() ? nullptr : &machine, options.machine);
  printReport(report, language, out);
  // The report is written after the summary has been printed; a failed write gives 2 even when
  // every script passed.
  if (!options.junit.empty()) {
    const std::string xml = junitXml(report, language);
    if (IoStatus written = writeFileAtomically(options.junit, std::vector<uint8_t>(xml.begin(), xml.end()));
        !written.ok()) {
      err << options.junit << ": " << written.error << "\n";
      return kExitFileError;
    }
  }
  return reportStatus(report);
}

int commandVerify(const Options& options, std::ostream& out, std::ostream& err) {
  ProgramModel model;
  if (!loadProject(options, model, err)) return kExitFileError;
  // A copy of the verify-only options, completed with the top-level fields that verify shares with
  // other commands.
  VerifyCommand command = options.verify;
  command.project = options.input;
  command.machine = options.machine;
  command.junit = options.junit;
  // As test: English unless --lang says otherwise, the same words for every project.
  command.language = languageOption(options);
  return runVerify(model, command, out, err);
}

int commandLdr(const Options& options, std::ostream& err) {
  std::istringstream file;
  // The file is read whole first, so a missing or oversized file gives the open error rather than
  // a JSON error.
  if (!readTextFile(options.input, file)) {
    err << "Cannot open file \"" << options.input << "\"\n";
    return kExitFileError;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
  const nlohmann::json json = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    err << options.input << ": not valid JSON\n";
    return kExitFileError;
  }
  ProgramModel model;
  // A model that JSON import refuses is reported with the input path and never written.
  if (JsonImport imported = projectFromJson(json, model); !imported.ok) {
    err << options.input << ": " << imported.error << "\n";
    return kExitFileError;
  }
  return writeProject(model, options.output, err);
}

// The streams each run function gets. Only erase uses terminal, and it may be null.
struct ToolStreams {
  std::ostream& out;
  std::ostream& err;
  std::istream* terminal;  // where erase asks; none when the tool runs without one
};

// One sub-command: its name and help line, its own options and arguments
// (declared in the order the help shows them), and what it does.
struct SubCommand {
  const char* name;
  const char* description;
  // Adds the sub-command's own options and arguments to its CLI::App, bound to the shared Options
  // fields.
  void (*declare)(CLI::App& command, Options& options);
  // Lambdas without captures convert to these plain function pointers, which keeps the table a
  // constant array.
  int (*run)(const Options& options, const ToolStreams& io);
};

// Shared help text for --port on every transfer command.
constexpr const char* kPortHelp =
    "Serial port: COM1..COM4 (see the README for the order) or a device such as /dev/ttyUSB0";

void projectArgument(CLI::App& command, Options& options) {
  command.add_option("FILE", options.input, "Project file (.ldr)")->required();
}
void outputArgument(CLI::App& command, Options& options) {
  command.add_option("OUT", options.output, "Project file to write (.ldr)")->required();
}
void portOption(CLI::App& command, Options& options) {
  command.add_option("--port", options.port, kPortHelp)->required();
}
// Download and compare take a project file and a port.
void projectAndPort(CLI::App& command, Options& options) {
  projectArgument(command, options);
  portOption(command, options);
}

// Entries are added to the app in this order, which is the order the help lists them.
const SubCommand kSubCommands[] = {
    {"new", "Write a new, empty project", outputArgument,
     [](const Options& o, const ToolStreams& io) { return commandNew(o, io.err); }},
    {"json", "Print a project as JSON", projectArgument,
     [](const Options& o, const ToolStreams& io) { return commandJson(o, io.out, io.err); }},
    {"ldr", "Write a project file from JSON",
     [](CLI::App& c, Options& o) {
       c.add_option("IN", o.input, "JSON file")->required();
       outputArgument(c, o);
     },
     [](const Options& o, const ToolStreams& io) { return commandLdr(o, io.err); }},
    {"check", "Check a project's diagram: syntax, then warnings", projectArgument,
     [](const Options& o, const ToolStreams& io) { return commandCheck(o, io.out, io.err); }},
    {"simulate", "Run a project's diagram for a number of 100 ms ticks",
     [](CLI::App& c, Options& o) {
       projectArgument(c, o);
       // Required for simulate; CLI::NonNegativeNumber allows 0 ticks and rejects negative counts
       // at parse time.
       c.add_option("--ticks", o.ticks, "Number of ticks")->required()->check(CLI::NonNegativeNumber);
       c.add_option("--events", o.events, "Panel events: \"<time> <action> <resource>\" per line");
       c.add_option("--format", o.format, "csv or vcd")->check(CLI::IsMember({"csv", "vcd"}));
       c.add_option("--every", o.every, "Print only ticks that are a multiple of K")->check(CLI::PositiveNumber);
       c.add_option("--machine", o.machine, "Machine rules: inputs that follow outputs (unless the events name their own)");
     },
     [](const Options& o, const ToolStreams& io) { return commandSimulate(o, io.out, io.err); }},
    {"test", "Run test scripts against a project: one line per script, exit status 0 only when all pass",
     [](CLI::App& c, Options& o) {
       projectArgument(c, o);
       c.add_option("SCRIPT", o.scripts, "Test scripts (events files with expect lines), or folders of *.events")
           ->required();
       c.add_option("--junit", o.junit, "Also write a JUnit XML report to this file");
       c.add_option("--machine", o.machine, "Machine rules for the scripts that name no machine of their own");
     },
     [](const Options& o, const ToolStreams& io) { return commandTest(o, io.out, io.err); }},
    {"verify", "Prove a project's properties for every run, or find the run that breaks one; exit status 0 all hold, 1 one does not, 2 trouble",
     [](CLI::App& c, Options& o) {
       projectArgument(c, o);
       c.add_option("--props", o.verify.propsFile, "Properties file (default: NAME.props beside the project)");
       c.add_option("--prop", o.verify.props, "A property, e.g. \"never Q2 and Q3\" (may be given more than once)");
       c.add_option("--machine", o.machine, "Machine rules: the inputs they drive follow them instead of changing freely");
       // The option check limits depth to 1..10000 and the time limit to 0.1..86400 seconds, so
       // verify never sees out-of-range values from here.
       c.add_option("--depth", o.verify.depth, "Steps of the bounded search when no proof is found (default 60)")
           ->check(CLI::Range(1, 10000));
       c.add_option("--time-limit", o.verify.seconds, "Seconds per property (default 30)")->check(CLI::Range(0.1, 86400.0));
       c.add_option("--runs-dir", o.verify.runsDir, "Folder for the runs that break a property (default: NAME-runs beside the project)");
       c.add_flag("--vcd", o.verify.vcd, "Also write each run as a VCD trace");
       c.add_option("--junit", o.junit, "Also write a JUnit XML report, one testcase per property");
     },
     [](const Options& o, const ToolStreams& io) { return commandVerify(o, io.out, io.err); }},
    {"text", "Print a project as stable text, one fact a line (for reading, reviews and git diff)", projectArgument,
     [](const Options& o, const ToolStreams& io) { return commandText(o.input, languageOption(o), io.out, io.err); }},
    {"diff", "Print what changed between two projects; exit status 0 same, 1 different, 2 trouble",
     [](CLI::App& c, Options& o) {
       c.add_option("BEFORE", o.input, "The earlier project (.ldr)")->required();
       c.add_option("AFTER", o.other, "The later project (.ldr)")->required();
       c.add_option("--format", o.diffFormat, "text or json")->check(CLI::IsMember({"text", "json"}));
     },
     [](const Options& o, const ToolStreams& io) {
       return commandDiff(o.input, o.other, o.diffFormat == "json", languageOption(o), io.out, io.err);
     }},
    {"git-setup", "Print the lines that make git diff show projects as text; --apply writes them into this repository",
     [](CLI::App& c, Options& o) {
       c.add_flag("--apply", o.apply, "Write .gitattributes and the repository's own git config (never the global one)");
     },
     [](const Options& o, const ToolStreams& io) { return commandGitSetup(o.apply, io.out, io.err); }},
    {"xref", "Print a project's cross-reference: where each resource is used, with remarks", projectArgument,
     [](const Options& o, const ToolStreams& io) { return commandXref(o, io.out, io.err); }},
    {"export", "Print a project to PDF (title block, diagram, tables, cross-reference) or its diagram to PNG",
     [](CLI::App& c, Options& o) {
       projectArgument(c, o);
       c.add_option("--pdf", o.pdf, "PDF file to write");
       c.add_option("--png", o.png, "PNG picture of the diagram to write");
       c.add_option("--format", o.exportFormat,
                    "st: the program as IEC 61131-3 Structured Text; plcopen: as a PLCopen XML project (TC6 2.01)")
           ->check(CLI::IsMember({"st", "plcopen"}));
       c.add_option("-o,--output", o.output, "The file to write the program to (else standard output)");
     },
     [](const Options& o, const ToolStreams& io) {
       // When --format is given it wins, and --pdf and --png are then ignored. Without either kind
       // of output the command gives 2 before loading anything.
       if (!o.exportFormat.empty()) return commandExportSt(o, io.out, io.err);
       if (o.pdf.empty() && o.png.empty()) {
         io.err << "export: give --pdf and/or --png, or --format st|plcopen\n";
         return kExitFileError;
       }
       return commandExport(o, io.out, io.err);
     }},
    {"image", "Print the device image a download would write", projectArgument,
     [](const Options& o, const ToolStreams& io) { return commandImage(o, io.out, io.err); }},
    {"download", "Download a project into the device and verify it",
     projectAndPort,
     [](const Options& o, const ToolStreams& io) { return commandDownload(o, io.out, io.err); }},
    {"erase", "Erase (invalidate) the program stored in the device",
     [](CLI::App& c, Options& o) {
       portOption(c, o);
       c.add_flag("--yes", o.yes, "Erase without asking (needed when there is no terminal to ask on)");
     },
     [](const Options& o, const ToolStreams& io) { return commandErase(o, io.terminal, io.out, io.err); }},
    {"upload", "Read the program out of the device into a new project file",
     [](CLI::App& c, Options& o) {
       portOption(c, o);
       outputArgument(c, o);
     },
     [](const Options& o, const ToolStreams& io) { return commandUpload(o, io.out, io.err); }},
    {"compare", "Compare a project with the program the device holds",
     projectAndPort,
     [](const Options& o, const ToolStreams& io) { return commandCompare(o, io.out, io.err); }},
};

} // namespace

// Without a terminal stream, erase cannot ask for confirmation and needs --yes.
int runLadderTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  return runLadderTool(argc, argv, out, err, nullptr);
}

int runLadderTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err, std::istream* terminal) {
  CLI::App app{"Project files of the programmable relay's ladder editor", "ladder-tool"};
  // The tool refuses to run with no sub-command; the parse fails and gives 2.
  app.require_subcommand(1);
  app.set_version_flag("--version", "ladder-tool " + std::string(kProgramVersion));
  Options options;
  // A top-level option, available to every sub-command through fallthrough.
  app.add_option("--lang", options.lang, "Language of messages: en or tr (default: the project's, else en)")
      ->check(CLI::IsMember({"en", "tr"}));
  std::vector<std::pair<CLI::App*, const SubCommand*>> commands;
  for (const SubCommand& sub : kSubCommands) {
    CLI::App* command = app.add_subcommand(sub.name, sub.description);
    sub.declare(*command, options);
    // Fallthrough lets an option the sub-command does not know, such as --lang, be given after the
    // sub-command's name.
    command->fallthrough();
    commands.emplace_back(command, &sub);
  }

  try {
    // In CLI11, --help and --version also end parsing by throwing, with an exit code of 0.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, out, err);
    // app.exit prints the help, version or error; every non-zero CLI11 code becomes 2, in line
    // with the tool's scheme.
    return code == 0 ? 0 : kExitFileError;
  }
  const ToolStreams io{out, err, terminal};
  for (const auto& [command, sub] : commands) {
    // require_subcommand(1) allows only one parsed sub-command, and that one runs with the shared
    // options.
    if (command->parsed()) return sub->run(options, io);
  }
  // Reached only when no sub-command reports itself as parsed; the result is treated as trouble.
  return kExitFileError;
}

} // namespace ladder
