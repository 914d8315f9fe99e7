# Writes the Lua source file INPUT into the C++ file OUTPUT as the definition of the
# function FUNCTION (declared in the header HEADER: const char* FUNCTION(int& length)).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Made by EmbedLuaSource.cmake from ${input_name}.
#include \"${HEADER}\"

namespace Velt {

namespace {

const char kSource[] = {
    ${bytes}
};

} // namespace

const char* ${FUNCTION}(int& length)
{
    length = ${byte_count};
    return kSource;
}

} // namespace Velt
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
