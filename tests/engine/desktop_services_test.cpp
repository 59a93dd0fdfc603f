// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/desktop_services.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks the rule for outside links against a table of texts, each with the answer expected of it,
// then checks that the headless opener applies an answer to each link and files it as opened or
// refused.
struct UrlCase {
    const char* url;
    bool accepted;
};

class UrlRule : public ::testing::TestWithParam<UrlCase> {};

INSTANTIATE_TEST_SUITE_P(
    Links, UrlRule,
    ::testing::Values(UrlCase{"https://play.google.com/store/apps/details?id=com.quorvel.cards", true},
                      UrlCase{"https://quorvel.app/feedback", true}, UrlCase{"https://example.com", true},
                      UrlCase{"https://example.com:8443/a;b&c|d$(e)", true},
                      UrlCase{"http://example.com", false}, UrlCase{"HTTPS://example.com", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://exa mple.com", false}, UrlCase{"https://example.com/\nx", false},
                      UrlCase{"https://user@example.com", false}, UrlCase{"--help", false},
                      UrlCase{"", false}));

TEST_P(UrlRule, OnlyAbsoluteHttpsLinksPass) {
    EXPECT_EQ(IsAcceptableHttpsUrl(GetParam().url), GetParam().accepted) << GetParam().url;
}

TEST(HeadlessUrlOpener, RecordsAcceptedAndRefusedLinks) {
    HeadlessUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://quorvel.app/feedback"));
    EXPECT_FALSE(opener.Open("http://quorvel.app/feedback"));
    // A link lands in one list alone: the https one here, the http one below.
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://quorvel.app/feedback"});
    EXPECT_EQ(opener.refused, std::vector<std::string>{"http://quorvel.app/feedback"});
}

}  // namespace
