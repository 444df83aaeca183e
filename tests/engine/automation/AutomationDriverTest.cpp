#include "engine/app/Backend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Behaviour.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace engine;
using json = nlohmann::json;

namespace {

// Counts touches that went down and up over its collider.
struct TouchCounter : Behaviour {
    int downs = 0, ups = 0;
    void Update() override {
        if (!Camera::main) return;
        Vec3 w = Camera::main->ScreenToWorld(Input::touchPosition());
        auto* col = node().Get<BoxCollider2D>();
        bool over = std::abs(w.x - node().position().x) <= col->size().x / 2 &&
                    std::abs(w.y - node().position().y) <= col->size().y / 2;
        if (over && Input::touchDown()) ++downs;
        if (over && Input::touchUp()) ++ups;
    }
};

struct DriverFixture : ::testing::Test {
    DriverFixture() {
        SettingsStore::OpenInMemory();
        SettingsStore::DeleteAll();
        Node* cam = sim.root().CreateChild("Main Camera");
        cam->SetLocalPosition({0, 0, -10});
        cam->Add<Camera>();
        target = sim.root().CreateChild("Target");
        target->SetLocalPosition({0.5f, 0.25f, 0});
        target->SetTag("tool");
        target->Add<BoxCollider2D>().SetSize({0.2f, 0.2f});
        counter = &target->Add<TouchCounter>();
        target->CreateChild("Child")->CreateChild("Leaf");
        sim.draw = [this] { backend->Draw(); };
    }

    json Run(const std::string& line) {
        out.str("");
        driver.Execute(line);
        return json::parse(out.str());
    }

    // The screen report and scene loads of a game with two scenes of five screens, whose
    // controller opens the asked screen three frames after the load.
    json Report() const { return {{"scene", scene}, {"index", Time::frameCount >= openAt ? index : -1}, {"count", 5}}; }
    std::string Load(const std::string& name, int screen) {
        if (name != "main" && name != "road") return "no scene named " + name;
        if (screen > 4) return "scene " + name + " has screens 0 to 4";
        scene = name;
        index = screen < 0 ? 0 : screen;
        openAt = Time::frameCount + 3;
        return {};
    }

    engine::testing::Sim sim;
    std::unique_ptr<Backend> backend = Backend::CreateHeadless();
    Node* target;
    TouchCounter* counter;
    std::ostringstream out;
    std::string scene = "main";
    int index = 2;
    uint64_t openAt = 0;
    int quits = 0;
    AutomationDriver driver{{[this] { sim.Step(); }, [this](const std::string& p) { return backend->Screenshot(p); },
                             [this] { return Report(); },
                             [this](const std::string& name, int screen) { return Load(name, screen); },
                             [] { return json{{"ready", true}, {"types", json::array()}}; },
                             [this] { ++quits; },
                             [](const std::string& path) { return json::array({{{"path", path.empty() ? "/all" : path}}}); },
                             [this](const std::string& kind) {
                                 asked.push_back(kind);
                                 return kind == "interstitial" ? "" : "no such kind";
                             }},
                            out};
    std::vector<std::string> asked;
};

// Shows its node at the end of the tenth frame, after that frame was drawn.
struct LateWaker : Behaviour {
    NodeRef who;
    int frames = 0;
    void Update() override {
        if (++frames == 10) StartRoutine(Wake());
    }
    Routine Wake() {
        co_await EndOfFrame();
        who->SetActive(true);
    }
};

}  // namespace

TEST_F(DriverFixture, BadInputIsAnErrorLineAndTheRunGoesOn) {
    for (const char* line : {"bogus", "step x", "step 1 2", "tap 1", "tap a b", "node", "node Nowhere", "wait -1",
                             "set-setting k long 5", "set-setting k int five", "drag-node Target Nowhere",
                             "wait-node Nowhere 0.1", "screenshot /proc/no-such/x.png", "quit now",
                             "load-scene", "load-scene main 1 2", "load-scene main -1", "load-scene main one",
                             "move-node Target 1", "move-node Target a b", "monkey", "monkey 0", "monkey two",
                             "monkey 5"}) {
        json r = Run(line);
        EXPECT_FALSE(r["ok"].get<bool>()) << line;
        EXPECT_TRUE(r["error"].is_string()) << line;
    }
    EXPECT_TRUE(Run("step 1")["ok"].get<bool>());
}

TEST(DriverMonkeyTest, MonkeyPlaysThroughItsHookAndAnswersItsSummary) {
    std::ostringstream out;
    std::vector<int> asked;
    AutomationDriver::Hooks hooks;
    hooks.monkey = [&](int touches) { asked.push_back(touches); return json{{"touches", touches}, {"faults", json::array()}}; };
    AutomationDriver driver(hooks, out);
    driver.Execute("monkey 12");
    json r = json::parse(out.str());
    EXPECT_EQ(r["ok"], true);
    EXPECT_EQ(r["command"], "monkey");
    EXPECT_EQ(r["touches"], 12);
    EXPECT_EQ(asked, std::vector<int>{12});
}

TEST_F(DriverFixture, StepAndWaitAdvanceTheGameAndReportFrameAndTime) {
    json r = Run("step 3");
    EXPECT_EQ(r["frame"], 3);
    r = Run("wait 0.5");
    EXPECT_EQ(r["frame"], 33);
    EXPECT_NEAR(r["time"].get<double>(), 0.55, 1e-6);
    EXPECT_EQ(Run("press 1 1")["ok"], true);
    EXPECT_EQ(Time::frameCount, 33u) << "press does not advance the game";
}

TEST_F(DriverFixture, TouchCommandsReachTheGameAtScreenPixels) {
    Vec2 px = Camera::main->WorldToScreen(target->position());
    Run("tap " + std::to_string(px.x) + " " + std::to_string(px.y));
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->ups, 1);
    Run("tap-node Target");
    EXPECT_EQ(counter->downs, 2);
    Run("press-node Target");
    Run("step 1");
    Run("move 0 0");
    Run("step 1");
    Run("move-node Target 10 -4");
    Run("step 1");
    EXPECT_NEAR(Input::touchPosition().x, px.x + 10, 1e-3) << "held beside the node";
    EXPECT_NEAR(Input::touchPosition().y, px.y - 4, 1e-3);
    Run("move 0 0");
    Run("release");
    Run("step 2");
    EXPECT_EQ(counter->downs, 3);
    EXPECT_EQ(counter->ups, 2) << "released away from the target";
}

TEST_F(DriverFixture, DragNodeMovesFromOneNodeToAnother) {
    Node* to = sim.root().CreateChild("Drop");
    to->SetLocalPosition({-1, -0.5f, 0});
    json r = Run("drag-node Target Drop");
    EXPECT_TRUE(r["ok"].get<bool>());
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->ups, 0);
    Vec3 at = Camera::main->ScreenToWorld(Input::touchPosition());
    EXPECT_NEAR(at.x, -1, 1e-3);
    EXPECT_NEAR(at.y, -0.5f, 1e-3);
}

TEST_F(DriverFixture, NodeFindsByNameOrPathAndDescribesIt) {
    target->Add<SpriteRenderer>().color = Color{1, 0, 0, 0.5f};
    json r = Run("node Target");
    EXPECT_EQ(r["name"], "Target");
    EXPECT_EQ(r["tag"], "tool");
    EXPECT_EQ(r["active"], true);
    EXPECT_NEAR(r["position"][0].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(r["color"], json::array({1.0, 0.0, 0.0, 0.5}));
    EXPECT_TRUE(r["sprite"].is_null());
    EXPECT_EQ(Run("node Target/Child/Leaf")["name"], "Leaf");
    EXPECT_EQ(Run("node Child/Leaf")["name"], "Leaf");
    json list = Run("nodes Ch");
    ASSERT_EQ(list["nodes"].size(), 1u);
    EXPECT_EQ(list["nodes"][0]["path"], "Target/Child");
    EXPECT_EQ(list["nodes"][0]["position"].size(), 3u);
}

TEST_F(DriverFixture, WaitNodeStepsUntilTheNodeIsActive) {
    target->SetActive(false);
    struct Waker : Behaviour {
        NodeRef who;
        int frames = 0;
        void Update() override {
            if (++frames == 10) who->SetActive(true);
        }
    };
    sim.root().CreateChild("waker")->Add<Waker>().who = target;
    json r = Run("wait-node Target 5");
    EXPECT_TRUE(r["ok"].get<bool>());
    EXPECT_EQ(r["frame"], 10);
}

TEST_F(DriverFixture, SettingsAreReadAndWrittenTyped) {
    EXPECT_EQ(Run("setting busSelected")["exists"], false);
    EXPECT_EQ(Run("set-setting busSelected int 3")["value"], 3);
    EXPECT_EQ(Run("set-setting name string two words")["value"], "two words");
    json f = Run("set-setting gas float 2.5");
    EXPECT_EQ(f["type"], "float");
    EXPECT_EQ(SettingsStore::GetInt("busSelected"), 3);
}

TEST_F(DriverFixture, AdsAnswersTheMediationsReport) {
    json ads = Run("ads");
    EXPECT_EQ(ads["ok"], true);
    EXPECT_EQ(ads["ready"], true);
    EXPECT_TRUE(ads["types"].is_array());
    EXPECT_EQ(Run("ads now")["ok"], false);
}

TEST_F(DriverFixture, RequestsListTheServicesLogAndShowAdAsksTheSdk) {
    EXPECT_EQ(Run("requests")["requests"][0]["path"], "/all");
    EXPECT_EQ(Run("requests /api/ETShow")["requests"][0]["path"], "/api/ETShow");
    EXPECT_EQ(Run("requests a b")["ok"], false);
    EXPECT_EQ(Run("show-ad interstitial")["ok"], true);
    json refused = Run("show-ad banner");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["error"], "no such kind");
    EXPECT_EQ(Run("show-ad")["ok"], false);
    EXPECT_EQ(asked, (std::vector<std::string>{"interstitial", "banner"}));

    AutomationDriver bare({}, out);  // a run without services or advertising
    out.str("");
    bare.Execute("requests");
    EXPECT_EQ(json::parse(out.str())["ok"], false);
}

TEST_F(DriverFixture, ScreenSoundLogScreenshotAndQuit) {
    json s = Run("screen");
    EXPECT_EQ(s["index"], 2);
    EXPECT_EQ(s["count"], 5);
    EXPECT_TRUE(s["scene"].is_string());

    auto& src = sim.root().CreateChild("soundSource1")->Add<AudioSource>();
    src.clip = std::make_shared<AudioClip>("musicStart", std::vector<int16_t>(44100, 0));
    src.loop = true;
    src.SetVolume(0.5f);
    src.Play();
    json snd = Run("sound");
    ASSERT_EQ(snd["streams"].size(), 1u);
    EXPECT_EQ(snd["streams"][0]["stream"], 1);
    EXPECT_EQ(snd["streams"][0]["clip"], "musicStart");
    EXPECT_EQ(snd["streams"][0]["playing"], true);
    EXPECT_EQ(snd["streams"][0]["loop"], true);
    EXPECT_NEAR(snd["streams"][0]["volume"].get<double>(), 0.5, 1e-6);

    Log::Info("a line for the driver");
    json log = Run("log");
    EXPECT_EQ(log["lines"].back()["text"], "a line for the driver");

    auto file = std::filesystem::temp_directory_path() / "driver-shot.png";
    Run("step 1");
    EXPECT_TRUE(Run("screenshot " + file.string())["ok"].get<bool>());
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::filesystem::remove(file);

    EXPECT_TRUE(Run("quit")["ok"].get<bool>());
    EXPECT_EQ(quits, 1);  // through the app's quit path
    EXPECT_FALSE(driver.Execute("step 1"));
}

TEST_F(DriverFixture, ScreenshotAfterWaitNodeShowsTheAwaitedNode) {
    target->SetActive(false);
    target->SetLocalScale({4, 4, 1});
    target->Add<SpriteRenderer>(Sprite::Load("art/test/red_square"));
    sim.root().CreateChild("waker")->Add<LateWaker>().who = target;
    ASSERT_EQ(Run("wait-node Target 5")["frame"], 10);

    auto file = std::filesystem::temp_directory_path() / "driver-wait-node.png";
    ASSERT_TRUE(Run("screenshot " + file.string())["ok"].get<bool>());
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_TRUE(png);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    Vec2 px = Camera::main->WorldToScreen(target->position());
    int row = argb->h - 1 - static_cast<int>(px.y);
    uint32_t p = static_cast<uint32_t*>(argb->pixels)[row * argb->w + static_cast<int>(px.x)];
    EXPECT_EQ(p & 0xffffff, 0xff0000u) << "the screenshot shows the node the reply said was active";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

// A jump asked for before the program has opened its first screen (the game's start waits for
// the SDK) waits for it, so that the scene is built as play builds it.
TEST_F(DriverFixture, LoadSceneWaitsForTheStartsFirstScreen) {
    openAt = Time::frameCount + 4;
    json r = Run("load-scene road 3");
    EXPECT_EQ(r["index"], 3);
    EXPECT_EQ(r["frame"], 4 + 3) << "the start's four frames, then the load's three";
}

TEST_F(DriverFixture, LoadSceneStepsUntilTheAskedScreenIsOpenAndRefusesUnknownOnes) {
    json r = Run("load-scene road 3");
    EXPECT_TRUE(r["ok"].get<bool>());
    EXPECT_EQ(r["scene"], "road");
    EXPECT_EQ(r["index"], 3);
    EXPECT_EQ(r["frame"], 3) << "answered in the frame the screen opened";
    EXPECT_EQ(Run("load-scene main")["index"], 0);

    json unknown = Run("load-scene garage");
    EXPECT_FALSE(unknown["ok"].get<bool>());
    EXPECT_EQ(unknown["error"], "no scene named garage");
    EXPECT_EQ(Run("load-scene road 5")["error"], "scene road has screens 0 to 4");
    EXPECT_EQ(Run("screen")["scene"], "main") << "a refused load changes nothing";
}
