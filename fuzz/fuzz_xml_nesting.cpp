// Any bytes through the XML nesting scan with small limits, then, when the scan lets them
// through, through TinyXML itself: the tree TinyXML builds (also the part it keeps after a
// parse error) must nest no deeper and carry no more attributes per element than the scan
// allowed. A scan that counted less than the parser reaches would let a deep document
// overflow the stack.
#include "core/foundation/TXmlNestingScanner.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxDepth = 6;
constexpr int kMaxAttributes = 3;

int CountAttributes(const TiXmlElement& element)
{
    int count = 0;
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
        ++count;
    return count;
}

// Walks the tree without recursion.
void CheckTree(const TiXmlDocument& document)
{
    std::vector<std::pair<const TiXmlNode*, int>> pending{{&document, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > kMaxDepth)
            std::abort();
        if (const TiXmlElement* element = node->ToElement();
            element != nullptr && CountAttributes(*element) > kMaxAttributes)
            std::abort();
        for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
            pending.push_back({child, child->ToElement() != nullptr ? depth + 1 : depth});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    text.append(4, '\0');
    if (Velt::TXmlNestingScanner::Scan(text.c_str(), kMaxDepth, kMaxAttributes)
        != Velt::TXmlNestingScanner::TVerdict::kWithinLimits)
        return 0;
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    CheckTree(document);
    return 0;
}
