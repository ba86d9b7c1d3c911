#include "engine/platform/WebBrowser.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Addresses come from configuration and downloaded news, so anything that is not plainly a
// web page must be refused before it reaches the desktop's opener.
TEST(WebBrowserTest, OpensOnlyHttpAndHttpsAddressesWithAHost) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/news?id=3#top", true},
      {"HTTPS://Example.COM/Path", true},
      {"https://user@example.com:8443/", true},
      {"http://[::1]:8080/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com/file", false},
      {"example.com", false},
      {"http:example.com", false},
      {"", false},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"http://user@/path", false},
      {"http://:80/", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"https://example.com/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WebBrowser::IsAllowedAddress(c.url), c.allowed) << '"' << c.url << '"';
}

TEST(WebBrowserTest, ARefusedAddressIsAFailureThatNamesIt) {
  DeviceResult result = WebBrowser::Open("file:///home");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("file:///home"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine
