#pragma once

#include "core/foundation/TString.h"

#include <cstddef>

namespace Velt {

// The process-wide settings store: a flat map from key to text value, keys compared
// case-sensitively. Writing some keys runs a reaction at once (cheat mode here; the
// platform registers its own reactions once it is up). Safe to use from any thread.

// A copy of the stored value, or of defaultValue when the key is absent (a key stored
// with an empty value is present).
TString GetSetting(const TString& key, const TString& defaultValue);
// Stores the value, then runs the reactions registered for the key, in registration order.
void SetSetting(const TString& key, const TString& value);
// The value read as a decimal integer (leading blanks, optional sign, digits) is not 0.
bool IsSettingEnabled(const TString& key);
// Empties the store (the end of the platform's teardown). Reactions stay registered.
void ClearSettings();

// Start-up: numbers the calling thread as the engine's main thread, writes the path
// settings ("exepath", "programdir", "startupdir"), then applies "::assets/settings.xml".
void LoadSettingsXml();
// Applies a settings document held in memory: every direct child element of the root is
// one setting (element name = key, its text = value), in document order. A document that
// does not parse gives no settings at all; returns false then.
bool ApplySettingsXml(const char* text, std::size_t length);

// "cheatmode" = "1" exactly when "computerid" and "cheatcode" are both non-empty and
// "cheatcode" equals the first 8 characters of the Base64 encryption of "computerid"
// under the current "encryptionkey"; "0" otherwise. Runs at every write of those keys.
void UpdateCheatMode();

// A change reaction: called after the key was written, outside the store's lock, so it
// may read and write settings itself.
using TSettingReaction = void (*)(const TString& key, const TString& value);
// Subsystems that react to a key register here once they exist (and unregister when
// they go away); registering the same reaction for a key twice has no further effect.
void RegisterSettingReaction(const TString& key, TSettingReaction reaction);
void UnregisterSettingReaction(const TString& key, TSettingReaction reaction);

} // namespace Velt
