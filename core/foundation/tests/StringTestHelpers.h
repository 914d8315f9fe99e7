#pragma once

#include "core/foundation/TString.h"

#include <string>

// Short names for the search flags and the natural start, and the bytes of a string, for the
// string tests.
namespace StringTest {

const int N = Velt::TString::kNaturalStart;
const unsigned int kNoCase = Velt::TStringSearchFlags::kNoCase;
const unsigned int kAll = Velt::TStringSearchFlags::kAll;
const unsigned int kBackward = Velt::TStringSearchFlags::kBackward;
const unsigned int kAfter = Velt::TStringSearchFlags::kIndexAfter;
const unsigned int kAnchored = Velt::TStringSearchFlags::kAnchored;

inline std::string Str(const Velt::TString& s)
{
    return std::string(s.c_str(), static_cast<size_t>(s.ByteLength()));
}

} // namespace StringTest
