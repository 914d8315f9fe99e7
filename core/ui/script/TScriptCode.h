#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/assets/TAsset.h"

#include <memory>
#include <string>

namespace Velt {

// A compiled script file: stripped Lua bytecode (no line numbers, local or source names,
// so runtime errors in cached scripts carry no line information), kept in memory and
// registered with the asset manager under the file name, so that a file is compiled once
// while somebody holds its code. Made loaded; it has nothing to process and nothing on
// the device. The bytes may be read from any thread.
class TScriptCode : public TAsset {
public:
    VG_DECLARE_CLASS(TScriptCode);

    explicit TScriptCode(std::string bytecode);

    const std::string& GetBytecode() const { return m_bytecode; }
    int GetLength() const { return int(m_bytecode.size()); }

    // Lets the asset manager make ".lua" assets through LoadScriptCode.
    static void RegisterAssetCreator();

private:
    std::string m_bytecode;
};

// The asset as compiled script code; null for null or an asset of another type.
std::shared_ptr<TScriptCode> CastToScriptCode(const std::shared_ptr<TAsset>& asset);

// The compiled chunk of a script file (the name cut before its first "?"): the registered
// one, or compiled now from the file's source text (read through the file layer; a
// precompiled file is refused) and registered. Null for an empty name or when the file
// does not open or compile; the error text is then handed back through errorText (empty
// for an empty name). A Lua state the system has no memory for is also reported as the run's
// fatal problem ("not enough memory to compile NAME", TFatalProblem). Any thread; each
// compile uses a Lua state of its own.
std::shared_ptr<TScriptCode> LoadScriptCode(const TString& fileName, TString* errorText = nullptr);

} // namespace Velt
