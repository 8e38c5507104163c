#include "trace/destination.h"

#include <gtest/gtest.h>

namespace hoplot {
namespace {

TEST(trace_destination, traces_a_web_address_s_host_and_anything_else_as_typed) {
    const struct {
        const char* typed;
        std::optional<std::string> traced;
    } cases[] = {
        {"192.0.2.10", "192.0.2.10"},
        {"www.example.org", "www.example.org"},
        {"http://www.example.org", "www.example.org"},
        {"gopher://host.example", "host.example"},
        {"https://example.org/", "example.org"},
        {"http://host/page?x=1#top", "host"},
        {"http://user:secret@host.example:8080/a", "host.example"},
        {"host.example:8080", "host.example:8080"}, // no "//" after the colon
        {"2001:db8::10", "2001:db8::10"},
        {"http://[2001:db8::10]:8080/a", "2001:db8::10"},
        {"http://user@[::1]", "::1"},
        {"http://[2001:db8::10", "2001:db8::10"},
        {"example.org/path", "example.org/path"},
        {"two words", "two words"},
        {"  localhost  ", "localhost"},
        {"\thttp://example.org/ \n", "example.org"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"http:///path", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trace_destination(c.typed), c.traced) << c.typed;
}

TEST(destination_history, keeps_the_first_words_of_the_last_twenty_newest_first) {
    destination_history history;
    history.add("  first word and more");
    EXPECT_EQ(history.newest_first(), std::vector<std::string>{"first"});
    for (int i = 1; i <= 24; ++i)
        history.add("host" + std::to_string(i) + ".example");
    const auto offered = history.newest_first();
    ASSERT_EQ(offered.size(), 20u);
    EXPECT_EQ(offered.front(), "host24.example");
    EXPECT_EQ(offered.back(), "host5.example");
}

} // namespace
} // namespace hoplot
