#include "engine/net/RedactUrl.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(RedactUrl, HidesEveryTokenValueAndNothingElse) {
    struct Case {
        const char* url;
        const char* logged;
    };
    for (const Case& c : {
             Case{"https://h/api/init?id=42&token=s3cret", "https://h/api/init?id=42&token=***"},
             Case{"https://h/api/init?token=s3cret&id=42", "https://h/api/init?token=***&id=42"},
             Case{"https://h/x?token=a&token=b", "https://h/x?token=***&token=***"},
             Case{"https://h/x?token=", "https://h/x?token=***"},
             Case{"https://h/x?token=a#frag", "https://h/x?token=***#frag"},
             Case{"https://h/x?mytoken=a&token_id=b&tokens=c", "https://h/x?mytoken=a&token_id=b&tokens=c"},
             Case{"https://h/token=a", "https://h/token=a"},
             Case{"https://h/x?id=1&", "https://h/x?id=1&"},
             Case{"https://h/x?", "https://h/x?"},
             Case{"", ""},
         }) {
        EXPECT_EQ(RedactUrl(c.url), c.logged) << c.url;
    }
}

}  // namespace
