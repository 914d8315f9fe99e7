/*
 * Picks the one message that is due next and returns it as a Lua call, or an empty string when
 * there is none. TakeNextDialog asks for the start notices first, then for the kept copies waiting
 * in a queue, then for the save problem. Flags and a set in the object remember what was handed
 * out, so repeated calls work through the notices one at a time.
 */
#include "game/framework/root/PlayerNotices.h"

#include "game/framework/app/GameText.h"
#include "game/framework/root/GameProgress.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(PlayerNotices);

namespace PlayerNoticesFile {

// The title labels go into the dialog call as they are, while the body labels are looked up here
// and passed on as finished text.
const char kSaveProblemTitle[] = "save_problem_title";
const char kSaveProblemBody[] = "save_problem";
const char kSetAsideTitle[] = "saved_game_set_aside_title";
const char kSetAsideBody[] = "saved_game_set_aside";
const char kPlayersSetAsideTitle[] = "players_set_aside_title";
const char kPlayersSetAsideBody[] = "players_set_aside";
const char kLastSessionTitle[] = "last_session_unsaved_title";
const char kLastSessionFullBody[] = "last_session_unsaved_full";
const char kLastSessionBody[] = "last_session_unsaved";

// The text as a Lua string literal: quotes and backslashes escaped, control bytes as
// three-digit decimal escapes (so that a digit after one stays a digit).
std::string LuaQuoted(const TString& text)
{
    // For example, it's followed by a line feed becomes 'it\'s\010'. A double quote needs no
    // escape between single quotes.
    std::string quoted = "'";
    for (const char* at = text.c_str(); *at != '\0'; ++at) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass the test
        // for control bytes below. As unsigned they are 128 or more and are copied unchanged.
        const unsigned char byte = static_cast<unsigned char>(*at);
        if (byte == '\'' || byte == '\\') {
            quoted += '\\';
            quoted += char(byte);
        } else if (byte < 32 || byte == 127) {
            // A backslash, three digits and the closing zero take 5 of the 8 bytes.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03u", unsigned(byte));
            quoted += escape;
        } else {
            quoted += char(byte);
        }
    }
    return quoted + "'";
}

} // namespace PlayerNoticesFile

TString PlayerNotices::MessageDialogCall(const char* titleLabel, const TString& bodyText)
{
    // A label that starts with "#" is shown as the text after it.
    const std::string body = PlayerNoticesFile::LuaQuoted(TString::Format("#%s", bodyText));
    // The body brings its own quotes from LuaQuoted. The title is put between quotes without
    // escaping, so it has to be a plain label like those above.
    return TString::Format(
        "DisplayDialog { 'scripts/ok.lua', title = '%s', body = %s }", titleLabel, body.c_str());
}

TString PlayerNotices::TakeStartNotice(const PrefsState& prefs)
{
    using namespace PlayerNoticesFile;
    if (!prefs.setAsidePath.IsEmpty() && !m_toldSetAside) {
        m_toldSetAside = true;
        // The file's name: the folder is the saved players' own, and its path too long to read.
        const TString name = std::filesystem::path(prefs.setAsidePath.c_str()).filename().string().c_str();
        return MessageDialogCall(kPlayersSetAsideTitle, GetLocalizedStringWith(kPlayersSetAsideBody, {name}));
    }
    // When both start notices are due, the first call returns the one above and the next call
    // comes through to here.
    if (prefs.lastSessionLoss != TPrefsStore::TSessionLoss::kNone && !m_toldLastSession) {
        m_toldLastSession = true;
        const bool full = prefs.lastSessionLoss == TPrefsStore::TSessionLoss::kDiskFull;
        return MessageDialogCall(
            kLastSessionTitle, GetLocalizedString(full ? kLastSessionFullBody : kLastSessionBody));
    }
    return TString();
}

TString PlayerNotices::TakeNextDialog(const PrefsState& prefs, GameProgress& progress)
{
    using namespace PlayerNoticesFile;
    const TString startNotice = TakeStartNotice(prefs);
    if (!startNotice.IsEmpty()) {
        return startNotice;
    }
    for (const TString& kept : progress.TakeKeptCopiesToTell()) {
        // The insert succeeds just for a name not met before in this run, so a copy reported twice
        // is queued once.
        if (m_toldKeptCopies.insert(kept).second) {
            m_keptCopiesToTell.push_back(kept);
        }
    }
    if (!m_keptCopiesToTell.empty()) {
        // A copy and not a reference, because the erase below removes the front element.
        const TString kept = m_keptCopiesToTell.front();
        m_keptCopiesToTell.erase(m_keptCopiesToTell.begin());
        return MessageDialogCall(kSetAsideTitle, GetLocalizedStringWith(kSetAsideBody, {kept}));
    }
    // This looks at the state passed in now, so a problem that ended while earlier notices were
    // being told is not mentioned.
    if (!prefs.saveProblem.IsEmpty() && !m_toldSaveProblem) {
        m_toldSaveProblem = true;
        return MessageDialogCall(kSaveProblemTitle, GetLocalizedString(kSaveProblemBody));
    }
    return TString();
}
