// The save path of the user record (encode + flush) and its load path, for
// parties of 2, 100 and 1,000 monsters, beside two references: the same
// record through nlohmann::json (+ Base64), and a bare write + fsync +
// rename + folder fsync of the same bytes (a crash-safe replace with
// nothing kept). The game's saves keep each monster's text between saves;
// the encode rows time the codec doing all the work, the save rows the
// game's own path, with nothing changed and with one monster moved per save.
// The bare row writes a fresh file each time, so its rename gives the old
// file's blocks back and the next write takes new ones; a save writes over
// the old backup's own blocks instead (and keeps a backup), which is why it
// can come in under the bare row.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/prefs/Prefs.h"
#include "engine/serial/RecordCodec.h"
#include "engine/serial/RecordEncoder.h"
#include "game/data/DataSaveUser.h"

namespace fs = std::filesystem;

namespace {

DataSaveUser MakeUser(int monsters) {
    DataSaveUser u;
    u.startTimeString = "03/05/2024 07:08:09";
    u.isMusicOn = u.isSoundOn = u.isVibrationOn = true;
    u.coin = 1234.5f;
    for (int i = 0; i < 28; i += 2) u.ListHeadUnlock.push_back(i);
    for (int i = 0; i < 41; i += 2) u.ListEyeUnlock.push_back(i);
    u.ListMapUnlock = {map::center, map::top};
    for (int m = 0; m < monsters; ++m) {
        CharacterSaveData s;
        s.characterState = m % 3 ? CharacterState::card : CharacterState::place;
        s.worldPos = {m * 0.37f, -m * 0.11f, 0};
        for (int p = 0; p < 6; ++p)
            s.characterData->datas.emplace_back(static_cast<step>(p), engine::Vec3{-3.6507845e-7f * p, 1.0000005f, 0},
                                                engine::SpriteRef{"", 31524 + p + m}, (m + p) % 27);
        u.ListCharacterParty.push_back(std::move(s));
    }
    return u;
}

// The same record as an nlohmann document, built through its field list so
// both writers see exactly the same fields.
struct NlohmannBuilder {
    nlohmann::ordered_json& out;
    template <class T>
    void operator()(std::string_view name, const T& v) {
        out[std::string(name)] = Build(v);
    }
    template <class T>
    static nlohmann::ordered_json Build(const T& v) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<int>(v);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return v;
        } else if constexpr (std::is_same_v<T, engine::Vec3>) {
            return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
        } else if constexpr (std::is_same_v<T, engine::SpriteRef>) {
            return {{"instanceID", v.instanceID}};
        } else if constexpr (requires { v.begin(); v.end(); }) {
            auto a = nlohmann::ordered_json::array();
            for (const auto& e : v) a.push_back(Build(e));
            return a;
        } else if constexpr (requires { v.get(); }) {
            return Build(*v);
        } else {
            nlohmann::ordered_json o = nlohmann::ordered_json::object();
            NlohmannBuilder b{o};
            const_cast<T&>(v).Fields(b);
            return o;
        }
    }
};

fs::path BenchDir(const char* name) {
    fs::path d = fs::temp_directory_path() / (std::string("wobble-bench-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

void Args(benchmark::internal::Benchmark* b) { b->Arg(2)->Arg(100)->Arg(1000); }

// --- save ---------------------------------------------------------------------

// Moves one monster a little and changes the balance, as a save on the
// party map does; a different monster every time.
void MoveOne(DataSaveUser& u, int64_t n) {
    auto& m = u.ListCharacterParty[static_cast<size_t>(n) % u.ListCharacterParty.size()];
    m.worldPos.x += 0.25f;
    m.characterState = CharacterState::place;
    u.coin += 1;
}

void BM_Encode(benchmark::State& state) {
    const DataSaveUser u = MakeUser(static_cast<int>(state.range(0)));
    engine::RecordEncoder codec(false);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string s = codec.Encode(u);
        bytes = s.size();
        benchmark::DoNotOptimize(s);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Encode)->Apply(Args);

void BM_EncodeNlohmann(benchmark::State& state) {
    const DataSaveUser u = MakeUser(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string s = engine::Base64Encode(NlohmannBuilder::Build(u).dump());
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_EncodeNlohmann)->Apply(Args);

// The first save of a run: every monster's text made and kept.
void BM_EncodeFirstSave(benchmark::State& state) {
    const DataSaveUser u = MakeUser(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::RecordEncoder encoder;
        benchmark::DoNotOptimize(encoder.EncodeToPieces(u).size());
        state.PauseTiming();  // letting the kept texts go is not part of a save
        encoder.Forget();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EncodeFirstSave)->Apply(Args);

void BM_EncodeOneMoved(benchmark::State& state) {
    DataSaveUser u = MakeUser(static_cast<int>(state.range(0)));
    engine::RecordEncoder encoder;
    encoder.EncodeToPieces(u);
    int64_t n = 0;
    for (auto _ : state) {
        MoveOne(u, n++);
        benchmark::DoNotOptimize(encoder.EncodeToPieces(u).size());
    }
}
BENCHMARK(BM_EncodeOneMoved)->Apply(Args);

// The game's save: DataManager::SaveData's encode, store and flush.
void SaveAndFlush(benchmark::State& state, bool moveOne) {
    DataSaveUser u = MakeUser(static_cast<int>(state.range(0)));
    const fs::path dir = BenchDir(moveOne ? "save-moved" : "save");
    auto prefs = engine::Prefs::OpenDir(dir);
    auto& encoder = engine::RecordEncoder::ForThisThread();
    int64_t n = 0;
    for (auto _ : state) {
        if (moveOne) MoveOne(u, n++);
        prefs->SwapInPieces("DataUser", encoder.EncodeToPieces(u));
        if (!prefs->Flush()) state.SkipWithError("flush failed");
    }
    // The file holds the bytes the bare row writes for the same record.
    engine::Prefs plain;
    plain.SetString("DataUser", engine::EncodeRecord(u));
    std::ifstream in(dir / engine::Prefs::kFileName, std::ios::binary);
    if (std::string((std::istreambuf_iterator<char>(in)), {}) != plain.Serialize())
        state.SkipWithError("the saved file differs from the plain encoding");
    fs::remove_all(dir);
}
void BM_EncodeAndFlush(benchmark::State& state) { SaveAndFlush(state, false); }
BENCHMARK(BM_EncodeAndFlush)->Apply(Args)->UseRealTime();
void BM_EncodeAndFlushOneMoved(benchmark::State& state) { SaveAndFlush(state, true); }
BENCHMARK(BM_EncodeAndFlushOneMoved)->Apply(Args)->UseRealTime();

void BM_BareWriteFsyncRename(benchmark::State& state) {
    const DataSaveUser u = MakeUser(static_cast<int>(state.range(0)));
    engine::Prefs p;
    p.SetString("DataUser", engine::EncodeRecord(u));
    const std::string bytes = p.Serialize();
    const fs::path dir = BenchDir("bare");
    const std::string tmp = (dir / "f.tmp").string(), dst = (dir / "f").string();
    for (auto _ : state) {
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        ::close(fd);
        ::rename(tmp.c_str(), dst.c_str());
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0 || ::fsync(dfd) != 0) state.SkipWithError("folder sync failed");
        ::close(dfd);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_BareWriteFsyncRename)->Apply(Args)->UseRealTime();

// --- load ---------------------------------------------------------------------

void BM_Decode(benchmark::State& state) {
    const std::string text = engine::EncodeRecord(MakeUser(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        DataSaveUser u;
        if (engine::DecodeRecord(text, u) != engine::DecodeError::None) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(u);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Decode)->Apply(Args);

// Base64 + nlohmann parse to a document only: the part of our reader that
// is not filling the record.
void BM_DecodeNlohmannParseOnly(benchmark::State& state) {
    const std::string text = engine::EncodeRecord(MakeUser(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto bytes = engine::Base64Decode(text);
        auto j = nlohmann::json::parse(*bytes);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_DecodeNlohmannParseOnly)->Apply(Args);

void BM_OpenStoreAndDecode(benchmark::State& state) {
    const fs::path dir = BenchDir("load");
    {
        auto p = engine::Prefs::OpenDir(dir);
        p->SetString("DataUser", engine::EncodeRecord(MakeUser(static_cast<int>(state.range(0)))));
        p->Flush();
    }
    for (auto _ : state) {
        auto p = engine::Prefs::OpenDir(dir);
        DataSaveUser u;
        if (engine::DecodeRecord(p->GetString("DataUser"), u) != engine::DecodeError::None)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(u);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenStoreAndDecode)->Apply(Args);

void BM_BareRead(benchmark::State& state) {
    const fs::path dir = BenchDir("read");
    {
        auto p = engine::Prefs::OpenDir(dir);
        p->SetString("DataUser", engine::EncodeRecord(MakeUser(static_cast<int>(state.range(0)))));
        p->Flush();
    }
    const fs::path file = dir / engine::Prefs::kFileName;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        std::string s = ss.str();
        benchmark::DoNotOptimize(s);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_BareRead)->Apply(Args);

}  // namespace
