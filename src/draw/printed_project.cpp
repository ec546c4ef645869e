/*
 * Lays the project out as a paged document and as a diagram picture. DocumentBuilder turns the
 * model into a flat list of Blocks: a diagram of the used lines, notes, timers, counters, the LCD
 * menu and the cross reference, each with a fixed height and a paint callback. paginate packs them
 * into pages below a title band, puts the column header row above the first diagram line on a page
 * and keeps headings with the next block. paintProjectPages scales the 966-pixel layout to the
 * page width and paints the title and then each page's blocks. diagramPicture reuses paintRow for
 * an image of the used lines only.
 */
#include "draw/printed_project.hpp"

#include <QPainter>
#include <functional>
#include <vector>

#include "convert/qt_text.hpp"
#include "core/check/cross_reference.hpp"
#include "core/model/editing.hpp"
#include "core/model/set_menu_rules.hpp"
#include "core/sim/simulation_state.hpp"
#include "core/text/time_display.hpp"
#include "core/text/ui_texts.hpp"
#include "draw/cell_painter.hpp"
#include "draw/grid_layout.hpp"

namespace ladder {
namespace {

// These match GridLayout's header height and row height, so the printed rows are the size the cell
// painter draws for.
constexpr int kHeaderHeight = 30;
constexpr int kLineHeight = 60;
// A band at the top of every page, kept free for paintTitle.
constexpr int kTitleHeight = 44;
constexpr int kTextHeight = 16;
constexpr int kHeadingHeight = 30;

QString tr(const Text& text, Language l) { return qs(text, l); }

// The style hint lets Qt fall back to any sans-serif font when this family is not installed.
QFont documentFont(int pixels = 11, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Sums the column widths: 6 × 30 + 6 × 100 + 186 = 966.
int diagramWidth() {
  int width = 0;
  for (int w : GridLayout::kColumnWidths) width += w;
  return width;
}

// The header row (row 0) and one program line, painted by the grid's painter.
void paintRow(QPainter& p, const ProgramModel& model, int row, int top) {
  // One default-constructed state is shared by all rows; paintLadderCell draws power only when its
  // simulationRunning is nonzero.
  static const SimulationState editor{};
  int left = 0;
  const int height = row == 0 ? kHeaderHeight : kLineHeight;
  p.setFont(documentFont());
  for (int column = 0; column < kGridColumnCount; ++column) {
    const int width = GridLayout::kColumnWidths[static_cast<std::size_t>(column)];
    const QRect rect(left, top, width, height);
    p.save();
    // The clip keeps each cell's drawing inside its rectangle, and the white fill gives black ink
    // on any theme.
    p.setClipRect(rect);
    p.fillRect(rect, kGridBackground);
    // An empty CellPaintState gives no selection fill and no focus frame.
    paintLadderCell(p, model, editor, column, row, rect, {});
    p.restore();
    left += width;
  }
  // A light grey rule marks the bottom of the row, across the whole width painted.
  p.setPen(QColor(200, 200, 200));
  p.drawLine(0, top + height - 1, left, top + height - 1);
}

std::vector<int> usedLines(const ProgramModel& model) {
  std::vector<int> lines;
  for (int line = 1; line <= kLineCount; ++line) {
    // Unused lines are left out, so printed rows are compacted; column 0 still shows each line's
    // own number.
    if (isLineUsed(model, line)) lines.push_back(line);
  }
  return lines;
}

// One piece of the document: its height and how it paints at a given top.
struct Block {
  int height = 0;
  std::function<void(QPainter&, int)> paint;
  bool diagramLine = false;   // a page that starts with one repeats the column headers
  bool keepWithNext = false;  // headings stay with what follows
};

struct Page {
  // A null block stands for the column header row that paginate inserts.
  std::vector<std::pair<const Block*, int>> blocks;  // block and its top
  bool diagramHeader = false;
};

class DocumentBuilder {
 public:
  DocumentBuilder(const ProgramModel& model, Language language) : model_(model), l_(language) {}

  std::vector<Block> build() {
    heading(tr(ui_text::kDiagram, l_));
    const std::vector<int> lines = usedLines(model_);
    for (int line : lines) {
      // The lambda keeps a reference to the model, so the blocks must not outlive it; the third
      // field marks a diagram line.
      blocks_.push_back({kLineHeight, [&model = model_, line](QPainter& p, int top) { paintRow(p, model, line, top); }, true});
    }
    if (lines.empty()) text({tr(ui_text::kNothingToList, l_)});
    notes();
    timers();
    counters();
    lcdMenu();
    crossReference();
    // The blocks are moved out, so build is meant to be called once per builder.
    return std::move(blocks_);
  }

 private:
  void heading(const QString& title) {
    blocks_.push_back({kHeadingHeight,
                       [title](QPainter& p, int top) {
                         p.setFont(documentFont(14, true));
                         p.setPen(Qt::black);
                         p.drawText(QRect(0, top + 6, diagramWidth(), kHeadingHeight - 6),
                                    Qt::AlignLeft | Qt::AlignVCenter, title);
                       },
                       false, true});
  }
  // A row of texts at the given column offsets; bold for table headers.
  void text(std::vector<QString> cells, std::vector<int> offsets = {0}, bool bold = false) {
    blocks_.push_back({kTextHeight, [cells, offsets, bold](QPainter& p, int top) {
                         p.setFont(documentFont(11, bold));
                         p.setPen(Qt::black);
                         for (std::size_t i = 0; i < cells.size(); ++i) {
                           // Cells past the last offset reuse it. Each cell ends 6 pixels before
                           // the next offset, and the last ends at the diagram width: with {0, 60,
                           // 260}, cell 1 spans 60..254.
                           const int left = i < offsets.size() ? offsets[i] : offsets.back();
                           const int right = i + 1 < offsets.size() ? offsets[i + 1] - 6 : diagramWidth();
                           p.drawText(QRect(left, top, right - left, kTextHeight),
                                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cells[i]);
                         }
                       }});
  }

  void notes() {
    heading(tr(ui_text::kNotesTitle, l_));
    const auto headers = noteTableHeaders();
    const std::vector<int> at{0, 60, 260};
    text({tr(headers[0], l_), tr(headers[1], l_), tr(headers[3], l_)}, at, true);
    bool any = false;
    auto list = [&](ElementKind kind, int count) {
      for (int n = 1; n <= count; ++n) {
        const ResourceNote* note = model_.note(kind, n);
        // Only inputs, outputs and auxiliary coils with a comment or a ladder comment are listed.
        if (note->comment.empty() && note->ladderComment.empty()) continue;
        any = true;
        text({qs(elementLabel(kind, n)), qs(note->ladderComment.utf8()), qs(note->comment.utf8())}, at);
      }
    };
    list(ElementKind::Input, kInputCount);
    list(ElementKind::Output, kOutputCount);
    list(ElementKind::AuxCoil, kAuxCoilCount);
    if (!any) text({tr(ui_text::kNothingToList, l_)});
  }

  bool used(ElementKind kind, int number) const {
    for (const XrefEntry& e : xref_) {
      if (e.kind == kind && e.number == number) return true;
    }
    return false;
  }

  void timers() {
    heading(tr(ui_text::kTimersTitle, l_));
    const auto h = timerTableHeaders();
    const std::vector<int> at{0, 50, 330, 400, 470, 560, 720};
    text({tr(h[0], l_), tr(h[1], l_), tr(h[2], l_), tr(h[3], l_), tr(h[4], l_), tr(h[5], l_), tr(h[7], l_)}, at,
         true);
    bool any = false;
    for (int n = 1; n <= kTimerCount; ++n) {
      const TimerSetting& t = *model_.timer(n);
      // A timer is listed when the cross reference uses it or when it has either kind of comment.
      if (!used(ElementKind::Timer, n) && t.comment.empty() && t.ladderComment.empty()) continue;
      any = true;
      // Clamping keeps the table index in range: a stored function of -1 shows the first mode's
      // name and one too large shows the last.
      const std::size_t mode = static_cast<std::size_t>(std::clamp(t.function, 0, kTimerModeCount - 1));
      const std::size_t unit = static_cast<std::size_t>(std::clamp(t.unit, 0, kTimeUnitCount - 1));
      text({qs(elementLabel(ElementKind::Timer, n)), tr(timerModeTexts()[mode].name, l_),
            qs(TimeDisplay(t.presetA, t.unit, false, t.function)), qs(TimeDisplay(t.presetB, t.unit, true, t.function)),
            tr(timeUnitTexts()[unit], l_), qs(t.ladderComment.utf8()), qs(t.comment.utf8())},
           at);
    }
    if (!any) text({tr(ui_text::kNothingToList, l_)});
  }

  void counters() {
    heading(tr(ui_text::kCountersTitle, l_));
    const auto h = counterTableHeaders();
    const std::vector<int> at{0, 50, 150, 250, 450};
    text({tr(h[0], l_), tr(h[1], l_), tr(h[2], l_), tr(h[3], l_), tr(h[5], l_)}, at, true);
    bool any = false;
    for (int n = 1; n <= kCounterCount; ++n) {
      const CounterSetting& c = *model_.counter(n);
      if (!used(ElementKind::Counter, n) && c.comment.empty() && c.ladderComment.empty()) continue;
      any = true;
      // Any nonzero direction picks the second direction text.
      text({qs(elementLabel(ElementKind::Counter, n)), tr(counterDirectionTexts()[c.direction != 0 ? 1 : 0], l_),
            QString::number(c.preset), qs(c.ladderComment.utf8()), qs(c.comment.utf8())},
           at);
    }
    if (!any) text({tr(ui_text::kNothingToList, l_)});
  }

  void lcdMenu() {
    heading(tr(ui_text::kLcdMenuTitle, l_));
    const auto h = lcdDesignerHeaders();
    const std::vector<int> at{0, 50, 120, 230, 400, 570};
    text({tr(h[0], l_), tr(h[1], l_), tr(h[2], l_), tr(h[3], l_), tr(h[4], l_), tr(h[5], l_)}, at, true);
    bool any = false;
    for (int n = 1; n <= kMenuEntryCount; ++n) {
      const MenuParameter& m = model_.menuParameters[static_cast<std::size_t>(n - 1)];
      // A negative item marks an empty menu entry; the level is stored from 0 and shown from 1.
      if (m.item < 0) continue;
      any = true;
      text({QString::number(n), QString::number(m.level + 1), qs(setMenuParameterName(m.item)),
            qs(m.textA.utf8()), qs(m.textB.utf8()), qs(m.comment.utf8())},
           at);
    }
    if (!any) text({tr(ui_text::kNothingToList, l_)});
  }

  void crossReference() {
    heading(tr(ui_text::kCrossReference, l_));
    // With no entries the loop below does nothing, so only this message follows the heading.
    if (xref_.empty()) text({tr(ui_text::kXrefEmpty, l_)});
    const std::vector<int> at{0, 60, 260, 500};
    for (const XrefEntry& entry : xref_) {
      // The first row of an entry carries its label and note; later rows for the same entry have
      // only three cells, so columns 0 and 3 stay blank.
      std::vector<QString> first{qs(elementLabel(entry.kind, entry.number)), QString(), QString(),
                                 qs(xrefNote(model_, entry))};
      bool head = true;
      for (const XrefUse& use : entry.uses) {
        std::vector<QString> row = head ? first : std::vector<QString>{QString(), QString(), QString()};
        row[1] = qs(xrefPlaceText(use, l_));
        row[2] = qs(xrefUseText(entry, use, l_));
        text(row, at);
        head = false;
      }
      // Flags get their own line after the uses, marked "! ".
      if (entry.flags != kXrefNone) text({QString(), "! " + qs(xrefFlagsText(entry.flags, l_))}, at);
    }
  }

  const ProgramModel& model_;
  Language l_;
  // Members start up in declaration order, so model_ is already bound when buildCrossReference
  // reads it; moving xref_ above model_ would break this.
  std::vector<XrefEntry> xref_ = buildCrossReference(model_);
  std::vector<Block> blocks_;
};

// y starts below the title band. A block goes on a new page when it and, for a heading, the next
// block do not fit, counting a header row as well if one is still needed. A block that is too tall
// still goes on an empty page. With pageHeight 1200 and y 1150, a 60-pixel line needs 1210, so it
// opens a page: header at 44, line at 74.
std::vector<Page> paginate(const std::vector<Block>& blocks, int pageHeight) {
  std::vector<Page> pages(1);
  int y = kTitleHeight;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& block = blocks[i];
    int needed = block.height;
    if (block.keepWithNext && i + 1 < blocks.size()) needed += blocks[i + 1].height;
    const bool fresh = pages.back().blocks.empty();
    if (!fresh && y + needed + (block.diagramLine && !pages.back().diagramHeader ? kHeaderHeight : 0) > pageHeight) {
      pages.emplace_back();
      y = kTitleHeight;
    }
    Page& page = pages.back();
    if (block.diagramLine && !page.diagramHeader) {
      page.diagramHeader = true;
      page.blocks.push_back({nullptr, y});  // the column headers
      y += kHeaderHeight;
    }
    page.blocks.push_back({&block, y});
    y += block.height;
  }
  return pages;
}

void paintTitle(QPainter& p, const ProgramModel& model, const DocumentInfo& info, int page, int pages) {
  const Language l = languageFromFlag(model.languageTurkish);
  const int width = diagramWidth();
  p.setPen(Qt::black);
  p.setFont(documentFont(13, true));
  const QString name = info.fileName.isEmpty() ? tr(ui_text::kUntitled, l) : info.fileName;
  // The file name takes the top-left two-thirds and the print date is right-aligned on the same
  // row; the program title and "page x of y" share the second row.
  p.drawText(QRect(0, 0, width * 2 / 3, 22), Qt::AlignLeft | Qt::AlignVCenter, name);
  p.setFont(documentFont(11));
  p.drawText(QRect(0, 22, width / 2, 16), Qt::AlignLeft | Qt::AlignVCenter, qs(kMainWindowTitle));
  p.drawText(QRect(width / 3, 0, width * 2 / 3, 22), Qt::AlignRight | Qt::AlignVCenter,
             tr(ui_text::kPrintedOn, l) + ": " + info.date);
  p.drawText(QRect(width / 2, 22, width / 2, 16), Qt::AlignRight | Qt::AlignVCenter,
             tr(ui_text::kPageOf, l).arg(page).arg(pages));
  p.drawLine(0, kTitleHeight - 4, width, kTitleHeight - 4);
}

} // namespace

int paintProjectPages(QPainter& p, QSize pageSize, const ProgramModel& model, const DocumentInfo& info,
                      const std::function<void()>& newPage) {
  const Language language = languageFromFlag(model.languageTurkish);
  const std::vector<Block> blocks = DocumentBuilder(model, language).build();
  // The diagram's 966 pixels span the printable width.
  const qreal scale = static_cast<qreal>(pageSize.width()) / diagramWidth();
  const int pageHeight = static_cast<int>(pageSize.height() / scale);
  const std::vector<Page> pages = paginate(blocks, pageHeight);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // newPage runs between pages, never before the first, since the device already starts on one.
    if (i > 0) newPage();
    p.save();
    p.scale(scale, scale);
    paintTitle(p, model, info, static_cast<int>(i) + 1, static_cast<int>(pages.size()));
    for (const auto& [block, top] : pages[i].blocks) {
      p.save();
      if (block) {
        block->paint(p, top);
      } else {
        paintRow(p, model, 0, top);
      }
      p.restore();
    }
    p.restore();
  }
  return static_cast<int>(pages.size());
}

int printProject(QPagedPaintDevice& device, const ProgramModel& model, const DocumentInfo& info) {
  QPainter p(&device);
  const int pages =
      paintProjectPages(p, QSize(device.width(), device.height()), model, info, [&device] { device.newPage(); });
  p.end();
  return pages;
}

QSize diagramPictureSize(const ProgramModel& model) {
  // The picture has no title band: a header plus 60 pixels per used line. Three used lines give
  // 966 × 210.
  return {diagramWidth(), kHeaderHeight + kLineHeight * static_cast<int>(usedLines(model).size())};
}

void paintDiagramPicture(QPainter& p, const ProgramModel& model) {
  // A new QImage's pixels are not initialized, so the whole picture is filled before any row is
  // drawn.
  p.fillRect(QRect(QPoint(0, 0), diagramPictureSize(model)), kGridBackground);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(documentFont());
  paintRow(p, model, 0, 0);
  int top = kHeaderHeight;
  for (int line : usedLines(model)) {
    paintRow(p, model, line, top);
    top += kLineHeight;
  }
}

QImage diagramPicture(const ProgramModel& model) {
  QImage image(diagramPictureSize(model), QImage::Format_RGB32);
  QPainter p(&image);
  paintDiagramPicture(p, model);
  return image;
}

} // namespace ladder
