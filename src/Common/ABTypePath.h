#pragma once
// Names of the foundation's asset folders.

#include <string_view>

namespace Common::Core {

struct ABTypePath {
    /// Config tables.
    static constexpr std::string_view Table = "Table";
    /// Sound clips.
    static constexpr std::string_view Audio = "Audio";
};

}  // namespace Common::Core
