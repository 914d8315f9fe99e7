#include "core/foundation/TXmlNestingScanner.h"

#include <tinyxml.h>

#include <cstring>
#include <string>

namespace Velt {

namespace {

constexpr TiXmlEncoding kEncoding = TIXML_ENCODING_UTF8;

// TinyXML's lexical helpers, reached through a derived class because they are protected.
// Never instantiated.
class TTinyXmlLexer : public TiXmlBase {
public:
    using TiXmlBase::IsAlpha;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

enum class TNodeKind { kDeclaration, kComment, kCData, kUnknown, kElement };

const char* SkipSpace(const char* p)
{
    return p != nullptr ? TTinyXmlLexer::SkipWhiteSpace(p, kEncoding) : nullptr;
}

bool StartsWith(const char* p, const char* tag, bool ignoreCase)
{
    return TTinyXmlLexer::StringEqual(p, tag, ignoreCase, kEncoding);
}

// The kind of node at '<', tested in the order TiXmlNode::Identify tests it.
TNodeKind Identify(const char* p)
{
    if (StartsWith(p, "<?xml", true))
        return TNodeKind::kDeclaration;
    if (StartsWith(p, "<!--", false))
        return TNodeKind::kComment;
    if (StartsWith(p, "<![CDATA[", false))
        return TNodeKind::kCData;
    if (StartsWith(p, "<!", false))
        return TNodeKind::kUnknown;
    const unsigned char next = static_cast<unsigned char>(p[1]);
    if (TTinyXmlLexer::IsAlpha(next, kEncoding) != 0 || next == '_')
        return TNodeKind::kElement;
    return TNodeKind::kUnknown;
}

// A node without children, read by TinyXML's own parser for it; null where it fails.
const char* SkipLeaf(TNodeKind kind, const char* p)
{
    switch (kind) {
    case TNodeKind::kDeclaration: {
        TiXmlDeclaration declaration;
        return declaration.Parse(p, nullptr, kEncoding);
    }
    case TNodeKind::kComment: {
        TiXmlComment comment;
        return comment.Parse(p, nullptr, kEncoding);
    }
    case TNodeKind::kCData: {
        TiXmlText cdata("");
        cdata.SetCDATA(true);
        return cdata.Parse(p, nullptr, kEncoding);
    }
    default: {
        TiXmlUnknown unknown;
        return unknown.Parse(p, nullptr, kEncoding);
    }
    }
}

// Text between tags up to the next '<' the parser sees; null where the parser fails.
// Like TiXmlElement::ReadValue, text keeps its leading white space only when the parser
// does not condense white space.
const char* SkipText(const char* p, const char* withWhiteSpace)
{
    TiXmlText text("");
    return text.Parse(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhiteSpace, nullptr, kEncoding);
}

// "</name" up to its '>'. The parser accepts only the name of the innermost open element
// followed by white space and '>', which ends at the same '>'; anything else ends its
// parse.
const char* SkipEndTag(const char* p)
{
    const char* close = std::strchr(p, '>');
    return close != nullptr ? close + 1 : nullptr;
}

struct TStartTag {
    const char* next = nullptr; // after the tag; null where the parser fails
    bool opened = false;        // ends in '>' rather than "/>"
    bool tooManyAttributes = false;
};

// "<name attributes>" or "<name attributes/>", read like TiXmlElement::Parse reads it.
TStartTag ReadStartTag(const char* p, int maxAttributes)
{
    TStartTag tag;
    std::string name;
    p = TTinyXmlLexer::ReadName(SkipSpace(p + 1), &name, kEncoding);
    int attributes = 0;
    while (p != nullptr && *p != '\0') {
        p = SkipSpace(p);
        if (p == nullptr || *p == '\0')
            return tag;
        if (*p == '/') {
            tag.next = p[1] == '>' ? p + 2 : nullptr;
            return tag;
        }
        if (*p == '>') {
            tag.next = p + 1;
            tag.opened = true;
            return tag;
        }
        if (++attributes > maxAttributes) {
            tag.tooManyAttributes = true;
            return tag;
        }
        TiXmlAttribute attribute;
        p = attribute.Parse(p, nullptr, kEncoding);
    }
    return tag;
}

} // namespace

TXmlNestingScanner::TVerdict TXmlNestingScanner::Scan(const char* text, int maxDepth, int maxAttributes)
{
    int depth = 0; // elements open around p
    const char* withWhiteSpace = text;
    const char* p = SkipSpace(text);
    while (p != nullptr && *p != '\0') {
        if (*p != '<') {
            // Text outside every element ends the document's parse.
            if (depth == 0)
                break;
            p = SkipText(p, withWhiteSpace);
        } else if (depth > 0 && StartsWith(p, "</", false)) {
            p = SkipEndTag(p);
            --depth;
        } else {
            const TNodeKind kind = Identify(p);
            if (kind != TNodeKind::kElement) {
                p = SkipLeaf(kind, p);
            } else {
                if (depth >= maxDepth)
                    return TVerdict::kTooDeep;
                const TStartTag tag = ReadStartTag(p, maxAttributes);
                if (tag.tooManyAttributes)
                    return TVerdict::kTooManyAttributes;
                p = tag.next;
                if (tag.opened)
                    ++depth;
            }
        }
        withWhiteSpace = p;
        p = SkipSpace(p);
    }
    return TVerdict::kWithinLimits;
}

} // namespace Velt
