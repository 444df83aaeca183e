#include "sdk/net/Commands.h"

#include <gtest/gtest.h>

namespace pelmar {
namespace {

TEST(CommandsTest, GetValueGivesThePathAndEmptyForTheReserveAndUnknownNumbers) {
    const std::pair<int, const char*> cases[] = {
        {0, "/init"},         {1, "/gs"},           {2, ""},           {3, "/session"},    {4, "/install"},
        {5, "/ETRateApp"},    {6, ""},              {8, ""},           {9, "/ETAdLoaded"}, {10, "/ETLoadFailed"},
        {11, "/ETShow"},      {12, "/ETShowError"}, {13, "/ETClick"},  {14, "/ETReward"},  {15, "/report"},
        {16, "/events"},      {17, ""},             {-1, ""},          {1000, ""},
    };
    for (const auto& [number, path] : cases) EXPECT_EQ(Commands::GetValue(number), path) << number;
}

}  // namespace
}  // namespace pelmar
