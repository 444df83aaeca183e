#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "sdk/ui/ColliderForMainCameraGames.h"
#include "sdk/ui/Layouts.h"
#include "tests/sdk/start/SdkSandbox.h"
#include "tests/sdk/ui/UiSim.h"

#include <gtest/gtest.h>

namespace pelmar::ui {
namespace {

using engine::Screen;

// The whole SDK with the desktop plugin: the plugin sees the window turn, reports it from its
// thread like a phone's orientation listener, and the SDK lays its screens out again.
class WindowTurnTest : public pelmar::testing::SdkSandbox {
protected:
    // The SDK started with the plugin, and a view on its camera that counts its layouts.
    testsupport::CountingView& StartWithView() {
        Plugin();
        CreateReady();
        engine::Node* node = TheLayouts()._camera()->node().CreateChild("View");
        auto& view = node->Add<testsupport::CountingView>();
        TheLayouts().AddFrameSetOrientation(&view);
        return view;
    }
    static Layouts& TheLayouts() { return *dynamic_cast<Layouts*>(Layouts::_this()); }
};

TEST_F(WindowTurnTest, TurningTheWindowRelaysOutEveryScreenInTheNextFrame) {
    testsupport::CountingView& view = StartWithView();
    Layouts& layouts = TheLayouts();
    ASSERT_EQ(view.landscapes, 1);

    Screen::SetSize(720, 1280);
    Step(2);  // the frame that sees the new shape reports it; the next one lays out
    EXPECT_EQ(view.portraits, 1);
    EXPECT_EQ(Layouts::_eScreenOrientation(), Screen::Portrait);
    EXPECT_NEAR(layouts._xLeft(), -720.f / 1280, 1e-4);
    Step(5);
    EXPECT_EQ(view.portraits, 1);

    Screen::SetSize(1920, 1080);
    Step(2);
    EXPECT_EQ(view.landscapes, 2);
    EXPECT_NEAR(layouts._xLeft(), -1920.f / 1080, 1e-4);
}

// A desktop window is resized freely: a new size within the same orientation (no report comes
// for it) is laid out once, in the frame that sees it.
TEST_F(WindowTurnTest, AWindowResizedWithinItsOrientationIsLaidOutOnceInTheNextFrame) {
    testsupport::CountingView& view = StartWithView();
    Layouts& layouts = TheLayouts();
    auto& blockers = dynamic_cast<ColliderForMainCameraGames&>(*ColliderForMainCameraGames::_this());
    struct Case {
        int width, height, landscapes, portraits;
    } cases[] = {{960, 720, 2, 0}, {960, 720, 2, 0}, {1920, 1080, 3, 0}, {720, 1280, 3, 1}, {900, 1200, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        Step(3);
        EXPECT_EQ(view.landscapes, c.landscapes);
        EXPECT_EQ(view.portraits, c.portraits);
        float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        EXPECT_NEAR(layouts._xLeft(), -aspect, 1e-4);
        EXPECT_NEAR(blockers.mh_colliderFullScreen_2D->size().x, 2 * aspect, 1e-4);
    }
}

}  // namespace
}  // namespace pelmar::ui
