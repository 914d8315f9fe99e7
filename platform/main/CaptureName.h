#pragma once

#include <string>

namespace Velt {

// The rule for the file name of a capture that a test switch or an input script asks for:
// a path relative to the user folder, which the capture cannot leave. Empty when the name
// keeps to it; otherwise what is wrong with it, as a sentence for the person who wrote it.
// Refused: an empty name, an absolute path, a ".." part (with "/" or "\" between parts)
// and a ":" (a file-layer prefix would name another folder).
std::string CaptureNameProblem(const std::string& name);
// The same rule for another file that a test switch writes into the user folder, named in
// the sentence as what (e.g. "frame-time record").
std::string UserFileNameProblem(const std::string& what, const std::string& name);

} // namespace Velt
