/*
 * Picks a parent folder, makes it if needed, and lets mkdtemp create a uniquely named folder
 * there, whose resolved path is kept for removal.
 */
#include "testing/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace VeltTest {

namespace fs = std::filesystem;

namespace {

fs::path ParentFolder(TempFolder::Place place)
{
    if (place == TempFolder::Place::kShortSystemPath)
        return "/tmp";
    const char* testArea = std::getenv("VG_TEST_TMP");
    if (testArea != nullptr && testArea[0] != '\0')
        return fs::absolute(testArea);
    return fs::temp_directory_path();
}

} // namespace

TempFolder::TempFolder(Place place)
{
    const fs::path parent = ParentFolder(place);
    std::error_code error;
    // The error is not checked here: without a usable parent mkdtemp fails too, and that throws.
    fs::create_directories(parent, error);
    std::string pattern = (parent / "vg-XXXXXX").string();
    // Replaces the six X in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder below " + parent.string());
    m_path = fs::canonical(pattern).string();
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

const std::string& TempFolder::Path() const
{
    return m_path;
}

} // namespace VeltTest
