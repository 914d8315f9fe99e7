/*
 * Decides whether usage metrics may be posted and posts them, with a stored XML answer as the
 * memory between runs. The decision reads the setting and the stored answer first, and goes to the
 * network only when both allow posting and the caller asks for a fetch; the new answer is written
 * to the same file and read again. Sending does not make that decision itself, so callers ask
 * first. Both requests are polled to their end, because the client is a local object whose
 * destruction abandons a running request.
 */
#include "platform/http/ExitMetrics.h"

#include "core/foundation/Log.h"
#include "core/foundation/OsServices.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TXmlDocumentReader.h"
#include "core/foundation/files/FileLayer.h"
#include "core/services/UrlEncode.h"
#include "platform/http/TSimpleHttp.h"

#include <tinyxml.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace Velt {

const char* const kDefaultUsageSite = "usage.veltgrove.example";

namespace {

const char* const kPostSettingsFile = "user:postsettings.xml";
const char* const kMetricsFile = "user:metrics.txt";
const std::size_t kMaxPostSettingsBytes = 64 * 1024;
const std::size_t kMaxMetricsBytes = 65536;
// Nothing reads the exit report's answer; the cap bounds what a server can make the exiting
// process hold, while a short acknowledgement page still passes.
const int kMaxExitReportAnswerBytes = 64 * 1024;
const auto kStatusPollInterval = std::chrono::milliseconds(50);

// Has no time limit of its own: it returns when the request reports a status other than 0. A
// client that has sent nothing reports failure, so the wait ends at once.
void WaitForRequest(const TSimpleHttp& http)
{
    while (http.GetStatus() == 0) {
        std::this_thread::sleep_for(kStatusPollInterval);
    }
}

TString UsageSite()
{
    return GetSetting(TSettingKeys::kSite, kDefaultUsageSite);
}

// Up to kMaxMetricsBytes of the metrics file; empty when it is missing.
TString ReadMetricsText()
{
    const TString path = ResolveFilePath(kMetricsFile, false);
    FILE* file = path.IsEmpty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return TString();
    }
    std::vector<char> bytes(kMaxMetricsBytes);
    // A longer file is cut at the buffer's size. The bytes have no terminator, so the count is
    // passed on with them.
    const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return TString(bytes.data(), static_cast<int>(count));
}

} // namespace

// 5 March 2024 has tm_year 124, tm_mon 2 and tm_mday 5, which gives 20240305. Such numbers sort in
// date order, which the comparison in PostSettingsSwitchOff relies on.
int TodayDateNumber()
{
    const std::tm local = Os::LocalTime(std::time(nullptr));
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// A missing root, element or attribute leaves posting on.
bool PostSettingsSwitchOff(const TiXmlDocument& document, int today)
{
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* disable = root != nullptr ? root->FirstChildElement("disablepostmetrics") : nullptr;
    const char* until = disable != nullptr ? disable->Attribute("until") : nullptr;
    if (until == nullptr) {
        return false;
    }
    const long untilDate = std::strtol(until, nullptr, 10);
    // The end date itself is no longer covered: with until 20240306 posting is off on 20240305 and
    // on again on 20240306. Text without a leading number parses as 0 and switches nothing off.
    return untilDate < 0 || (untilDate > 0 && today < untilDate);
}

// A file that is missing or cannot be parsed counts as no switch-off.
bool ReadPostSettings(int today)
{
    if (!FileExists(TString(kPostSettingsFile))) {
        return false;
    }
    TiXmlDocument document;
    return TXmlDocumentReader::ParseXmlFile(kPostSettingsFile, kMaxPostSettingsBytes, document)
        && PostSettingsSwitchOff(document, today);
}

bool ReadPostSettings()
{
    return ReadPostSettings(TodayDateNumber());
}

bool ShouldPostMetrics(bool fetch)
{
    if (!IsSettingEnabled(TSettingKeys::kPostMetrics) || ReadPostSettings()) {
        return false;
    }
    if (!fetch) {
        return true;
    }
    TString query = GetSetting(TSettingKeys::kPostSettingsParam, TString());
    // A query from the setting is appended to the path as it stands, so it must bring its own "?",
    // as the default does.
    if (query.IsEmpty()) {
        query = TString("?game=") + UrlEncode(GetSetting(TSettingKeys::kGameName, TString()));
    }
    TSimpleHttp http;
    http.Open(TString::Printf("http://%s/servlet/postSettings%s", UsageSite().c_str(), query.c_str()), false,
        kPostSettingsFile);
    // An answer that the reader would refuse is not stored: the stored answer stays.
    http.SetMaxResponseBytes(static_cast<int>(kMaxPostSettingsBytes));
    http.Send(TSimpleHttp::kHttpNoCache);
    WaitForRequest(http);
    // The request's status is not looked at; the file decides, whether it was just replaced or is
    // still the earlier one.
    return !ReadPostSettings();
}

void SendExitMetrics()
{
    const TString metrics = ReadMetricsText();
    if (metrics.IsEmpty()) {
        return;
    }
    TString guid = GetSetting(TSettingKeys::kPostMetricsId, TString());
    // The computer's id stands in when no separate id for metrics is set.
    if (guid.IsEmpty()) {
        guid = GetSetting(TSettingKeys::kComputerId, TString());
    }
    const TString game = GetSetting(TSettingKeys::kGameHandle, TString());
    const TString version = GetSetting(TSettingKeys::kVersion, TString());
    const TString variant = "linux";
    const TString portal = GetSetting(TSettingKeys::kPortalName, TString());

    TSimpleHttp http;
    http.Open(TString::Printf("http://%s/servlet/exitStats", UsageSite().c_str()), true, TString());
    http.AddParam("game", game);
    http.AddParam("game_version", version);
    http.AddParam("game_variant", variant);
    http.AddParam("portalname", portal);
    http.AddParam("guid", guid);
    http.AddParam("game_data", metrics);
    LogMessage(TString::Printf("PostMetrics{ game = '%s', game_version = '%s', game_variant = '%s', "
                               "portalname = '%s', guid = '%s' }",
        game.c_str(), version.c_str(), variant.c_str(), portal.c_str(), guid.c_str()));
    // Must come before Send, which copies the cap into the request.
    http.SetMaxResponseBytes(kMaxExitReportAnswerBytes);
    http.Send(TSimpleHttp::kHttpNoCache);
    WaitForRequest(http);
}

} // namespace Velt
