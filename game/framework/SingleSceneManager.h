#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/NodeRef.h"

#include <string>

namespace game {

// Base of every station screen. The controller opens and closes screens; it never creates or
// destroys them. Subclasses call the base first and then add their own work.
class SingleSceneManager : public engine::Behaviour {
public:
    engine::NodeRef SceneGO;             // root of the screen's visuals; active exactly while open
    std::string MusicKey = "musicStart"; // played on the music stream when the screen opens

    virtual void Init();        // SceneGO on; MusicKey on stream 1
    virtual void Close();       // SceneGO off
    virtual void NextButton() {}  // a station button's tool is finished
    virtual void HideButton() {}  // a tool takes over the screen
};

}  // namespace game
