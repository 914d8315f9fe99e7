#pragma once

#include <string>
#include <string_view>

namespace Velt {

// Text files that other programs write as XML in a one-byte encoding, read as the UTF-8 the
// engine's parsers expect, with their line ends as XML reads them.

enum class XmlEncoding { kUtf8, kLatin1, kWindows1252, kOther };

// The encoding the document's declaration names ('<?xml ... encoding="..."?>' at its start,
// after a UTF-8 byte-order mark if any; the name in any case): UTF-8 (or its subset
// US-ASCII), ISO-8859-1, Windows-1252, or another one. A document without a declaration, or
// whose declaration names no encoding, is UTF-8. `name` receives the declared name, empty
// when there is none.
XmlEncoding DeclaredXmlEncoding(std::string_view text, std::string& name);

// ISO-8859-1 or Windows-1252 bytes as UTF-8. Windows-1252's bytes 0x80-0x9F are its
// punctuation, euro sign and letters; the five it leaves unassigned stay the control
// characters of the same codes, as ISO-8859-1 has them.
std::string SingleByteToUtf8(std::string_view bytes, XmlEncoding encoding);

// The text with every CR LF pair and every lone CR made one LF, as an XML reader sees the
// line ends of a file saved on Windows or an old Mac.
std::string WithXmlLineEnds(std::string_view text);

} // namespace Velt
