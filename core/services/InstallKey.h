#pragma once

#include "core/foundation/TString.h"

namespace Velt {

class TDataCipher;

// The key of the preferences section of this installation, so that several installations
// can share one preferences file. The first rule that applies:
// 1. "install.txt" opens through the file layer and is not empty: its text (up to the first
//    NUL, at most kMaxInstallTextBytes bytes), ASCII letters lower-cased, nothing trimmed,
//    encrypted to Base64 text by the cipher (text plus NUL);
// 2. "install.txt" opens but is empty: lastKey (the key of the previous start) when
//    hasLastKey, else the plain text "unknown";
// 3. no "install.txt": the setting "installkey" lower-cased, or "unknown" when it is empty,
//    encrypted as in rule 1.
// Uses the cipher: one thread at a time per cipher.
TString ComputeInstallKey(TDataCipher& cipher, const TString& lastKey, bool hasLastKey);

// The key of rule 3 alone: what this installation was known by while it had no
// "install.txt".
TString ComputeFolderInstallKey(TDataCipher& cipher);

// The key made from an install text by rules 1 and 3: lower-cased and encrypted.
TString EncryptInstallText(TDataCipher& cipher, const TString& text);

// An install text is a short marker; a larger file is read only this far.
constexpr int kMaxInstallTextBytes = 64 * 1024;

} // namespace Velt
