#include "sdk/ui/LayoutAdUnits.h"

#include <gtest/gtest.h>

namespace pelmar::ui {
namespace {

TEST(LayoutAdUnitsTest, AnEmptyClickHostKeepsTheCurrentOne) {
    LayoutAdUnits::SetUrlDomins("https://click.one");
    LayoutAdUnits::SetUrlDomins("");
    EXPECT_EQ(LayoutAdUnits::_domenUrlClick(), "https://click.one");
    LayoutAdUnits::SetUrlDomins("https://click.two");
    EXPECT_EQ(LayoutAdUnits::_domenUrlClick(), "https://click.two");
}

TEST(LayoutAdUnitsTest, TheImageOnlyBannerHasNoIcon) {
    LayoutAdUnits::Set(1, 2, 3, 4, 5);
    ASSERT_TRUE(LayoutAdUnits::_bannerSizeIO() && LayoutAdUnits::_bannerSize());
    EXPECT_EQ(LayoutAdUnits::_bannerSizeIO()->_iconHeight(), 0);
    EXPECT_EQ(LayoutAdUnits::_bannerSizeIO()->_screenHeight(), 1);
    EXPECT_EQ(LayoutAdUnits::_bannerSizeIO()->_screenWidth(), 2);
    EXPECT_EQ(LayoutAdUnits::_bannerSize()->_iconHeight(), 3);
    EXPECT_EQ(LayoutAdUnits::_bannerSize()->_screenHeight(), 4);
    EXPECT_EQ(LayoutAdUnits::_bannerSize()->_screenWidth(), 5);
}

}  // namespace
}  // namespace pelmar::ui
