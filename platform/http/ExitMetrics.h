#pragma once

#include "core/foundation/TString.h"

class TiXmlDocument;

namespace Velt {

// The usage report to the maker's server, opt-in through the setting "postmetrics":
//   - the post settings, the server's answer kept in "user:postsettings.xml", can switch
//     posting off for good ("until" negative) or until a date YYYYMMDD; an answer over
//     64 KiB (what the reader takes) is not stored and the stored one stays;
//   - the exit report posts up to 64 KiB of "user:metrics.txt" with the game's names and
//     the machine's id to "http://<site>/servlet/exitStats".
// Both requests block the calling thread until the HTTP client ends them. Main thread only.

// The usage server's host when the setting "site" names none.
extern const char* const kDefaultUsageSite;

// True when the post settings document's "disablepostmetrics" element switches posting
// off on the day today (YYYYMMDD): its "until" is negative, or a date after today.
bool PostSettingsSwitchOff(const TiXmlDocument& document, int today);
// True when "user:postsettings.xml" switches posting off on the day today (YYYYMMDD).
bool ReadPostSettings(int today);
bool ReadPostSettings();
// Today's local date as (year x 10000) + (month x 100) + day.
int TodayDateNumber();

// Whether metrics may be posted: "postmetrics" enabled and the stored post settings allow
// it; with fetch the post settings are first asked from the server (a failed request
// keeps the stored ones).
bool ShouldPostMetrics(bool fetch);

// Posts "user:metrics.txt" when it has any bytes; logs the request's names first.
void SendExitMetrics();

} // namespace Velt
