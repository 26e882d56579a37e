/*
 * Checks Base64 both ways with fixed pairs, byte runs and malformed text, then the UTF-8 validity
 * check.
 */
#include "engine/serial/Base64.h"
#include "engine/serial/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, KnownVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
        {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"{\"a\":1}", "eyJhIjoxfQ=="},
    };
    for (auto [plain, coded] : cases) {
        EXPECT_EQ(engine::Base64Encode(plain), coded);
        std::string after = "prefs:";
        engine::AppendBase64(after, plain);
        EXPECT_EQ(after, std::string("prefs:") + coded);
        auto back = engine::Base64Decode(coded);
        ASSERT_TRUE(back) << coded;
        EXPECT_EQ(*back, plain);
    }
}

TEST(Base64, EveryByteRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // The lengths run 0, 37, 74 up to 222; 37 leaves 1 when divided by 3, so they pass through all
    // three padding cases.
    for (size_t n = 0; n <= all.size(); n += 37) {
        auto back = engine::Base64Decode(engine::Base64Encode(all.substr(0, n)));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, all.substr(0, n));
    }
}

TEST(Base64, RejectsMalformedText) {
    // Unused bits before the padding must be zero: "Zg==" is "f", but h is 33, binary 100001, and
    // sets one of the four bits dropped.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm 9", "Zm9v!A==", "Zg==Zg==",
                            "=Zg=", "Zh==" /* leftover bits */, "Zm9=" /* leftover bits */})
        EXPECT_FALSE(engine::Base64Decode(bad)) << bad;
}

TEST(Utf8, AcceptsWellFormedRejectsTheRest) {
    EXPECT_TRUE(engine::IsValidUtf8("plain"));
    EXPECT_TRUE(engine::IsValidUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));  // é € 😀
    // In order: a lone continuation byte, a cut sequence, two overlong slashes, a surrogate, a
    // value past U+10FFFF, an unused byte, and a lead byte before a plain character.
    for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                            "\xF4\x90\x80\x80", "\xFF", "a\xC3(b"})
        EXPECT_FALSE(engine::IsValidUtf8(bad)) << testing::PrintToString(bad);
}

}  // namespace
