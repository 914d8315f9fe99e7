#pragma once

// Reads a level file's words by the level file's grammar, as a designer's check: where the
// game skips a word it does not know without a trace, the scan names it. It also collects
// what the other checks of a level need: the data-object names the file asks for, the
// files it names (season pictures, tutorials) and the wants of every pet that the level
// brings, from its customer and pet sections and from the customers its timed events send.
//
// Plain value class; it only reads the words it is given.

#include "core/foundation/ClassIdentity.h"

#include <cstddef>
#include <string>
#include <vector>

class LevelFileScan final {
public:
    VG_DECLARE_ROOT_CLASS(LevelFileScan);

    // Scans the words of a whole level file, "Level_File" first.
    explicit LevelFileScan(std::vector<std::string> words);
    virtual ~LevelFileScan() = default;

    // Each word the grammar has no place for, and each section the words end inside.
    const std::vector<std::string>& GetFaults() const { return m_faults; }
    const std::vector<std::string>& GetDefinitionNames() const { return m_definitions; }
    const std::vector<std::string>& GetNamedFiles() const { return m_files; }
    // Every pet's wants, one list per pet.
    const std::vector<std::vector<int>>& GetPetWants() const { return m_petWants; }
    // Every pet's health as its record gives it (0 when it gives none) and whether its owner
    // pays for it (a customer brought it and it is no runner), in the order of GetPetWants.
    const std::vector<float>& GetPetHealths() const { return m_petHealths; }
    const std::vector<bool>& GetPetsPaidFor() const { return m_petsPaidFor; }
    // The customers that the level's sections and timed events bring.
    int GetCustomerCount() const { return m_customers; }

private:
    bool AtEnd() const { return m_at >= m_words.size(); }
    std::string Next();
    void Fault(const std::string& what, const std::string& word);

    void ScanTopLevel(const std::string& word);
    void ScanSection(const std::string& entry, void (LevelFileScan::*readEntry)());
    void ScanNamedEntries(const std::vector<std::string>& entries);
    void ScanTests();
    void ScanTest(const std::string& kind);
    void ScanEvents();
    void ScanEventCommand(const std::vector<std::string>& command);
    void ScanCustomer();
    void ScanPet();
    void ScanPetHitArea();
    void ScanWants();
    void Skip(int count);

    std::vector<std::string> m_words;
    std::size_t m_at = 0;
    std::vector<std::string> m_faults;
    std::vector<std::string> m_definitions;
    std::vector<std::string> m_files;
    std::vector<std::vector<int>> m_petWants;
    std::vector<float> m_petHealths;
    std::vector<bool> m_petsPaidFor;
    bool m_inCustomer = false;
    int m_customers = 0;
};
