/*
 * Keeps a model's parts and transform, draws parts and writes them to a message. Draw and the
 * getters go through LoadWhenNotLoaded, which acts only in state 0, before they do their work.
 * Draw walks the list it is given, not m_parts, which lets each model instance draw with its own
 * effects on the shared meshes.
 */
#include "core/model/TModelImpl.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/effects/TEffect.h"
#include "core/model/P3dValues.h"
#include "core/model/TMesh.h"
#include "core/model/proto/model.pb.h"

namespace Velt {

VG_DEFINE_CLASS(TModelImpl, TModel);

TModelImpl::TModelImpl(const TString& name, const TMeshDataList& parts, const TMat4& transform)
    : TModel(name), m_transform(transform)
{
    m_parts.Append(parts);
}

bool TModelImpl::Process()
{
    return GetLoadState() == kLoaded;
}

void TModelImpl::LoadWhenNotLoaded()
{
    if (GetLoadState() == kNotLoaded)
        LoadAndWait();
}

const TMat4& TModelImpl::GetTransform()
{
    LoadWhenNotLoaded();
    return m_transform;
}

void TModelImpl::Draw(TMeshDataList& parts, TAnimationList&, const TMat4& world)
{
    LoadWhenNotLoaded();
    TRenderer& renderer = *TRenderer::GetInstance();
    TMat4 kept;
    renderer.GetWorldTransform(kept);
    renderer.SetWorldTransform(world);
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        // Skipped before SetEffect, so a part without a mesh leaves the renderer's effect as it
        // was.
        if (it->mesh == nullptr)
            continue;
        renderer.SetEffect(it->effect);
        it->mesh->Draw();
    }
    // Only the world transform is put back; the effect of the last part drawn stays set on the
    // renderer.
    renderer.SetWorldTransform(kept);
}

const TModel::TMeshDataList& TModelImpl::GetMeshData()
{
    LoadWhenNotLoaded();
    return m_parts;
}

const TModel::TModelMeshData* TModelImpl::FindMeshData(const TString& meshName)
{
    LoadWhenNotLoaded();
    return FindMeshDataIn(m_parts, meshName);
}

void TModelImpl::WriteToProtobuf(VgProtoBuf::Model& message)
{
    message.set_name(GetName().c_str(), size_t(GetName().ByteLength()));
    // Goes through GetTransform rather than m_transform, so that the state check happens before
    // m_parts is walked below.
    Mat4ToProto(GetTransform(), message.mutable_transform());
    for (auto it = m_parts.Begin(); it != m_parts.End(); ++it) {
        VgProtoBuf::Model_MeshData* out = message.add_mesh_data();
        const TString& meshName = it->mesh->GetName();
        out->set_mesh_name(meshName.c_str(), size_t(meshName.ByteLength()));
        out->set_flag(it->flag);
        out->set_attach_bone(it->attachBone.c_str(), size_t(it->attachBone.ByteLength()));
        // Tested first because mutable_effect creates the sub-message by being called; a part
        // without an effect leaves the field unset.
        if (it->effect != nullptr)
            it->effect->WriteToProtobuf(*out->mutable_effect());
    }
}

TModel::TModelMeshData* FindMeshDataIn(TModel::TMeshDataList& parts, const TString& meshName)
{
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        // The result points into the list, so edits through it change the stored part. When two
        // parts share a mesh name, only the earlier one can be reached.
        if (it->mesh != nullptr && it->mesh->GetName() == meshName)
            return &*it;
    }
    return nullptr;
}

} // namespace Velt
