/*
 * Writes an IecProject as PLCopen TC6 XML text. The text is built in one ostringstream: the file
 * and content headers, then every POU in project order inside types/pous, then the one
 * configuration's instances. writePou gives each POU its interface lists, one per variable block,
 * and its ST body as a single paragraph. Attribute values and plain texts go through escaped,
 * while bodies and documentation go through paragraphText. exportPlcOpen builds the relay's
 * project and returns the XML with the result's second member left empty.
 */
#include <ctime>
#include <sstream>
#include <string>

#include "core/iec/relay_project.hpp"
#include "core/iec/st_export.hpp"
#include "core/model/project_file.hpp"
#include "ladder_version.hpp"

namespace ladder {
namespace {

// Only these four characters are replaced. Apostrophes are left as they are, and every attribute
// written here is in double quotes.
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

// A paragraph's text: a CDATA section, as PLCopen tools write it
// themselves, or escaped text where the text holds "]]>" or "<![CDATA[".
// Split CDATA sections would be valid XML, but an importer that wraps every
// CDATA section in a paragraph of its own (Beremiz does, by text) would
// break the paragraph in two.
std::string paragraphText(const std::string& text) {
  // Example: a body holding "a]]>b" would end a CDATA section early, so it goes out as the escaped
  // text "a]]&gt;b".
  if (text.find("]]>") != std::string::npos || text.find("<![CDATA[") != std::string::npos) return escaped(text);
  return "<![CDATA[" + text + "]]>";
}

std::string typeElement(const std::string& type) {
  // The three elementary types the descriptions use become empty elements such as <BOOL/>. Any
  // other type, for example a TIMER_A or COUNTER instance, is written as derived by name.
  if (type == "BOOL" || type == "INT" || type == "DINT") return "<" + type + "/>";
  return "<derived name=\"" + escaped(type) + "\"/>";
}

std::string documentation(const std::string& text, const std::string& indent) {
  return indent + "<documentation><xhtml:p>" + paragraphText(text) + "</xhtml:p></documentation>\n";
}

// Local, and any value outside the listed cases, gives localVars.
const char* listElement(IecVarKind kind) {
  switch (kind) {
    case IecVarKind::Input: return "inputVars";
    case IecVarKind::Output: return "outputVars";
    case IecVarKind::Local: break;
  }
  return "localVars";
}

// The author attribute is written only when the header has an author. The coordinate scaling is 1
// for fbd, ld and sfc alike.
void writeHeader(const IecProject& project, const PlcOpenHeader& header, std::ostringstream& out) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\" xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">\n"
      << "  <fileHeader companyName=\"Ladder Editor\" productName=\"Ladder Editor\" productVersion=\""
      << escaped(header.productVersion) << "\" creationDateTime=\"" << escaped(header.creationDateTime) << "\"/>\n"
      << "  <contentHeader name=\"" << escaped(header.projectName) << "\""
      << (header.author.empty() ? "" : " author=\"" + escaped(header.author) + "\"") << ">\n"
      << "    <Comment>" << escaped(project.comment) << "</Comment>\n"
      << "    <coordinateInfo>\n      <fbd><scaling x=\"1\" y=\"1\"/></fbd>\n      <ld><scaling x=\"1\" y=\"1\"/></ld>\n"
      << "      <sfc><scaling x=\"1\" y=\"1\"/></sfc>\n    </coordinateInfo>\n  </contentHeader>\n";
}

// A declaration of several names is one variable each.
void writeVariables(const IecDeclaration& d, std::ostringstream& out) {
  for (const std::string& name : d.names) {
    out << "            <variable name=\"" << escaped(name) << "\""
        << (d.address.empty() ? "" : " address=\"" + escaped(d.address) + "\"") << ">\n"
        << "              <type>" << typeElement(d.type) << "</type>\n";
    // initialValue and documentation are written only when the declaration holds them. So
    // initialized, pending and power_on carry start values, while the other variables have none.
    if (!d.initial.empty()) {
      out << "              <initialValue><simpleValue value=\"" << escaped(d.initial) << "\"/></initialValue>\n";
    }
    if (!d.comment.empty()) out << documentation(d.comment, "              ");
    out << "            </variable>\n";
  }
}

void writePou(const IecPou& pou, std::ostringstream& out) {
  out << "      <pou name=\"" << escaped(pou.name) << "\" pouType=\""
      << (pou.type == IecPouType::Program ? "program" : "functionBlock") << "\">\n        <interface>\n";
  for (const IecVarBlock& block : pou.variables) {
    out << "          <" << listElement(block.kind) << ">\n";
    for (const IecDeclaration& d : block.declarations) writeVariables(d, out);
    out << "          </" << listElement(block.kind) << ">\n";
  }
  // The whole body goes into one xhtml:p, so its line breaks stay in a single paragraph.
  out << "        </interface>\n        <body>\n          <ST><xhtml:p>" << paragraphText(pou.body)
      << "</xhtml:p></ST>\n        </body>\n";
  if (!pou.comment.empty()) out << documentation(pou.comment, "        ");
  out << "      </pou>\n";
}

// The interval is an IEC duration: 100 gives T#100ms. The priority is a bare number.
void writeInstances(const IecConfiguration& c, std::ostringstream& out) {
  out << "  <instances>\n    <configurations>\n      <configuration name=\"" << escaped(c.name) << "\">\n"
      << "        <resource name=\"" << escaped(c.resource) << "\">\n"
      << "          <task name=\"" << escaped(c.task) << "\" interval=\"" << iecDuration(c.intervalMs)
      << "\" priority=\"" << c.priority << "\">\n"
      << "            <pouInstance name=\"" << escaped(c.instance) << "\" typeName=\"" << escaped(c.programType)
      << "\"/>\n"
      << "          </task>\n        </resource>\n      </configuration>\n    </configurations>\n  </instances>\n";
}

} // namespace

PlcOpenHeader plcOpenHeader(std::string_view projectPath, std::time_t now) {
  // The stamp is UTC with no zone suffix, and it stays at the epoch when gmtime returns null.
  char stamp[32] = "1970-01-01T00:00:00";
  if (const std::tm* utc = std::gmtime(&now)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", utc);
  std::string name(projectBaseName(projectPath));
  // Example: "pump.ldr" gives "pump". Only a lowercase ".ldr" is cut, and a name that is just
  // ".ldr" stays as it is.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ldr") == 0) name.resize(name.size() - 4);
  return {name, std::string(), stamp, std::string(kProgramVersion)};
}

std::string plcOpenXml(const IecProject& project, const PlcOpenHeader& header) {
  std::ostringstream out;
  writeHeader(project, header, out);
  // The data types are written empty because the description declares no types of its own.
  out << "  <types>\n    <dataTypes/>\n    <pous>\n";
  for (const IecPou& pou : project.pous) writePou(pou, out);
  out << "    </pous>\n  </types>\n";
  writeInstances(project.configuration, out);
  out << "</project>\n";
  return out.str();
}

StExport exportPlcOpen(const ProgramModel& model, const PlcOpenHeader& header) {
  // The relay's project is built here with its program named relay.
  return {plcOpenXml(relayIecProject(model, "relay"), header), {}};
}

} // namespace ladder
