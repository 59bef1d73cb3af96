#pragma once
// Folders of the asset bundles: the ones shipped in the package and the ones downloaded by the
// hot-update loader, and the loader's addresses and version-list file.
//
// The resource server's address is a setting: SetResServerUrl, else the environment variable
// COVE_RES_SERVER, else "#" + the product name, which is no reachable address (so the loader
// ends in its failed state). Server layout: <ResServerUrl>/Android/Version_Android.txt is the
// version list, <ResServerUrl>/Android/Res/<name> the bundle <name>.

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "src/VelkResFrame/VersionDic.h"

namespace VelkResFrame::Mgr {

class PathHelper {
public:
    /// The platform name in bundle folders and version files: "Android".
    [[nodiscard]] static std::string_view CurPlatformName();
    /// Bundles shipped in the package: the streaming-assets folder + "/Android/res".
    [[nodiscard]] static std::string ResInternalPath();
    /// Downloaded bundles: the persistent data folder + "/Res", created when missing (a folder
    /// that can't be made is logged and still answered).
    [[nodiscard]] static std::string ResExternalPath();

    /// The platform name again, as the version file names spell it: "Android".
    [[nodiscard]] static std::string GetPT();
    /// The application data folder + "/Res" (nothing reads it).
    [[nodiscard]] static std::string GameResPath();
    /// "Assets/Res" (nothing reads it).
    [[nodiscard]] static std::string GameResEditorPath();
    /// The streaming-assets folder + "/".
    [[nodiscard]] static std::string GameResExportPath();

    /// The resource server's base address (see above), without a trailing "/".
    [[nodiscard]] static std::string ResServerUrl();
    /// Sets the address for the run; an empty text goes back to the environment or the default.
    static void SetResServerUrl(std::string url);
    /// The server's version list: ResServerUrl + "/Android/Version_Android.txt".
    [[nodiscard]] static std::string ResServerUrl_Version();
    /// The address of one bundle, its name percent-encoded: ResServerUrl + "/Android/Res/" + name.
    [[nodiscard]] static std::string ResServerUrl_Bundle(std::string_view name);

    /// The local version list (persistent data folder + "/Version_Android.txt"). A missing file
    /// is created holding the two lines "Velk" and "Jask", which carry no entries.
    [[nodiscard]] static std::string ResExternalPath_Version();

    /// When `server` has `name`, its value is put into `client` (added or replaced). Returns `client`.
    static VersionDic& AddUp(std::string_view name, VersionDic& client, const VersionDic& server);
    /// The file opened for reading; nullptr when it is missing, no regular file or unreadable.
    [[nodiscard]] static std::unique_ptr<std::ifstream> GetSr(const std::string& path);

    /// Whether a bundle name from the server may become a file name under ResExternalPath: not
    /// empty or blank, not ".", free of "/", "\\", "..", control characters and broken UTF-8 (so
    /// it is never absolute and never leaves the folder), and not ending in ".part" (the name of
    /// another bundle's download in progress).
    [[nodiscard]] static bool IsSafeBundleName(std::string_view name);
};

}  // namespace VelkResFrame::Mgr
