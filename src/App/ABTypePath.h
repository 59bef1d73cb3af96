#pragma once
// Folder names of the shell's assets. The resource loader keeps its own names; these are for
// code that builds asset paths by hand.

#include <string_view>

namespace App {

struct ABTypePath {
    /// Window templates.
    static constexpr std::string_view UI = "UI";
    /// Packed sprite atlases.
    static constexpr std::string_view Atlas = "Atlas";
};

}  // namespace App
