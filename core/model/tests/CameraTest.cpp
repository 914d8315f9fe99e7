/*
 * Checks what a new camera starts with and that its name and matrix survive being written to a
 * protobuf message, serialised to bytes, parsed and built again.
 */
#include "ModelTestSupport.h"

#include "core/model/TCameraImpl.h"
#include "core/model/TMesh.h"
#include "core/model/proto/camera.pb.h"

using namespace Velt;

TEST(CameraTest, ANewCameraIsLoadedWithTheIdentity)
{
    const auto camera = TCameraImpl::Create("");
    EXPECT_EQ(camera->GetLoadState(), TAsset::kLoaded);
    EXPECT_TRUE(Near(camera->GetMatrix(), TMat4(), 0));
    EXPECT_STREQ(camera->GetClassName(), "TCameraImpl");
    EXPECT_TRUE(camera->IsKindOf(&TCamera::ClassId));
    EXPECT_TRUE(camera->IsA(&TAsset::ClassId));
    EXPECT_FALSE(camera->IsKindOf(&TMesh::ClassId));
    camera->ReleaseDeviceObjects();
    camera->RestoreDeviceObjects();
    EXPECT_TRUE(camera->Process());
}

TEST(CameraTest, WritingAndBuildingAgainGivesTheSameCamera)
{
    const auto camera = TCameraImpl::Create("Overhead");
    // Sixteen different values, so that a dropped, swapped or transposed element shows in the
    // comparison.
    camera->SetMatrix(TMat4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
    VgProtoBuf::Camera message;
    camera->WriteToProtobuf(message);
    VgProtoBuf::Camera parsed;
    ASSERT_TRUE(parsed.ParseFromString(message.SerializeAsString()));
    const std::shared_ptr<TCamera> back = BuildCameraFromP3d("f", parsed);
    EXPECT_EQ(back->GetName(), "Overhead");
    EXPECT_TRUE(Near(back->GetMatrix(), camera->GetMatrix(), 0));

    // A message without a matrix builds to all zeros, not to the identity that a newly created
    // camera has.
    VgProtoBuf::Camera bare;
    bare.set_name("bare");
    EXPECT_TRUE(Near(BuildCameraFromP3d("f", bare)->GetMatrix(),
        TMat4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0));
}
