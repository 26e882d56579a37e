// A child keeps changing and flushing the store and is killed at random
// moments; the store must always load to a state the child had flushed.
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace fs = std::filesystem;

namespace {

// Every flushed state is self-consistent: the check string and the padding
// length follow from n.
std::string CheckOf(int n) { return "n=" + std::to_string(n); }
size_t PadOf(int n) { return static_cast<size_t>(n % 97) * 53; }

// Writes a byte to `ready` after each flush, so the parent knows the child
// got going before it aims its kill (a loaded machine may start it late).
[[noreturn]] void Writer(const fs::path& dir, int ready) {
    auto p = engine::Prefs::OpenDir(dir);
    int n = p->GetInt("n", 0);
    for (;;) {
        ++n;
        p->SetInt("n", n);
        p->SetString("check", CheckOf(n));
        p->SetString("pad", std::string(PadOf(n), 'x'));
        p->SetFloat("half", n * 0.5f);
        if (n % 5 == 0) p->DeleteKey("half");
        if (!p->Flush()) _exit(2);
        char b = 1;
        if (ready >= 0 && write(ready, &b, 1) != 1) ready = -1;  // parent stopped listening
    }
}

TEST(PrefsCrash, KilledWriterAlwaysLeavesAFlushedState) {
    const fs::path dir = fs::temp_directory_path() / ("wobble-prefs-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Random rng(1234);
    // A fixed number of kills, so a slow machine tests as much as a fast one.
    constexpr int kRounds = 200;
    int last = 0, advanced = 0;
    for (int rounds = 0; rounds < kRounds; ++rounds) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(dir, fds[1]);
        }
        close(fds[1]);
        pollfd pfd{fds[0], POLLIN, 0};
        char b;
        if (poll(&pfd, 1, 5000) > 0) (void)!read(fds[0], &b, 1);  // first flush of this round done
        close(fds[0]);
        usleep(static_cast<useconds_t>(rng.Index(4001)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        engine::LogCapture log;
        auto p = engine::Prefs::OpenDir(dir);
        ASSERT_FALSE(log.Contains("could not be read")) << "round " << rounds;
        const int n = p->GetInt("n", 0);
        ASSERT_GE(n, last) << "went back before a flushed state, round " << rounds;
        if (n > 0) {
            ASSERT_EQ(p->GetString("check"), CheckOf(n)) << "round " << rounds;
            ASSERT_EQ(p->GetString("pad").size(), PadOf(n));
            ASSERT_EQ(p->HasKey("half"), n % 5 != 0);
        }
        // The backup may be cut short by the kill, but never reads as a
        // store that was not flushed (the start of one, the end of another).
        std::ifstream bak(dir / engine::Prefs::kBackupName, std::ios::binary);
        engine::Prefs backup;
        if (bak && backup.Parse(std::string((std::istreambuf_iterator<char>(bak)), {}))) {
            const int b = backup.GetInt("n", 0);
            EXPECT_EQ(backup.GetString("check"), CheckOf(b)) << "round " << rounds;
            EXPECT_EQ(backup.GetString("pad").size(), PadOf(b)) << "round " << rounds;
        }
        if (n > last) ++advanced;
        last = n;
    }
    EXPECT_GT(advanced, kRounds / 4);  // the kills really landed mid-run
    fs::remove_all(dir);
}

// A flush that dies part way through writing its file (a file-size limit
// ends the process at a chosen byte) leaves the main store whole, and a
// backup that reads as broken or as a store that was flushed: never the new
// store's start on the old one's end.
TEST(PrefsCrash, FlushDyingMidWriteLeavesNoMixedBackup) {
    const fs::path dir = fs::temp_directory_path() / ("wobble-prefs-cut-" + std::to_string(::getpid()));
    // Stores of one length that differ at both ends, so a mix still parses.
    const auto store = [](int n) {
        return "{\"ints\":{\"n\":" + std::to_string(n) + "},\"floats\":{},\"strings\":{\"z\":\"" +
               std::string(8000, static_cast<char>('0' + n)) + "\"}}";
    };
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        fs::permissions(dir / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::others_read);
    };
    const size_t size = store(0).size();
    for (size_t cut : {size_t{1}, size_t{4000}, size - 1}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(engine::Prefs::kFileName, store(1));
        write(engine::Prefs::kBackupName, store(0));
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto p = engine::Prefs::OpenDir(dir);
            p->SetInt("n", 2);
            p->SetString("z", std::string(8000, '2'));
            rlimit limit{static_cast<rlim_t>(cut), static_cast<rlim_t>(cut)};
            ::setrlimit(RLIMIT_FSIZE, &limit);  // SIGXFSZ ends the process at the limit
            p->Flush();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "cut " << cut << ", status " << status;

        engine::LogCapture log;
        EXPECT_EQ(engine::Prefs::OpenDir(dir)->GetInt("n", -1), 1) << "cut " << cut;
        EXPECT_FALSE(log.Contains("could not be read")) << "cut " << cut;
        std::ifstream bak(dir / engine::Prefs::kBackupName, std::ios::binary);
        engine::Prefs backup;
        if (bak && backup.Parse(std::string((std::istreambuf_iterator<char>(bak)), {}))) {
            const int n = backup.GetInt("n", -1);
            EXPECT_EQ(backup.GetString("z"), std::string(8000, static_cast<char>('0' + n))) << "cut " << cut;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
