#pragma once
// An IEC 61131-3 project as the export describes it, once for both export
// formats: the POUs (function blocks, then the one PROGRAM) with their
// variable declarations and Structured Text bodies, and the configuration
// whose cyclic task runs the program. The Structured Text writer and the
// PLCopen writer each turn this description into their own text, so the two
// files always hold the same POUs and the same configuration, and neither
// reads the other's text back. relay_project.hpp makes the description of a
// relay program; the helpers below are shared by the parts that do.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/program_model.hpp"

namespace ladder {

struct IecDeclaration {
  std::vector<std::string> names;  // several names may share one declaration
  std::string type;                // "BOOL", "INT", "DINT" or a function block's name
  std::string address;             // a located variable's "%IX0.0"; empty when none
  std::string initial;             // the initial value; empty when none
  std::string comment;             // text safe inside an ST comment; empty when none
};

enum class IecVarKind { Input, Output, Local };

struct IecVarBlock {
  IecVarKind kind = IecVarKind::Local;
  std::vector<IecDeclaration> declarations;
};

enum class IecPouType { FunctionBlock, Program };

struct IecPou {
  IecPouType type = IecPouType::Program;
  std::string name;
  std::string comment;  // what the POU is; empty when nothing to say
  std::vector<IecVarBlock> variables;
  std::string body;  // ST statements, every line indented and ending in a newline
};

// One configuration with one resource, whose one cyclic task runs one
// instance of the program.
struct IecConfiguration {
  std::string name = "config";
  std::string resource = "res";
  std::string processor = "PLC";  // the resource's type in ST ("RESOURCE res ON PLC")
  std::string task = "tick";
  int intervalMs = 100;
  int priority = 0;
  std::string instance = "inst";
  std::string programType;  // the program the instance runs
};

struct IecProject {
  std::string comment;       // one line about the program, for the head of the file
  std::vector<IecPou> pous;  // the function blocks in a fixed order, the program last
  IecConfiguration configuration;
};

// An IEC duration literal: 100 gives "T#100ms".
std::string iecDuration(int milliseconds);

// The timers and counters the program carries: those the diagram uses, and
// those that act by themselves (a mode E timer, a counter whose preset makes
// it on from the start). The others stay off, as they do in the relay.
bool timerExported(const ProgramModel& model, int number);
bool counterExported(const ProgramModel& model, int number);

// A project text as the inside of an ST comment: "(*" and "*)" cannot occur,
// line breaks and control characters become spaces.
std::string stCommentText(const std::string& utf8);

} // namespace ladder
