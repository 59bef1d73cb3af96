/*
 * Builds the folder and address strings of the hot update and decides which bundle names may
 * become files. Addresses are put together on each call from the server setting, the platform name
 * and a percent-encoded bundle name, so a changed setting takes effect with the next call. Two of
 * the getters also touch the disk: ResExternalPath makes its folder and ResExternalPath_Version
 * its starting file. The server setting is the only state kept here.
 */
#include "src/VelkResFrame/PathHelper.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"
#include "engine/util/Utf.h"

namespace VelkResFrame::Mgr {

namespace {

constexpr const char* kServerVariable = "COVE_RES_SERVER";

// The string is made on the first call and never freed, so the pointer held by the reset hook
// stays valid. A reset clears the text, and ResServerUrl then turns to the environment again.
std::string& ServerSetting() {
    static std::string* url = [] {
        auto* value = new std::string();
        engine::Engine::Instance().AddResetHook([value] { value->clear(); });
        return value;
    }();
    return *url;
}

// Removes every trailing slash ("host//" becomes "host"), because the address builders add their
// own "/" after the base.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Works byte by byte, so a space (0x20) becomes "%20" and "é", two bytes in UTF-8, becomes
// "%C3%A9". The loop variable must stay unsigned: a negative char would index outside kHex.
std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace

std::string_view PathHelper::CurPlatformName() {
    return engine::Application::platformName();
}

std::string PathHelper::ResInternalPath() {
    return engine::Application::streamingAssetsPath() + "/" + std::string(CurPlatformName()) + "/res";
}

std::string PathHelper::ResExternalPath() {
    std::string path = engine::Application::persistentDataPath() + "/Res";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) engine::Log::Error("PathHelper: cannot create ", path, ": ", ec.message());
    return path;
}

std::string PathHelper::GetPT() {
    return std::string(CurPlatformName());
}

std::string PathHelper::GameResPath() {
    return engine::Application::dataPath() + "/Res";
}

std::string PathHelper::GameResEditorPath() {
    return "Assets/Res";
}

std::string PathHelper::GameResExportPath() {
    return engine::Application::streamingAssetsPath() + "/";
}

std::string PathHelper::ResServerUrl() {
    if (!ServerSetting().empty()) return ServerSetting();
    // A variable that is set but empty counts as missing.
    if (const char* env = std::getenv(kServerVariable); env && *env) return WithoutTrailingSlash(env);
    return "#" + engine::Application::productName();
}

void PathHelper::SetResServerUrl(std::string url) {
    ServerSetting() = WithoutTrailingSlash(std::move(url));
}

std::string PathHelper::ResServerUrl_Version() {
    return ResServerUrl() + "/" + GetPT() + "/Version_" + GetPT() + ".txt";
}

std::string PathHelper::ResServerUrl_Bundle(std::string_view name) {
    // The encoding turns even "/" into "%2F", so a name remains a single path segment.
    return ResServerUrl() + "/" + GetPT() + "/Res/" + PercentEncode(name);
}

std::string PathHelper::ResExternalPath_Version() {
    const std::string path =
        (std::filesystem::path(engine::Application::persistentDataPath()) / ("Version_" + GetPT() + ".txt"))
            .string();
    std::error_code ec;
    // The existence test comes first so that a list already there keeps its recorded versions.
    if (!std::filesystem::exists(path, ec) && !engine::FileUtil::WriteAllText(path, "Velk\nJask\n"))
        engine::Log::Error("PathHelper: cannot create the version list ", path);
    return path;
}

VersionDic& PathHelper::AddUp(std::string_view name, VersionDic& client, const VersionDic& server) {
    // A name the server lacks leaves the client's entry as it was; it is not removed.
    if (const std::string* value = server.Find(name)) client.Set(std::string(name), *value);
    return client;
}

std::unique_ptr<std::ifstream> PathHelper::GetSr(const std::string& path) {
    std::error_code ec;
    // Opening a folder "succeeds" and then reads nothing: only regular files count.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    // Binary mode passes line ends through as stored, so a "\r" before "\n" reaches whoever reads
    // the lines.
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!stream->is_open() || !stream->good()) return nullptr;
    return stream;
}

bool PathHelper::IsSafeBundleName(std::string_view name) {
    // find_first_not_of gives npos for an empty name as well, so one test covers empty and blank.
    if (name.find_first_not_of(" \t") == std::string_view::npos) return false;
    // The ".." test looks anywhere in the name and so refuses "ui..old" too, while "ui.old"
    // passes.
    if (name == "." || name.find("..") != std::string_view::npos) return false;
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    // As unsigned values, UTF-8 bytes from 0x80 up don't count as control characters; a signed
    // char would make them negative and refuse every non-ASCII name.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    // A download is written beside its target as "<name>.part": a bundle of that name would be
    // overwritten (or removed) by another one's transfer.
    if (name.ends_with(".part")) return false;
    return engine::IsValidUtf8(name);
}

}  // namespace VelkResFrame::Mgr
