#include "core/foundation/SpreadsheetRowCells.h"

#include "core/foundation/Utf8.h"

#include <tinyxml.h>

#include <cstddef>

namespace Velt {

namespace SpreadsheetRowCellsText {

constexpr std::size_t npos = std::string_view::npos;
constexpr int kTextColumn = 2;

// Gives the scanner TinyXML's own decoding of entities and character references.
class TXmlEntityDecoder : public TiXmlBase {
public:
    using TiXmlBase::GetEntity;
};

// Appends XML text with the five named entities and numeric character references turned
// into their characters (UTF-8), decoded by TinyXML. Whatever does not decode to a
// character (an unknown entity, a bad or NUL reference, a reference to a surrogate, a bare
// '&') stays as it is.
void AppendDecoded(std::string& out, std::string_view raw)
{
    const std::string source(raw);
    const char* p = source.c_str();
    while (*p != '\0') {
        if (*p != '&') {
            out += *p++;
            continue;
        }
        char value[4] = {};
        int length = 0;
        const char* next = TXmlEntityDecoder::GetEntity(p, value, &length, TIXML_ENCODING_UTF8);
        // A reference to a surrogate or past U+10FFFF encodes no character.
        if (next == nullptr || length <= 0 || (length == 1 && value[0] == '\0')
            || !IsStrictUtf8(value, std::size_t(length))) {
            out += *p++;
            continue;
        }
        out.append(value, std::size_t(length));
        p = next;
    }
}

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.';
}

// The local name of the tag whose '<' (and '/' of an end tag) ends just before `at`: the
// name after any "prefix:".
std::string_view LocalName(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && (IsNameChar(text[end]) || text[end] == ':'))
        ++end;
    const std::string_view name = text.substr(at, end - at);
    const std::size_t colon = name.rfind(':');
    return colon == npos ? name : name.substr(colon + 1);
}

// The '<' of the first start tag at or after `from` whose local name is `name`, or npos.
std::size_t FindStartTag(std::string_view text, std::size_t from, std::string_view name)
{
    for (std::size_t at = text.find('<', from); at != npos; at = text.find('<', at + 1)) {
        if (LocalName(text, at + 1) == name)
            return at;
    }
    return npos;
}

// The '<' of the first end tag at or after `from` whose local name is `name`, or npos.
std::size_t FindEndTag(std::string_view text, std::size_t from, std::string_view name)
{
    for (std::size_t at = text.find("</", from); at != npos; at = text.find("</", at + 2)) {
        if (LocalName(text, at + 2) == name)
            return at;
    }
    return npos;
}

// The position after the '>' that closes the tag at `at` (quoted attribute values may hold
// '>'); the text's size when it never closes.
std::size_t AfterTag(std::string_view text, std::size_t at)
{
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            quote = c == quote ? char(0) : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return text.size();
}

// The number an attribute of that local name (any prefix) of the tag holds; 0 when it has
// none or the value is not a number.
int NumberAttribute(std::string_view tag, std::string_view name)
{
    for (std::size_t at = tag.find(name); at != npos; at = tag.find(name, at + name.size())) {
        const bool startsName = at > 0 && (tag[at - 1] == ':' || tag[at - 1] == ' ' || tag[at - 1] == '\t'
                                              || tag[at - 1] == '\n' || tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '='))
            ++i;
        if (!startsName || i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            continue;
        int number = 0;
        for (++i; i < tag.size() && tag[i] >= '0' && tag[i] <= '9'; ++i)
            number = number < 100000 ? number * 10 + (tag[i] - '0') : number;
        return number;
    }
    return 0;
}

// The text of the element whose content starts at `from`, up to its end tag (the first end
// tag that closes no tag opened inside it, whatever its name, so that a value whose end tag
// is missing ends with the enclosing element): text decoded, CDATA as written, comments
// and nested tags dropped.
std::string ElementText(std::string_view text, std::size_t from)
{
    std::string value;
    int depth = 0;
    std::size_t at = from;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        AppendDecoded(value, text.substr(at, (open == npos ? text.size() : open) - at));
        if (open == npos)
            break;
        const std::string_view rest = text.substr(open);
        if (rest.substr(0, 9) == "<![CDATA[") {
            const std::size_t close = text.find("]]>", open + 9);
            value.append(text.substr(open + 9, (close == npos ? text.size() : close) - open - 9));
            at = close == npos ? text.size() : close + 3;
        } else if (rest.substr(0, 4) == "<!--") {
            const std::size_t close = text.find("-->", open + 4);
            at = close == npos ? text.size() : close + 3;
        } else if (rest.substr(0, 2) == "</") {
            if (depth-- == 0)
                break;
            at = AfterTag(text, open);
        } else {
            at = AfterTag(text, open);
            depth += at >= 2 && text[at - 2] == '/' ? 0 : 1;
        }
    }
    return value;
}

// The first Data element of a cell's content that is not inside its comment.
bool FindData(std::string_view cell, std::string& value)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t data = FindStartTag(cell, from, "Data");
        const std::size_t comment = FindStartTag(cell, from, "Comment");
        if (data == npos)
            return false;
        if (comment != npos && comment < data) {
            const std::size_t end = FindEndTag(cell, comment, "Comment");
            if (end == npos)
                return false;
            from = end + 2;
            continue;
        }
        const std::size_t content = AfterTag(cell, data);
        const bool selfClosing = content >= 2 && cell[content - 2] == '/';
        value = selfClosing ? std::string() : ElementText(cell, content);
        return true;
    }
}

void Store(SpreadsheetRowCells& cells, int column, bool found, std::string value)
{
    if (column == 1) {
        cells.hasLabel = found;
        cells.label = std::move(value);
    } else if (column == kTextColumn) {
        cells.text = std::move(value);
    }
}

// A row written without "<Cell" tags: its Data elements are the columns in order.
SpreadsheetRowCells ReadBareDataRow(std::string_view row)
{
    SpreadsheetRowCells cells;
    std::size_t from = 0;
    for (int column = 1; column <= kTextColumn; ++column) {
        const std::size_t data = FindStartTag(row, from, "Data");
        if (data == npos)
            break;
        const std::size_t content = AfterTag(row, data);
        Store(cells, column, true, ElementText(row, content));
        const std::size_t end = FindEndTag(row, content, "Data");
        from = end == npos ? row.size() : end + 2;
    }
    return cells;
}

} // namespace SpreadsheetRowCellsText

SpreadsheetRowCells ReadRowCells(std::string_view row)
{
    using namespace SpreadsheetRowCellsText;
    std::size_t cell = FindStartTag(row, 0, "Cell");
    if (cell == npos)
        return ReadBareDataRow(row);
    SpreadsheetRowCells cells;
    int lastColumn = 0; // the last column the cells so far cover
    while (cell != npos && lastColumn < kTextColumn) {
        const std::size_t content = AfterTag(row, cell);
        const std::string_view tag = row.substr(cell, content - cell);
        const int index = NumberAttribute(tag, "Index");
        const int column = index > lastColumn ? index : lastColumn + 1;
        lastColumn = column + NumberAttribute(tag, "MergeAcross");
        const std::size_t next = FindStartTag(row, content, "Cell");
        const bool selfClosing = content >= 2 && row[content - 2] == '/';
        std::string value;
        const bool found = !selfClosing && FindData(row.substr(content, (next == npos ? row.size() : next) - content), value);
        Store(cells, column, found, std::move(value));
        cell = next;
    }
    return cells;
}

} // namespace Velt
