#pragma once
// The texts a grid cell shows for its element: the label (I3, i3, CQ1, SAC,
// RT3, CCG) and the element's ladder comment when it is to be shown.

#include <string>

#include "core/model/program_model.hpp"

namespace ladder {

// KindLetters: upper case for a normally open contact, lower case for a
// normally closed one; "" for an empty position or a wire.
std::string contactLabel(const ContactCell& cell);
// The coil's type prefix, kind letter and number character; "" without a coil.
std::string coilLabel(const CoilCell& coil);
// The ladder comment of element (kind, number) when its record says to show
// it; nullptr otherwise (also for kinds and numbers out of range).
// The ladder comment of element (kind, number) whether shown or not.
const ShortString<20>* ladderComment(const ProgramModel& model, int32_t kind, int32_t number);
const ShortString<20>* shownLadderComment(const ProgramModel& model, int32_t kind, int32_t number);

} // namespace ladder
