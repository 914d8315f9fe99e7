#pragma once

#include <string>
#include <string_view>

namespace Velt {

// The first two columns of one row of a spreadsheet saved as XML, as the string files hold
// them: column 1 the label, column 2 the text.
//
// Cells are counted as a spreadsheet program writes them: each "<Cell" is the next column,
// or the column its "ss:Index" names when cells before it were left empty, so an empty
// text cell stays empty instead of taking a later column's value; a cell merged across
// columns ("ss:MergeAcross") covers them all, so the cell after it is not column 2. A row without "<Cell"
// tags counts its "<Data" elements as the columns. A cell's value is the text of its
// "Data" element (any prefix, such as "ss:Data"): nested formatting tags of rich text are
// dropped, CDATA sections are taken as written, and entities and character references
// become their characters (UTF-8); a value with no end tag runs to the end of the row. A
// cell's comment is not its value.
struct SpreadsheetRowCells {
    bool hasLabel = false; // column 1 holds a Data element
    std::string label;
    std::string text;      // empty when column 2 is missing or empty
};

SpreadsheetRowCells ReadRowCells(std::string_view row);

} // namespace Velt
