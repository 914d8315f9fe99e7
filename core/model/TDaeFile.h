#pragma once

#include "core/model/TContainerFileImpl.h"

#include <cstddef>

namespace Velt {

// The container of a ".dae" (COLLADA) model file. Its load parses the document (through
// the engine's XML reader, with its size and depth limits), refuses one without a root
// element or whose root is not "COLLADA" (logged, load state left to the loader), reads it
// with TDaeReader, appends the reader's meshes, models and animations to the lists and
// registers them under the container's base name. A document in which some step failed
// keeps what was built and ends in state 2; a clean one in state 1. States 1 and 2 are
// final. The camera list is always empty.
class TDaeFile : public TContainerFileImpl {
public:
    // The largest document read.
    static constexpr std::size_t kMaxDocumentBytes = std::size_t(64) << 20;

    VG_DECLARE_CLASS(TDaeFile);

    explicit TDaeFile(const TString& fileName);

    bool Process() override;
    const TString& GetFileName() const override { return m_fileName; }

private:
    TString m_fileName;
};

} // namespace Velt
