/*
 * Turns the command line into an Options record in one pass from left to right. Parsing stops at
 * the first bad argument and puts a message in the result's error; options already read stay set,
 * so a caller has to test error before using them. An option that takes a value consumes the
 * argument after it, and a repeated option overwrites its earlier value.
 */
#include "apps/cove/Options.h"

#include "engine/util/NumberText.h"

namespace cove {

namespace {

// Splits at the first x, so 540x960 gives 540 and 960. Both numbers must lie within 64 to 8192,
// ends included, before either output is written; a refused size leaves w and h as they were.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto pw = engine::ParseInt(text.substr(0, x));
    auto ph = engine::ParseInt(text.substr(x + 1));
    if (!pw || !ph || *pw < 64 || *ph < 64 || *pw > 8192 || *ph > 8192) return false;
    w = *pw;
    h = *ph;
    return true;
}

}  // namespace

// Written by hand: an option added to ParseOptions appears here only when its line is added too,
// and the 540x960 default repeats the initial values in Options.
std::string UsageText() {
    return "usage: cove [options]\n"
           "  --headless          no window and no sound; frames run on a virtual clock\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --data-dir DIR      folder for saved progress (default $XDG_DATA_HOME/cove)\n"
           "  --assets DIR        shipped asset folder (default: data/ next to the program)\n"
           "  --platform FILE     settings of the desktop stand-in for the phone's platform side\n"
           "  --scene NAME        start in this scene instead of the first\n"
           "  --script FILE       run automation commands from a file\n"
           "  --control           read automation commands from standard input, answer in JSON\n"
           "  --screenshot FILE   save a PNG at the end (or at a script's screenshot command)\n"
           "  --size WxH          window size (default 540x960)\n"
           "  --log               keep the engine log on and show all of it here (it always goes to\n"
           "                      cove.log in the data folder; the terminal shows errors)\n"
           "  --seed N            seed the game's random numbers (deals repeat run to run)\n"
           "  --help              show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and steps i past it, so the loop doesn't
        // read it as an option: with --frames 10 at index 0, the loop goes on at index 2. At the
        // end of the list, or before an empty argument, it sets the error and leaves out alone. A
        // value that starts with dashes is taken like any other.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a bad argument behind --help still produces an
            // error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--control") {
            o.control = true;
        } else if (a == "--log") {
            o.keepLog = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            auto n = engine::ParseInt(v);
            if (!n || *n < 0) {
                r.error = "--frames needs a whole number of 0 or more, not '" + v + "'";
                return r;
            }
            o.frames = *n;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            auto s = engine::ParseDouble(v);
            if (!s || *s < 0 || *s > 1e7) {
                r.error = "--seconds needs a number of 0 or more, not '" + v + "'";
                return r;
            }
            o.seconds = *s;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            auto n = engine::ParseInt(v);
            if (!n || *n < 0) {
                r.error = "--seed needs a whole number of 0 or more, not '" + v + "'";
                return r;
            }
            // Negatives are ruled out above, so the cast keeps the number as typed.
            o.seed = static_cast<uint32_t>(*n);
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.width, o.height)) {
                r.error = "--size needs WIDTHxHEIGHT between 64 and 8192, not '" + v + "'";
                return r;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return r;
        } else if (a == "--platform") {
            if (!value(o.platformFile)) return r;
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    return r;
}

}  // namespace cove
