#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "core/iec/st_export.hpp"
#include "core/model/project_file.hpp"
#include "ladder_version.hpp"

namespace ladder {
namespace {

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A CDATA section that holds any text ("]]>" is split across two).
std::string cdata(const std::string& text) {
  std::string out = "<![CDATA[";
  std::size_t from = 0;
  for (std::size_t at = text.find("]]>"); at != std::string::npos; at = text.find("]]>", from)) {
    out += text.substr(from, at - from) + "]]]]><![CDATA[>";
    from = at + 3;
  }
  return out + text.substr(from) + "]]>";
}

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

struct Variable {
  std::string name, address, type, initial, comment;
};

struct VarList {
  std::string kind;  // inputVars, outputVars, localVars
  std::vector<Variable> variables;
};

struct Pou {
  std::string name, type;  // functionBlock, program
  std::string documentation;
  std::vector<VarList> lists;
  std::string body;
};

// One declaration line of the export, "a, b AT %IX0.0 : BOOL := TRUE; (* note *)".
void readDeclaration(const std::string& line, VarList& list) {
  std::string text = line, comment;
  if (const auto open = text.find("(*"); open != std::string::npos) {
    const auto close = text.rfind("*)");
    comment = trim(text.substr(open + 2, close == std::string::npos ? std::string::npos : close - open - 2));
    text = text.substr(0, open);
  }
  text = trim(text);
  if (!text.empty() && text.back() == ';') text.pop_back();
  const auto colon = text.find(" : ");
  if (colon == std::string::npos) return;
  std::string names = text.substr(0, colon), type = trim(text.substr(colon + 3)), initial;
  if (const auto assign = type.find(":="); assign != std::string::npos) {
    initial = trim(type.substr(assign + 2));
    type = trim(type.substr(0, assign));
  }
  std::string address;
  if (const auto at = names.find(" AT "); at != std::string::npos) {
    address = trim(names.substr(at + 4));
    names = names.substr(0, at);
  }
  std::istringstream each(names);
  for (std::string name; std::getline(each, name, ',');) list.variables.push_back({trim(name), address, type, initial, comment});
}

// The POUs of the Structured Text the export writes (its own regular form).
std::vector<Pou> readPous(const std::string& st) {
  std::vector<Pou> pous;
  std::istringstream lines(st);
  Pou* pou = nullptr;
  VarList* list = nullptr;
  bool inBody = false;
  for (std::string line; std::getline(lines, line);) {
    const std::string t = trim(line);
    if (t.rfind("FUNCTION_BLOCK ", 0) == 0 || t.rfind("PROGRAM ", 0) == 0) {
      const bool fb = t.rfind("FUNCTION_BLOCK ", 0) == 0;
      pous.push_back({});
      pou = &pous.back();
      std::string rest = t.substr(fb ? 15 : 8);
      if (const auto open = rest.find("(*"); open != std::string::npos) {
        pou->documentation = trim(rest.substr(open + 2, rest.rfind("*)") - open - 2));
        rest = rest.substr(0, open);
      }
      pou->name = trim(rest);
      pou->type = fb ? "functionBlock" : "program";
      inBody = false;
      continue;
    }
    if (!pou) continue;
    if (t == "END_FUNCTION_BLOCK" || t == "END_PROGRAM") {
      pou = nullptr;
      continue;
    }
    if (!inBody && (t == "VAR_INPUT" || t == "VAR_OUTPUT" || t == "VAR")) {
      pou->lists.push_back({t == "VAR_INPUT" ? "inputVars" : t == "VAR_OUTPUT" ? "outputVars" : "localVars", {}});
      list = &pou->lists.back();
      continue;
    }
    if (!inBody && t == "END_VAR") {
      list = nullptr;
      continue;
    }
    if (!inBody && list) {
      readDeclaration(t, *list);
      continue;
    }
    if (!inBody && t.empty()) continue;
    inBody = true;
    pou->body += line + "\n";
  }
  return pous;
}

std::string typeElement(const std::string& type) {
  if (type == "BOOL" || type == "INT" || type == "DINT") return "<" + type + "/>";
  return "<derived name=\"" + escaped(type) + "\"/>";
}

std::string documentation(const std::string& text, const std::string& indent) {
  return indent + "<documentation><xhtml:p>" + cdata(text) + "</xhtml:p></documentation>\n";
}

} // namespace

PlcOpenHeader plcOpenHeader(std::string_view projectPath, std::time_t now) {
  char stamp[32] = "1970-01-01T00:00:00";
  if (const std::tm* utc = std::gmtime(&now)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", utc);
  std::string name(projectBaseName(projectPath));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ldr") == 0) name.resize(name.size() - 4);
  return {name, std::string(), stamp, std::string(kProgramVersion)};
}

StExport exportPlcOpen(const ProgramModel& model, const PlcOpenHeader& header) {
  StExport st = exportStructuredText(model);
  if (!st.ok()) return st;
  StExport xml;
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\" xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">\n"
      << "  <fileHeader companyName=\"Ladder Editor\" productName=\"Ladder Editor\" productVersion=\""
      << escaped(header.productVersion) << "\" creationDateTime=\"" << escaped(header.creationDateTime) << "\"/>\n"
      << "  <contentHeader name=\"" << escaped(header.projectName) << "\""
      << (header.author.empty() ? "" : " author=\"" + escaped(header.author) + "\"") << ">\n"
      << "    <coordinateInfo>\n      <fbd><scaling x=\"1\" y=\"1\"/></fbd>\n      <ld><scaling x=\"1\" y=\"1\"/></ld>\n"
      << "      <sfc><scaling x=\"1\" y=\"1\"/></sfc>\n    </coordinateInfo>\n  </contentHeader>\n"
      << "  <types>\n    <dataTypes/>\n    <pous>\n";
  std::string programName;
  for (const Pou& pou : readPous(st.text)) {
    if (pou.type == "program") programName = pou.name;
    out << "      <pou name=\"" << escaped(pou.name) << "\" pouType=\"" << pou.type << "\">\n        <interface>\n";
    for (const VarList& list : pou.lists) {
      out << "          <" << list.kind << ">\n";
      for (const Variable& v : list.variables) {
        out << "            <variable name=\"" << escaped(v.name) << "\""
            << (v.address.empty() ? "" : " address=\"" + escaped(v.address) + "\"") << ">\n"
            << "              <type>" << typeElement(v.type) << "</type>\n";
        if (!v.initial.empty()) out << "              <initialValue><simpleValue value=\"" << escaped(v.initial) << "\"/></initialValue>\n";
        if (!v.comment.empty()) out << documentation(v.comment, "              ");
        out << "            </variable>\n";
      }
      out << "          </" << list.kind << ">\n";
    }
    out << "        </interface>\n        <body>\n          <ST><xhtml:p>" << cdata(pou.body)
        << "</xhtml:p></ST>\n        </body>\n";
    if (!pou.documentation.empty()) out << documentation(pou.documentation, "        ");
    out << "      </pou>\n";
  }
  out << "    </pous>\n  </types>\n  <instances>\n    <configurations>\n      <configuration name=\"config\">\n"
      << "        <resource name=\"res\">\n          <task name=\"tick\" interval=\"T#100ms\" priority=\"0\">\n"
      << "            <pouInstance name=\"inst\" typeName=\"" << escaped(programName) << "\"/>\n"
      << "          </task>\n        </resource>\n      </configuration>\n    </configurations>\n  </instances>\n"
      << "</project>\n";
  xml.text = out.str();
  return xml;
}

} // namespace ladder
