#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/NodeRef.h"

#include <initializer_list>
#include <vector>

namespace game {

// The shared fireworks, stars and balloons of a scene.
class C_Particle : public engine::Behaviour {
public:
    static C_Particle* mc_this;  // the shared instance; cleared when it is destroyed

    std::vector<engine::NodeRef> mh_particleStar;   // star particle systems, at least six
    std::vector<engine::NodeRef> mh_particleBalon;  // balloon particle systems, one per star

    void Init();                            // becomes the shared instance
    void f_PullPoint(engine::Vec2 pos);     // every star at local (pos.x, pos.y), depth kept, played
    void f_PullSalut();                     // the fireworks; refused while they run
    void f_PullStarAndBallons(float delay); // three bursts with balloons; refused while they run

    void OnDestroy() override;

private:
    engine::Routine PullSalut();
    engine::Routine PullStarAndBallons(float delay);
    void PullStars(std::initializer_list<size_t> stars);
    void PullAllStars();

    engine::RoutineHandle m_pullSalut;
    engine::RoutineHandle m_pullStarAndBallons;
};

}  // namespace game
