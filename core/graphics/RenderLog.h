#pragma once

#include <string>
#include <vector>

namespace Velt {

// Stand-in for the engine log until it is part of the foundation: the renderer writes its
// lines here, and they are kept in memory so that a caller can read them back.
// Once the engine log exists these forward to it.
void LogMessage(const char* text);
void LogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The lines written since the last call; the record starts again empty.
std::vector<std::string> TakeLoggedLines();

} // namespace Velt
