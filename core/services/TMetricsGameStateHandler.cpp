/*
 * Takes the game's state pairs and turns them into usage metrics. OnSetState offers a pair first
 * to a small state machine that builds blocks from the spec; a pair it declines goes into
 * m_context as a last value and a timer. Elapsed blocks have no timer of their own: the state and
 * query callbacks poll for them. Finished blocks leave through the subclass's EmitBlock.
 * m_currentBlock owns nothing and points into one of the block members, so it must be moved or
 * cleared when its target goes.
 */
#include "core/services/TMetricsGameStateHandler.h"

#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/services/TConstValue.h"
#include "core/services/TElapsedTimeValue.h"
#include "core/services/TStatusValue.h"

#include <cctype>
#include <cstring>

namespace Velt {

namespace {

// The prefix has 13 characters, so in "begin-elapsed-30" the digits start at index 14.
const int kElapsedThresholdStart = 14; // "begin-elapsed" and one separator character.
const std::uint32_t kMillisecondsPerMinute = 60000;

bool StartsWith(const char* text, const char* start)
{
    return std::strncmp(text, start, std::strlen(start)) == 0;
}

// The decimal number at index; 0 when there is none (or it does not fit).
std::uint32_t ParseThreshold(const TString& key)
{
    if (key.ByteLength() <= kElapsedThresholdStart) {
        return 0;
    }
    std::uint64_t number = 0;
    // Stops at the first character that is no digit, the closing NUL included, so "30x" reads as
    // 30. The cast is needed because isdigit is undefined for negative char values.
    for (const char* digit = key.c_str() + kElapsedThresholdStart;
         std::isdigit(static_cast<unsigned char>(*digit)); ++digit) {
        number = number * 10 + std::uint64_t(*digit - '0');
        // Checked after each digit, so the 64-bit number cannot overflow: 4294967296 gives 0,
        // which BeginElapsedBlock reports as an error.
        if (number > 0xffffffffu) {
            return 0;
        }
    }
    return static_cast<std::uint32_t>(number);
}

} // namespace

TMetricsGameStateHandler::TMetricsGameStateHandler(TMillisecondClock clock) : m_context(std::move(clock))
{}

// Blocks due now were written by the subclass's destructor: EmitBlock cannot be called
// from here, where the subclass part is already gone.
TMetricsGameStateHandler::~TMetricsGameStateHandler()
{
    m_context.SaveTimeFile();
    // Cleared before the blocks it may point to are destroyed.
    m_currentBlock = nullptr;
    m_openStatusBlock.reset();
    m_runBlocks.clear();
    m_elapsedBlocks.clear();
    m_context.WriteComputerLines();
}

bool TMetricsGameStateHandler::OnSetState(const char* key, const char* value)
{
    // Comes before the pair is applied, so a block due now is emitted from the context as it stood
    // before this change.
    CheckElapsedBlocks();
    const TString keyText(key != nullptr ? key : "");
    const TString valueText(value != nullptr ? value : "");
    if (HandleSpecPair(keyText, valueText)) {
        return true;
    }
    RecordState(keyText, valueText);
    return false;
}

const char* TMetricsGameStateHandler::FilterState(const char* key, const char* value)
{
    CheckElapsedBlocks();
    if (key == nullptr || !StartsWith(key, TMetricsState::kElapsedTimePrefix)) {
        return value;
    }
    const TString name = TString(key).Mid(TMetricsState::kElapsedTimeNameStart);
    // Kept in a member because the caller gets a bare pointer into it. Asking for an unknown timer
    // creates it, stopped at 0.
    m_filteredValue = TString::Printf("%12d", m_context.GetOrCreateTimerMilliseconds(name));
    return m_filteredValue.c_str();
}

// Answers false in every case; the call serves as one more moment to look for due elapsed blocks.
// The next three queries work the same way.
bool TMetricsGameStateHandler::QueryRestartMode()
{
    CheckElapsedBlocks();
    return false;
}

bool TMetricsGameStateHandler::QueryJumpToMenu()
{
    CheckElapsedBlocks();
    return false;
}

bool TMetricsGameStateHandler::QueryMuteGame()
{
    CheckElapsedBlocks();
    return false;
}

bool TMetricsGameStateHandler::QueryFourth()
{
    CheckElapsedBlocks();
    return false;
}

void TMetricsGameStateHandler::Shutdown()
{
    // Done here and not in the destructor, where the subclass's EmitBlock can no longer be
    // reached.
    for (const auto& entry : m_runBlocks) {
        EmitBlock(entry.second, m_context);
    }
    shutDown = true;
}

void TMetricsGameStateHandler::ReportError(const TString& message)
{
    m_context.WriteLine("TVistrelHandlerError", {message});
}

void TMetricsGameStateHandler::CheckElapsedBlocks()
{
    if (!m_collecting) {
        return;
    }
    // The map is sorted by threshold, so the first entry is the next one due and the loop can stop
    // at the first that is not. One call may write several blocks.
    while (!m_elapsedBlocks.empty()) {
        auto first = m_elapsedBlocks.begin();
        // Counts whole minutes: at 179999 ms the quotient is 2, so a threshold of 3 waits until
        // 180000 ms.
        if (m_context.TotalElapsedMilliseconds() / kMillisecondsPerMinute < first->first) {
            return;
        }
        // Copied because the erase below destroys the entry. As the entry is gone before EmitBlock
        // runs, a nested check cannot write it again.
        const TStatusBlock block = first->second;
        if (m_currentBlock == &first->second) {
            // A block still being defined keeps receiving its values in the scratch block.
            m_currentBlock = &m_scratchBlock;
        }
        m_elapsedBlocks.erase(first);
        EmitBlock(block, m_context);
    }
}

// Returns true when the pair belongs to the spec. In the idle state just the "begin-..." keys do;
// while a block is open every pair is consumed until an "end-..." key arrives.
bool TMetricsGameStateHandler::HandleSpecPair(const TString& key, const TString& value)
{
    const char* keyText = key.c_str();
    if (m_specState == SpecState::kIdle) {
        if (key == TString("begin-status")) {
            m_openStatusBlock = std::make_unique<TStatusBlock>(value);
            m_currentBlock = m_openStatusBlock.get();
            m_specState = SpecState::kStatusBlock;
        } else if (key == TString("begin-session")) {
            // emplace keeps an existing block of that name, so its values are added to. Map
            // entries do not move, so the pointer stays valid while other blocks are inserted.
            m_currentBlock = &m_runBlocks.emplace(value, TStatusBlock(value)).first->second;
            m_specState = SpecState::kRunBlock;
        } else if (StartsWith(keyText, "begin-elapsed")) {
            BeginElapsedBlock(key, value);
        } else {
            return false;
        }
        return true;
    }
    if (m_specState == SpecState::kSkippedBlock) {
        // The values of a skipped block are swallowed here, so they do not end up as recorded
        // states.
        if (StartsWith(keyText, "end-")) {
            m_specState = SpecState::kIdle;
            m_currentBlock = nullptr;
        }
        return true;
    }
    if (StartsWith(keyText, "end-")) {
        EndCurrentBlock();
    } else {
        AddToCurrentBlock(key, value);
    }
    return true;
}

void TMetricsGameStateHandler::BeginElapsedBlock(const TString& key, const TString& value)
{
    const std::uint32_t threshold = ParseThreshold(key);
    if (threshold == 0) {
        ReportError(TString("Incorrect time value in: ") + key);
        return;
    }
    // Compares with earlier runs alone, as their play time has already passed this mark. With
    // 600000 ms of earlier play, thresholds up to 10 are skipped and 11 is kept.
    if (threshold <= m_context.GetEarlierMilliseconds() / kMillisecondsPerMinute) {
        m_scratchBlock = TStatusBlock();
        m_currentBlock = &m_scratchBlock;
        m_specState = SpecState::kSkippedBlock;
        return;
    }
    // A threshold that is already waiting shares its block, which then takes the later name.
    TStatusBlock& block = m_elapsedBlocks.emplace(threshold, TStatusBlock()).first->second;
    block.SetName(value);
    m_currentBlock = &block;
    m_specState = SpecState::kElapsedBlock;
}

void TMetricsGameStateHandler::AddToCurrentBlock(const TString& key, const TString& value)
{
    if (key == TString("add-state")) {
        m_currentBlock->AddValue(std::make_shared<TStatusValue>(value));
    } else if (key == TString("add-timer")) {
        m_currentBlock->AddValue(std::make_shared<TElapsedTimeValue>(value));
    } else if (key == TString("add-value")) {
        m_currentBlock->AddValue(std::make_shared<TConstValue>(value));
    }
}

void TMetricsGameStateHandler::EndCurrentBlock()
{
    if (m_specState == SpecState::kStatusBlock) {
        // Status blocks are the one kind written at their end; the others wait for Shutdown or
        // their threshold. The local owner keeps the block alive through EmitBlock, and
        // m_currentBlock is cleared right after.
        std::unique_ptr<TStatusBlock> block = std::move(m_openStatusBlock);
        EmitBlock(*block, m_context);
    }
    m_currentBlock = nullptr;
    m_specState = SpecState::kIdle;
}

void TMetricsGameStateHandler::RecordState(const TString& key, const TString& value)
{
    if (key == TString("commondatadir")) {
        return;
    }
    if (key == TString("userdatadir")) {
        m_context.SetDataFolder(value);
        SetSetting(TSettingKeys::kCollectSpecs, value);
        StartCollecting();
        return;
    }
    if (key == TString("outputfile")) {
        m_context.SetOutputName(value);
        StartCollecting();
        return;
    }
    // Reached by ordinary keys alone; the three folder and file keys above get neither a timer nor
    // a recorded value.
    m_context.UpdateTimer(key, value);
    m_context.RecordValue(key, value);
}

void TMetricsGameStateHandler::StartCollecting()
{
    // Either key may come first: without a data folder the read does nothing, and the later call
    // reads again.
    m_context.ReadTimeFile();
    m_collecting = true;
}

} // namespace Velt
