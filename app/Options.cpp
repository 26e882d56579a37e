/*
 * Turns the command line into an Options value, and supplies the usage text and default data
 * folder. ParseOptions walks the arguments once: plain switches are set directly, while a flag
 * that takes a value is looked up in a table of setters that store it, some after a range check.
 * The first mistake ends the parse with a message in `error`. The clash between --monkey and
 * --script and the default folder wait until the walk is done, so the order of flags does not
 * matter to them.
 */
#include "app/Options.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>

namespace app {

std::string UsageText() {
    return "usage: wobble [flags]\n"
           "  --data-dir DIR        where the saved game and service logs live\n"
           "  --headless            no window and no audio device; fixed 1/60 s frames\n"
           "  --frames N            stop after N frames\n"
           "  --script FILE         run a play script\n"
           "  --seed N              seed every random draw\n"
           "  --screenshot FILE.png write the screen after the run\n"
           "  --out-dir DIR         where a play script's screenshots, dumps and recordings go when\n"
           "                        named by a relative path (default: the system's temporary folder)\n"
           "  --config FILE         remote-config values returned on fetch (JSON)\n"
           "  --scene NAME          start at a named scene\n"
           "  --offline             the network is unreachable for the run\n"
           "  --audio-out FILE.wav  write everything the mixer played\n"
           "  --dump-art DIR        write every generated picture as PNG and exit\n"
           "  --window WxH          window size in pixels (headless: the screen drawn and screenshot)\n"
           "  --no-baked            make every picture and sound at run time, ignoring the baked ones\n"
           "  --monkey SECONDS      random play for that much game time (headless, seeded by --seed),\n"
           "                        then check the saved game; a hang or a broken store exits non-zero\n"
           "  --script-help         list the play-script commands and exit\n";
}

// A variable that is set but empty counts as unset. With neither usable, the folder is relative to
// the directory the program runs in.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wobble";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wobble";
    return "wobble-data";
}

// `args` must not include the program name: its first element is already read as a flag. A value
// flag given twice keeps the last value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    using Setter = std::function<bool(const std::string&)>;
    // Takes the whole of `v` or nothing: for '12abc' stoll stops after 2 of 5 characters, so it is
    // refused. Text without a number, or one too large for long long, makes stoll throw and ends
    // in the same catch as a value outside lo..hi. `out` is written only on success.
    auto number = [&](const std::string& flag, const std::string& v, long long lo, long long hi,
                      long long& out) {
        try {
            size_t used = 0;
            long long n = std::stoll(v, &used);
            if (used != v.size() || n < lo || n > hi) throw std::out_of_range(v);
            out = n;
            return true;
        } catch (const std::exception&) {
            error = flag + " needs a whole number, got '" + v + "'";
            return false;
        }
    };
    // A setter that returns false has filled `error`. They capture locals by reference, so the
    // table must not outlive this call.
    std::map<std::string, Setter> withValue = {
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; return true; }},
        {"--frames", [&](const std::string& v) {
             long long n;
             if (!number("--frames", v, 0, 1LL << 40, n)) return false;
             // Counts up to 2^40 are accepted but held to the largest int: 3000000000 becomes
             // 2147483647 instead of wrapping.
             o.frames = static_cast<int>(std::min<long long>(n, 2147483647));
             return true;
         }},
        {"--script", [&](const std::string& v) { o.script = v; return true; }},
        {"--seed", [&](const std::string& v) {
             long long n;
             if (!number("--seed", v, 0, 4294967295LL, n)) return false;
             o.seed = static_cast<unsigned>(n);
             return true;
         }},
        {"--monkey", [&](const std::string& v) {
             long long n;
             if (!number("--monkey", v, 0, 7 * 24 * 3600, n)) return false;
             o.monkey = static_cast<int>(n);
             return true;
         }},
        {"--screenshot", [&](const std::string& v) { o.screenshot = v; return true; }},
        {"--out-dir", [&](const std::string& v) { o.outDir = v; return true; }},
        {"--config", [&](const std::string& v) { o.config = v; return true; }},
        {"--scene", [&](const std::string& v) { o.scene = v; return true; }},
        {"--audio-out", [&](const std::string& v) { o.audioOut = v; return true; }},
        {"--dump-art", [&](const std::string& v) { o.dumpArt = v; return true; }},
        {"--window", [&](const std::string& v) {
             // Splits at the first 'x': '540x960' gives 540 and 960, while '540x960x2' leaves
             // '960x2', which `number` refuses.
             const size_t x = v.find('x');
             long long w = 0, h = 0;
             if (x == std::string::npos) {
                 error = "--window needs WIDTHxHEIGHT, got '" + v + "'";
                 return false;
             }
             if (!number("--window", v.substr(0, x), 64, 8192, w) || !number("--window", v.substr(x + 1), 64, 8192, h)) {
                 // Replaces the message `number` left, which would quote only one half.
                 error = "--window needs WIDTHxHEIGHT, each 64 to 8192, got '" + v + "'";
                 return false;
             }
             o.windowWidth = static_cast<int>(w);
             o.windowHeight = static_cast<int>(h);
             return true;
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--no-baked") {
            o.baked = false;
        } else if (a == "--help" || a == "-h") {
            // Only noted here: parsing goes on, so a bad flag after it still fails.
            o.help = true;
        } else if (a == "--script-help") {
            o.scriptHelp = true;
        } else if (auto it = withValue.find(a); it != withValue.end()) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // The next argument is the value even if it starts with dashes, so '--frames -5'
            // reaches the range check and is refused there. Moving `i` on keeps it from being read
            // as a flag.
            const std::string& v = args[++i];
            // An empty folder or file name is a mistake in the command, not a
            // request for the default.
            if (v.empty()) {
                error = a + " needs a value, got ''";
                return std::nullopt;
            }
            if (!it->second(v)) return std::nullopt;
        } else {
            error = "unknown flag '" + a + "'";
            return std::nullopt;
        }
    }
    // 0 counts as given, since -1 marks the flag's absence.
    if (o.monkey >= 0) {
        if (!o.script.empty()) {
            error = "--monkey and --script both drive the game: give one";
            return std::nullopt;
        }
        o.headless = true;  // random play has no window to show
    }
    // Still empty only when --data-dir was not given, as an empty value is refused above.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}

}  // namespace app
