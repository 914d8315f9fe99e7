#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// Per-cent encoding of form parameters and URL parts: each of the 24 characters
// space " # $ % & + , / : ; < = > ? @ [ \ ] ^ ` { | } becomes "%" and its two upper-case
// hexadecimal digits; every other byte (letters, digits, ! ' ( ) * - . _ ~, control
// characters, UTF-8 sequences) passes unchanged.
TString UrlEncode(const TString& text);

} // namespace Velt
