#pragma once
// What one lane of the timing trace looks like at a zoom: the runs of a
// value as pixel ranges, and a busy column wherever more than one change
// falls into one pixel. The visible range is found by binary search and
// every step advances at least one pixel, so the work depends on the width
// of the view, not on the length of the recording.

#include <cstdint>
#include <vector>

#include "core/sim/trace_recorder.hpp"

namespace ladder {

// Pixel x of the view shows the ticks [firstTick + x * ticksPerPixel,
// firstTick + (x + 1) * ticksPerPixel); the value of tick t holds from t to t + 1.
struct TraceWindow {
  double firstTick = 0;
  double ticksPerPixel = 1;
  int width = 0;
  double pixelOf(double tick) const { return (tick - firstTick) / ticksPerPixel; }
  double tickAt(double x) const { return firstTick + x * ticksPerPixel; }
};

struct TraceSpan {
  double x0 = 0;  // left edge in pixels, clipped to the view
  double x1 = 0;  // right edge
  int32_t value = 0;
  bool busy = false;  // several changes within one pixel column: x0..x1 are whole columns
  bool startsWithEdge = false;  // the value changes at x0 (not clipped, not the lane's start)
  friend bool operator==(const TraceSpan&, const TraceSpan&) = default;
};

// The spans of the lane inside the view, left to right; the lane ends at
// endTick (the tick after the last recorded one). out is cleared first.
void traceSpans(const TraceLane& lane, int64_t endTick, const TraceWindow& window, std::vector<TraceSpan>& out);

} // namespace ladder
