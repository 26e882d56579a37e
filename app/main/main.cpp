// The wobble executable: parses flags, prepares the data folder, registers
// the scenes, then runs the frame loop headless or in a desktop window.
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/script/ScriptVerbs.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    // Pictures are let go at scene changes and made again later. glibc would
    // raise its mmap threshold after the first large free and keep later
    // pictures in the heap, where a freed one stays resident: a fixed
    // threshold gives every picture-sized block back to the system at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = app::ParseOptions(args, error);
    if (!opts) {
        std::fprintf(stderr, "wobble: %s (wobble --help lists the flags)\n", error.c_str());
        return 2;
    }
    if (opts->help) {
        std::printf("%s", app::UsageText().c_str());
        return 0;
    }
    if (opts->scriptHelp) {
        std::printf("%s", app::ScriptHelpText().c_str());
        return 0;
    }
    return app::Run(*opts);
}
