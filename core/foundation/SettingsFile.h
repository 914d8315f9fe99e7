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
// then applies "::assets/settings.xml". A missing file gives no settings from it,
// silently. A file that does not parse, cannot be read, is over kMaxSettingsFileBytes or
// is one the XML reader refuses (TXmlDocumentReader) gives none either and is reported as
// a start-up problem naming the file and the reason (StartUpProblems.h): standard error at
// once, the log when it opens.
void LoadSettingsXml();

// A settings file holds a few dozen short elements; anything near this size is not one.
constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// Applies a settings document held in memory, with the same limits as the file. A
// document that does not parse or is refused gives no settings at all; returns false
// then.
bool ApplySettingsXml(const char* text, std::size_t length);

} // namespace Velt
