#include "engine/net/PercentEncode.h"
#include "sdk/net/NetInfo.h"

#include <gtest/gtest.h>

using namespace pelmar;

TEST(NetInfo, CredentialsCannotChangeTheAddress) {
    NetInfo::Config saved = NetInfo::_config();
    NetInfo::Config c;
    c.accountId = "acc 1";
    c.token = "t&id=other#x?y";
    c.reserveHost = "https://reserve.example";
    NetInfo::SetConfig(c);
    EXPECT_EQ(NetInfo::AuthToken(), "?id=acc%201&token=t%26id%3Dother%23x%3Fy");
    NetInfo::SetConfig(saved);
}

TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
    EXPECT_EQ(engine::PercentEncode("Az09-_.~"), "Az09-_.~");
    EXPECT_EQ(engine::PercentEncode("a/b"), "a%2Fb");
    EXPECT_EQ(engine::PercentEncode("\xc3\xa9"), "%C3%A9");
    EXPECT_EQ(engine::PercentEncode(""), "");
}
