#pragma once
// What a cell of the diagram holds, in the user's words: "I1 NC", "wire",
// "(empty)"; a link's arms ("up, down"); a coil with its type ("Q1 coil,
// level", "T2 Start"). The device comparison and the spoken grid cells say
// the same.

#include <cstdint>
#include <string>

#include "core/model/program_model.hpp"
#include "core/text/language_tables.hpp"

namespace ladder {

std::string contactWords(const ContactCell& cell, Language language);
std::string linkWords(int32_t shape, Language language);
std::string coilWords(const CoilCell& coil, Language language);

} // namespace ladder
