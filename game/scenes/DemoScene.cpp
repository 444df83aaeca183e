#include "game/scenes/DemoScene.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

#include <array>
#include <cmath>

namespace game {

using namespace engine;

namespace {

// The bus hops along a curve, once a second.
struct Hop : Behaviour {
    AnimationCurve curve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.08f, 0, 0}, {1, 0, 0, 0}});
    Vec3 home;
    void Start() override { home = node().localPosition(); }
    void Update() override {
        float t = static_cast<float>(std::fmod(Time::time, 1.0));
        node().SetLocalPosition(home + Vec3{0, curve.Evaluate(t), 0});
    }
};

struct Spin : Behaviour {
    float degreesPerSecond = 30;
    void Update() override {
        Vec3 e = node().localEulerAngles();
        node().SetLocalEulerAngles({0, 0, std::fmod(e.z + degreesPerSecond * Time::deltaTime, 360.f)});
    }
};

// A burst of stars and a different friendly sound at every tap.
struct TapFeedback : Behaviour {
    NodeRef burst;
    size_t next = 0;
    void Update() override {
        if (!Input::touchDown() || !Camera::main) return;
        Vec3 at = Camera::TouchWorld();
        burst->SetPosition({at.x, at.y, -1});
        burst->Get<ParticleSystem>()->Play();
        static constexpr std::array kSounds{"coin", "magic", "btnHornUse", "doorOpen", "wheelChose", "spray"};
        auto* source = node().Get<AudioSource>();
        source->clip = SoundBank::Game().Find(kSounds[next++ % kSounds.size()]);
        source->Play();
    }
};

void AddSprite(Node& parent, const char* name, const char* art, Vec3 pos, float scale = 1, int order = 0) {
    Node* n = parent.CreateChild(name);
    n->SetLocalPosition(pos);
    n->SetLocalScale({scale, scale, 1});
    n->Add<SpriteRenderer>(engine::Sprite::Load(art), order);
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    Node& root = scene.root();
    Node* cam = root.CreateChild("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->Add<Camera>().clearColor = true;

    AddSprite(root, "Sky", "art/demo/sky", {0, 0, 5}, 1.f);
    AddSprite(root, "Sun", "art/demo/sun", {1.35f, 0.7f, 4});
    root.Find("Sun")->Add<Spin>();
    AddSprite(root, "Bus", "art/demo/bus", {-1.2f, -0.6f, 2}, 0.9f);
    root.Find("Bus")->Add<Hop>();

    Node* panel = root.CreateChild("TextPanel");
    panel->SetLocalPosition({0.05f, 0.22f, 3});
    auto& back = panel->Add<SpriteRenderer>(engine::Sprite::Create(engine::Sprite::Load("art/demo/panel")->texture, {},
                                                                    {0.5f, 0.5f}, 100, {20, 20, 20, 20}, "art/demo/panel"));
    back.drawMode = SpriteRenderer::DrawMode::Sliced;
    back.size = Vec2{2.7f, 1.05f};

    static constexpr std::array<const char*, 8> kHello{
        "Hello, bus!", "Привет, автобус!", "Γεια σου, λεωφορείο!", "مرحبا بالحافلة",
        "שלום אוטובוס", "สวัสดีรถบัส", "你好，公共汽车！", "こんにちは、バス！"};
    for (size_t i = 0; i < kHello.size(); ++i) {
        Node* line = panel->CreateChild("Hello" + std::to_string(i));
        float col = i < 4 ? -0.65f : 0.65f;
        line->SetLocalPosition({col, 0.36f - 0.24f * static_cast<float>(i % 4), -0.1f});
        auto& label = line->Add<TextLabel>(kHello[i], 34);
        label.characterSize = 0.028f;
        label.color = Color::Rgb(0x2b2b3a);
        label.sortingOrder = 1;
    }

    Node* hint = root.CreateChild("Hint");
    hint->SetLocalPosition({0.5f, -0.55f, 1});
    auto& hintLabel = hint->Add<TextLabel>("Tap anywhere!", 40);
    hintLabel.characterSize = 0.03f;
    hintLabel.color = Color::Rgb(0xffffff);
    hintLabel.style = FontStyle::Bold;

    Node* burst = root.CreateChild("Burst");
    auto& stars = burst->Add<ParticleSystem>();
    stars.count = 14;
    stars.sprites = {"art/demo/star"};
    stars.speed = {0.6f, 1.4f};
    stars.lifetime = {0.6f, 1.0f};
    stars.gravity = {0, -1.5f, 0};
    stars.startSize = {0.08f, 0.16f};
    stars.angularVelocity = {-180, 180};
    stars.fadeOutTime = 0.3f;
    stars.sortingOrder = 10;

    Node* tapper = root.CreateChild("TapFeedback");
    tapper->Add<AudioSource>();
    tapper->Add<TapFeedback>().burst = burst;
}

}  // namespace game
