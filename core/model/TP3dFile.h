#pragma once

#include "core/model/TContainerFileImpl.h"

#include <string>

namespace Velt {

// The container of a ".p3d" model file. Its load reads the whole file, parses it as one
// P3dFile message and builds, in this order, the skeletal clips, cameras, meshes, skinned
// meshes and models, so that every mesh is registered before the models look their parts
// up. Items whose builder refuses them are left out; the load still succeeds. A file that
// does not open, reads short or does not parse fails the load (state 2) with nothing
// built. States 1 and 2 are final.
class TP3dFile : public TContainerFileImpl {
public:
    VG_DECLARE_CLASS(TP3dFile);

    explicit TP3dFile(const TString& fileName);

    bool Process() override;
    const TString& GetFileName() const override { return m_fileName; }

private:
    // Parses the file's bytes and appends what its items build to the lists; false when
    // the bytes do not parse.
    bool ParseAndBuild(const std::string& bytes);

    TString m_fileName;
};

} // namespace Velt
