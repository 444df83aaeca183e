#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Sim.h"
#include "game/framework/Button.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/ScreenEdge.h"
#include "game/framework/Tool.h"
#include "game/garage/HandTool.h"
#include "game/garage/ToolScaner.h"
#include "game/scenes/GameScenes.h"
#include "sdk/host/PelmarCenterTemplate.h"
#include "tests/game/ShippedBanner.h"
#include "tests/game/garage/SweepPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using test::Path;
using test::SweepPath;

// How a child plays a tool without knowing where its work is.
enum class Gesture {
    Sweep,  // rows back and forth over the whole bus, each pass between the last pass's rows
    Scrub,  // back and forth over the middle of the bus, drifting up and down
    Taps,   // taps all over the screen, one after another
    Carry,  // a sweep that takes whatever the hand closes on to a bucket the hint arrow points at
    Scan,   // the scanner's frame swept over the bus; each broken wire it finds drawn end to end
    Aim,    // a sweep of the tool's working point (a nozzle up and left of the hand) over the work
};

struct Row {
    const char* button;
    Gesture gesture;
    float pxPerSecond;  // the finger's speed
    float bound;        // seconds of play the tool must finish in
};

struct Station {
    const char* name;
    const char* view;
    int screen;
    const char* work;  // what the child sweeps: the bus, or the walls of the interior
    std::vector<Row> rows;
};

// The stations in the order their buttons unlock; a tool added to a screen joins by its row.
const Station kStations[] = {
    {"OutsideWash", "OutsideWash", 1, "Bus",
     {{"BtnSpray", Gesture::Sweep, 400, 240},
      {"BtnBrush", Gesture::Sweep, 900, 60},
      {"BtnSponge", Gesture::Sweep, 700, 20},
      {"BtnHose", Gesture::Sweep, 700, 120},
      {"BtnDryer", Gesture::Sweep, 900, 80},
      {"BtnHand", Gesture::Carry, 700, 90},
      {"BtnPump", Gesture::Sweep, 500, 80},
      {"BtnWheels", Gesture::Taps, 0, 30}}},
    {"OutsideWashScrubbed", "OutsideWash", 1, "Bus",
     {{"BtnSpray", Gesture::Sweep, 400, 240},
      {"BtnBrush", Gesture::Sweep, 900, 60},
      {"BtnSponge", Gesture::Scrub, 700, 20},
      {"BtnHose", Gesture::Sweep, 700, 120}}},
    {"Workshop", "Workshop", 2, "Bus",
     {{"BtnScanner", Gesture::Scan, 500, 180},
      {"BtnFuel", Gesture::Aim, 700, 60}}},
    {"InsideCleaning", "InsideCleaning", 5, "Wall",
     {{"BtnSpray", Gesture::Sweep, 400, 420},
      {"BtnHandToy", Gesture::Carry, 700, 180},
      {"BtnDryer", Gesture::Sweep, 900, 120},
      {"BtnCleaner", Gesture::Sweep, 400, 300}}},
};

struct Shape {
    int width, height;
};
std::string Name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Strokes across the middle fifth of the area's width, moving up and down over its middle fifth.
Path ScrubPath(Rect area, float speed) {
    Vec2 c = area.center();
    float w = area.width() / 10, h = area.height() / 10;
    std::vector<Vec2> points;
    for (float y : {0.f, 0.5f, 1.f, 0.5f, 0.f, -0.5f, -1.f, -0.5f})
        for (float x : {-1.f, 1.f}) points.push_back({c.x + x * w, c.y + y * h});
    return Path(points, speed);
}

Vec3 OnScreen(Vec2 p) { return {p.x, p.y, 0}; }

// The real "main" scene opened at a washing screen with the banner's strip as the game ships it,
// played frame by frame without drawing.
class WashSweepTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        pelmar::RegisterPelmarCenterTemplate();
        RegisterGameScenes();
        test::ShippedBanner::Start(sim);
    }
    void TearDown() override { engine::SceneManager::ClearRegistry(); }

    void Open(const Station& station) {
        ASSERT_EQ(LoadSceneAt("main", station.screen), "");
        ASSERT_TRUE(sim.RunUntil([&] { return ScenesManager::Manager && ScenesManager::Manager->m_currScene == station.screen; }, 5));
        view = sim.root().Find(station.view);
        ASSERT_NE(view, nullptr);
    }

    // The part of the work's pictures (the bus, or the walls of the interior's decks) on screen
    // above the banner's strip, where the SDK takes every touch.
    Rect WorkArea(const Station& station) const {
        std::vector<engine::SpriteRenderer*> sprites;
        view->GetAllInChildren(sprites);
        std::optional<Rect> r;
        for (engine::SpriteRenderer* sprite : sprites) {
            if (sprite->node().name() != station.work || !sprite->node().ActiveInHierarchy()) continue;
            Rect b = sprite->Bounds();
            if (!r) r = b;
            r->Encapsulate(b.min);
            r->Encapsulate(b.max);
        }
        constexpr float kInside = 0.02f;
        return {{std::max(r->min.x, ScreenEdge::Left + kInside), std::max({r->min.y, -1.f, test::ShippedBanner::StripTop()}) + kInside},
                {std::min(r->max.x, ScreenEdge::Right - kInside), std::min(r->max.y, 1 - kInside)}};
    }

    bool LeftTheScreen(const Station& station) const {
        return ScenesManager::ScreenReport() != nlohmann::json{{"scene", "main"}, {"index", station.screen}, {"count", 6}};
    }

    // Plays one row: the child takes the tool from its button and plays until it is done: until
    // it sets off home to its button or, for the wheel choice, the flow moves on. Answers the
    // seconds played, or a negative time when the bound ran out first.
    float Play(const Station& station, const Row& row) {
        Button& button = *view->Find(row.button)->Get<Button>();
        if (!sim.RunUntil([&] { return button.CurrentState == Button::State::onEnable; }, 8)) return -1;
        const Tool& tool = *button.ButtonTool->Get<Tool>();
        double start = engine::Time::time;
        auto played = [&] { return float(engine::Time::time - start); };
        auto over = [&] { return tool.ToolAnimStep > 0 || LeftTheScreen(station) || played() > row.bound; };
        float speed = row.pxPerSecond / (engine::Screen::height / 2.f);
        Rect area = WorkArea(station);
        if (row.gesture == Gesture::Taps) {
            TapAround(button, over);
        } else if (row.gesture == Gesture::Carry) {
            Carry(button, SweepPath(area, speed), over);
        } else if (row.gesture == Gesture::Scan) {
            Scan(button, SweepPath(area, speed), over);
        } else if (row.gesture == Gesture::Aim) {
            Aim(button, SweepPath(area, speed), over);
        } else {
            Sweep(button, row.gesture == Gesture::Sweep ? SweepPath(area, speed) : ScrubPath(area, speed), over);
        }
        return played() > row.bound ? -played() : played();
    }

    // Presses the button, drags the tool onto the work and follows the path until `over`.
    void Sweep(const Button& button, const Path& path, const std::function<bool()>& over) {
        sim.PressWorld(button.node().position());
        sim.MoveWorld(OnScreen(path.At(0)));
        double start = engine::Time::time;
        while (!over()) sim.MoveWorld(OnScreen(path.At(float(engine::Time::time - start))));
        sim.Release();
    }

    // Sweeps with the hand; when it closes on an item, takes the item to its bucket, lets go
    // there, and once the hand has come to rest picks it up again.
    void Carry(const Button& button, const Path& path, const std::function<bool()>& over) {
        const HandTool& hand = *button.ButtonTool->Get<HandTool>();
        sim.PressWorld(button.node().position());
        double start = engine::Time::time;
        while (!over()) {
            sim.MoveWorld(OnScreen(path.At(float(engine::Time::time - start))));
            if (!hand.HandClosed->activeSelf()) continue;
            const char* bucket = hand.ObjectInHand->CompareTag("toy") ? "BucketToy" : "Bucket";
            sim.MoveWorld(view->Find(bucket)->position());
            sim.Step(2);
            sim.Release();
            sim.RunFor(1.5f);
            if (!over()) sim.PressWorld(hand.node().position());
        }
        sim.Release();
    }

    // Takes the scanner, taps its frame, and sweeps the frame over the bus (the finger below and
    // left of it, as far as the screen lets it go). Each time the close-up opens, waits for it
    // and draws the wire from one of its ends to the other, then takes the scanner again.
    void Scan(const Button& button, const Path& path, const std::function<bool()>& over) {
        const ToolScaner& scanner = *button.ButtonTool->Get<ToolScaner>();
        sim.TapWorld(button.node().position());
        sim.RunFor(0.7f);
        sim.TapWorld(scanner.Frame->position());
        sim.PressWorld(scanner.node().position());
        double start = engine::Time::time;
        while (!over()) {
            sim.MoveWorld(Finger(path.At(float(engine::Time::time - start)), {0.5f, 0.3f}));
            if (scanner.CurrentState != Tool::State::onUse) continue;
            sim.Release();
            sim.RunUntil([&] { return !scanner.Blocked; }, 5);
            std::vector<engine::BoxCollider2D*> ends;
            scanner.ScanerUseGO->GetAllInChildren(ends);
            if (ends.size() == 2) {
                sim.PressWorld(ends[0]->node().position());
                sim.MoveWorld(ends[1]->node().position());
                sim.Release();
            }
            sim.RunUntil([&] { return !scanner.Blocked; }, 5);
            if (!over()) sim.PressWorld(scanner.node().position());
        }
        sim.Release();
    }

    // Where the finger goes for a tool's point to be at `point`, as far as the screen lets it.
    static Vec3 Finger(Vec2 point, Vec2 pointFromFinger) {
        return {std::clamp(point.x - pointFromFinger.x, ScreenEdge::Left + 0.01f, ScreenEdge::Right - 0.01f),
                std::clamp(point.y - pointFromFinger.y, -0.99f, 0.99f), 0};
    }

    // Presses the button and moves the tool so that its tip, wherever it is from the finger,
    // follows the path.
    void Aim(const Button& button, const Path& path, const std::function<bool()>& over) {
        const Tool& tool = *button.ButtonTool->Get<Tool>();
        sim.PressWorld(button.node().position());
        sim.Step(2);
        Vec2 tipFromFinger = tool.RayCastTarget->position().xy() - engine::Camera::TouchWorld().xy();
        double start = engine::Time::time;
        while (!over()) sim.MoveWorld(Finger(path.At(float(engine::Time::time - start)), tipFromFinger));
        sim.Release();
    }

    // Taps the button, then every point of a 12 x 8 grid over the screen in a scattered order.
    void TapAround(const Button& button, const std::function<bool()>& over) {
        sim.TapWorld(button.node().position());
        for (int i = 0; !over(); ++i) {
            int cell = i * 37 % 96;
            float x = ScreenEdge::Left + (ScreenEdge::Right - ScreenEdge::Left) * (cell % 12 + 0.5f) / 12;
            sim.TapWorld({x, -1 + 2 * (cell / 12 + 0.5f) / 8, 0});
            sim.Step(8);
        }
    }

    void PlayStation(const Station& station) {
        Open(station);
        for (const Row& row : station.rows) {
            float seconds = Play(station, row);
            EXPECT_GE(seconds, 0) << station.name << " " << row.button << " did not finish in " << row.bound << " s";
            if (seconds < 0) return;
        }
    }

    test::ShippedBanner banner;
    engine::testing::Sim sim{{.width = GetParam().width, .height = GetParam().height}};
    engine::Node* view = nullptr;
};

TEST_P(WashSweepTest, EveryToolOfTheOutsideWashFinishesUnderAChildsSweep) { PlayStation(kStations[0]); }

TEST_P(WashSweepTest, ScrubbingTheMiddleFinishesTheSponge) { PlayStation(kStations[1]); }

TEST_P(WashSweepTest, EveryToolOfTheWorkshopFinishesUnderAChildsSweep) { PlayStation(kStations[2]); }

TEST_P(WashSweepTest, EveryToolOfTheInsideCleaningFinishesUnderAChildsSweep) { PlayStation(kStations[3]); }

INSTANTIATE_TEST_SUITE_P(Shapes, WashSweepTest,
                         ::testing::Values(Shape{1280, 720}, Shape{960, 720}, Shape{1584, 720}, Shape{720, 1280}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace game
