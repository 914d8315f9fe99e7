#pragma once

#include "core/model/TCamera.h"

#include <memory>

namespace Velt {

// The camera that holds its matrix; the identity until set.
class TCameraImpl : public TCamera {
public:
    VG_DECLARE_CLASS(TCameraImpl);

    explicit TCameraImpl(const TString& name) : TCamera(name) {}

    static std::shared_ptr<TCameraImpl> Create(const TString& name);

    bool Process() override;
    TMat4& GetMatrix() override { return m_matrix; }
    void SetMatrix(const TMat4& matrix) override { m_matrix = matrix; }
    void WriteToProtobuf(VgProtoBuf::Camera& message) override;

private:
    TMat4 m_matrix;
};

// The camera of a model-file Camera message; a message without a matrix gives the zero
// matrix. Not registered: the container that reads it keeps it.
std::shared_ptr<TCamera> BuildCameraFromP3d(
    const TString& containerBaseName, const VgProtoBuf::Camera& message);

} // namespace Velt
