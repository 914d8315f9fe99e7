#pragma once

#include <cstddef>

namespace Velt {

// The settings file "::assets/settings.xml" and the start-up of the settings store.
//
// A settings document is XML: every direct child element of the root is one setting
// (element name = key, its direct text = value; attributes, nested elements and
// comments are ignored), applied in document order with SetSetting, so a repeated key
// keeps its last value. Not meant to run on several threads at once (the store itself
// is thread-safe).

// Start-up: numbers the calling thread as the engine's main thread, installs the
// cheat-mode rule, writes the path settings ("exepath", "programdir", "startupdir"),
// then applies "::assets/settings.xml". A missing or malformed file gives no settings
// from it, silently; a file over kMaxSettingsFileBytes, or one nested deeper than the XML
// reader bears, is refused with a log line (TXmlDocumentReader) and gives none either.
void LoadSettingsXml();

// A settings file holds a few dozen short elements; anything near this size is not one.
constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// Applies a settings document held in memory, with the same limits as the file. A
// document that does not parse or is refused gives no settings at all; returns false
// then.
bool ApplySettingsXml(const char* text, std::size_t length);

} // namespace Velt
