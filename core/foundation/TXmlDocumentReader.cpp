#include "core/foundation/TXmlDocumentReader.h"

#include "core/foundation/Log.h"
#include "core/foundation/TXmlNestingScanner.h"
#include "core/foundation/files/FileLayer.h"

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

void LogTooLarge(const TString& name, std::size_t size, std::size_t maxBytes)
{
    LogMessage(TString::Format("ERROR: XML document %s is too large (%s bytes, at most %s)", name,
        static_cast<unsigned long>(size), static_cast<unsigned long>(maxBytes)));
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

bool TXmlDocumentReader::ParseXmlFile(const TString& path, std::size_t maxBytes, TiXmlDocument& document)
{
    document.Clear();
    std::string bytes;
    if (!ReadFileBytes(path, maxBytes, bytes))
        return false;
    bytes.append(kParserPadding, '\0');
    return ParsePadded(bytes, path, document);
}

bool TXmlDocumentReader::ParseXmlDocument(
    const char* text, std::size_t length, std::size_t maxBytes, const TString& name, TiXmlDocument& document)
{
    document.Clear();
    if (text == nullptr)
        length = 0;
    if (length > maxBytes) {
        LogTooLarge(name, length, maxBytes);
        return false;
    }
    std::string padded(text != nullptr ? text : "", length);
    padded.append(kParserPadding, '\0');
    return ParsePadded(padded, name, document);
}

bool TXmlDocumentReader::ReadFileBytes(const TString& path, std::size_t maxBytes, std::string& bytes)
{
    TFile* file = OpenFile(path, kFileRead);
    if (file == nullptr)
        return false;
    const long size = file->GetSize();
    bool read = size >= 0;
    if (read && static_cast<unsigned long>(size) > maxBytes) {
        LogTooLarge(path, std::size_t(size), maxBytes);
        read = false;
    }
    if (read && size > 0) {
        bytes.resize(std::size_t(size));
        read = ReadAll(file, &bytes[0], bytes.size());
    }
    CloseFile(file);
    return read;
}

bool TXmlDocumentReader::ParsePadded(const std::string& padded, const TString& name, TiXmlDocument& document)
{
    switch (TXmlNestingScanner::Scan(padded.c_str(), kMaxDepth, kMaxAttributes)) {
    case TXmlNestingScanner::TVerdict::kTooDeep:
        LogMessage(
            TString::Format("ERROR: XML document %s nests elements deeper than %d levels", name, kMaxDepth));
        return false;
    case TXmlNestingScanner::TVerdict::kTooManyAttributes:
        LogMessage(TString::Format(
            "ERROR: XML document %s has an element with more than %d attributes", name, kMaxAttributes));
        return false;
    case TXmlNestingScanner::TVerdict::kWithinLimits:
        break;
    }
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (!document.Error())
        return true;
    document.Clear();
    return false;
}

} // namespace Velt
