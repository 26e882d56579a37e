#include "engine/serial/RecordEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Random.h"
#include "engine/serial/RecordCodec.h"

namespace {

struct Piece {
    int index = 0;
    engine::Vec3 pos;
    engine::SpriteRef sprite;
    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("pos", pos);
        v("sprite", sprite);
    }
};

struct Body {
    std::vector<Piece> pieces;
    template <class V>
    void Fields(V& v) {
        v("pieces", pieces);
    }
};

struct Member {
    static constexpr bool kKeepStoredText = true;
    int state = 0;
    float money = 0;
    std::string label;
    std::shared_ptr<Body> body = std::make_shared<Body>();  // shared, as a monster's parts are
    template <class V>
    void Fields(V& v) {
        v("state", state);
        v("money", money);
        v("label", label);
        v("body", body);
    }
};

struct Group {
    std::string title;
    std::vector<Member> members;
    std::vector<Member> others;  // a second list of the same kind
    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("members", members);
        v("others", others);
    }
};

Member MakeMember(int n) {
    Member m;
    m.state = n % 2;
    m.money = n * 0.1f;
    for (int p = 0; p < 3; ++p) m.body->pieces.push_back({n + p, {n * 0.37f, -p * 0.11f, 0}, {"", 31524 + n}});
    return m;
}

// The text of a group written afresh, keeping nothing.
std::string Fresh(const Group& g) { return engine::RecordEncoder(false).Encode(g); }

// Each kind of change, made the way game code makes it (in place, through
// a shared part, by copying another member over), must show in the very next
// text: a kept text that outlives its value would write old data.
TEST(RecordEncoder, KeptTextsFollowEveryChange) {
    using Change = void (*)(Group&);
    const std::pair<const char*, Change> changes[] = {
        {"state", [](Group& g) { g.members[1].state = 1 - g.members[1].state; }},
        {"money", [](Group& g) { g.members[2].money += 0.5f; }},
        {"minus zero", [](Group& g) { g.members[0].money = -0.0f; }},
        {"plus zero", [](Group& g) { g.members[0].money = 0.0f; }},
        {"NaN", [](Group& g) { g.members[3].money = std::numeric_limits<float>::quiet_NaN(); }},
        {"shared part in place", [](Group& g) { g.members[4].body->pieces[1].pos.y = 2.5f; }},
        {"sprite number", [](Group& g) { g.members[4].body->pieces[2].sprite.instanceID = 7; }},
        {"piece added", [](Group& g) { g.members[5].body->pieces.push_back({}); }},
        {"part dropped", [](Group& g) { g.members[5].body.reset(); }},
        {"label", [](Group& g) { g.members[6].label = "a\"b"; }},
        {"copied over", [](Group& g) { g.members[7] = g.members[1]; }},
        {"deep copy changed", [](Group& g) {
             g.members[7].body = std::make_shared<Body>(*g.members[7].body);
             g.members[7].body->pieces.front().index = 99;
         }},
        {"shift by one byte", [](Group& g) { g.title += "x"; }},
        {"shift by two bytes", [](Group& g) { g.title += "yz"; }},
        {"front deleted", [](Group& g) { g.members.erase(g.members.begin()); }},
        {"moved to the other list", [](Group& g) {
             g.others.push_back(g.members.back());
             g.members.pop_back();
         }},
        {"all gone", [](Group& g) { g.members.clear(); }},
    };
    Group g;
    for (int n = 0; n < 12; ++n) g.members.push_back(MakeMember(n));
    engine::RecordEncoder kept;
    ASSERT_EQ(kept.Encode(g), Fresh(g));
    for (const auto& [what, change] : changes) {
        change(g);
        EXPECT_EQ(kept.Encode(g), Fresh(g)) << what;
        EXPECT_EQ(kept.EncodeToPieces(g).Join(), Fresh(g)) << what << ", written twice, in pieces";
    }
}

// A long run of random changes, including identical members and members
// whose texts start at every phase of a Base64 group.
TEST(RecordEncoder, RandomChangesWriteWhatAFreshEncodeWrites) {
    engine::Random rng(77);
    Group g;
    engine::RecordEncoder kept;
    for (int step = 0; step < 600; ++step) {
        const int pick = rng.Index(6);
        if (pick == 0 || g.members.empty())
            g.members.insert(g.members.begin() + rng.Index(static_cast<int>(g.members.size()) + 1),
                             MakeMember(rng.Index(5)));
        else if (pick == 1) g.members.erase(g.members.begin() + rng.Index(static_cast<int>(g.members.size())));
        else if (pick == 2) g.title.assign(static_cast<size_t>(rng.Index(4)), 't');
        else if (pick == 3) g.members[rng.Index(static_cast<int>(g.members.size()))].money = rng.Index(3) * 0.25f;
        else if (pick == 4) g.members[rng.Index(static_cast<int>(g.members.size()))].body->pieces[0].pos.x += 1e-7f;
        else g.members[rng.Index(static_cast<int>(g.members.size()))].label.assign(static_cast<size_t>(rng.Index(3)), 'l');
        const std::string fresh = Fresh(g);
        ASSERT_EQ(step % 2 ? kept.EncodeToPieces(g).Join() : kept.Encode(g), fresh) << "step " << step;
    }
}

// A text in pieces is stored and written later: the pieces it shares with
// the encoder must keep their text through the encoder's next writes.
TEST(RecordEncoder, PiecesKeepTheirTextThroughLaterWrites) {
    Group g;
    for (int n = 0; n < 8; ++n) g.members.push_back(MakeMember(n));
    engine::RecordEncoder kept;
    kept.Encode(g);
    const std::string before = Fresh(g);
    const engine::PiecedText stored = kept.EncodeToPieces(g);
    for (auto& m : g.members) m.money += 1;
    g.title = "x";  // every member's text starts at another phase
    kept.EncodeToPieces(g);
    kept.Forget();
    kept.Encode(g);
    EXPECT_EQ(stored.Join(), before);
}

TEST(RecordEncoder, KeepsOnlyWhatTheLastWriteUsed) {
    Group g;
    for (int n = 0; n < 50; ++n) g.members.push_back(MakeMember(n));
    engine::RecordEncoder kept;
    kept.Encode(g);
    EXPECT_EQ(kept.keptTexts(), 50u);
    g.members.resize(3);
    kept.Encode(g);
    EXPECT_EQ(kept.keptTexts(), 3u);
    // A write of a record without such values leaves them be.
    kept.Encode(Piece{});
    EXPECT_EQ(kept.keptTexts(), 3u);
    // What a decoded copy writes is the same text.
    Group back;
    ASSERT_EQ(engine::DecodeRecord(kept.Encode(g), back), engine::DecodeError::None);
    EXPECT_EQ(kept.Encode(back), Fresh(g));
}

}  // namespace
