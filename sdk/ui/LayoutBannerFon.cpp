#include "sdk/ui/LayoutBannerFon.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/TemplateFields.h"
#include "sdk/ads/PelmarAds.h"
#include "sdk/ui/ColliderForMainCameraGames.h"
#include "sdk/ui/Layouts.h"

namespace pelmar::ui {

namespace {

LayoutBannerFon* mi_this = nullptr;

}  // namespace

ILayoutBannerFon* LayoutBannerFon::_this() { return mi_this; }

void LayoutBannerFon::Init() {
    if (mi_this) return;
    mi_this = this;
    if (const IPelmarAdsGet* ads = PelmarAds::_thisGet()) SetColor(ads->_backgroungColor());
    if (auto* layouts = dynamic_cast<Layouts*>(Layouts::_this())) layouts->AddFrameSetOrientation(this);
    Hide();
}

void LayoutBannerFon::FollowBanner() {
    if (!mi_this) return;
    IPelmarAds* ads = PelmarAds::_this();
    const IPelmarAdsGet* config = PelmarAds::_thisGet();
    EGravity gravity = config ? config->_eBannerGravity() : EGravity::BOTTOM;
    mi_this->SetHeight(ads ? 2 * ads->BannerGetHeight() : 0);
    mi_this->SetGravity(gravity);
    if (IColliderForMainCameraGames* blockers = ColliderForMainCameraGames::_this()) blockers->SetGravity(gravity);
}

void LayoutBannerFon::SetHeight(float _height) {
    m_height = _height;
    ILayout* layouts = Layouts::_this();
    mh_spRenFon.SetSize({layouts ? -2 * layouts->_xLeft() : 0, _height});
    if (engine::BoxCollider2D* area = mh_spRenFon._boxCollider2d()) area->SetOffset({0, _height / 2});
}

void LayoutBannerFon::SetFon(bool _isShow) { node().SetActive(_isShow); }

void LayoutBannerFon::SetColor(engine::Color _color) {
    if (engine::SpriteRenderer* strip = mh_spRenFon._spRen()) strip->color = _color;
}

void LayoutBannerFon::SetGravity(EGravity _eGravity) {
    int number = static_cast<int>(_eGravity);
    if (!mh_trans || number < 0 || number > 5) return;
    engine::Vec3 p = mh_trans->localPosition();
    mh_trans->SetLocalPosition({0, IsTop(_eGravity) ? 1 - m_height : -1, p.z});
}

void LayoutBannerFon::SetOrientationPortrait() { SetOrientationLandscape(); }

void LayoutBannerFon::SetOrientationLandscape() {
    if (ISettingsSprites* sprites = Layouts::_getISettingsSprites()) mh_spRenFon.SetSprite(sprites->_rect_180_angle_0_pivol_bottonCenter());
    FollowBanner();
}

void LayoutBannerFon::Read(const engine::TemplateFields& _in) {
    ReadView(_in);
    mh_trans = _in.NodeAt("mh_trans");
    mh_spRenFon.Read(_in.Nested("mh_spRenFon"));
}

void LayoutBannerFon::OnDestroy() {
    if (mi_this == this) mi_this = nullptr;
}

}  // namespace pelmar::ui
