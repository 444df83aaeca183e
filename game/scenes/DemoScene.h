#pragma once

namespace engine {
class Scene;
}

namespace game {

// The engine demo: art, motion, text in every script the dialogs use, a burst and a sound on
// each tap. Shown by `bus-garage --demo`; QA uses it to check fonts and audio on a machine.
void BuildDemoScene(engine::Scene& scene);

}  // namespace game
