/*
 * Turns the bundle list into checked folder paths and packs a folder into a zip whose bytes depend
 * on its files, not on when or in what order they were read. ParseBundleConfig gathers problems
 * instead of stopping at the first, and uses ShippedBundleName to find folders whose bundles would
 * collide. WriteBundle lists, sorts and packs the files into a temporary file, then compares that
 * with the present bundle and swaps it in only if they differ.
 */
#include "BundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetKinds.h"
#include "engine/util/Json.h"

namespace assetc {

namespace fs = std::filesystem;

namespace {

// 2000-01-01 00:00 local time: zip entries need some time, and a fixed one keeps bundles stable.
time_t FixedTime() {
    std::tm t{};
    // tm_year counts from 1900. A zip entry stores local time, so building the date from local
    // fields gives the same stamp in each time zone.
    t.tm_year = 100;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // An empty file gives an empty string; nullopt means that opening or reading failed.
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Looks at each part of the path, so ".git/config" is hidden although "config" is not. The path
// must be relative to the bundled folder, or a dot folder somewhere above it would hide
// everything.
bool Hidden(const fs::path& rel) {
    for (const auto& part : rel)
        if (!part.empty() && part.string()[0] == '.') return true;
    return false;
}

}  // namespace

std::optional<BundleConfig> ParseBundleConfig(std::string_view text, std::vector<std::string>& errors) {
    auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        errors.push_back("bundles.json: expected a JSON object");
        return std::nullopt;
    }
    BundleConfig config;
    // The caller's list may already hold messages, so success is judged by whether it grew during
    // this call.
    const size_t before = errors.size();
    for (auto it = json->begin(); it != json->end(); ++it) {
        const std::string& key = it.key();
        if (key == "comment") continue;
        if (key == "into") {
            if (it->is_string() && engine::IsSafeAssetPath(it->get<std::string>()))
                config.into = it->get<std::string>();
            else
                errors.push_back("bundles.json: 'into' should be a plain relative folder path");
        } else if (key == "bundles") {
            if (!it->is_array()) {
                errors.push_back("bundles.json: 'bundles' should be a list");
                continue;
            }
            for (const auto& entry : *it) {
                std::string folder;
                if (entry.is_string()) {
                    folder = entry.get<std::string>();
                } else if (entry.is_object() && entry.contains("folder") && entry["folder"].is_string()) {
                    folder = entry["folder"].get<std::string>();
                    // An unknown key doesn't end the entry: its folder is still checked below, so
                    // one pass reports both kinds of mistake.
                    for (auto f = entry.begin(); f != entry.end(); ++f)
                        if (f.key() != "folder" && f.key() != "comment")
                            errors.push_back("bundles.json: bundle '" + folder + "': unknown key '" +
                                             f.key() + "'");
                } else {
                    errors.push_back("bundles.json: a bundle is a folder path or {\"folder\": path}");
                    continue;
                }
                if (!engine::IsSafeAssetPath(folder)) {
                    errors.push_back("bundles.json: '" + folder + "' is no plain relative folder path");
                    continue;
                }
                const std::string name = ShippedBundleName(folder);
                // Different folders can share a name: "Img/Card" and "img_card" both become
                // "img_card", and the second bundle would overwrite the first.
                if (std::any_of(config.folders.begin(), config.folders.end(),
                                [&](const std::string& f) { return ShippedBundleName(f) == name; })) {
                    errors.push_back("bundles.json: two folders make the bundle '" + name + "'");
                    continue;
                }
                config.folders.push_back(folder);
            }
        } else {
            errors.push_back("bundles.json: unknown key '" + key + "'");
        }
    }
    if (errors.size() != before) return std::nullopt;
    return config;
}

std::string ShippedBundleName(std::string_view folder) {
    std::string name(folder);
    for (char& c : name) {
        if (c == '/') c = '_';
        // The cast is needed because tolower is undefined for negative values, which bytes of
        // non-ASCII text can be where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

bool WriteBundle(const fs::path& folder, const fs::path& out, std::string& error, bool* changed) {
    // Cleared first, so it is false after a failure too.
    if (changed) *changed = false;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "no folder " + folder.string();
        return false;
    }
    std::vector<std::string> files;
    // increment(ec) reports errors where ++ would throw. An error ends the loop and is turned into
    // a message right after it.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), folder, ec);
        if (it->is_regular_file(ec) && !Hidden(rel)) files.push_back(rel.generic_string());
    }
    if (ec) {
        error = "listing " + folder.string() + ": " + ec.message();
        return false;
    }
    if (files.empty()) {
        error = "the folder " + folder.string() + " holds no files";
        return false;
    }
    // Directory order is unspecified and may differ between machines; sorting makes the order of
    // entries repeatable.
    std::sort(files.begin(), files.end());

    fs::create_directories(out.parent_path(), ec);
    // Next to the target, so the final rename stays within one file system. ZIP_TRUNCATE drops
    // what an interrupted run may have left there.
    const fs::path tmp = out.string() + ".tmp";
    int zerr = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!z) {
        error = "cannot write " + tmp.string();
        return false;
    }
    const time_t when = FixedTime();
    for (const auto& name : files) {
        auto bytes = ReadFile(folder / name);
        if (!bytes) {
            error = "cannot read " + (folder / name).string();
            zip_discard(z);
            return false;
        }
        // libzip reads the data when the archive is closed: hand it a copy it frees itself.
        void* data = std::malloc(bytes->empty() ? 1 : bytes->size());
        // An empty file asks for one byte because malloc(0) may return null, which would look like
        // running out of memory here.
        if (!data) {
            error = "out of memory";
            zip_discard(z);
            return false;
        }
        std::memcpy(data, bytes->data(), bytes->size());
        zip_source_t* src = zip_source_buffer(z, data, bytes->size(), 1);
        const zip_int64_t index = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        // Ownership decides the cleanup: a source that was created owns `data` and frees it with
        // itself, but if creating it failed, `data` is still ours. After a successful add both
        // belong to the archive.
        if (index < 0) {
            if (src)
                zip_source_free(src);
            else
                std::free(data);
            // The message must be fetched before zip_discard frees the archive it comes from.
            error = "cannot add " + name + ": " + zip_strerror(z);
            zip_discard(z);
            return false;
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), when, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    // The compressing and writing happen here, so a full disk shows up only now. A failed close
    // leaves the archive open, hence the discard.
    if (zip_close(z) != 0) {
        error = "cannot write " + tmp.string() + ": " + zip_strerror(z);
        zip_discard(z);
        return false;
    }
    auto made = ReadFile(tmp);
    auto old = ReadFile(out);
    // Without an earlier bundle `old` is empty and the new file is moved into place.
    if (made && old && *made == *old) {
        fs::remove(tmp, ec);
        return true;
    }
    fs::rename(tmp, out, ec);
    if (ec) {
        error = "cannot replace " + out.string() + ": " + ec.message();
        return false;
    }
    if (changed) *changed = true;
    return true;
}

}  // namespace assetc
