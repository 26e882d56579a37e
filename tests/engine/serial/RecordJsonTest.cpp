/*
 * Checks the path from a record to JSON, on to Base64, and back. A record names its members in one
 * Fields template that serves both writing and reading, so names and order stand in one place.
 * Reading fills an object that already exists, and a field the text lacks keeps its value.
 */
#include "engine/serial/RecordCodec.h"

#include <gtest/gtest.h>

namespace {

enum class Kind { a = 0, b = 1, c = 7 };

struct Inner {
    int id = 0;
    engine::Vec3 pos;
    engine::SpriteRef sprite;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("pos", pos);
        v("sprite", sprite);
    }
};

// Defaults other than zero let a test tell a field that kept its constructor value from one read
// as zero.
struct Sample {
    bool flag = true;
    std::string text = "init";
    int count = 5;
    float ratio = 0.25f;
    Kind kind = Kind::b;
    std::vector<int> list;
    std::array<int, 3> fixed{1, 1, 1};
    std::vector<Inner> inner;
    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("text", text);
        v("count", count);
        v("ratio", ratio);
        v("kind", kind);
        v("list", list);
        v("fixed", fixed);
        v("inner", inner);
    }
};

TEST(RecordJson, WritesCompactFieldsInDeclarationOrder) {
    Sample s;
    s.text = "q\"\\\n\x01é";
    s.list = {3, -1};
    // 0.94f is printed with its double digits, hence 0.9399999976158142 below; the sprite's empty
    // string is not written.
    s.inner.push_back({9, {0.94f, 0, -1}, engine::SpriteRef{"", 31524}});
    s.inner.push_back({});
    EXPECT_EQ(engine::WriteJson(s),
              R"({"flag":true,"text":"q\"\\\n\u0001é","count":5,"ratio":0.25,"kind":1,"list":[3,-1],)"
              R"("fixed":[1,1,1],"inner":[{"id":9,"pos":{"x":0.9399999976158142,"y":0.0,"z":-1.0},)"
              R"("sprite":{"instanceID":31524}},{"id":0,"pos":{"x":0.0,"y":0.0,"z":0.0},"sprite":{"instanceID":0}}]})");
}

TEST(RecordJson, ReadsBackWhatItWrote) {
    Sample s;
    s.flag = false;
    s.text = "ü \t end";
    s.count = -2147483647 - 1;
    s.ratio = -3.6507845e-7f;
    s.kind = Kind::c;
    s.list = {1, 2, 3};
    s.fixed = {4, 5, 6};
    s.inner = {{2, {1, 2, 3}, {"", 77}}};
    const std::string json = engine::WriteJson(s);
    Sample back;
    // The old 42 must be gone afterwards: reading a list replaces it and does not add to it.
    back.list = {42};
    ASSERT_TRUE(engine::ReadJson(json, back));
    EXPECT_EQ(engine::WriteJson(back), json);
}

TEST(RecordJson, MissingWrongTypedAndUnknownFieldsKeepConstructorValues) {
    Sample s;
    // A value of the wrong type is passed over by itself and the read still succeeds. The array
    // [9] sets just the first of the three fixed entries.
    ASSERT_TRUE(engine::ReadJson(
        R"({"unknown":{"deep":[1,2]},"count":"seven","ratio":2,"kind":3000000000,"fixed":[9],"text":null,"inner":[{"id":4}]})",
        s));
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.text, "init");
    EXPECT_EQ(s.count, 5);
    EXPECT_EQ(s.ratio, 2.0f);           // an integer is a fine float
    EXPECT_EQ(s.kind, Kind::b);         // out of range for the enum's int
    EXPECT_EQ(s.fixed, (std::array<int, 3>{9, 1, 1}));
    ASSERT_EQ(s.inner.size(), 1u);
    EXPECT_EQ(s.inner[0].id, 4);
}

TEST(RecordCodec, ReportsEachKindOfBadText) {
    struct Case {
        std::string text;
        engine::DecodeError want;
    };
    // Decoding reports the first layer that fails: Base64, then UTF-8, then JSON. An array is
    // valid JSON but not a record, so it counts as a Json error.
    const Case cases[] = {
        {"", engine::DecodeError::Empty},
        {"not base64!", engine::DecodeError::Base64},
        {engine::Base64Encode("{\"text\":\"\xC3\"}"), engine::DecodeError::Utf8},
        {engine::Base64Encode("{\"count\":"), engine::DecodeError::Json},
        {engine::Base64Encode("[1,2]"), engine::DecodeError::Json},
        {engine::Base64Encode("{\"count\":8}"), engine::DecodeError::None},
    };
    for (const auto& c : cases) {
        Sample s;
        EXPECT_EQ(engine::DecodeRecord(c.text, s), c.want) << c.text;
    }
}

TEST(RecordCodec, NonFiniteFloatsSurviveARoundTrip) {
    Sample s;
    // JSON has no number for infinity, so it must travel in another form; the default of 0.25
    // would show if the reader passed it over.
    s.ratio = std::numeric_limits<float>::infinity();
    Sample back;
    ASSERT_EQ(engine::DecodeRecord(engine::EncodeRecord(s), back), engine::DecodeError::None);
    EXPECT_EQ(back.ratio, s.ratio);
}

}  // namespace

TEST(RecordJson, StringEscapes) {
    // Quotes, backslashes and control characters below 0x20 are escaped; 0x7f, slashes and UTF-8
    // bytes go through as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"Zm9vYmFy+/==", "\"Zm9vYmFy+/==\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"\"edge\"", "\"\\\"edge\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01z\x1f", 3), "\"\\u0001z\\u001f\""},
        {"h\xc3\xa9llo \x7f", "\"h\xc3\xa9llo \x7f\""},
    };
    for (const auto& [in, want] : cases) {
        std::string out = "x";
        engine::AppendJsonString(out, in);
        EXPECT_EQ(out, "x" + want);
    }
}
