#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVgList.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Velt {

// The label-to-text table of the game's string files ("strings.xml" and friends): a
// spreadsheet exported as XML (UTF-8, or UTF-16 as some spreadsheet programs save it, or
// ISO-8859-1 or Windows-1252 when its XML declaration says so; CR LF line ends read as LF),
// plain or packed with zlib behind a "ZXML" header. Each row's first column is the label
// and its second the text, read as SpreadsheetRowCells.h describes; a "<Row" inside an XML
// comment or a CDATA section begins no row. A row whose label or text is not UTF-8 in a
// file read as UTF-8 (most likely saved in another encoding without declaring it) is not
// stored, and the file's report names the first such row.
// Lookups resolve argument, label and percent escapes; what cannot be resolved gives
// "#####" and a log line, so a missing translation never stops the game.
class TStringTable {
public:
    TStringTable();
    ~TStringTable();

    // Reads the file through the file layer and adds its rows (a later row with the
    // same label replaces the earlier text). False when the file cannot be opened or
    // its packed form is unusable. A file that is too large, does not unpack (its header
    // or its zlib stream is damaged), declares an encoding that is not read (its strings are
    // not loaded, and false), opens "<Workbook" without closing it (cut short: the
    // rows before the cut are kept, a last row cut in the middle is not), holds rows that
    // are not UTF-8 (the others are kept) or holds no row with a label is reported as a
    // start-up problem naming the file and the reason (StartUpProblems.h); a missing file is
    // left to the caller.
    bool LoadStringTable(const TString& path);
    // Empties the table, then loads the file.
    bool Reload(const TString& path);
    // Adds the rows of a file image already in memory (plain or packed); false when a
    // packed image has an unusable header or the image declares an encoding not read.
    bool LoadStringTableData(const void* data, std::size_t size);

    // The text of the label with its escapes resolved, or "#####".
    void LookupString(TString& out, const TString& label, int argCount, const TString* args) const;
    void LookupStringWithArgs(TString& out, const TString& label, const TString& arg1, const TString& arg2,
        const TString& arg3, const TString& arg4, const TString& arg5) const;

    // Appends the labels that Flash movies use: first those beginning "FLASH_", then
    // those matching "flash" followed by one or two digits, each group in table order.
    void CollectFlashLabels(TVgList<TString>& labels) const;

    // Packed form: "ZXML", packed size, plain size (both little-endian 32-bit), stream.
    static constexpr std::size_t kPackedHeaderSize = 12;
    // A larger plain size in a header is taken as damage, not as a request to allocate.
    static constexpr std::uint32_t kMaxPlainSize = 64u * 1024u * 1024u;

private:
    bool ResolveEscape(std::string& out, const std::string& name, int argCount, const TString* args) const;
    bool ResolveArgument(std::string& out, const TString& arg) const;
    bool AppendLabelText(std::string& out, const std::string& label) const;
    // LoadStringTableData that also says what is wrong with the image, if anything.
    bool AddFileImage(const void* data, std::size_t size, TString& problem);
    // Stores the rows of a plain text; what is wrong with it, empty when nothing is.
    TString AddRows(std::string_view text);
    // Stores the rows of the text, without a last row that no "</Row>" closes when asked
    // to drop it and without rows whose label or text is not UTF-8 (problem then names the
    // first of them and their count); the number of rows stored.
    int ScanRows(std::string_view text, bool dropUnclosedLastRow, TString& problem);

    std::map<TString, TString> m_strings;
};

} // namespace Velt
