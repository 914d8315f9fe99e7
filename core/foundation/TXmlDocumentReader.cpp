#include "core/foundation/TXmlDocumentReader.h"

#include "core/foundation/Log.h"
#include "core/foundation/TXmlNestingScanner.h"
#include "core/foundation/Utf16Text.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FilePaths.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>

namespace Velt {

namespace {

// TinyXML may step up to three bytes past a multi-byte lead byte before it sees the end,
// so the text it reads ends in several NULs.
constexpr std::size_t kParserPadding = 4;

// The file layer reads through an int count.
constexpr std::size_t kReadChunk = std::size_t(1) << 30;
static_assert(kReadChunk <= std::size_t(INT_MAX), "a read chunk must fit the file layer's count");

// A refusal goes to the caller when it asks for the reason, else to the log.
void Refuse(const TString& name, const TString& reason, TString* failure)
{
    if (failure != nullptr)
        *failure = reason;
    else
        LogMessage(TString::Format("ERROR: XML document %s %s", name, reason));
}

void RefuseTooLarge(const TString& name, std::size_t size, std::size_t maxBytes, TString* failure)
{
    Refuse(name,
        TString::Format("is too large (%s bytes, at most %s)", static_cast<unsigned long>(size),
            static_cast<unsigned long>(maxBytes)),
        failure);
}

// The parser's description without its closing full stop, and where it stopped.
TString DescribeParseError(const TiXmlDocument& document)
{
    std::string text = document.ErrorDesc() != nullptr ? document.ErrorDesc() : "";
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    if (document.ErrorRow() > 0)
        return TString::Format("does not parse: %s at line %d", text.c_str(), document.ErrorRow());
    return TString::Format("does not parse: %s", text.c_str());
}

// The document's text as the parser reads it: UTF-16 (as some programs save XML) becomes
// UTF-8; anything else stays as it is.
void MakeUtf8(std::string& text)
{
    const Utf16Order order = DetectUtf16(text.data(), text.size());
    if (order != Utf16Order::kNone)
        text = Utf16ToUtf8(text.data(), text.size(), order);
}

bool ReadAll(TFile* file, char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const int count = int(std::min(size - done, kReadChunk));
        const int read = file->Read(buffer + done, count);
        if (read <= 0)
            return false;
        done += std::size_t(read);
    }
    return true;
}

} // namespace

bool TXmlDocumentReader::ParseXmlFile(
    const TString& path, std::size_t maxBytes, TiXmlDocument& document, TString* failure)
{
    document.Clear();
    if (failure != nullptr)
        *failure = TString();
    std::string bytes;
    if (!ReadFileBytes(path, maxBytes, bytes, failure))
        return false;
    MakeUtf8(bytes);
    bytes.append(kParserPadding, '\0');
    return ParsePadded(bytes, path, document, failure);
}

bool TXmlDocumentReader::ParseXmlDocument(const char* text, std::size_t length, std::size_t maxBytes,
    const TString& name, TiXmlDocument& document, TString* failure)
{
    document.Clear();
    if (failure != nullptr)
        *failure = TString();
    if (text == nullptr)
        length = 0;
    if (length > maxBytes) {
        RefuseTooLarge(name, length, maxBytes, failure);
        return false;
    }
    std::string padded(text != nullptr ? text : "", length);
    MakeUtf8(padded);
    padded.append(kParserPadding, '\0');
    return ParsePadded(padded, name, document, failure);
}

bool TXmlDocumentReader::ReadFileBytes(
    const TString& path, std::size_t maxBytes, std::string& bytes, TString* failure)
{
    TFile* file = OpenFile(path, kFileRead);
    if (file == nullptr) {
        // The file layer opens no folder; a folder in the file's place is worth a reason, a
        // missing file is not.
        if (failure != nullptr && IsFolder(ResolveFilePath(path, false)))
            *failure = "is a folder, not a file";
        return false;
    }
    const long size = file->GetSize();
    bool read = size >= 0;
    const bool tooLarge = read && static_cast<unsigned long>(size) > maxBytes;
    if (tooLarge) {
        RefuseTooLarge(path, std::size_t(size), maxBytes, failure);
        read = false;
    }
    if (read && size > 0) {
        bytes.resize(std::size_t(size));
        read = ReadAll(file, &bytes[0], bytes.size());
    }
    CloseFile(file);
    if (!read && !tooLarge && failure != nullptr)
        *failure = "cannot be read";
    return read;
}

bool TXmlDocumentReader::ParsePadded(
    const std::string& padded, const TString& name, TiXmlDocument& document, TString* failure)
{
    switch (TXmlNestingScanner::Scan(padded.c_str(), kMaxDepth, kMaxAttributes)) {
    case TXmlNestingScanner::TVerdict::kTooDeep:
        Refuse(name, TString::Format("nests elements deeper than %d levels", kMaxDepth), failure);
        return false;
    case TXmlNestingScanner::TVerdict::kTooManyAttributes:
        Refuse(name, TString::Format("has an element with more than %d attributes", kMaxAttributes), failure);
        return false;
    case TXmlNestingScanner::TVerdict::kWithinLimits:
        break;
    }
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (!document.Error())
        return true;
    if (failure != nullptr)
        *failure = DescribeParseError(document);
    document.Clear();
    return false;
}

} // namespace Velt
