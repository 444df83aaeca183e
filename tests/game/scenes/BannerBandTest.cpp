#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/framework/Button.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/Tool.h"
#include "game/garage/ToolCleaner.h"
#include "game/road/BusControl.h"
#include "game/road/Passanger.h"
#include "game/road/Road.h"
#include "sdk/ui/LayoutLocales.h"
#include "tests/game/garage/MainScreenBench.h"
#include "tests/game/garage/RepairBench.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

struct Shape {
    int width, height;
};
std::string Name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

Rect WorldBox(const engine::BoxCollider2D& c) {
    Vec2 h = c.size() * 0.5f, o = c.offset();
    const Node& n = c.node();
    auto at = [&](float x, float y) { return n.TransformPoint({o.x + x, o.y + y, 0}).xy(); };
    return Rect::Around({at(-h.x, -h.y), at(h.x, -h.y), at(-h.x, h.y), at(h.x, h.y)});
}

std::string PathOf(const Node& n) {
    std::string path = n.name();
    for (const Node* at = n.parent(); at && at->parent(); at = at->parent()) path = at->name() + "/" + path;
    return path;
}

bool IsHintArrow(const Node& n) { return n.name().find("Arrow") != std::string::npos; }

// Watches every frame for what a child must touch or follow inside the band that the banner's
// strip covers: an enabled hit area of an active node, a hint arrow, an animal on the road. The
// band is taken from the strip as the SDK draws it, through the two cameras.
class BandWatch {
public:
    void Frame() {
        ++m_frame;
        float top = test::ShippedBanner::StripTop();
        if (!std::isfinite(top) || (screen >= 0 && ScenesManager::ScreenReport().value("index", -1) != screen)) return;
        band = top;
        view = {engine::Camera::main->ScreenToWorld({0, 0}).xy(),
                engine::Camera::main->ScreenToWorld({float(engine::Screen::width), float(engine::Screen::height)}).xy()};
        Node& root = engine::World::Current().sceneRoot();
        std::vector<engine::BoxCollider2D*> areas;
        root.GetAllInChildren(areas);
        for (engine::BoxCollider2D* area : areas)
            if (area->enabled) Check(area->node(), WorldBox(*area));
        std::vector<engine::SpriteRenderer*> sprites;
        root.GetAllInChildren(sprites);
        for (engine::SpriteRenderer* sprite : sprites) {
            if (!sprite->enabled || sprite->color.a <= 0) continue;
            if (IsHintArrow(sprite->node()) || Animal(sprite->node())) Check(sprite->node(), sprite->Bounds());
            if (Obstacle(sprite->node())) Check(sprite->node(), sprite->Bounds(), true);
        }
    }

    std::set<std::string> reached;  // "<piece> [tag] on <screen>", once each
    std::set<std::string> seen;     // the names of the pieces met on screen
    int screen = -1;                // when set, only this screen of the flow is watched
    float band = -std::numeric_limits<float>::infinity();  // the strip's top in the last frame it was drawn

private:
    static bool Animal(const Node& n) {
        for (const Node* at = &n; at; at = at->parent())
            if (at->Get<Passanger>()) return true;
        return false;
    }
    // The road's obstacles, which a child watches coming to change line before them.
    static bool Obstacle(const Node& n) {
        for (const Node* at = &n; at; at = at->parent())
            if (at->CompareTag("barrier") || at->CompareTag("barrierCar")) return true;
        return false;
    }
    // A piece counts once it is at rest there (what slides in or is carried may pass through), one
    // that scrolls with the road at once.
    void Check(const Node& node, Rect box, bool evenMoving = false) {
        bool onScreen = box.max.x > view.min.x && box.min.x < view.max.x && box.max.y > view.min.y && box.width() > 0;
        if (!node.ActiveInHierarchy() || !onScreen) return;
        seen.insert(node.name());
        if (box.min.y >= band - 1e-3f) return;
        std::string piece = PathOf(node) + " [" + node.tag() + "] on " + ScenesManager::ScreenReport().dump();
        Vec3 at = node.position();
        auto last = m_last.find(piece);
        bool still = last != m_last.end() && last->second.frame + 1 == m_frame && Vec3::Distance(last->second.at, at) < 1e-5f;
        if (still || evenMoving) reached.insert(piece);
        m_last[piece] = {at, m_frame};
    }

    struct Place {
        Vec3 at;
        uint64_t frame;
    };
    std::map<std::string, Place> m_last;  // where each piece in the band was, and in which frame
    uint64_t m_frame = 0;
    Rect view;
};

// Every screen of both scenes, played through at each window shape with the banner's strip as the
// game ships it: in no frame does anything a child must touch or follow to play reach into the
// band the strip covers (floor, road edge and scenery may).
class BannerBandTest : public ::testing::TestWithParam<Shape> {
protected:
    // Nothing reached into the band, and the play showed the pieces named.
    void ExpectClear(std::initializer_list<const char*> shown) {
        EXPECT_TRUE(std::isfinite(watch.band)) << "the strip is drawn";
        for (const std::string& piece : watch.reached) ADD_FAILURE() << piece << " reaches under y " << watch.band;
        for (const char* piece : shown) EXPECT_TRUE(watch.seen.count(piece)) << piece << " was never on screen";
    }

    BandWatch watch;
};

// The main scene's stations: each tool taken from its button onto the work and held there (what
// it brings in comes in: buckets, gauges, panels), then sent home as done; the ones that end the
// screen bring in their arrows.
class MainBannerBandTest : public BannerBandTest {
protected:
    Button& ButtonOf(Node& node) { return *node.Get<Button>(); }
    bool Offered(Button& button) {
        return bench.sim.RunUntil([&] { return button.CurrentState == Button::State::onEnable; }, 8);
    }
    void Take(Button& button, Vec3 at) {
        bench.sim.PressWorld(button.node().position());
        for (int i = 1; i <= 16; ++i) bench.sim.MoveWorld(Vec3::Lerp(button.node().position(), at, float(i) / 16));
    }
    void PlayButtons(const std::vector<engine::NodeRef>& buttons, Vec3 work) {
        for (const engine::NodeRef& node : buttons) {
            Button& button = ButtonOf(*node);
            ASSERT_TRUE(Offered(button)) << node->name();
            Take(button, work);
            bench.sim.RunFor(1.5f);
            bench.sim.Release();
            button.ButtonTool->Get<Tool>()->NextTool();
            bench.sim.RunFor(1.5f);
        }
    }

    test::MainScreenBench bench{{.width = GetParam().width, .height = GetParam().height, .eachFrame = [this] { watch.Frame(); }}};
};

TEST_P(MainBannerBandTest, Garage) {
    bench.sim.RunFor(3);
    for (const char* arrow : {"Garage/NextArrow", "Garage/PrevArrow"}) {
        bench.TapOn(arrow);
        bench.sim.RunFor(4);
    }
    ExpectClear({"BtnNextScene", "NextArrow", "PrevArrow", "BtnExit"});
}

TEST_P(MainBannerBandTest, OutsideWash) {
    bench.Open(1, 3);
    std::vector<engine::NodeRef> buttons;
    for (const char* name : {"BtnSpray", "BtnBrush", "BtnSponge", "BtnHose", "BtnDryer", "BtnHand", "BtnPump"})
        buttons.push_back(bench.Find("OutsideWash/" + std::string(name)).Ref());
    PlayButtons(buttons, bench.Find("OutsideWash/Tomato").position());
    Button& wheels = ButtonOf(bench.Find("OutsideWash/BtnWheels"));
    ASSERT_TRUE(Offered(wheels));
    bench.sim.TapWorld(wheels.node().position());
    bench.sim.RunFor(1.2f);
    bench.TapOn("OutsideWash/WheelDesign7");
    bench.sim.RunFor(5.5f);  // the fireworks, then the next arrow comes in
    ExpectClear({"BtnHose", "BtnWheels", "Bucket", "AirArrow", "WheelDesign7", "NextSceneGO"});
}

TEST_P(MainBannerBandTest, Workshop) {
    bench.Open(2, 5);
    PlayButtons({bench.Find("Workshop/BtnScanner").Ref(), bench.Find("Workshop/BtnFuel").Ref()}, bench.Find("Workshop/Bus").position());
    bench.sim.RunFor(4);
    ExpectClear({"BtnFuel", "NextArrow"});
}

TEST_P(MainBannerBandTest, GasStationAndCashDesk) {
    engine::SettingsStore::DeleteKey("gasCost");
    bench.Open(3, 1);
    bench.sim.RunFor(11);
    bench.TapOn("GasStation/PistolHolder/Pistol");
    ASSERT_TRUE(bench.sim.RunUntil([&] { return bench.Find("GasStation/ButtonNext").position().x < ScreenEdge::Right - 0.39f; }, 25));
    bench.TapOn("GasStation/ButtonNext");
    ASSERT_TRUE(bench.sim.RunUntil([] { return ScenesManager::Manager->m_currScene == 4; }, 5));
    bench.sim.RunFor(2);
    for (int i = 0; i < 6 && ScenesManager::Manager->m_currScene == 4; ++i) {  // paid in tens, the change tapped
        bench.sim.PressWorld(bench.Find("CashDesk/Panel/10Dollars").position());
        bench.sim.MoveWorld(bench.Find("CashDesk/Table").position());
        bench.sim.Step(2);
        bench.sim.Release();
        bench.sim.RunFor(5);
        std::vector<engine::BoxCollider2D*> money;
        bench.Find("CashDesk").GetAllInChildren(money);
        for (engine::BoxCollider2D* piece : money)
            if (piece->node().CompareTag("1dollar") || piece->node().CompareTag("2dollars") || piece->node().CompareTag("5dollars"))
                if (piece->node().parent()->name() != "Panel" && piece->enabled) bench.sim.TapWorld(piece->node().position());
        bench.sim.RunFor(2);
    }
    EXPECT_EQ(ScenesManager::Manager->m_currScene, 5) << "the desk was paid";
    ExpectClear({"ButtonNext", "Table", "1Dollars", "2Dollars"});
}

TEST_P(MainBannerBandTest, InsideCleaning) {
    bench.Open(5, 2);
    std::vector<engine::NodeRef> buttons;
    for (const char* name : {"BtnSpray", "BtnHandToy", "BtnDryer"}) buttons.push_back(bench.Find("InsideCleaning/" + std::string(name)).Ref());
    PlayButtons(buttons, bench.Find("Toy1").position());
    Button& last = ButtonOf(bench.Find("InsideCleaning/BtnCleaner"));
    ASSERT_TRUE(Offered(last));
    auto& cleaner = *last.ButtonTool->Get<ToolCleaner>();
    cleaner.WebDestroyToWin = 1;
    Take(last, bench.Find("Web1").position());
    ASSERT_TRUE(bench.sim.RunUntil([&] { return cleaner.ToolAnimStep > 0; }, 6));
    bench.sim.Release();
    bench.sim.RunFor(4);  // the arrow to the road comes in
    ExpectClear({"BtnCleaner", "Bucket", "BucketToy", "ArrowNextScene"});
}

// The road scene: both repair stations played through as a child plays them.
class RoadBannerBandTest : public BannerBandTest {
protected:
    static constexpr int kRoadScreen = 2;
    void OpenRoad() {
        watch.screen = kRoadScreen;
        if (bench.OpenScreen() != kRoadScreen) bench.Open(kRoadScreen, 1);
    }
    BusControl& Bus() { return *bench.Find("Bus").Get<BusControl>(); }
    bool Shown(Node& button) { return button.ActiveInHierarchy() && button.position().x < Bus().ScreenEdgePosition.x - 0.3f; }

    test::RepairBench bench{GetParam().width, GetParam().height, [this] { watch.Frame(); }};
};

// The road from just before the farm's stop to the first puddle, played as a child plays it: the
// key, the stop button at each stop (the animals wait on the verge, get on and off), the horn for
// the chickens, the wiper button in the rain, and every obstacle on the way.
TEST_P(RoadBannerBandTest, Road) {
    OpenRoad();
    Road& road = *bench.Find("RoadTrack").Get<Road>();
    road.StartDeltaPos = 12;
    road.Init();
    std::vector<Node*> buttons;
    for (const char* name : {"BtnStartMove", "BtnStopMove", "BtnHorn", "BtnDvorniki"}) buttons.push_back(&bench.Find(name));
    for (int half = 0; half < 240 && road.DeltaPos < 48; ++half) {  // a look at the buttons every half second
        for (Node* button : buttons)
            if (Shown(*button)) bench.sim.TapWorld(button->position());
        bench.sim.RunFor(0.5f);
    }
    EXPECT_GE(road.DeltaPos, 48) << "the bus came past the first puddle";
    ExpectClear({"BtnStartMove", "BtnStopMove", "BtnHorn", "BtnDvorniki", "Body", "BusStop", "Chickens", "Puddle"});
}

// Every obstacle the road puts on either line stands with its feet above the band (each is taken
// away once looked at, so the bus never runs into one; the road's stops and tasks are switched
// off, so the road ahead is clear for them).
TEST_P(RoadBannerBandTest, Obstacles) {
    OpenRoad();
    std::vector<engine::BoxCollider2D*> areas;
    bench.Find("RoadTrack").GetAllInChildren(areas, true);
    for (engine::BoxCollider2D* area : areas) area->enabled = false;
    Node& start = bench.Find("BtnStartMove");
    ASSERT_TRUE(bench.sim.RunUntil([&] { return Shown(start); }, 5));
    bench.sim.TapWorld(start.position());
    BusControl& bus = Bus();
    int looked = 0, inTheWay = 0;
    for (int frame = 0; frame < 64 * 40; ++frame) {
        bench.sim.Step();
        for (engine::NodeRef item : bus.ItemsPool) {
            if (!item || !(item->CompareTag("barrier") || item->CompareTag("barrierCar")) || item->IsDestroyPending()) continue;
            std::vector<engine::SpriteRenderer*> pictures;
            item->GetAllInChildren(pictures);
            for (engine::SpriteRenderer* picture : pictures)
                EXPECT_GE(picture->Bounds().min.y, test::ShippedBanner::StripTop()) << PathOf(picture->node()) << " at y " << item->position().y;
            // One on the bus's line is met by the bus's look-ahead, wherever the road stands.
            float probe = bus.RayCastTarget->position().y;
            Rect area = WorldBox(*item->Get<engine::BoxCollider2D>());
            if (area.min.y < probe && probe < area.max.y) ++inTheWay;
            item->Destroy();
            ++looked;
        }
    }
    EXPECT_GT(looked, 3) << "obstacles came";
    EXPECT_GT(inTheWay, 0) << "some on the bus's line";
}

// The SDK's locale check screen, which QA opens over the game: no card lies under the strip.
TEST_P(MainBannerBandTest, LocaleCheckScreen) {
    bench.sim.LoadScene(3);  // "locales"
    bench.sim.RunFor(2);
    pelmar::ui::LayoutLocales* screen = pelmar::ui::LayoutLocales::_this();
    ASSERT_NE(screen, nullptr);
    Node* strip = engine::World::Current().keptRoot().FindDeep("BannerFon");
    ASSERT_TRUE(strip && strip->ActiveInHierarchy()) << "the strip is drawn";
    float stripTop = strip->Find("Strip")->Get<engine::SpriteRenderer>()->Bounds().max.y;
    Node& cells = *screen->mh_transCells;
    ASSERT_GT(cells.childCount(), 0u);
    for (size_t i = 0; i < cells.childCount(); ++i) {
        Rect plate = cells.GetChild(i)->Find("Plate")->Get<engine::SpriteRenderer>()->Bounds();
        EXPECT_GT(plate.min.y, stripTop) << "card " << i;
    }
}

// The repair stations alone: what the road shows on the way there is the road's test.
class RepairBannerBandTest : public RoadBannerBandTest {
protected:
    void Open(int screen, int bus) {
        watch.screen = screen;
        watch.reached.clear();
        bench.Open(screen, bus);
    }
};

TEST_P(RepairBannerBandTest, EngineRepair) {
    Open(test::RepairBench::kEngineRepair, 2);
    bench.OpenTheHood();
    bench.TakeOutBrokenParts();
    bench.FitNewParts();
    bench.sim.RunFor(4.2f);
    bench.sim.TapWorld(bench.repair().KeyButton->position());
    bench.sim.RunFor(2);
    ExpectClear({"Bucket", "KeyButton", "NewDetail0"});
}

TEST_P(RepairBannerBandTest, Jack) {
    Open(test::RepairBench::kJack, 5);
    bench.PlaceTheJack();
    bench.Lift();
    bench.PullTheWheelOff();
    bench.FitTheNewWheel();
    bench.Crank(false, 5);
    bench.sim.RunFor(2);
    ExpectClear({"DomkratHighlight", "DomkratRotor", "NewWheel", "WheelSocket"});
}

const auto kShapes = ::testing::Values(Shape{1280, 720}, Shape{720, 1280}, Shape{960, 720}, Shape{1584, 720}, Shape{720, 960},
                                       Shape{720, 1584});
auto ShapeName = [](const auto& info) { return Name(info.param); };
INSTANTIATE_TEST_SUITE_P(Shapes, MainBannerBandTest, kShapes, ShapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, RoadBannerBandTest, kShapes, ShapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, RepairBannerBandTest, kShapes, ShapeName);

}  // namespace
}  // namespace game
