/*
 * Keeps the values, timers and play time behind the metrics, and appends the finished lines to a
 * file. A timer is one signed 32-bit count whose sign tells running from stopped, so nothing has
 * to be updated as time passes. Total play time is this run's clock difference plus the time read
 * from the time file, and saving writes that total back for the next run. Changing the folder or
 * the output name rebuilds both paths, and an empty folder holds back all file access.
 */
#include "core/services/TMetricsState.h"

#include "core/foundation/OsServices.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TXmlDocumentReader.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace Velt {

namespace {

const std::size_t kMaxSpecsBytes = 1024 * 1024;

bool StartsWith(const TString& text, const char* start)
{
    return std::strncmp(text.c_str(), start, std::strlen(start)) == 0;
}

// Keeps the low 32 bits, so timer sums wrap as the clock does: 4294967295 becomes -1.
std::int32_t Wrap32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

// Members are initialised in the order the class declares them: m_clock comes before m_startTime,
// which calls it. An empty clock is replaced before that call.
TMetricsState::TMetricsState(TMillisecondClock clock)
    : m_clock(clock ? std::move(clock) : TMillisecondClock([] { return GetTimer(); })),
      m_startTime(m_clock()),
      m_outputName(kDefaultOutputName)
{
    UpdatePaths();
}

std::uint32_t TMetricsState::Now() const
{
    return m_clock();
}

std::uint32_t TMetricsState::TotalElapsedMilliseconds() const
{
    // The unsigned difference survives one wrap of the clock: a start of 4294967000 and a now of
    // 704 give 1000 ms.
    return (Now() - m_startTime) + m_earlierTime;
}

TString TMetricsState::GetRecordedValue(const TString& key) const
{
    auto found = m_recordedValues.find(key);
    return found != m_recordedValues.end() ? found->second : TString();
}

void TMetricsState::RecordValue(const TString& key, const TString& value)
{
    m_recordedValues[key] = value;
}

int TMetricsState::GetTimerMilliseconds(const TString& name) const
{
    auto found = m_timers.find(name);
    if (found == m_timers.end()) {
        return 0;
    }
    const std::int32_t count = found->second;
    return count < 0 ? Wrap32(std::int64_t(Now()) + count) : count;
}

int TMetricsState::GetOrCreateTimerMilliseconds(const TString& name)
{
    m_timers.emplace(name, 0);
    return GetTimerMilliseconds(name);
}

void TMetricsState::UpdateTimer(const TString& key, const TString& value)
{
    // Sets the named timer to a stopped total when the value is not negative, and returns so that
    // the prefixed key gets no timer itself.
    if (StartsWith(key, kElapsedTimePrefix)) {
        m_timers[key.Mid(kElapsedTimeNameStart)] = value.ToInt();
        return;
    }
    std::int32_t& count = m_timers.emplace(key, 0).first->second;
    const std::int64_t now = Now();
    if (value == TString("0")) {
        // A timer that is already stopped is left alone; adding the clock again would spoil its
        // total.
        if (count < 0) {
            count = Wrap32(count + now);
        }
    } else if (StartsWith(value, "restart")) {
        count = Wrap32(-now);
    } else if (count >= 0) {
        // Folds the total so far into the count. Stopped at 500 and resumed at clock 2000, the
        // count is -1500; at clock 2600 it reads 1100. A running timer is skipped, or the clock
        // would be subtracted twice.
        count = Wrap32(count - now);
    }
}

void TMetricsState::SetDataFolder(const TString& folder)
{
    m_dataFolder = folder;
    UpdatePaths();
}

void TMetricsState::SetOutputName(const TString& name)
{
    m_outputName = StartsWith(name, "/") ? name : TString("/") + name;
    UpdatePaths();
}

void TMetricsState::UpdatePaths()
{
    // Joined without a separator, which is why both names must begin with "/".
    m_outputPath = m_dataFolder + m_outputName;
    m_timeFilePath = m_dataFolder + TString(kTimeFileName);
}

void TMetricsState::ReadTimeFile()
{
    if (m_dataFolder.IsEmpty()) {
        return;
    }
    FILE* file = std::fopen(m_timeFilePath.c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    unsigned char bytes[4] = {};
    if (std::fread(bytes, 1, sizeof(bytes), file) == sizeof(bytes)) {
        // Put together byte by byte, so the result does not depend on the machine's byte order.
        m_earlierTime = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8)
            | (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
    }
    std::fclose(file);
}

void TMetricsState::SaveTimeFile() const
{
    if (m_dataFolder.IsEmpty()) {
        return;
    }
    // Already includes the earlier time, so the file is replaced and not added to.
    const std::uint32_t total = TotalElapsedMilliseconds();
    const unsigned char bytes[4] = {static_cast<unsigned char>(total), static_cast<unsigned char>(total >> 8),
        static_cast<unsigned char>(total >> 16), static_cast<unsigned char>(total >> 24)};
    Os::ReplaceFileContents(m_timeFilePath.c_str(), bytes, sizeof(bytes));
}

TString TMetricsState::QuoteValue(const TString& value)
{
    TString quoted = value;
    quoted.Replace("\"", "\"\"", TStringSearchFlags::kAll);
    const char first = value.c_str()[0];
    // Tests the text before its quotes were doubled. 12 stays bare, 1,5 is enclosed for its comma,
    // and an empty text becomes a pair of quotes.
    const bool bare = first >= '0' && first <= '9' && value.FindChar(',') < 0;
    return bare ? quoted : TString("\"") + quoted + TString("\"");
}

TString TMetricsState::FormatTimeStamp(std::uint32_t elapsedMilliseconds)
{
    const std::tm local = Os::LocalTime(std::time(nullptr));
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. Play time is cut to whole
    // seconds: 1999 ms gives 1.
    return TString::Printf("%02d.%02d.%04d,%02d:%02d:%02d,%d", local.tm_mday, local.tm_mon + 1,
        local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, int(elapsedMilliseconds / 1000));
}

void TMetricsState::WriteLine(const TString& name, const std::vector<TString>& values) const
{
    TString line = name + TString(",") + FormatTimeStamp(TotalElapsedMilliseconds());
    for (const TString& value : values) {
        line += TString(",") + QuoteValue(value);
    }
    line += TString("\r\n");
    if (m_dataFolder.IsEmpty()) {
        return;
    }
    // Binary mode keeps the CR LF as it is; text mode on Windows would expand the LF once more.
    FILE* file = std::fopen(m_outputPath.c_str(), "ab");
    if (file == nullptr) {
        return;
    }
    std::fwrite(line.c_str(), 1, static_cast<std::size_t>(line.ByteLength()), file);
    std::fclose(file);
}

void TMetricsState::WriteComputerLines() const
{
    SetSetting(TSettingKeys::kGetSpecs, m_dataFolder);
    const TString specs = GetSetting(TSettingKeys::kSpecs, TString());
    if (specs.IsEmpty()) {
        return;
    }
    TiXmlDocument document;
    if (!TXmlDocumentReader::ParseXmlDocument(specs.c_str(), static_cast<std::size_t>(specs.ByteLength()),
            kMaxSpecsBytes, TSettingKeys::kSpecs, document)) {
        return;
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) {
        return;
    }
    std::vector<TString> names;
    std::vector<TString> texts;
    for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        names.emplace_back(element->Value());
        const char* text = element->GetText();
        // An element without text still adds an empty entry, so names and texts stay in step
        // across the two lines.
        texts.emplace_back(text != nullptr ? text : "");
    }
    WriteLine("ComputerSpecFields", names);
    WriteLine("ComputerSpecs", texts);
}

} // namespace Velt
