#pragma once

#include "core/foundation/TString.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Velt {

// The engine clock in milliseconds (the platform's GetTimer unless a test injects another).
using TMillisecondClock = std::function<std::uint32_t()>;

// The recorded side of usage metrics: the last value of every game-state key, a timer per
// key, the play time of this run and of earlier runs, and where the metrics lines and the
// time file go. Lines are appended to "<data folder><output name>" as raw bytes ending in
// CR LF; a file that cannot be opened drops the line, an unreadable time file leaves the
// earlier time at 0. Until a data folder is known nothing is read or written: the paths
// would otherwise name the root of the file system. Main thread only.
class TMetricsState {
public:
    static constexpr const char* kDefaultOutputName = "/metrics.txt";
    static constexpr const char* kTimeFileName = "/time.dat";
    // A game-state key "elapsed-time<sep><name>" names the timer <name>: the text after the
    // prefix and one separator character.
    static constexpr const char* kElapsedTimePrefix = "elapsed-time";
    static constexpr int kElapsedTimeNameStart = 13;

    // clock defaults to the engine's GetTimer; the start time is read from it now.
    explicit TMetricsState(TMillisecondClock clock = TMillisecondClock());

    std::uint32_t Now() const;
    // (now - start) + earlier play, in milliseconds.
    std::uint32_t TotalElapsedMilliseconds() const;
    std::uint32_t GetEarlierMilliseconds() const { return m_earlierTime; }

    // Empty for a key never recorded.
    TString GetRecordedValue(const TString& key) const;
    void RecordValue(const TString& key, const TString& value);

    // A timer's run time: a negative count is running since now + count, any other count is
    // the stopped total. 0 for an unknown timer.
    int GetTimerMilliseconds(const TString& name) const;
    // Like GetTimerMilliseconds, but an unknown timer is created stopped at 0.
    int GetOrCreateTimerMilliseconds(const TString& name);
    // A state change of key: "0" stops its timer, "restart..." runs it from zero, any other
    // value resumes it. A key "elapsed-time<sep><name>" sets the timer <name> to the value.
    void UpdateTimer(const TString& key, const TString& value);

    const TString& GetDataFolder() const { return m_dataFolder; }
    const TString& GetOutputPath() const { return m_outputPath; }
    const TString& GetTimeFilePath() const { return m_timeFilePath; }
    void SetDataFolder(const TString& folder);
    // "/" is put in front of a name that lacks it.
    void SetOutputName(const TString& name);

    // The earlier time from the time file's first 4 bytes (little-endian); unchanged when the
    // file cannot be read whole.
    void ReadTimeFile();
    // Rewrites the time file with the total elapsed time; skipped when it cannot be written.
    void SaveTimeFile() const;

    // Appends "name,<time stamp>,value..." with every value quoted as QuoteValue does.
    void WriteLine(const TString& name, const std::vector<TString>& values) const;
    // Sets "getspecs" to the data folder, then writes the device report of the setting
    // "specs" as a "ComputerSpecFields" line (element names) and a "ComputerSpecs" line
    // (element texts). Nothing when the report is empty or no XML.
    void WriteComputerLines() const;

    // Inner double quotes doubled; the whole enclosed in quotes when it holds a comma or
    // does not start with an ASCII digit.
    static TString QuoteValue(const TString& value);
    // "DD.MM.YYYY,hh:mm:ss,<seconds>" for the local time now and the given play time.
    static TString FormatTimeStamp(std::uint32_t elapsedMilliseconds);

private:
    void UpdatePaths();

    std::map<TString, TString> m_recordedValues;
    std::map<TString, std::int32_t> m_timers;
    TMillisecondClock m_clock;
    std::uint32_t m_startTime = 0;
    std::uint32_t m_earlierTime = 0;
    TString m_dataFolder;
    TString m_outputName;
    TString m_outputPath;
    TString m_timeFilePath;
};

} // namespace Velt
