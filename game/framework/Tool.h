#pragma once
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/NodeRef.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

// Base of every station tool: handed out by its Button, it follows the finger while held, eases
// back beside its button when let go, and glides home onto the button when its job is done.
// The tool's node carries its sprite (the icon on the button) and a 2D collider tagged "tool".
class Tool : public engine::Behaviour {
public:
    enum class State { onHold = 0, onUse = 1, onRelease = 2, onDisable = 3 };

    State CurrentState = State::onDisable;
    engine::NodeRef ParticleEffect;   // optional: the C_Particle of the fireworks on finish
    bool PlayEffectOnFinish = false;  // fireworks before the next button is offered
    engine::NodeRef ParrentButton;    // the Button that owns this tool
    engine::Vec3 StartPosition;       // where it was activated: on its button
    engine::Vec3 DefaultPosition;     // rest place while released: StartPosition + (0.4, 0, 0)
    engine::BoxCollider2D* col = nullptr;  // own collider
    engine::NodeRef RayCastTarget;    // the working tip; subclasses query what lies under it
    engine::NodeRef ToolGO;           // the in-hand visual, shown while the tool is out
    float ToolAnimStep = 0;           // progress of the hide glide; never reset

    virtual void Activate();   // called by the owning button when tapped
    virtual void OnHold();     // follows the finger; subclasses do their job here (base first)
    virtual void OnUse();
    virtual void OnRelease();  // eases beside the button; can be picked up again
    void Update() override;    // subclasses that extend it run the base first

    // A subclass calls this when the job is done: the tool glides home, then the button is
    // ticked and the next one offered. Refused while the glide runs.
    void NextTool();

protected:
    engine::Routine HideTool();

private:
    void ShowOwnSprite(bool shown);

    engine::RoutineHandle m_hideTool;
};

}  // namespace game
