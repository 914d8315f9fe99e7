#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TString.h"
#include "core/graphics/assets/TAsset.h"

namespace VgProtoBuf {
class Camera;
} // namespace VgProtoBuf

namespace Velt {

// A named camera of a model file: one 4x4 matrix that no engine operation interprets.
// Complete (load state 1) when made.
class TCamera : public TAsset {
public:
    VG_DECLARE_CLASS(TCamera);

    explicit TCamera(const TString& name);

    virtual TMat4& GetMatrix() = 0;
    virtual void SetMatrix(const TMat4& matrix) = 0;
    virtual void WriteToProtobuf(VgProtoBuf::Camera& message) = 0;

    const TString& GetName() const { return m_name; }

private:
    TString m_name;
};

} // namespace Velt
