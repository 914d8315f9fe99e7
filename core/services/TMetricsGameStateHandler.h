#pragma once

#include "core/foundation/TGameStateHandler.h"
#include "core/services/TMetricsState.h"
#include "core/services/TStatusBlock.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Velt {

// A game-state handler that records usage metrics. It keeps the last value and a timer of
// every game state, and reads a metrics spec that arrives as game-state pairs:
//   "begin-status" <name>        a status block, written when its "end-..." pair arrives;
//   "begin-session" <name>       a run block, written at Shutdown (same name: same block);
//   "begin-elapsed-<N>" <name>   an elapsed block, written once the total play time (this
//                                run and earlier ones, kept in "time.dat") reaches N
//                                minutes; skipped when earlier play already reached it;
//   "add-state", "add-timer", "add-value" <text>  values of the open block;
//   "end-..."                    closes the open block.
// Spec pairs are consumed; every other pair is recorded and offered on. "userdatadir" and
// "outputfile" say where the metrics file and "time.dat" go and start collecting; elapsed
// blocks are only looked at while collecting. A bad threshold writes a
// "TVistrelHandlerError" line. Destruction saves "time.dat" and writes the computer lines;
// a subclass writes the elapsed blocks due by then in its own destructor, as only it can
// write a block.
// Main thread only.
class TMetricsGameStateHandler : public TGameStateHandler {
public:
    explicit TMetricsGameStateHandler(TMillisecondClock clock = TMillisecondClock());
    ~TMetricsGameStateHandler() override;

    bool OnSetState(const char* key, const char* value) override;
    // "elapsed-time<sep><name>" gives that timer's milliseconds as "%12d"; other keys keep
    // their value. The text stays valid until the next call.
    const char* FilterState(const char* key, const char* value) override;
    bool QueryRestartMode() override;
    bool QueryJumpToMenu() override;
    bool QueryMuteGame() override;
    bool QueryFourth() override;
    // Writes every run block, in name order; they stay defined.
    void Shutdown() override;

    virtual void EmitBlock(const TStatusBlock& block, TMetricsState& context) = 0;

    void ReportError(const TString& message);

protected:
    // Writes and drops every elapsed block whose threshold the total play time has reached.
    void CheckElapsedBlocks();
    TMetricsState& GetContext() { return m_context; }

private:
    enum class SpecState { kIdle, kRunBlock, kStatusBlock, kElapsedBlock, kSkippedBlock };

    bool HandleSpecPair(const TString& key, const TString& value);
    void BeginElapsedBlock(const TString& key, const TString& value);
    void AddToCurrentBlock(const TString& key, const TString& value);
    void EndCurrentBlock();
    void RecordState(const TString& key, const TString& value);
    void StartCollecting();

    TMetricsState m_context;
    SpecState m_specState = SpecState::kIdle;
    bool m_collecting = false;
    TStatusBlock* m_currentBlock = nullptr;
    std::unique_ptr<TStatusBlock> m_openStatusBlock;
    std::map<TString, TStatusBlock> m_runBlocks;
    std::map<std::uint32_t, TStatusBlock> m_elapsedBlocks;
    TStatusBlock m_scratchBlock;
    TString m_filteredValue;
};

} // namespace Velt
