/*
 * Checks where data folders are looked for and in what order, using a temporary folder named by
 * WOBBLE_DATA. Find returns a place that exists, while Candidates lists places whether they exist
 * or not.
 */
#include "engine/core/ResourceFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

namespace fs = std::filesystem;
using engine::ResourceFolders;

class ResourceFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("wobble_data_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "catalogues");
    }
    // The variable belongs to the whole process and would otherwise steer later tests. TearDown
    // also runs after a failed ASSERT.
    void TearDown() override {
        ::unsetenv("WOBBLE_DATA");
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(ResourceFoldersTest, DataFolderComesFirstThenBesideTheExecutableThenTheInstallPrefix) {
    ::setenv("WOBBLE_DATA", root.c_str(), 1);
    auto found = ResourceFolders::Find("catalogues", "content/catalogues");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, root / "catalogues");

    const auto c = ResourceFolders::Candidates("nothing_here");
    ASSERT_GE(c.size(), 3u);
    const fs::path exe = ResourceFolders::ExecutableDir();
    EXPECT_EQ(c[0], root / "nothing_here");
    EXPECT_EQ(c[1], exe / "data" / "nothing_here");
    // With the executable in /opt/bin this is /opt/share/wobble/nothing_here.
    EXPECT_EQ(c[2], exe.parent_path() / "share" / "wobble" / "nothing_here");
    EXPECT_EQ(std::set<fs::path>(c.begin(), c.end()).size(), c.size()) << "each place once";
    EXPECT_FALSE(ResourceFolders::Find("nothing_here"));
    const std::string looked = ResourceFolders::Looked(c);
    for (const fs::path& p : c) EXPECT_NE(looked.find(p.string()), std::string::npos);
}

}  // namespace
