// bench-links: wobble_core
// Peak resident memory of every play script (tests/play/*.play), each played
// by the real game in a fresh process on an empty data folder, with the
// flags its test gives it (the party scripts on the seeded player, the second
// one on the folder the first left). The peak is the child's own high-water
// mark, as the kernel counts it. Beside them: the bare start (one headless
// frame), the floor every script stands on, and the largest of all.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The build names the game and the source folder (empty: built without the game).
#ifndef WOBBLE_EXE
#define WOBBLE_EXE ""
#endif
#ifndef WOBBLE_SOURCE_DIR
#define WOBBLE_SOURCE_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

const fs::path kSource = WOBBLE_SOURCE_DIR;
const fs::path kGame = WOBBLE_EXE;

struct Play {
    std::string name;
    std::vector<std::string> args;  // before --script
    std::string seedPrefs;          // copied in as prefs.json first
    std::string keepFolderOf;       // plays on the folder that script left
    std::string problem;            // why its flags are not known
};

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The flags of one `add_test(... COMMAND wobble ...)` line but its folders and
// script, with the source folder and the first seed put in.
std::string FlagsOf(const std::vector<std::string>& words, const std::map<std::string, std::string>& vars,
                    std::string& unknown) {
    std::string args;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--data-dir" || words[i] == "--out-dir" || words[i] == "--script") {
            ++i;
            continue;
        }
        std::string w = words[i];
        for (const auto& [name, value] : vars)
            for (size_t at; (at = w.find(name)) != std::string::npos;) w.replace(at, name.size(), value);
        if (w.find("${") != std::string::npos) unknown = w;
        args += w + " ";
    }
    return args;
}

// The scripts and their flags, as tests/play/CMakeLists.txt registers them:
// through wobble_play_test(NAME [ONE_SEED] [ARGS ...]) or by hand with
// add_test(... COMMAND wobble ... --script .../NAME.play), the hand-made
// ones inside a function taking the seed of its first call. A script whose
// line names something this cannot fill in fails its row rather than
// playing without a flag its test gives it.
std::vector<Play> Plays() {
    if (kGame.empty() || !fs::is_directory(kSource / "tests/play")) return {};
    std::ifstream in(kSource / "tests/play/CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string cmake = text.str();
    std::map<std::string, std::string> vars{{"${CMAKE_SOURCE_DIR}", kSource.string()}};
    // The seed the unsuffixed call of a test function gives: wobble_xxx_tests("" 7).
    const std::regex firstSeed(R"re(\w+\(""\s+(\d+)\))re");
    if (std::smatch m; std::regex_search(cmake, m, firstSeed)) vars["${seed}"] = m[1];
    std::map<std::string, std::string> argsOf, unknownOf;
    const std::regex plain(R"(wobble_play_test\((\w+)((?: ONE_SEED)?)(?: ARGS ([^)]*))?\))");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), plain), end; it != end; ++it) {
        std::string unknown;
        argsOf[(*it)[1]] = FlagsOf(Words((*it)[3]), vars, unknown);
        if (!unknown.empty()) unknownOf[(*it)[1]] = unknown;
    }
    const std::regex direct(R"(add_test\(NAME \S+ COMMAND wobble ([^)]*)\))");
    const std::regex scriptOf(R"(--script \S*/tests/play/(\w+)\.play)");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), direct), end; it != end; ++it) {
        const std::string command = (*it)[1];
        std::smatch m;
        if (!std::regex_search(command, m, scriptOf)) continue;
        std::string unknown;
        const std::string args = FlagsOf(Words(command), vars, unknown);
        if (argsOf.emplace(m[1], args).second && !unknown.empty()) unknownOf[m[1]] = unknown;
    }
    std::vector<Play> plays;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kSource / "tests/play"))
        if (e.path().extension() == ".play") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        Play p;
        p.name = f.stem().string();
        if (auto a = argsOf.find(p.name); a != argsOf.end()) p.args = Words(a->second);
        else p.problem = "no test line plays this script";
        if (auto u = unknownOf.find(p.name); u != unknownOf.end()) p.problem = "its test line has " + u->second;
        if (fs::exists(f.parent_path() / (p.name + ".prefs.json"))) p.seedPrefs = (f.parent_path() / (p.name + ".prefs.json")).string();
        // "party_restart" starts again where "party" left off.
        if (auto cut = p.name.rfind("_restart"); cut != std::string::npos && cut + 8 == p.name.size())
            p.keepFolderOf = p.name.substr(0, cut);
        plays.push_back(std::move(p));
    }
    return plays;
}

fs::path FolderOf(const std::string& name) {
    return fs::temp_directory_path() / ("wobble-play-memory-" + std::to_string(::getpid()) + "-" + name);
}

// Runs the game; the child's peak resident memory in MB, or -1 on failure.
double PeakMb(const std::vector<std::string>& args, bool& passed) {
    std::vector<char*> argv;
    std::vector<std::string> all{kGame.string()};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The game's output is not the benchmark's.
        if (FILE* null = std::fopen("/dev/null", "w")) {
            ::dup2(::fileno(null), 1);
            ::dup2(::fileno(null), 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return -1;
    passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return double(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

double g_largest = 0;
std::string g_largestName;

void BM_PlayPeakMemory(benchmark::State& state, Play play) {
    if (!play.problem.empty()) return state.SkipWithError(play.problem.c_str());
    for (auto _ : state) {
        const fs::path dir = FolderOf(play.keepFolderOf.empty() ? play.name : play.keepFolderOf);
        if (play.keepFolderOf.empty()) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            if (!play.seedPrefs.empty()) fs::copy_file(play.seedPrefs, dir / "prefs.json");
        }
        std::vector<std::string> args{"--headless", "--data-dir", dir.string(), "--out-dir", (dir / "out").string()};
        args.insert(args.end(), play.args.begin(), play.args.end());
        args.push_back("--script");
        args.push_back((kSource / "tests/play" / (play.name + ".play")).string());
        bool passed = false;
        const double mb = PeakMb(args, passed);
        if (mb < 0) return state.SkipWithError("the game could not be started");
        // A script that fails stops early and would show a low figure.
        if (!passed) return state.SkipWithError("the script failed");
        state.counters["peak_mb"] = mb;
        if (mb > g_largest) g_largest = mb, g_largestName = play.name;
    }
}

void BM_BareStartPeakMemory(benchmark::State& state) {
    if (kGame.empty()) return state.SkipWithError("built without the game");
    for (auto _ : state) {
        const fs::path dir = FolderOf("bare");
        fs::remove_all(dir);
        bool passed = false;
        const double mb = PeakMb({"--headless", "--frames", "1", "--data-dir", dir.string()}, passed);
        fs::remove_all(dir);
        if (mb < 0 || !passed) return state.SkipWithError("the game did not start");
        state.counters["peak_mb"] = mb;
    }
}

// Runs last: the largest of the scripts above.
void BM_PlayPeakMemoryLargest(benchmark::State& state) {
    for (auto _ : state) state.counters["peak_mb"] = g_largest;
    state.SetLabel(g_largestName);
    for (const Play& p : Plays()) fs::remove_all(FolderOf(p.name));
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("BM_BareStartPeakMemory", BM_BareStartPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
    for (const Play& p : Plays())
        benchmark::RegisterBenchmark(("BM_PlayPeakMemory/" + p.name).c_str(), BM_PlayPeakMemory, p)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_PlayPeakMemoryLargest", BM_PlayPeakMemoryLargest)->Iterations(1);
    return true;
}();

}  // namespace
