#include "game/shop/tutorial/Roredu.h"

#include "core/graphics/TTexture.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Roredu);

Roredu::Roredu() = default;

Roredu::~Roredu() = default;

void Roredu::Draw(const TDrawSpec& /*spec*/)
{}

void Roredu::Update(float /*dt*/)
{}

bool Roredu::HitTest(const TPoint& /*point*/, const TDrawSpec& /*spec*/, int /*alphaThreshold*/, int /*layer*/)
{
    return false;
}

void Roredu::SetPlacement(bool /*top*/, bool /*left*/)
{}

void Roredu::Talk(float /*seconds*/)
{}

std::shared_ptr<TTexture> Roredu::GetMouthTexture() const
{
    return mMouthClosed;
}
