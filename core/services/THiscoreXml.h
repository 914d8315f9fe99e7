#pragma once

#include "core/services/HiscoreRecords.h"

#include <cstddef>
#include <string>

namespace Velt {

// The XML text of the score file. Written as the XML declaration line, then one TinyXML
// document per element, printed with four spaces of indentation and one element per line:
// - each user record: <user player name pass />, every attribute always;
// - each score table: <score name> holding <row rank score submit [guid] [name] [gameData]
//   [version] />, the bracketed attributes only when not empty;
// - each medal list: <medals user> holding <medal medalname type mode gameData submit />,
//   every attribute always.
// Attribute values are escaped as TinyXML escapes them. Texts are written and read as
// well-formed UTF-8: a NUL or a byte that starts no UTF-8 sequence becomes U+FFFD (TinyXML
// would otherwise misread the attribute and lose the records after it). Stateless: any
// thread.
class THiscoreXml {
public:
    // A larger text is refused unread.
    static constexpr std::size_t kMaxTextBytes = 32u << 20;

    static std::string Write(const HiscoreData& data);

    // Reads the records of a text into data (emptied first). A missing attribute reads as
    // empty text or 0; a score element without rows and a medal list without a user are
    // skipped; a later record of the same key replaces an earlier one. False, with data
    // empty and the parser's reason in failure, when the text is not XML the reader takes.
    static bool Read(const char* text, std::size_t length, HiscoreData& data, std::string& failure);
};

} // namespace Velt
