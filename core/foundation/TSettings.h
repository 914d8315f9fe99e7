#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// The process-wide settings store: a flat map from key to text value, keys compared
// case-sensitively. Writing a key runs the reactions registered for it at once (the
// cheat-mode rule, CheatMode.h; the platform's reactions once it is up). The store
// exists from the first use and is never destroyed. Safe to use from any thread.
//
// The settings file and the start-up path settings are read by SettingsFile.h.

// A copy of the stored value, or of defaultValue when the key is absent (a key stored
// with an empty value is present).
TString GetSetting(const TString& key, const TString& defaultValue);
// Stores the value, then runs the reactions registered for the key, in registration order.
void SetSetting(const TString& key, const TString& value);
// The value read as a decimal integer (leading blanks, optional sign, digits) is not 0.
bool IsSettingEnabled(const TString& key);
// Empties the store (the end of the platform's teardown). Reactions stay registered.
void ClearSettings();

// A change reaction: called after the key was written, outside the store's lock, so it
// may read and write settings itself.
using TSettingReaction = void (*)(const TString& key, const TString& value);
// Subsystems that react to a key register here once they exist (and unregister when
// they go away); registering the same reaction for a key twice has no further effect.
void RegisterSettingReaction(const TString& key, TSettingReaction reaction);
void UnregisterSettingReaction(const TString& key, TSettingReaction reaction);

} // namespace Velt
