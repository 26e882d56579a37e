#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/RecordCodec.h"
#include "tests/game/StoreFixture.h"

namespace datatest {

// A scene store like the game's: the shipped catalogues and the three
// records, over an in-memory preference store that survives Boot() calls
// (each Boot is a new scene reloading from the store).
class DataTest : public gametest::StoreTest {
protected:
    void SetUp() override { LoadCatalogues(); }
    // A new world with the store and no frame run yet.
    void Boot() {
        engine::World::Reset();
        auto& w = engine::World::Get();
        w.BeginBatch();
        const gametest::StoreRecords s = gametest::AddStore(cats);
        dm = s.dm;
        user = s.user;
        currency = s.currency;
        level = s.level;
        w.EndBatch();
    }
    static std::string Stored(const char* key) { return engine::PlayerPrefs::GetString(key); }
    static std::string StoredJson(const char* key) {
        auto b = engine::Base64Decode(Stored(key));
        return b ? *b : std::string("<not base64>");
    }

    DataCurrency* currency = nullptr;
    DataLevel* level = nullptr;
};

// The built-in monsters as the table gives them, digit for digit.
inline std::string MonsterJson(int which) {
    struct Row { int part, index; const char *x, *y, *z; int id; };
    static const Row m1[] = {{0, 2, "0.0", "0.0", "0.0", 31524},
                             {1, 3, "-3.650784492492676e-7", "1.0000004768371583", "0.0", 31602},
                             {2, 1, "-0.05799911171197891", "-0.1829991340637207", "0.0", 31664},
                             {3, 3, "4.544854164123535e-7", "1.7499995231628419", "0.0", 31560},
                             {4, 1, "0.0", "0.9399999976158142", "0.0", 31748},
                             {5, 3, "0.0", "0.0", "0.0", 32110}};
    static const Row m2[] = {{0, 13, "0.0", "0.0", "0.0", 31548},
                             {1, 14, "-3.650784492492676e-7", "1.0000004768371583", "0.0", 31628},
                             {2, 7, "-0.05799911171197891", "-0.1829991340637207", "0.0", 31676},
                             {3, 999, "-0.03166204318404198", "2.2967517375946047", "0.0", 0},
                             {4, 7, "0.0", "0.9399999976158142", "0.0", 32036},
                             {5, 2, "0.0", "0.0", "0.0", 32106}};
    std::string s = "{\"datas\":[";
    for (int i = 0; i < 6; ++i) {
        const Row& r = which == 1 ? m1[i] : m2[i];
        if (i) s += ',';
        s += "{\"index\":" + std::to_string(r.index) + ",\"part\":" + std::to_string(r.part) +
             ",\"localPos\":{\"x\":" + r.x + ",\"y\":" + r.y + ",\"z\":" + r.z +
             "},\"sprite\":{\"instanceID\":" + std::to_string(r.id) + "}}";
    }
    return s + "]}";
}

}  // namespace datatest
