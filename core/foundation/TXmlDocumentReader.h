#pragma once

#include "core/foundation/TString.h"

#include <cstddef>
#include <string>

class TiXmlDocument;

namespace Velt {

// The one way the engine parses XML: from a file of the file layer or from memory, into
// a TinyXML document, as UTF-8 (a UTF-16 document, told by its byte-order mark or its
// first '<', is turned into UTF-8 first). A document the parser could not bear is refused before
// it parses, with one log line naming it:
//   - larger than the caller's size limit (checked on the file's size before anything
//     is allocated);
//   - an element nested deeper than kMaxDepth (TinyXML recurses per level while parsing
//     and destroying);
//   - an element with more than kMaxAttributes attributes (TinyXML's attribute check is
//     quadratic).
// A refused, missing, short or malformed document leaves the document without nodes and
// returns false; only refusals are logged, the caller reports the rest as it needs. A
// caller that passes failure gets the reason there instead ("is too large (...)", "does
// not parse: <parser's text> at line N", "is a folder, not a file", ...: a clause to follow
// the document's name; empty when the file is missing or cannot be opened) and no log line:
// it reports the reason itself.
// Stateless: any thread may read, each into its own document.
class TXmlDocumentReader {
public:
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxAttributes = 64;

    // Reads the whole file through the file layer, then parses it as ParseXmlDocument does.
    static bool ParseXmlFile(
        const TString& path, std::size_t maxBytes, TiXmlDocument& document, TString* failure = nullptr);

    // Parses length bytes of text (not NUL-terminated; null with length 0 is an empty
    // document). name only names the document in log lines.
    static bool ParseXmlDocument(const char* text, std::size_t length, std::size_t maxBytes,
        const TString& name, TiXmlDocument& document, TString* failure = nullptr);

private:
    // The file's bytes, or false when it cannot be opened, is over maxBytes (logged) or
    // does not read completely.
    static bool ReadFileBytes(
        const TString& path, std::size_t maxBytes, std::string& bytes, TString* failure);
    // Scans and parses bytes that already end in the parser's NUL padding.
    static bool ParsePadded(
        const std::string& padded, const TString& name, TiXmlDocument& document, TString* failure);
};

} // namespace Velt
