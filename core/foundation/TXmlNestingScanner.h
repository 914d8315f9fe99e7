#pragma once

#include <cstddef>

namespace Velt {

// Measures an XML text before TinyXML parses it. TinyXML recurses once per nested element
// while it parses and again while the document is destroyed, and it compares every new
// attribute of an element with all earlier ones, so a deep or attribute-laden document
// can overflow the stack or take minutes. The scan walks the text without recursion and
// splits it exactly where TinyXML does: it reuses TinyXML's own readers for names,
// attribute values, text, comments, CDATA sections, declarations and unknown tags (so
// entities, multi-byte characters, quoted '>' and self-closing tags count as they do in
// the parser). Where TinyXML would stop with an error the scan may go on: it never
// reports less nesting than the parser would reach.
//
// The text must end with NUL bytes as TinyXML's input does; the scan reads until the
// parser would stop. Stateless: any thread may scan.
class TXmlNestingScanner {
public:
    enum class TVerdict {
        kWithinLimits,
        kTooDeep,           // an element sits deeper than the depth limit
        kTooManyAttributes, // an element has more attributes than the attribute limit
    };

    // Time and memory in proportion to the text; stops at the first element over a limit.
    static TVerdict Scan(const char* text, int maxDepth, int maxAttributes);
};

} // namespace Velt
