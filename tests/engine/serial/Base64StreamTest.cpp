#include "engine/serial/Base64Stream.h"

#include <gtest/gtest.h>

#include "engine/serial/Base64.h"

namespace {

// Every way of cutting a text into three pieces, each piece written plain or,
// when the stream stands at a group boundary, its whole groups pre-encoded:
// the result is always the Base64 of the whole text.
TEST(Base64Stream, AnyCutGivesTheTextOfTheWhole) {
    std::string bytes;
    for (int i = 0; i < 11; ++i) bytes += static_cast<char>(0xF3 - i * 29);
    for (size_t n = 0; n <= bytes.size(); ++n) {
        const std::string whole = bytes.substr(0, n);
        for (size_t a = 0; a <= n; ++a)
            for (size_t b = a; b <= n; ++b)
                for (bool encoded : {false, true}) {
                    std::string out = "x";
                    engine::Base64Stream s(out);
                    s.Write(whole.substr(0, a));
                    std::string_view middle = std::string_view(whole).substr(a, b - a);
                    if (encoded && s.pending() == 0) {
                        const size_t groups = middle.size() / 3 * 3;
                        s.WriteEncoded(engine::Base64Encode(middle.substr(0, groups)));
                        s.Write(middle.substr(groups));
                    } else {
                        s.Write(middle);
                    }
                    s.Write(whole.substr(b));
                    EXPECT_EQ(s.pending(), static_cast<int>(n % 3));
                    s.Finish();
                    ASSERT_EQ(out, "x" + engine::Base64Encode(whole)) << n << " cut at " << a << "," << b;
                }
    }
}

}  // namespace
