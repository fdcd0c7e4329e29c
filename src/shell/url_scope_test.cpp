/*
 * Checks url_in_scope against a scope of four scheme prefixes. Addresses starting with one of them
 * pass, while other schemes, an https address missing a slash, the page's own scheme and the empty
 * string fail.
 */
#include "shell/url_scope.h"

#include <gtest/gtest.h>

namespace tessaline::shell {
namespace {

TEST(UrlScope, AcceptsWebMailAndTelephoneAddressesOnly) {
  const std::vector<std::string> scope = {"mailto:*", "tel:*", "http://*", "https://*"};
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/a?b", true}, {"http://example.com", true},    {"mailto:writer@example.com", true},
      {"tel:+441234", true},             {"file:///etc/passwd", false},  {"ftp://example.com", false},
      {"javascript:alert(1)", false},    {"https:/example.com", false},  {"tessaline://localhost/", false},
      {"", false},
  };
  for (auto [url, expected] : cases) EXPECT_EQ(url_in_scope(url, scope), expected) << url;
}

}  // namespace
}  // namespace tessaline::shell
