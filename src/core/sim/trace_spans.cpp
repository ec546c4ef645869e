/*
 * Turns one lane into pixel spans for a view. It starts at the transition in force at the view's
 * first tick and steps right. Each step draws either a run up to the next transition or, when
 * several transitions share one pixel column, a busy column holding the last of their values.
 */
#include "core/sim/trace_spans.hpp"

#include <algorithm>
#include <cmath>

namespace ladder {

void traceSpans(const TraceLane& lane, int64_t endTick, const TraceWindow& window, std::vector<TraceSpan>& out) {
  out.clear();
  const std::size_t n = lane.size();
  if (n == 0 || window.width <= 0 || !(window.ticksPerPixel > 0)) return;
  const double viewEnd = std::min(static_cast<double>(window.width), window.pixelOf(static_cast<double>(endTick)));

  auto emit = [&](double x0, double x1, int32_t value, bool busy, bool edge) {
    x1 = std::min(x1, viewEnd);
    if (x1 <= x0) return;
    if (busy && !out.empty() && out.back().busy && out.back().x1 >= x0) {
      out.back().x1 = x1;
      out.back().value = value;
      return;
    }
    out.push_back({x0, x1, value, busy, edge});
  };

  std::size_t i = lane.indexAt(static_cast<int64_t>(std::floor(window.firstTick)));
  double x = window.pixelOf(static_cast<double>(lane.tick(i)));
  bool edge = i > 0 && x >= 0;
  x = std::max(x, 0.0);
  while (x < viewEnd) {
    const std::size_t next = i + 1;
    const double xn = next < n ? window.pixelOf(static_cast<double>(lane.tick(next))) : viewEnd;
    if (xn >= viewEnd) {
      emit(x, viewEnd, lane.value(i), false, edge);
      break;
    }
    // The changes that fall into the next change's pixel column.
    const double column = std::floor(xn);
    const auto columnEnd = static_cast<int64_t>(std::ceil(window.tickAt(column + 1)));
    const std::size_t k = lane.indexFrom(columnEnd);
    // k - next counts the transitions inside the column. Example: at 10 ticks per pixel from tick
    // 0, with transitions at 0, 23, 25, 27 and 40, the column is 2, columnEnd is 30 and k - next
    // is 3. So a run covers 0..2, and a busy span 2..3 takes the value set at 27.
    if (k - next <= 1) {
      emit(x, xn, lane.value(i), false, edge);
      i = next;
      x = xn;
      edge = true;
      continue;
    }
    emit(x, column, lane.value(i), false, edge);
    emit(std::max(column, x), column + 1, lane.value(k - 1), true, false);
    i = k - 1;
    x = column + 1;
    edge = false;
  }
}

} // namespace ladder
