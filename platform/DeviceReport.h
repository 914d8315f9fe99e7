#pragma once

#include "core/foundation/TString.h"

#include <string>
#include <utility>
#include <vector>

namespace Velt {

// The device report for support and usage statistics: an XML text with the root element
// "specs" and one element per fact, in a fixed order. The graphics facts come from the
// OpenGL context current on the calling thread (empty without one); the system facts from
// uname, /proc/cpuinfo, /proc/meminfo, the locale environment and SDL's video and audio
// drivers. Facts Linux does not offer stay as empty elements. Call it on the thread that
// owns the window.
TString CollectDeviceSpecs();

// The report's XML text for the given (name, value) facts.
TString PrintDeviceSpecs(const std::vector<std::pair<std::string, std::string>>& facts);

} // namespace Velt
