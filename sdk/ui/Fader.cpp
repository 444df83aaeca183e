#include "sdk/ui/Fader.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"

namespace pelmar::ui {

namespace {
Fader* mi_this = nullptr;
}

IFader* Fader::_this() { return mi_this; }

void Fader::Init() {
    if (!mi_this) mi_this = this;
    SetAlpha(0);
    mh_obj = node().Ref();
    node().SetActive(false);
}

void Fader::Starting(OnFader _onFader50, OnFader _onFader100) {
    m_onFader50 = std::move(_onFader50);
    m_onFader100 = std::move(_onFader100);
    if (mh_obj) mh_obj->SetActive(true);
}

void Fader::StartingFrom50(OnFader _onFader100) {
    if (m_routine.IsRunning()) return;
    Starting({}, std::move(_onFader100));
    m_routine = StartRoutine(IEFrom50());
}

engine::Routine Fader::IEFrom50() {
    SetAlpha(1);
    float p = 1;
    co_await engine::NextFrame();
    for (;;) {
        p -= engine::Time::deltaTime * kSpeed;
        if (p <= 0) break;
        SetAlpha(mac_color.Evaluate(p));
        co_await engine::NextFrame();
    }
    SetAlpha(0);
    if (mh_obj) mh_obj->SetActive(false);  // ends this routine, but only once it has returned
    m_routine = {};
    m_isFaderBlack = false;
    if (m_onFader100) m_onFader100();
}

void Fader::SetAlpha(float alpha) {
    if (mh_sprite) mh_sprite->color = engine::Color::Black().WithAlpha(alpha);
}

void Fader::OnDestroy() {
    if (mi_this == this) mi_this = nullptr;
}

}  // namespace pelmar::ui
