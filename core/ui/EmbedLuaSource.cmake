# Writes the Lua source file INPUT as the definition of AssetLoaderSupportSource
# (core/ui/script/AssetLoaderSupport.h) into the C++ file OUTPUT.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp" "// Made by EmbedLuaSource.cmake from assetloadersupport.lua.
#include \"core/ui/script/AssetLoaderSupport.h\"

namespace Velt {

namespace {

const char kSource[] = {
    ${bytes}
};

} // namespace

const char* AssetLoaderSupportSource(int& length)
{
    length = ${byte_count};
    return kSource;
}

} // namespace Velt
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
