#pragma once
// The ranges of the program model's fields that an editor or an importer may
// write: the parameter windows and the JSON import both take their limits
// from here, so a value one of them accepts the other accepts too. Values
// loaded from a project file are kept as they stand (see program_model.hpp).

#include <cstdint>

#include "core/model/program_model.hpp"

namespace ladder {

struct FieldRange {
  int32_t min;
  int32_t max;
  constexpr bool contains(int64_t value) const { return value >= min && value <= max; }
};

// Header values.
inline constexpr FieldRange kLanguageFlagRange{0, 1};
inline constexpr FieldRange kCommPortRange{1, 4};
inline constexpr FieldRange kDiagramModeRange{0, 1};
inline constexpr FieldRange kMenuCodeEnabledRange{0, 1};

// Diagram cells.
inline constexpr FieldRange kElementKindRange{0, static_cast<int32_t>(ElementKind::Counter)};
inline constexpr FieldRange kLinkShapeRange{0, kLinkShapeCount - 1};
inline constexpr FieldRange kNormallyClosedRange{0, 1};

// Every show-ladder-comment flag: timers, counters and the notes.
inline constexpr FieldRange kShowLadderCommentRange{0, 1};

// Timers.
inline constexpr FieldRange kTimerModeRange{0, kTimerModeCount - 1};
inline constexpr FieldRange kTimeUnitRange{0, kTimeUnitCount - 1};
// Units 0 and 1: four digits of hundredths or tenths (99.99 s, 999.9 s).
inline constexpr FieldRange kTimeCountRange{0, 9999};
// Units 2 and 3: 99:59 minutes:seconds or hours:minutes, kept as 99 * 60 + 59.
inline constexpr FieldRange kClockTimeRange{0, 99 * 60 + 59};
constexpr FieldRange timePresetRange(int32_t unit) {
  return unit == static_cast<int32_t>(TimeUnit::MinutesSeconds) || unit == static_cast<int32_t>(TimeUnit::HoursMinutes)
             ? kClockTimeRange
             : kTimeCountRange;
}

// Counters.
inline constexpr FieldRange kCounterDirectionRange{0, 1};
inline constexpr FieldRange kCounterPresetRange{0, kCounterPresetMax};

// LCD menu: password levels, the SET-menu parameter list (the tA and tB of
// 16 timers, then the presets of 16 counters; -1 = empty) and info screens.
inline constexpr int kParameterListSize = 3 * kTimerCount;
inline constexpr FieldRange kMenuLevelRange{0, 1};
inline constexpr FieldRange kParameterItemRange{-1, kParameterListSize - 1};
inline constexpr FieldRange kInfoDurationRange{0, 999};

// Text capacities, in Windows-1254 characters.
inline constexpr int kLadderCommentCapacity = 20;
inline constexpr int kCommentCapacity = 45;
inline constexpr int kLineCommentCapacity = 38;
static_assert(decltype(TimerSetting::ladderComment)::capacity == kLadderCommentCapacity);
static_assert(decltype(ResourceNote::comment)::capacity == kCommentCapacity);

} // namespace ladder
