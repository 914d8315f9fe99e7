#pragma once

#include <string>

// The keys of a table of named entries (a std::map with string keys), in its order, separated
// by ", ": what a refused command line lists.
template <class Table>
std::string TableNames(const Table& table)
{
    std::string names;
    for (const auto& entry : table) {
        names += (names.empty() ? "" : ", ") + entry.first;
    }
    return names;
}
