#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/SoundManager.h"
#include "game/road/AnimalCounter.h"
#include "game/road/BusControl.h"
#include "game/road/Road.h"
#include "game/road/Passanger.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RoadCast.h"
#include "game/scenes/RoadTrack.h"
#include "sdk/host/PelmarCenterTemplate.h"

#include "tests/support/Screens.h"

#include <string>
#include <vector>

namespace game::test {

// The real "road" scene opened on its road screen, at a frame time of 1/64 s (exact in binary).
class RoadSceneBench {
public:
    static constexpr float kDt = 1.f / 64;

    // roadStart: where on the loop the trip starts (0: where the road picks); dt: a slower
    // device's frame time.
    explicit RoadSceneBench(int width = 1280, int height = 720, int bus = 0, uint64_t seed = 1, float roadStart = 0,
                            float dt = kDt)
        : sim({.dt = dt, .seed = seed, .width = width, .height = height}) {
        SoundManager::m_isNusic = true;  // without the SDK the switches keep what earlier runs left
        SoundManager::m_isSound = true;
        pelmar::RegisterPelmarCenterTemplate();
        RegisterGameScenes();
        engine::SettingsStore::SetInt("busSelected", bus);
        if (roadStart > 0) engine::SettingsStore::SetFloat("roadStart", roadStart);
        sim.LoadScene(2);
        sim.RunFor(1.5f);
    }
    ~RoadSceneBench() { engine::SceneManager::ClearRegistry(); }

    engine::Node& Find(const std::string& path) { return *sim.root().Find(path); }
    BusControl& Bus() { return *Find("Road/Bus").Get<BusControl>(); }
    Road& TheRoad() { return *Find("Road/RoadTrack").Get<Road>(); }
    AnimalCounter& Counter() { return *Find("Road/AnimalCounter").Get<AnimalCounter>(); }

    // Takes the road's own stops and obstacles away, so a test puts on it only what it needs.
    void ClearRoad() {
        std::vector<engine::BoxCollider2D*> colliders;
        Find("Road/RoadTrack").GetAllInChildren(colliders, true);
        for (engine::BoxCollider2D* c : colliders) c->enabled = false;
        Bus().BarierPrefs.clear();
    }

    // A hit area tagged `tag` on the road (it scrolls with it), centred at world (x, y).
    engine::Node& Place(const std::string& tag, float x, float y, engine::Vec2 size = {0.2f, 0.2f}) {
        engine::Node* node = Find("Road/RoadTrack").CreateChild(tag.empty() ? "Untagged" : tag);
        node->SetPosition({x, y, 0});
        node->SetTag(tag);
        node->Add<engine::BoxCollider2D>().SetSize(size);
        return *node;
    }

    // A bus stop like the road's: the animals wait at its foot on the verge.
    engine::Node& BusStop(float x) {
        engine::Node& track = Find("Road/RoadTrack");
        return AddBusStop(track, x - track.position().x);
    }

    // A stop just inside the bus's look-ahead (4 to 4.5 units ahead of the probe), met in the next frame.
    engine::Node& StopAhead() {
        engine::Node& stop = BusStop(ProbeX() + 4.3f);
        sim.Step();
        return stop;
    }

    // An animal of `kind` seated on `seat`, to leave after `leftToRide` more stops, paying that much.
    engine::Node& Seat(int seat, int kind, int leftToRide) {
        BusControl& bus = Bus();
        engine::Node& animal = *PassengerTemplates()[kind](*bus.BusSeats[seat]);
        animal.Get<Passanger>()->Switch();
        bus.BusPassangers[seat] = &animal;
        bus.LeftToRide[seat] = leftToRide;
        bus.CoinsPerPassanger[seat] = leftToRide;
        return animal;
    }

    engine::Node& StartButton() { return Find("Road/Hud/ButtonsHolder/BtnStartMove"); }
    engine::Node& StopButton() { return Find("Road/Hud/ButtonsHolder/BtnStopMove"); }
    float ProbeX() { return Find("Road/Bus/RayCastTarget").position().x; }

    // Taps the start button and lets the bus reach cruising speed (1 s of key, 2 s of speeding up).
    void Start() {
        sim.TapWorld(StartButton().position());
        sim.RunFor(3.1f);
    }
    void TapSky() { sim.TapWorld({0.3f, 0.45f, 0}); }  // nothing there: a line change while driving

    // The clip playing on a sound stream, else "".
    static std::string Playing(int stream) {
        engine::AudioSource* source = SoundManager::Source(stream);
        return source && source->IsPlaying() && source->clip ? source->clip->name() : "";
    }

    void Shoot(const std::string& name) {
        renderer.DrawFrame();
        renderer.Screenshot((testsupport::ScreensDir() / (name + ".png")).string());
    }

    engine::testing::Sim sim;
    engine::HeadlessRenderer renderer;
};

}  // namespace game::test
