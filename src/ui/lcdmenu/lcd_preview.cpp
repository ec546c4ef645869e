/*
 * Draws a 16 by 2 character LCD cell by cell. It keeps two lines as QStrings, each converted from
 * Windows-1254 and then padded or cut to the display's width. setScreen and setMarked only store
 * their input and schedule a repaint. cell and row read back what is drawn, with the bottom-right
 * cell always blank. paintEvent draws the bezel, the glass, each cell's field, a red frame around
 * each marked top-row cell, and the glyphs.
 */
#include "ui/lcdmenu/lcd_preview.hpp"

#include <QFontDatabase>
#include <QPainter>

#include "convert/qt_text.hpp"
#include "core/text/cp1254.hpp"

namespace ladder {
namespace {

const QColor kGlass(192, 220, 192);
const QColor kField(178, 206, 178);
const QColor kGlyph(30, 48, 30);
const QColor kBezel(70, 84, 70);
const QColor kMark(200, 40, 20);

// The converted line is padded with blanks or cut to the display width. A 20-character text loses
// its last four characters, while a 3-character text gains 13 blanks.
QString lineFrom(const std::string& cp1254) {
  const std::string utf8 = cp1254ToUtf8(cp1254);
  QString line = qs(utf8);
  line.resize(kLcdColumns, QChar(' '));
  return line;
}

} // namespace

LcdPreview::LcdPreview(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // paintEvent fills the whole rectangle with the bezel colour first, so Qt need not clear the
  // background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  lines_.fill(QString(kLcdColumns, QChar(' ')));
  // With 15-pixel cells and a 3-pixel border the widget is fixed at 16 × 15 + 6 = 246 by 2 × 15 +
  // 6 = 36 pixels.
  setFixedSize(sizeHint());
}

QSize LcdPreview::sizeHint() const {
  return {kLcdColumns * kCellSize + 2 * kBorder, kLcdRows * kCellSize + 2 * kBorder};
}

void LcdPreview::setScreen(const LcdScreen& screen) {
  for (int r = 0; r < kLcdRows; ++r) lines_[static_cast<std::size_t>(r)] = lineFrom(screen.lines[static_cast<std::size_t>(r)]);
  // Only the trimmed rows go into the description, joined by a newline, so trailing padding is not
  // read aloud.
  setAccessibleDescription(row(0).trimmed() + '\n' + row(1).trimmed());
  update();
}

void LcdPreview::setMarked(std::bitset<kLcdColumns> topRow) {
  marked_ = topRow;
  update();
}

QChar LcdPreview::cell(int r, int column) const {
  // Out-of-range positions read as a blank instead of failing.
  if (r < 0 || r >= kLcdRows || column < 0 || column >= kLcdColumns) return QChar(' ');
  if (r == kLcdRows - 1 && column == kLcdColumns - 1) return QChar(' ');
  return lines_[static_cast<std::size_t>(r)].at(column);
}

QString LcdPreview::row(int r) const {
  QString text;
  for (int c = 0; c < kLcdColumns; ++c) text += cell(r, c);
  return text;
}

void LcdPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), kBezel);
  // The glass is inset by kBorder - 1, which is 2 pixels, so one pixel of glass shows around the
  // outer cells.
  const QRect glass = rect().adjusted(kBorder - 1, kBorder - 1, -(kBorder - 1), -(kBorder - 1));
  p.fillRect(glass, kGlass);

  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Glyphs are 13 pixels high in 15-pixel cells, leaving a pixel of field on each side.
  font.setPixelSize(kCellSize - 2);
  font.setBold(true);
  p.setFont(font);
  for (int r = 0; r < kLcdRows; ++r) {
    for (int c = 0; c < kLcdColumns; ++c) {
      const QRectF box(kBorder + c * kCellSize, kBorder + r * kCellSize, kCellSize, kCellSize);
      if (r == kLcdRows - 1 && c == kLcdColumns - 1) continue;  // plain glass
      const QRectF field = box.adjusted(1, 1, -1, -1);
      p.fillRect(field, kField);
      if (r == 0 && marked_[static_cast<std::size_t>(c)]) {
        p.setPen(QPen(kMark, 1.5));
        // The frame is inset by half its pen width, so the 1.5-pixel line stays inside the field.
        p.drawRect(field.adjusted(0.75, 0.75, -0.75, -0.75));
      }
      const QChar ch = cell(r, c);
      // Blanks get no glyph; their field alone shows.
      if (ch != QChar(' ')) {
        p.setPen(kGlyph);
        p.drawText(field, Qt::AlignCenter, QString(ch));
      }
    }
  }
}

} // namespace ladder
