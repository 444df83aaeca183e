#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/DragAndDrop.h"
#include "game/road/BridgePuzzle.h"
#include "tests/game/road/RoadTaskBench.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

using engine::Vec3;

constexpr float kDisplace = 0.2f;        // a carried plank or hammer rides this far above the finger
constexpr Vec3 kHeadToPoint{0.16f, 0.2f, 0};  // the hammer's finding point from its head

class BridgePuzzleTest : public ::testing::Test {
protected:
    BridgePuzzle& puzzle() { return bench.Task<BridgePuzzle>(); }
    DragAndDrop& Dad(engine::NodeRef node) { return *node->Get<DragAndDrop>(); }
    bool ControlsShown() { return bench.Find("Road/Hud/ButtonsHolder").activeSelf(); }
    float OrderPanelY() { return bench.Counter().AnimalPanel->localPosition().y; }
    int NailsStruck() {
        int n = 0;
        for (engine::NodeRef nail : puzzle().Nails) n += !nail->Get<engine::BoxCollider2D>()->enabled;
        return n;
    }
    // Carries plank i so that it would come down at `place`.
    void CarryPlank(int i, Vec3 place) {
        Vec3 from = puzzle().BridgePieces[i]->position();
        bench.Drag(from - Vec3{0, 0, 0}, place - Vec3{0, kDisplace, 0}, 12);
    }
    // Picks the hammer up and puts its head on a nail.
    void HammerTo(Vec3 nail) {
        bench.sim.PressWorld(puzzle().HummerTr->position() - Vec3{0, kDisplace, 0});
        bench.sim.MoveWorld(nail + kHeadToPoint - Vec3{0, kDisplace, 0});
    }

    test::RoadTaskBench bench{"BridgePuzzle"};
};

TEST_F(BridgePuzzleTest, PlanksGoIntoTheirOwnGapsAndEachOfTheEightNailsIsStruckOnce) {
    engine::Camera* sdkCamera = nullptr;
    for (engine::Camera* c : engine::Camera::All())
        if (c != engine::Camera::main) sdkCamera = c;
    ASSERT_NE(sdkCamera, nullptr);
    Vec3 sdkCameraAt = sdkCamera->node().position();

    ASSERT_TRUE(bench.DriveToTask());
    bench.sim.RunFor(1.1f);
    EXPECT_FALSE(ControlsShown());
    EXPECT_FLOAT_EQ(bench.CameraX(), 1);
    EXPECT_FLOAT_EQ(OrderPanelY(), 1.5f) << "the orders are away";
    EXPECT_FLOAT_EQ(puzzle().Panel->localPosition().y, 0.7f);
    EXPECT_EQ(sdkCamera->node().position().x, sdkCameraAt.x) << "the SDK's camera stays";

    // Plank 0 dropped on the gap of plank 1: its own place lights up while it is carried, and
    // it goes back to the panel.
    Vec3 home = puzzle().BridgePieces[0]->position();
    bench.sim.PressWorld(home);
    bench.sim.MoveWorld(home + Vec3{0, -0.3f, 0});
    EXPECT_TRUE(puzzle().BridgeDropPlaces[0]->activeSelf());
    EXPECT_FALSE(puzzle().BridgeDropPlaces[1]->activeSelf());
    bench.sim.MoveWorld(puzzle().BridgeDropPlaces[1]->position() - Vec3{0, kDisplace, 0});
    bench.sim.Release();
    bench.sim.RunFor(1.1f);
    EXPECT_FALSE(Dad(puzzle().BridgePieces[0]).onDrop);
    EXPECT_NEAR(puzzle().BridgePieces[0]->position().x, home.x, 0.02f);
    EXPECT_FALSE(puzzle().BridgeDropPlaces[0]->activeSelf());

    for (int i = 0; i < 4; ++i) {
        CarryPlank(i, puzzle().BridgeDropPlaces[i]->position());
        EXPECT_TRUE(Dad(puzzle().BridgePieces[i]).onDrop) << "plank " << i;
    }
    bench.sim.RunFor(1.2f);
    EXPECT_NEAR(puzzle().BridgePieces[2]->position().x, puzzle().BridgeDropPlaces[2]->position().x, 0.01f);
    ASSERT_TRUE(puzzle().Nails[0]->activeSelf()) << "the nails came with the hammer";

    HammerTo(puzzle().Nails[0]->position());
    bench.sim.Release();
    EXPECT_EQ(NailsStruck(), 0) << "struck at the end of its strike";
    bench.sim.RunFor(2.1f);
    EXPECT_EQ(NailsStruck(), 1);
    EXPECT_NEAR(puzzle().HummerTr->position().x, 1, 0.01f) << "the hammer waits to be picked up again";
    HammerTo(puzzle().Nails[0]->position());
    bench.sim.RunFor(0.5f);
    EXPECT_TRUE(Dad(puzzle().HummerDAD).onDrag) << "a struck nail is struck no more";
    bench.sim.Release();
    bench.sim.RunFor(1.1f);

    for (size_t k = 1; k < puzzle().Nails.size(); ++k) {
        HammerTo(puzzle().Nails[k]->position());
        bench.sim.Release();
        bench.sim.RunFor(2.1f);
    }
    EXPECT_EQ(NailsStruck(), 8);
    ASSERT_TRUE(bench.sim.RunUntil([&] { return puzzle().MinigameFinished; }, 3));
    EXPECT_TRUE(ControlsShown());
    EXPECT_FLOAT_EQ(bench.CameraX(), 0);
    EXPECT_FLOAT_EQ(OrderPanelY(), 1.5f) << "the orders come back after the bridge";
    bench.sim.RunFor(1);
    EXPECT_TRUE(bench.StartButtonShown());

    bench.Start();
    ASSERT_TRUE(bench.sim.RunUntil([&] { return !puzzle().MinigameFinished; }, 10));
    EXPECT_LE(bench.TaskX(), -5);
    for (size_t i = 0; i < puzzle().BridgePieces.size(); ++i) {
        EXPECT_EQ(puzzle().BridgePieces[i]->parent(), puzzle().Panel.Get()) << i;
        EXPECT_FLOAT_EQ(puzzle().BridgePieces[i]->localPosition().x, puzzle().PiecesStartPos[i].x) << i;
    }
    bench.sim.RunFor(1.5f);
    EXPECT_FALSE(puzzle().Nails[7]->activeSelf());
    EXPECT_NEAR(OrderPanelY(), 0.85f, 0.01f);
}

TEST_F(BridgePuzzleTest, TheShuffleKeepsEveryPlankOnThePanel) {
    std::vector<float> places;
    for (engine::NodeRef plank : puzzle().BridgePieces) places.push_back(plank->localPosition().x);
    puzzle().Activate();
    std::vector<float> shuffled;
    for (Vec3 p : puzzle().PiecesStartPos) shuffled.push_back(p.x);
    std::sort(places.begin(), places.end());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(places, shuffled);
}

// At ten frames a second a dropped plank's glide takes a tenth of its way in one step: the plank
// must still come down on its place, behind its nails, or the hammer meets the plank.
TEST(BridgePuzzleSlowly, AtTenFramesASecondThePlanksLandInTheirPlacesAndEveryNailIsStruck) {
    test::RoadTaskBench bench("BridgePuzzle", 1280, 720, 4.5f, 0.1f);
    auto& puzzle = bench.Task<BridgePuzzle>();
    ASSERT_TRUE(bench.DriveToTask());
    bench.sim.RunFor(1.1f);
    for (size_t i = 0; i < 4; ++i) {
        Vec3 place = puzzle.BridgeDropPlaces[i]->position();
        bench.Drag(puzzle.BridgePieces[i]->position(), place - Vec3{0, kDisplace, 0}, 6);
        bench.sim.RunFor(1.2f);
        EXPECT_NEAR(puzzle.BridgePieces[i]->position().z, place.z, 1e-4f) << "plank " << i;
    }
    bench.sim.RunFor(2);
    for (engine::NodeRef nail : puzzle.Nails) {
        bench.sim.PressWorld(puzzle.HummerTr->position() - Vec3{0, kDisplace, 0});
        bench.sim.MoveWorld(nail->position() + kHeadToPoint - Vec3{0, kDisplace, 0});
        bench.sim.Release();
        bench.sim.RunFor(2.5f);
    }
    EXPECT_TRUE(bench.sim.RunUntil([&] { return puzzle.MinigameFinished; }, 4)) << "all eight nails struck";
}

TEST(BridgePuzzlePanel, IsWhollyAboveTheViewUntilItSlidesInAndThenWhollyInsideIt) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        test::RoadTaskBench bench("BridgePuzzle", w, h);
        auto& puzzle = bench.Task<BridgePuzzle>();
        auto panel = [&] { return puzzle.Panel->Get<engine::SpriteRenderer>()->Bounds(); };
        float top = engine::Camera::main->orthographicSize;
        EXPECT_GE(panel().min.y, top) << w << "x" << h << ": hidden";
        ASSERT_TRUE(bench.DriveToTask());
        bench.sim.RunFor(1.1f);
        EXPECT_LE(panel().max.y, top) << w << "x" << h << ": shown";
    }
}

}  // namespace
}  // namespace game
