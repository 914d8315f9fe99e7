#pragma once

namespace Velt {

// The developer-code rule of the settings store: "cheatmode" = "1" exactly when
// "computerid" and "cheatcode" are both non-empty and "cheatcode" equals the first 8
// characters of the Base64 encryption of "computerid" under the current
// "encryptionkey"; "0" otherwise.
//
// The settings start-up (LoadSettingsXml) and the platform facade install the rule, so
// that it runs at every write of those three keys from then on. Any thread.

// Registers UpdateCheatMode as the change reaction of "encryptionkey", "cheatcode" and
// "computerid"; installing it again has no further effect. Does not evaluate the rule.
void InstallCheatModeRule();

// Evaluates the rule now and writes "cheatmode".
void UpdateCheatMode();

} // namespace Velt
