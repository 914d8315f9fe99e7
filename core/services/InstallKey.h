#pragma once

#include "core/foundation/TString.h"

#include <vector>

namespace Velt {

class TDataCipher;

// The keys of this installation's preferences section, so that several installations can
// share one preferences file.
struct TInstallKeys {
    // The key, by the first rule that applies:
    // 1. "install.txt" opens through the file layer and holds text besides blanks and line
    //    breaks: that text (up to the first NUL, at most kMaxInstallTextBytes bytes) without
    //    the blanks and line breaks around it, as an editor may add them, ASCII letters
    //    lower-cased, encrypted to Base64 text by the cipher (text plus NUL);
    // 2. "install.txt" opens but holds nothing else: the key of the previous start when there
    //    is one, else the plain text "unknown";
    // 3. no "install.txt": the setting "installkey" lower-cased, or "unknown" when it is
    //    empty, encrypted as in rule 1.
    TString key;
    // Rule 3: the key of the previous start, whose section this installation goes on with
    // while its own key has no section (the file that named its section went missing);
    // empty otherwise.
    TString lastStartKey;
    // Keys the installation's players may be stored under from earlier starts: its folder's
    // key (rule 3, from before it had an "install.txt") and the key of the text as read,
    // blanks and all, when that differs from the key.
    std::vector<TString> formerKeys;
};

// Uses the cipher: one thread at a time per cipher.
TInstallKeys ComputeInstallKeys(TDataCipher& cipher, const TString& lastKey, bool hasLastKey);

// The key made from an install text by rules 1 and 3: lower-cased and encrypted.
TString EncryptInstallText(TDataCipher& cipher, const TString& text);

// An install text is a short marker; a larger file is read only this far.
constexpr int kMaxInstallTextBytes = 64 * 1024;

} // namespace Velt
