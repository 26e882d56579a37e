#include "engine/prefs/Prefs.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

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

TEST_F(PrefsDir, SecondFlushKeepsThePreviousFileAsBackup) {
    auto p = Prefs::OpenDir(dir);
    p->SetInt("n", 1);
    ASSERT_TRUE(p->Flush());
    p->SetInt("n", 2);
    ASSERT_TRUE(p->Flush());
    EXPECT_EQ(Read("prefs.json.bak"), R"({"ints":{"n":1},"floats":{},"strings":{}})");
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(PrefsDir, UnreadableFileIsKeptAsideAndTheBackupLoads) {
    const char* cases[] = {"{\"ints\":{\"n\":", "[]", "{\"ints\":[]}", "{\"ints\":{\"n\":1.5}}",
                           "{\"strings\":{\"s\":3}}", "\xFF\xFE"};
    for (const char* broken : cases) {
        fs::remove_all(dir);
        Write("prefs.json", broken);
        Write("prefs.json.bak", R"({"ints":{"n":4},"strings":{"s":"ok"}})");
        engine::LogCapture log;
        auto p = Prefs::OpenDir(dir);
        EXPECT_EQ(p->GetInt("n"), 4) << broken;
        EXPECT_EQ(p->GetString("s"), "ok");
        EXPECT_TRUE(log.Contains("could not be read")) << broken;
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

}  // namespace
