/*
 * Finds out which encoding an XML declaration names and converts one-byte text to UTF-8 with plain
 * LF line ends. DeclaredXmlEncoding works on the raw bytes and its result selects the mapping in
 * SingleByteToUtf8. WithXmlLineEnds is a separate pass that looks only at CR and LF bytes.
 */
#include "core/foundation/XmlTextEncoding.h"

#include "core/foundation/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace Velt {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The code points of Windows-1252's bytes 0x80-0x9F; 0 where it assigns none.
const std::uint16_t kWindows1252High[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the declaration's encoding pseudo-attribute; empty when it has none.
std::string EncodingValue(std::string_view declaration)
{
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return std::string();
    // Steps over the eight letters of "encoding".
    at += 8;
    while (at < declaration.size() && (IsXmlSpace(declaration[at]) || declaration[at] == '='))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return std::string();
    // The value ends at the same kind of quote that opened it, so the other kind may stand inside.
    const std::size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos)
        return std::string();
    return std::string(declaration.substr(at + 1, close - at - 1));
}

XmlEncoding EncodingOfName(const std::string& name)
{
    const std::string upper = UpperCase(name);
    if (upper == "UTF-8" || upper == "UTF8" || upper == "US-ASCII" || upper == "ASCII")
        return XmlEncoding::kUtf8;
    if (upper == "ISO-8859-1" || upper == "ISO_8859-1" || upper == "LATIN1" || upper == "LATIN-1")
        return XmlEncoding::kLatin1;
    if (upper == "WINDOWS-1252" || upper == "CP1252")
        return XmlEncoding::kWindows1252;
    return XmlEncoding::kOther;
}

// Every code point of the two encodings is one UTF-8 can hold.
void AppendUtf8(std::string& out, unsigned int code)
{
    char bytes[4];
    // The buffer has no terminator; the returned length tells append how much to take.
    out.append(bytes, std::size_t(EncodeUtf8Char(code, bytes)));
}

} // namespace

XmlEncoding DeclaredXmlEncoding(std::string_view text, std::string& name)
{
    name.clear();
    if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        text.remove_prefix(kUtf8ByteOrderMark.size());
    // The blank after "<?xml" keeps an instruction such as "<?xml-stylesheet" from being read as
    // the declaration.
    if (text.substr(0, 5) != "<?xml" || text.size() < 6 || !IsXmlSpace(text[5]))
        return XmlEncoding::kUtf8;
    // Without a closing "?>" end is npos, and substr then takes the whole text.
    const std::size_t end = text.find("?>");
    name = EncodingValue(text.substr(0, end));
    return name.empty() ? XmlEncoding::kUtf8 : EncodingOfName(name);
}

std::string SingleByteToUtf8(std::string_view bytes, XmlEncoding encoding)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const unsigned int byte = static_cast<unsigned char>(c);
        // Windows-1252 byte 0x80 becomes U+20AC from the table, while 0x81 finds a 0 there and
        // stays U+0081. Any other encoding value passed in is converted as ISO-8859-1, byte value
        // to equal code point.
        const bool windowsHigh = encoding == XmlEncoding::kWindows1252 && byte >= 0x80 && byte < 0xA0;
        const unsigned int mapped = windowsHigh ? kWindows1252High[byte - 0x80] : 0;
        AppendUtf8(out, mapped != 0 ? mapped : byte);
    }
    return out;
}

std::string WithXmlLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // The LF of a pair is skipped since its CR has already produced one, so CR CR LF gives two
        // line ends.
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

} // namespace Velt
