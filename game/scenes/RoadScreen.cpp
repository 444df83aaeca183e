#include "game/scenes/RoadScreen.h"

#include "engine/scene/Node.h"
#include "game/framework/ScenesManager.h"
#include "game/road/AnimalCounter.h"
#include "game/road/BusControl.h"
#include "game/road/Road.h"
#include "game/road/RoadSceneManager.h"
#include "game/scenes/CameraFollower.h"
#include "game/scenes/RoadBus.h"
#include "game/scenes/RoadCast.h"
#include "game/scenes/RoadHud.h"
#include "game/scenes/RoadLayout.h"
#include "game/scenes/RoadTasks.h"
#include "game/scenes/RoadTrack.h"
#include "game/scenes/SceneParts.h"

namespace game {

RoadSceneManager& AddRoadScreen(engine::Node& root, ScenesManager& flow) {
    auto& screen = AddScreen<RoadSceneManager>(root, flow, {"RoadManager", "Road", "", "musicRoad", true});
    engine::Node& view = *screen.SceneGO;
    RoadLayout layout = MakeRoadLayout();
    screen.CameraSize = layout.cameraSize;

    AddRoadBackdrop(view, layout);
    view.Find("Sky")->Add<CameraFollower>();  // the mountains, sun and clouds stay put when a task pans
    Road& road = AddRoadTrack(view, layout, RoadTaskClearings());
    BusControl& bus = AddRoadBus(view, screen);
    bus.road = &road.node();
    bus.BarierPrefs = ObstacleTemplates();
    bus.PassangerPrefs = PassengerTemplates();

    auto& counter = view.CreateChild("AnimalCounter")->Add<AnimalCounter>();
    counter.busControl = &bus.node();
    bus.AnimalCounterGo = &counter.node();
    AddRoadHud(view, bus, counter, layout);
    engine::Node& hud = *view.Find("Hud");
    hud.Add<CameraFollower>();
    engine::Node& taskButtons = *hud.CreateChild("TaskButtons");
    AddRoadTasks({view, road.node(), taskButtons, bus, counter, screen, layout, flow.BlackScreen});

    // The road's world stands higher, above the banner's band; the sky and the HUD stay.
    view.SetLocalPosition(view.localPosition() + engine::Vec3{0, layout.roadLift, 0});
    for (engine::Node* still : {view.Find("Sky"), &hud}) still->SetLocalPosition(still->localPosition() - engine::Vec3{0, layout.roadLift, 0});

    screen.busControl = &bus.node();
    screen.road = &road.node();
    screen.animalCounter = &counter.node();
    return screen;
}

}  // namespace game
