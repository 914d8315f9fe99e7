/*
 * Stores a camera's matrix and copies it, with the name, to and from a Camera message.
 */
#include "core/model/TCameraImpl.h"

#include "core/model/P3dValues.h"
#include "core/model/proto/camera.pb.h"

namespace Velt {

VG_DEFINE_CLASS(TCameraImpl, TCamera);

std::shared_ptr<TCameraImpl> TCameraImpl::Create(const TString& name)
{
    return std::make_shared<TCameraImpl>(name);
}

bool TCameraImpl::Process()
{
    // Does no work of its own; it reports the state, which the TCamera constructor sets to loaded.
    return GetLoadState() == kLoaded;
}

void TCameraImpl::WriteToProtobuf(VgProtoBuf::Camera& message)
{
    message.set_name(GetName().c_str(), size_t(GetName().ByteLength()));
    // Written even when it is the identity, because an absent matrix reads back as all zeros.
    Mat4ToProto(m_matrix, message.mutable_matrix());
}

std::shared_ptr<TCamera> BuildCameraFromP3d(const TString&, const VgProtoBuf::Camera& message)
{
    TMat4 matrix;
    Mat4FromProto(message.matrix(), matrix);
    std::shared_ptr<TCameraImpl> camera
        = TCameraImpl::Create(TString(message.name().data(), int(message.name().size())));
    camera->SetMatrix(matrix);
    return camera;
}

} // namespace Velt
