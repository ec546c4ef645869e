#pragma once
// The printed project, its documentation: on every page a title block (file
// name, date, page x of n); then the used lines of the diagram in the
// project's symbol style with their line numbers, ladder comments and line
// comments, never cutting a line across pages; then the notes, the timer and
// counter tables, the LCD SET-menu entries and the cross-reference. The same
// cell painter as the screen draws the diagram. Printer, PDF writer and the
// picture export all come here; nothing needs a widget.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QPagedPaintDevice>
#include <QString>
#include <functional>

#include "core/model/program_model.hpp"

namespace ladder {

struct DocumentInfo {
  QString fileName;  // shown in the title block; empty = untitled
  QString date;      // as it is to be printed
};

// Lays the project out on the device's pages and paints them; returns the
// number of pages.
int printProject(QPagedPaintDevice& device, const ProgramModel& model, const DocumentInfo& info);
// The same pages on a painter whose pages are pageSize device pixels;
// newPage is called before each page after the first.
int paintProjectPages(QPainter& painter, QSize pageSize, const ProgramModel& model, const DocumentInfo& info,
                      const std::function<void()>& newPage);

// The used lines of the diagram under its column headers, at scale 1 (966
// pixels wide), for the picture export.
QImage diagramPicture(const ProgramModel& model);
// The same picture on any painter (an SVG generator, say), and its size.
QSize diagramPictureSize(const ProgramModel& model);
void paintDiagramPicture(QPainter& painter, const ProgramModel& model);

} // namespace ladder
