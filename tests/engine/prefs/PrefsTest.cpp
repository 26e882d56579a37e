#include "engine/prefs/Prefs.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

class PrefsDir : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("wobble-prefs-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const char* name, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string Read(const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> Files() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST(Prefs, OneTypePerKeyAndDefaults) {
    Prefs p;
    EXPECT_EQ(p.GetInt("a", 7), 7);
    p.SetInt("a", 3);
    EXPECT_EQ(p.GetInt("a", 7), 3);
    EXPECT_EQ(p.GetFloat("a", 1.5f), 1.5f);    // wrong type reads as absent
    EXPECT_EQ(p.GetString("a", "d"), "d");
    p.SetString("a", "text");                  // another type replaces it
    EXPECT_EQ(p.GetInt("a", 7), 7);
    EXPECT_EQ(p.GetString("a"), "text");
    p.SetFloat("f", 0.94f);
    EXPECT_TRUE(p.HasKey("f"));
    p.DeleteKey("f");
    EXPECT_FALSE(p.HasKey("f"));
    p.DeleteAll();
    EXPECT_EQ(p.size(), 0u);
    EXPECT_TRUE(p.Flush());  // in memory: nothing to write, not a failure
}

TEST_F(PrefsDir, WritesTheFileFormAndReadsItBack) {
    auto p = Prefs::OpenDir(dir);
    p->SetInt("done_ads", 2);
    p->SetInt("neg", -5);
    p->SetFloat("vol", 0.94f);
    p->SetString("DataUser", "eyJhIjoxfQ==");
    p->SetString("q", "a\"b\\é");
    ASSERT_TRUE(p->Flush());
    EXPECT_EQ(Read("prefs.json"),
              R"({"ints":{"done_ads":2,"neg":-5},"floats":{"vol":0.9399999976158142},)"
              R"("strings":{"DataUser":"eyJhIjoxfQ==","q":"a\"b\\é"}})");
    auto back = Prefs::OpenDir(dir);
    EXPECT_EQ(back->Serialize(), p->Serialize());
    EXPECT_EQ(back->GetFloat("vol"), 0.94f);
    EXPECT_FALSE(back->dirty());
}

// Long strings go to the file from where they live, beside the rest of the
// text: the file must read exactly as the serialised store, escapes and all.
TEST_F(PrefsDir, LongStringsAreWrittenInTheirPlaces) {
    auto p = Prefs::OpenDir(dir);
    p->SetInt("a", 1);
    p->SetString("b", std::string(4095, 'b'));
    p->SetString("c", std::string(4096, 'c'));
    p->SetString("d", std::string(5000, 'd') + "\"\\\n");
    std::string record(70000, 'Q');
    p->SwapInString("e", record);
    p->SetString("f", "short");
    p->SetFloat("g", 0.5f);
    // Texts in pieces: one of more pieces than a single write takes, one
    // with a piece that needs escapes.
    engine::PiecedText pieces;
    for (int n = 0; n < 2500; ++n) {
        pieces.runs() += "r" + std::to_string(n);
        pieces.AppendShared(std::make_shared<const engine::PiecedText::Shared>(std::string(n % 7, 'S')));
    }
    const std::string joined = pieces.Join();
    p->SwapInPieces("h", pieces);
    EXPECT_TRUE(pieces.empty());
    pieces.runs() = "a";
    pieces.AppendShared(std::make_shared<const engine::PiecedText::Shared>("\\\"q"));
    p->SwapInPieces("i", pieces);
    ASSERT_TRUE(p->Flush());
    EXPECT_EQ(Read("prefs.json"), p->Serialize());
    auto back = Prefs::OpenDir(dir);
    EXPECT_EQ(back->GetString("e"), std::string(70000, 'Q'));
    EXPECT_EQ(back->GetString("h"), joined);
    EXPECT_EQ(p->GetString("h"), joined);
    EXPECT_EQ(back->GetString("i"), "a\\\"q");
    EXPECT_EQ(back->Serialize(), p->Serialize());
    // A key holding pieces takes a plain text, and gives it back.
    p->SetString("h", "plain");
    EXPECT_EQ(p->GetString("h"), "plain");
    std::string swapped = "swapped";
    p->SwapInString("i", swapped);
    EXPECT_EQ(p->GetString("i"), "swapped");
    EXPECT_EQ(p->KindOf("i"), Prefs::Kind::String);
    // The key held no text: the buffer handed back is whatever the store had.
    p->SetInt("n", 3);
    std::string text = "now a text";
    p->SwapInString("n", text);
    EXPECT_EQ(p->GetString("n"), "now a text");
    EXPECT_EQ(p->GetInt("n", -1), -1);
}

TEST_F(PrefsDir, SecondFlushKeepsThePreviousFileAsBackup) {
    auto p = Prefs::OpenDir(dir);
    p->SetInt("n", 1);
    ASSERT_TRUE(p->Flush());
    p->SetInt("n", 2);
    ASSERT_TRUE(p->Flush());
    EXPECT_EQ(Read("prefs.json.bak"), R"({"ints":{"n":1},"floats":{},"strings":{}})");
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

// Whatever the folder held, each flush leaves the new store in place and the
// one before it as the backup; a backup that is the only copy stays until a
// new main file is in place.
TEST_F(PrefsDir, EachFlushKeepsTheStoreBeforeItAsBackup) {
    const auto store = [](int n) { return "{\"ints\":{\"n\":" + std::to_string(n) + "},\"floats\":{},\"strings\":{}}"; };
    struct Case {
        const char* what;
        std::function<void()> make;
        bool backupKept;  // false: what sits at the backup's name stays
    };
    const Case cases[] = {
        {"main file only", [&] { Write("prefs.json", store(1)); }, true},
        {"main and an older backup", [&] {
             Write("prefs.json", store(1));
             Write("prefs.json.bak", store(0));
         }, true},
        {"main and a longer older backup", [&] {
             Write("prefs.json", store(1));
             Write("prefs.json.bak", "{\"strings\":{\"s\":\"" + std::string(9000, 's') + "\"}}");
         }, true},
        {"backup a second name of the main file", [&] {
             Write("prefs.json", store(1));
             fs::create_hard_link(dir / "prefs.json", dir / "prefs.json.bak");
         }, true},
        {"backup only", [&] { Write("prefs.json.bak", store(1)); }, true},
        {"a folder at the backup's name", [&] {
             Write("prefs.json", store(1));
             fs::create_directories(dir / "prefs.json.bak" / "inside");
         }, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        c.make();
        auto p = Prefs::OpenDir(dir);
        ASSERT_EQ(p->GetInt("n"), 1) << c.what;
        for (int n = 2; n <= 4; ++n) {
            p->SetInt("n", n);
            ASSERT_TRUE(p->Flush()) << c.what;
            EXPECT_EQ(Read("prefs.json"), store(n)) << c.what;
            if (c.backupKept) EXPECT_EQ(Read("prefs.json.bak"), store(n - 1)) << c.what << " flush " << n;
            else EXPECT_TRUE(fs::is_directory(dir / "prefs.json.bak")) << c.what;
            EXPECT_EQ(Files().size(), 2u) << c.what;  // no temporary file left
            EXPECT_EQ(Prefs::OpenDir(dir)->GetInt("n"), n) << c.what;
        }
    }
}

TEST_F(PrefsDir, UnreadableFileIsKeptAsideAndTheBackupLoads) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {"{\"ints\":{\"n\":", "[]", "{\"ints\":[]}", "\xFF\xFE",
                                 "{\"ints\":{\"n\":" + deep + "}}"};
    for (const std::string& broken : cases) {
        fs::remove_all(dir);
        Write("prefs.json", broken);
        Write("prefs.json.bak", R"({"ints":{"n":4},"strings":{"s":"ok"}})");
        engine::LogCapture log;
        auto p = Prefs::OpenDir(dir);
        EXPECT_EQ(p->GetInt("n"), 4) << broken.substr(0, 40);
        EXPECT_EQ(p->GetString("s"), "ok");
        EXPECT_TRUE(log.Contains("could not be read")) << broken.substr(0, 40);
        auto files = Files();
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0], "prefs.json.bak");
        EXPECT_EQ(files[1].rfind("prefs.json.unreadable-", 0), 0u) << files[1];
        std::ifstream aside(dir / files[1], std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(aside)), {});
        EXPECT_EQ(kept, broken);  // nothing lost
        // The next flush puts a main file back.
        ASSERT_TRUE(p->Flush());
        EXPECT_EQ(Prefs::OpenDir(dir)->GetInt("n"), 4);
    }
}

TEST_F(PrefsDir, UnreadableWithoutBackupStartsEmpty) {
    Write("prefs.json", "garbage");
    engine::LogCapture log;
    auto p = Prefs::OpenDir(dir);
    EXPECT_EQ(p->size(), 0u);
    EXPECT_TRUE(log.Contains("could not be read"));
}

TEST_F(PrefsDir, MissingMainFileFallsBackToBackup) {
    // What an interrupted flush on a file system without hard links leaves.
    Write("prefs.json.bak", R"({"ints":{"n":9}})");
    Write("prefs.json.tmp", R"({"ints":{"n":)");
    auto p = Prefs::OpenDir(dir);
    EXPECT_EQ(p->GetInt("n"), 9);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PrefsDir, CurrentStoreAndDataDir) {
    ASSERT_TRUE(Prefs::Open(dir));
    engine::PlayerPrefs::SetInt("Rate", 1);
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_EQ(Prefs::OpenDir(dir)->GetInt("Rate"), 1);
    Write("file", "x");
    EXPECT_FALSE(Prefs::Open(dir / "file" / "sub"));
    EXPECT_TRUE(Prefs::Current().inMemory());
    Prefs::UseInMemory();

    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string saved = xdg ? xdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/x/data", 1);
    EXPECT_EQ(Prefs::DefaultDataDir(), fs::path("/x/data/wobble"));
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(Prefs::DefaultDataDir(), fs::path("/home/p/.local/share/wobble"));
    if (xdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", home.c_str(), 1);
}

TEST_F(PrefsDir, OneBadValueIsDroppedAloneAndLogged) {
    Write("prefs.json", R"({"ints":{"big":4294967296,"n":3,"f":1.5},"floats":{"x":"no","y":0.5},)"
                        R"("strings":{"s":3,"t":"ok"}})");
    engine::LogCapture log;
    auto p = Prefs::OpenDir(dir);
    EXPECT_EQ(p->GetInt("n"), 3);
    EXPECT_EQ(p->GetFloat("y"), 0.5f);
    EXPECT_EQ(p->GetString("t"), "ok");
    for (const char* gone : {"big", "f", "x", "s"}) {
        EXPECT_FALSE(p->HasKey(gone)) << gone;
        EXPECT_TRUE(log.Contains(std::string("dropped ") + (gone[0] == 'x' ? "floats" : gone[0] == 's' ? "strings" : "ints") +
                                 " \"" + gone + "\""))
            << gone;
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});  // nothing moved aside
}

// A store file that is there but cannot be opened holds progress: the store
// reports it, keeps its hands off it and never writes over it.
TEST_F(PrefsDir, StoreThatCannotBeOpenedIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    std::vector<Case> cases = {
        {"folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
        {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},  // would block a plain open
    };
    if (::geteuid() != 0)  // root reads any file
        cases.push_back({"mode 000", [](const fs::path& f) {
                             std::ofstream(f) << R"({"ints":{"n":1}})";
                             fs::permissions(f, fs::perms::none);
                         }});
    for (auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dir / "prefs.json");
        auto before = Files();
        auto p = Prefs::OpenDir(dir);
        EXPECT_NE(p->loadError().find("prefs.json"), std::string::npos) << c.what;
        p->SetInt("n", 2);
        EXPECT_FALSE(p->Flush()) << c.what;
        EXPECT_EQ(Files(), before) << c.what;
        std::string why;
        EXPECT_FALSE(Prefs::Open(dir, &why)) << c.what;
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(Prefs::Current().inMemory());
        fs::permissions(dir / "prefs.json", fs::perms::owner_all);
    }
}

// A full disk (a file-size limit stands in for it) fails the flush: the old
// file stays whole, the change stays in memory and the next flush retries.
TEST_F(PrefsDir, FullDiskNeverTruncatesTheStore) {
    auto p = Prefs::OpenDir(dir);
    p->SetString("s", std::string(4096, 'a'));
    ASSERT_TRUE(p->Flush());
    const std::string good = Read("prefs.json");

    int told = 0;
    Prefs::SetWriteFailureHandler([&](const std::string&) { ++told; });
    engine::LogCapture log;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    p->SetString("s", std::string(8192, 'b'));
    bool first = p->Flush();
    p->SetInt("n", 1);
    bool second = p->Flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(p->writeFailed());
    EXPECT_EQ(told, 1);  // told once, not at every save
    EXPECT_EQ(Read("prefs.json"), good);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    ASSERT_TRUE(p->Flush());  // room again: the retry keeps everything
    auto back = Prefs::OpenDir(dir);
    EXPECT_EQ(back->GetString("s"), std::string(8192, 'b'));
    EXPECT_EQ(back->GetInt("n"), 1);
    EXPECT_TRUE(log.Contains("saved again"));
    Prefs::SetWriteFailureHandler(nullptr);
}

TEST_F(PrefsDir, PlantedLinkAtTheTemporaryNameIsNotFollowed) {
    fs::create_directories(dir);
    const fs::path outside = dir.string() + "-outside";
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, dir / "prefs.json.tmp");
    auto p = Prefs::OpenDir(dir);
    fs::create_symlink(outside, dir / "prefs.json.tmp");  // planted again after the load
    p->SetInt("n", 1);
    ASSERT_TRUE(p->Flush());
    std::ifstream in(outside);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "keep");
    EXPECT_EQ(Prefs::OpenDir(dir)->GetInt("n"), 1);
    fs::remove(outside);
}

// A link at the backup's name, to a file or as a second name of one, is
// replaced, never written through; the previous store still becomes the
// backup.
TEST_F(PrefsDir, PlantedLinkAtTheBackupNameIsNotFollowed) {
    const fs::path outside = dir.string() + "-outside";
    const std::function<void()> plants[] = {
        [&] { fs::create_symlink(outside, dir / "prefs.json.bak"); },
        [&] { fs::create_hard_link(outside, dir / "prefs.json.bak"); },
    };
    for (size_t i = 0; i < std::size(plants); ++i) {
        fs::remove_all(dir);
        std::ofstream(outside) << "keep";
        Write("prefs.json", R"({"ints":{"n":1}})");
        auto p = Prefs::OpenDir(dir);
        plants[i]();
        p->SetInt("n", 2);
        ASSERT_TRUE(p->Flush()) << i;
        std::ifstream in(outside);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep") << i;
        EXPECT_EQ(Read("prefs.json.bak"), R"({"ints":{"n":1}})") << i;
        EXPECT_EQ(Prefs::OpenDir(dir)->GetInt("n"), 2) << i;
    }
    fs::remove(outside);
}

}  // namespace
