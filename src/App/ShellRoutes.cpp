/*
 * Keeps one shared route table in the singleton slot, built with every entry empty, and logs a
 * warning for calls that find no receiver.
 */
#include "src/App/ShellRoutes.h"

#include <memory>

#include "engine/core/Log.h"
#include "src/Common/Singleton.h"

namespace App {

ShellRoutes& ShellRoutes::Get() {
    return Common::detail::SingletonSlot<ShellRoutes>::Get([] { return std::make_unique<ShellRoutes>(); },
                                                           [](ShellRoutes&) {});
}

void ShellRoutes::LogMissing(std::string_view what) {
    engine::Log::Warning("Shell: nothing handles ", what, " yet; dropped");
}

}  // namespace App
