// cove: the game in a desktop window, or headless for automation and tests.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/cove/App.h"
#include "apps/cove/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    cove::ParseResult parsed = cove::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "cove: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(cove::UsageText().c_str(), stdout);
        return 0;
    }
    cove::App app(parsed.options, argc > 0 ? argv[0] : "cove");
    return app.Run();
}
