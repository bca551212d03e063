// The developer password's hash and the addresses the browser may open.
#include "platform/password_hash.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/browser.hpp"

namespace hb {
namespace {

TEST(PasswordHash, AHashMatchesItsPasswordOnlyAndEachHashHasItsOwnSalt) {
  const std::string hash = PasswordHash::Make("open sesame", PasswordHash::Cost::Minimal);
  // Stops the test on a malformed hash, since the checks below would then say little about
  // matching.
  ASSERT_TRUE(PasswordHash::LooksLikeHash(hash)) << hash;
  EXPECT_TRUE(PasswordHash::Matches(hash, "open sesame"));
  // A trailing space makes a different password: input is not trimmed.
  EXPECT_FALSE(PasswordHash::Matches(hash, "open sesame "));
  EXPECT_FALSE(PasswordHash::Matches(hash, ""));
  // The same password gives new text on each call, so hashes have to be compared through Matches
  // and not as strings.
  EXPECT_NE(PasswordHash::Make("open sesame", PasswordHash::Cost::Minimal), hash);
  EXPECT_EQ(hash.find("sesame"), std::string::npos);
}

TEST(PasswordHash, TextThatIsNoHashMatchesNothing) {
  // The last text needs its explicit length: 14 characters come before the null byte, so 15 keeps
  // that byte as the final one.
  const std::vector<std::string> texts{"", "open sesame", "$argon2id$", "$argon2i$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA",
                                       std::string("$argon2id$v=19\0$", 15)};
  for (const std::string& text : texts) {
    EXPECT_FALSE(PasswordHash::Matches(text, "open sesame")) << text;
    // Using the text as its own password shows that Matches has no plain comparison to fall back
    // on.
    EXPECT_FALSE(PasswordHash::Matches(text, text)) << text;
  }
}

TEST(Browser, OnlyHttpsAddressesWithoutSpacesOrQuotesMayOpen) {
  const struct {
    const char* url;
    bool safe;
  } cases[] = {{"https://hordebreak.example/privacy", true},
               {"https://hordebreak.example/privacy?lang=de#top", true},
               {"http://hordebreak.example/privacy", false},
               {"file:///etc/passwd", false},
               {"https://", false},
               {"https:///etc/passwd", false},
               {"https://a.example/\"; rm -rf ~", false},
               {"https://a.example/ x", false},
               {"https://a.example/\n", false},
               {"javascript:alert(1)", false},
               {"HTTPS://A.EXAMPLE", false}};
  for (const auto& c : cases) EXPECT_EQ(Browser::IsSafeAddress(c.url), c.safe) << c.url;
}

}  // namespace
}  // namespace hb
