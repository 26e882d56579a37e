// Command-line flags of the wobble executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;  // empty: the default folder
    bool headless = false;
    int frames = -1;  // -1: until quit
    std::string script;
    std::optional<unsigned> seed;
    std::string screenshot;
    // Where a script's relative output paths land; empty: the system's temporary folder.
    std::string outDir;
    std::string config;
    std::string scene;  // empty: the first scene
    bool offline = false;
    std::string audioOut;
    std::string dumpArt;
    // --window WxH: the window's size in pixels, or the screen a headless run
    // draws and screenshots (0: 540 x 960 for a window, 1080 x 1920 headless).
    int windowWidth = 0, windowHeight = 0;
    bool baked = true;  // load the pictures and sounds the build baked, when they match this program
    int monkey = -1;  // seconds of game time of random play; -1: none
    bool help = false;
    bool scriptHelp = false;  // print the play-script verbs and exit
};

// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// $XDG_DATA_HOME/wobble, else ~/.local/share/wobble.
std::string DefaultDataDir();

}  // namespace app
