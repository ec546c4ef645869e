#pragma once
// The timing pictures of the timer window (one per mode) and of the counter
// window, as data: lanes of levels with the times at which they change, a
// lane of counter values, and the tA / tB spans to mark. The windows paint
// them; nothing here knows about pixels beyond the pictures' sizes.

#include <string>
#include <utility>
#include <vector>

#include "core/params/parameter_rules.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

struct TimingLane {
  Text name;
  std::vector<int> edges;  // times at which the level flips, rising first; ascending
  // A lane of values instead of levels: each text holds from its time on.
  std::vector<std::pair<int, std::string>> values;
  bool isValues() const { return !values.empty(); }
};

// A duration to mark with arrows under a lane: from..to, labelled "tA" or "tB".
struct TimingSpan {
  int lane;
  int from;
  int to;
  Text label;
};

struct TimingPicture {
  PictureSize size{0, 0};
  int duration = 0;  // times run 0..duration
  std::vector<TimingLane> lanes;
  std::vector<TimingSpan> spans;
  std::vector<Text> notes;  // lines of text under the lanes
};

// The level of a level lane at a time (after the edges at or before it).
bool levelAt(const TimingLane& lane, int time);

// The picture of a timer mode (0..11 = A..L); an empty picture outside them.
TimingPicture timerTimingPicture(int32_t mode);
// The counter window's picture: an up counter with preset 3 counting,
// turning back with its direction input and being reset.
TimingPicture counterTimingPicture();

} // namespace ladder
