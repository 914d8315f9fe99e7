#include "game/framework/root/PlayerNotices.h"

#include "game/framework/app/GameText.h"
#include "game/framework/root/GameProgress.h"

#include <cstdio>
#include <string>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(PlayerNotices);

namespace PlayerNoticesFile {

const char kSaveProblemTitle[] = "save_problem_title";
const char kSaveProblemBody[] = "save_problem";
const char kSetAsideTitle[] = "saved_game_set_aside_title";
const char kSetAsideBody[] = "saved_game_set_aside";

// The text as a Lua string literal: quotes and backslashes escaped, control bytes as
// three-digit decimal escapes (so that a digit after one stays a digit).
std::string LuaQuoted(const TString& text)
{
    std::string quoted = "'";
    for (const char* at = text.c_str(); *at != '\0'; ++at) {
        const unsigned char byte = static_cast<unsigned char>(*at);
        if (byte == '\'' || byte == '\\') {
            quoted += '\\';
            quoted += char(byte);
        } else if (byte < 32 || byte == 127) {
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
    return TString::Format(
        "DisplayDialog { 'scripts/ok.lua', title = '%s', body = %s }", titleLabel, body.c_str());
}

TString PlayerNotices::TakeNextDialog(const TString& saveProblem, GameProgress& progress)
{
    using namespace PlayerNoticesFile;
    for (const TString& kept : progress.TakeKeptCopiesToTell()) {
        if (m_toldKeptCopies.insert(kept).second) {
            m_keptCopiesToTell.push_back(kept);
        }
    }
    if (!m_keptCopiesToTell.empty()) {
        const TString kept = m_keptCopiesToTell.front();
        m_keptCopiesToTell.erase(m_keptCopiesToTell.begin());
        return MessageDialogCall(kSetAsideTitle, GetLocalizedStringWith(kSetAsideBody, {kept}));
    }
    if (!saveProblem.IsEmpty() && !m_toldSaveProblem) {
        m_toldSaveProblem = true;
        return MessageDialogCall(kSaveProblemTitle, GetLocalizedString(kSaveProblemBody));
    }
    return TString();
}
