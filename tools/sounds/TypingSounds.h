#pragma once

#include <cstdint>
#include <vector>

namespace Velt {

// The four key clicks of the game's text field, numbered 1 to 4: soft, short and each a
// little different in pitch and body, so that typing sounds like a keyboard and not like a
// repeated sample. Other numbers give the first click.
constexpr int kTypingSoundCount = 4;
std::vector<std::int16_t> TypingSound(int number);

} // namespace Velt
