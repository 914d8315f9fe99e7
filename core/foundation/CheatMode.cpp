/*
 * Recomputes the cheat flag from stored settings: a change to a watched key reaches the reaction,
 * which runs the full evaluation and writes the result back.
 */
#include "core/foundation/CheatMode.h"

#include "core/foundation/StdStringConversion.h"
#include "core/foundation/TDataCipher.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"

#include <string>

namespace Velt {

namespace {

const int kCheatCodeLength = 8;

void ReactWithCheatMode(const TString&, const TString&)
{
    // Both arguments are ignored because the rule depends on three settings together, so it
    // rereads them from the store.
    UpdateCheatMode();
}

} // namespace

void InstallCheatModeRule()
{
    // The developer code is re-checked whenever one of its inputs changes.
    for (const char* key :
        {TSettingKeys::kEncryptionKey, TSettingKeys::kCheatCode, TSettingKeys::kComputerId})
        RegisterSettingReaction(key, &ReactWithCheatMode);
}

void UpdateCheatMode()
{
    const TString computerId = GetSetting(TSettingKeys::kComputerId, "");
    const std::string code = ToStdString(GetSetting(TSettingKeys::kCheatCode, ""));
    bool enabled = false;
    if (!computerId.IsEmpty() && !code.empty()) {
        TDataCipher cipher(GetSetting(TSettingKeys::kEncryptionKey, ""));
        // A nine-character code never matches, as the prefix has at most eight.
        enabled = code == ToStdString(cipher.EncryptString(computerId)).substr(0, kCheatCodeLength);
    }
    SetSetting(TSettingKeys::kCheatMode, enabled ? "1" : "0");
}

} // namespace Velt
