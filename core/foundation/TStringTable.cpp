#include "core/foundation/TStringTable.h"

#include "core/foundation/Log.h"
#include "core/foundation/SpreadsheetRowCells.h"
#include "core/foundation/StartUpProblems.h"
#include "core/foundation/StdStringConversion.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/Utf16Text.h"
#include "core/foundation/Utf8.h"
#include "core/foundation/XmlTextEncoding.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/TFile.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Velt {

namespace {

const char kMissingText[] = "#####";

std::uint32_t ReadLittleEndian32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16)
        | (std::uint32_t(bytes[3]) << 24);
}

bool IsPacked(const unsigned char* bytes, std::size_t size)
{
    return size >= 4 && std::memcmp(bytes, "ZXML", 4) == 0;
}

// Inflates a packed string file. False when the header is unusable: too short, a packed
// size beyond the file, or an implausible plain size. A damaged stream still gives
// whatever zlib produced before it stopped as the text; streamStatus tells zlib's verdict.
bool Unpack(const unsigned char* bytes, std::size_t size, std::string& text, int& streamStatus)
{
    streamStatus = Z_OK;
    if (size < TStringTable::kPackedHeaderSize)
        return false;
    const std::uint32_t packedSize = ReadLittleEndian32(bytes + 4);
    const std::uint32_t plainSize = ReadLittleEndian32(bytes + 8);
    if (packedSize > size - TStringTable::kPackedHeaderSize || plainSize > TStringTable::kMaxPlainSize)
        return false;

    text.assign(std::size_t(plainSize) + 1, '\0');
    uLongf produced = plainSize;
    streamStatus = uncompress(
        reinterpret_cast<Bytef*>(&text[0]), &produced, bytes + TStringTable::kPackedHeaderSize, packedSize);
    text.resize(std::size_t(produced));
    return true;
}

// The text as a C string: it ends at its first NUL.
std::string_view UpToNul(const char* text, std::size_t length)
{
    return std::string_view(text, length == 0 ? 0 : strnlen(text, length));
}

// The text of a file image as the scanner reads it, in UTF-8 with LF line ends (in
// `converted` when it differs from the image): UTF-16 (as a spreadsheet program may save
// it) converted; otherwise the bytes up to the first NUL in the encoding the XML
// declaration names, UTF-8, ISO-8859-1 or Windows-1252. Another declared encoding is
// refused: the text is empty and `refusal` says why.
std::string_view PlainText(const char* bytes, std::size_t size, std::string& converted, TString& refusal)
{
    const Utf16Order order = DetectUtf16(bytes, size);
    std::string_view text;
    if (order != Utf16Order::kNone) {
        converted = Utf16ToUtf8(bytes, size, order);
        text = converted;
    } else {
        text = UpToNul(bytes, size);
        std::string name;
        const XmlEncoding encoding = DeclaredXmlEncoding(text, name);
        if (encoding == XmlEncoding::kOther) {
            refusal = TString::Format("declares the encoding \"%s\", which is not read (only UTF-8, ISO-8859-1 "
                                      "and Windows-1252 are); its strings are not loaded",
                name.c_str());
            converted.clear();
            return std::string_view();
        }
        if (encoding != XmlEncoding::kUtf8) {
            converted = SingleByteToUtf8(text, encoding);
            text = converted;
        }
    }
    if (text.find('\r') != std::string_view::npos) {
        converted = WithXmlLineEnds(text);
        text = converted;
    }
    return text;
}

// A spreadsheet export opens "<Workbook" and closes it at its very end; one that opens it
// but never closes it was cut short (an interrupted copy or download).
bool IsCutShort(std::string_view text)
{
    return text.find("<Workbook") != std::string_view::npos
        && text.find("</Workbook>") == std::string_view::npos;
}

// The text as the rows are read from it: without its XML comments (a row a translator
// left in a comment is no row), and where each row begins, at every "<Row" outside a
// comment and outside a CDATA section (whose text is a cell's, kept as written). A comment
// or CDATA section that never closes runs to the end.
struct TRowLayout {
    std::string text;
    std::vector<std::size_t> rowStarts;
};

TRowLayout LayOutRows(std::string_view text)
{
    constexpr std::string_view kCommentStart = "<!--";
    constexpr std::string_view kCdataStart = "<![CDATA[";
    constexpr std::string_view kRowStart = "<Row";
    TRowLayout layout;
    layout.text.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) {
            layout.text.append(text.substr(at));
            break;
        }
        layout.text.append(text.substr(at, open - at));
        const std::string_view rest = text.substr(open);
        if (rest.substr(0, kCommentStart.size()) == kCommentStart) {
            const std::size_t close = text.find("-->", open + kCommentStart.size());
            at = close == std::string_view::npos ? text.size() : close + 3;
        } else if (rest.substr(0, kCdataStart.size()) == kCdataStart) {
            const std::size_t close = text.find("]]>", open + kCdataStart.size());
            at = close == std::string_view::npos ? text.size() : close + 3;
            layout.text.append(text.substr(open, at - open));
        } else {
            if (rest.substr(0, kRowStart.size()) == kRowStart)
                layout.rowStarts.push_back(layout.text.size());
            layout.text += '<';
            at = open + 1;
        }
    }
    return layout;
}

bool IsAllDigits(const std::string& name)
{
    for (char c : name) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The argument number of a digits-only escape; saturates instead of overflowing, since
// any number past the argument count fails the lookup alike.
int ParseArgumentNumber(const std::string& digits)
{
    int number = 0;
    for (char c : digits) {
        number = number * 10 + (c - '0');
        if (number > 1000000)
            return 1000000;
    }
    return number;
}

std::size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

// Test mode: every character but a space becomes one 'x'.
std::string MaskText(const std::string& text)
{
    std::string masked;
    masked.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        masked += text[i] == ' ' ? ' ' : 'x';
        i += Utf8SequenceLength(static_cast<unsigned char>(text[i]));
    }
    return masked;
}

// "stringtest" is read once, at the first successful lookup of the process.
bool IsStringTestMode()
{
    static const bool enabled = IsSettingEnabled(TSettingKeys::kStringTest);
    return enabled;
}

} // namespace

TStringTable::TStringTable() = default;

TStringTable::~TStringTable() = default;

bool TStringTable::LoadStringTable(const TString& path)
{
    TFile* file = OpenFile(path, 0);
    if (file == nullptr)
        return false;
    const long size = file->GetSize();
    if (size > 0 && std::uint64_t(size) > kMaxPlainSize) {
        CloseFile(file);
        ReportStartUpProblem(TString::Format("ERROR: string file %s is too large (%s bytes, at most %s); "
                                             "its strings are not loaded",
            path, static_cast<unsigned long>(size), static_cast<unsigned long>(kMaxPlainSize)));
        return false;
    }
    std::string contents(size > 0 ? std::size_t(size) : 0, '\0');
    const int read = contents.empty() ? 0 : file->Read(&contents[0], int(contents.size()));
    CloseFile(file);
    contents.resize(read > 0 ? std::size_t(read) : 0);
    TString problem;
    const bool loaded = AddFileImage(contents.data(), contents.size(), problem);
    if (!problem.IsEmpty())
        ReportStartUpProblem(TString::Format("ERROR: string file %s %s", path, problem));
    return loaded;
}

bool TStringTable::Reload(const TString& path)
{
    m_strings.clear();
    return LoadStringTable(path);
}

bool TStringTable::LoadStringTableData(const void* data, std::size_t size)
{
    TString problem;
    return AddFileImage(data, size, problem);
}

bool TStringTable::AddFileImage(const void* data, std::size_t size, TString& problem)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (bytes == nullptr)
        size = 0;
    std::string converted;
    if (!IsPacked(bytes, size)) {
        const std::string_view text = PlainText(reinterpret_cast<const char*>(bytes), size, converted, problem);
        if (!problem.IsEmpty())
            return false;
        problem = AddRows(text);
        return true;
    }
    std::string unpacked;
    int streamStatus = Z_OK;
    if (!Unpack(bytes, size, unpacked, streamStatus)) {
        problem = "does not unpack: its \"ZXML\" header is damaged; its strings are not loaded";
        return false;
    }
    const std::string_view text = PlainText(unpacked.data(), unpacked.size(), converted, problem);
    if (!problem.IsEmpty())
        return false;
    if (streamStatus != Z_OK) {
        TString rowProblem;
        const int rows = ScanRows(text, false, rowProblem);
        problem = TString::Format(
            "does not unpack: zlib reports \"%s\"; only the %d rows before the damage are loaded%s%s",
            zError(streamStatus), rows, rowProblem.IsEmpty() ? "" : "; it also ", rowProblem);
        return true;
    }
    problem = AddRows(text);
    return true;
}

TString TStringTable::AddRows(std::string_view text)
{
    const bool cutShort = IsCutShort(text);
    TString problem;
    const int rows = ScanRows(text, cutShort, problem);
    if (cutShort)
        return TString::Format("ends before its closing \"</Workbook>\" (the file is cut short); only the %d "
                               "whole rows before the cut are loaded%s%s",
            rows, problem.IsEmpty() ? "" : "; it also ", problem);
    if (rows == 0 && problem.IsEmpty())
        return "holds no row with a label (no \"<Row\" with a \"<Data\" cell); it adds no strings";
    return problem;
}

int TStringTable::ScanRows(std::string_view text, bool dropUnclosedLastRow, TString& problem)
{
    const TRowLayout layout = LayOutRows(text);
    const std::string_view rest = layout.text;
    int stored = 0;
    int refused = 0;
    TString firstRefused;
    for (std::size_t i = 0; i < layout.rowStarts.size(); ++i) {
        const bool last = i + 1 == layout.rowStarts.size();
        const std::size_t rowStart = layout.rowStarts[i];
        const std::string_view row
            = rest.substr(rowStart, last ? std::string_view::npos : layout.rowStarts[i + 1] - rowStart);
        if (dropUnclosedLastRow && last && row.find("</Row>") == std::string_view::npos)
            break;
        const SpreadsheetRowCells cells = ReadRowCells(row);
        if (!cells.hasLabel)
            continue;
        // Bytes that are not UTF-8 where the file says (or, declaring nothing, means) UTF-8
        // are most likely another encoding; stored, they would show as broken text.
        if (!IsStrictUtf8(cells.label.data(), cells.label.size())
            || !IsStrictUtf8(cells.text.data(), cells.text.size())) {
            if (refused++ == 0)
                firstRefused = IsStrictUtf8(cells.label.data(), cells.label.size())
                    ? TString::Format("row %d (label \"%s\")", int(i + 1), cells.label.c_str())
                    : TString::Format("row %d", int(i + 1));
            continue;
        }
        m_strings[ToTString(cells.label)] = ToTString(cells.text);
        ++stored;
    }
    if (refused > 0)
        problem
            = TString::Format("holds text that is not UTF-8, as its declaration says or a file without one "
                              "must be, in %s; rows so written are not loaded (%d in all): declare the "
                              "encoding the file is saved in",
                firstRefused, refused);
    return stored;
}

bool TStringTable::AppendLabelText(std::string& out, const std::string& label) const
{
    const auto found = m_strings.find(ToTString(label));
    if (found == m_strings.end())
        return false;
    out += ToStdString(found->second);
    return true;
}

// An argument is inserted as it is, unless it begins with '%': then "%%" stands for a
// percent sign and "%LABEL%" for that label's text (one level, no further escapes).
bool TStringTable::ResolveArgument(std::string& out, const TString& arg) const
{
    const std::string text = ToStdString(arg);
    if (text.empty() || text[0] != '%') {
        out += text;
        return true;
    }
    if (text == "%%") {
        out += '%';
        return true;
    }
    if (text.size() >= 3 && text.back() == '%')
        return AppendLabelText(out, text.substr(1, text.size() - 2));
    return false;
}

bool TStringTable::ResolveEscape(
    std::string& out, const std::string& name, int argCount, const TString* args) const
{
    if (name.empty()) {
        out += '%';
        return true;
    }
    if (IsAllDigits(name)) {
        const int number = ParseArgumentNumber(name);
        if (number < 1 || number > argCount)
            return false;
        return ResolveArgument(out, args[number - 1]);
    }
    return AppendLabelText(out, name);
}

void TStringTable::LookupString(TString& out, const TString& label, int argCount, const TString* args) const
{
    if (args == nullptr)
        argCount = 0;
    const auto found = m_strings.find(label);
    bool resolved = found != m_strings.end();
    std::string result;
    if (resolved) {
        const std::string text = ToStdString(found->second);
        std::size_t i = 0;
        while (resolved && i < text.size()) {
            if (text[i] != '%') {
                result += text[i++];
                continue;
            }
            const std::size_t close = text.find('%', i + 1);
            if (close == std::string::npos) {
                LogMessage(TString::Format(
                    "Non-matched percent (%%) escape found in string %s, '%s'", label, found->second));
                // The name runs to the end; the rest is then copied as plain text too.
                resolved = ResolveEscape(result, text.substr(i + 1), argCount, args);
                ++i;
                continue;
            }
            resolved = ResolveEscape(result, text.substr(i + 1, close - i - 1), argCount, args);
            i = close + 1;
        }
    }
    if (!resolved) {
        LogMessage(TString::Format(" ##### : Missing string for label '%s'", label));
        out = kMissingText;
        return;
    }
    out = ToTString(IsStringTestMode() ? MaskText(result) : result);
}

void TStringTable::LookupStringWithArgs(TString& out, const TString& label, const TString& arg1,
    const TString& arg2, const TString& arg3, const TString& arg4, const TString& arg5) const
{
    const TString args[5] = {arg1, arg2, arg3, arg4, arg5};
    LookupString(out, label, 5, args);
}

void TStringTable::CollectFlashLabels(TVgList<TString>& labels) const
{
    for (const auto& entry : m_strings) {
        if (std::strncmp(entry.first.c_str(), "FLASH_", 6) == 0)
            labels.PushBack(entry.first);
    }
    for (const auto& entry : m_strings) {
        int first = 0;
        int second = 0;
        if (std::sscanf(entry.first.c_str(), "flash%2d_%2d", &first, &second) >= 1)
            labels.PushBack(entry.first);
    }
}

} // namespace Velt
