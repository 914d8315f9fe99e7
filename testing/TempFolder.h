#pragma once

#include <string>

namespace VeltTest {

// A new, empty folder of its own, removed with everything in it when the object goes.
// Where it is made:
// - kTestArea: below $VG_TEST_TMP when that is set and not empty (CTest points it into the
//   build tree), else below the system's temporary folder;
// - kShortSystemPath: directly below /tmp, for tests that put Unix socket files inside,
//   whose paths have a small length limit.
// Missing parent folders are made; the name is unique across processes. Failing to make
// the folder throws std::runtime_error (GoogleTest reports it as a failure of the test;
// elsewhere the program ends). Errors while removing are ignored. The object is not copied
// and has no thread affinity.
class TempFolder {
public:
    enum class Place { kTestArea, kShortSystemPath };

    explicit TempFolder(Place place = Place::kTestArea);
    ~TempFolder();

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The absolute path of the folder, links resolved, without a trailing "/".
    const std::string& Path() const;

private:
    std::string m_path;
};

} // namespace VeltTest
