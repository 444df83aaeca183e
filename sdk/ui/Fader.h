#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/NodeRef.h"
#include "sdk/ui/IFader.h"

namespace engine {
class SpriteRenderer;
}

namespace pelmar::ui {

// The curtain in front of every SDK screen, on the SDK camera. Its object is active exactly
// while it is visible or fading.
class Fader : public engine::Behaviour, public IFader {
public:
    static constexpr float kSpeed = 1.34f;  // progress units per second, both ways

    static IFader* _this();  // null until the SDK's screens exist

    engine::SpriteRenderer* mh_sprite = nullptr;  // always black; only its alpha changes
    engine::AnimationCurve mac_color = engine::AnimationCurve::Linear(0, 0, 1, 1);  // alpha by progress
    engine::NodeRef mh_obj;
    bool m_isFaderBlack = false;  // left black by a fade to black and not faded back yet

    void Init();  // registers the first one; clear and hidden
    void StartingFrom50(OnFader _onFader100) override;

    void OnDestroy() override;

private:
    engine::Routine IEFrom50();
    void Starting(OnFader _onFader50, OnFader _onFader100);
    void SetAlpha(float alpha);

    engine::RoutineHandle m_routine;
    OnFader m_onFader50;
    OnFader m_onFader100;
};

}  // namespace pelmar::ui
