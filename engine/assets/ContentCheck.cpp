/*
 * Walks a data folder, loads each file as the kind its extension selects and gathers what goes
 * wrong into one list. Run lists the files and hands them to a Checker, which wraps every load in
 * a log capture and turns the captured lines, returned problems and exceptions into entries for
 * that file. Templates and scenes are also built once and destroyed again. Loading goes through
 * Resources, so its root has to be set before the first file is checked. The file count is global
 * state that Run resets and Capture raises.
 */
#include "engine/assets/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Raised once per Capture: a sidecar counts as a file, and a bundle counts as one however many
// entries it holds.
int g_filesChecked = 0;

// The kind a file is checked as: the last registered kind that takes its extension, so an image
// is checked as a sprite (texture and sidecar both) and a kind added later wins over plain JSON.
const AssetKind* KindForExtension(const std::string& ext) {
    // The loop runs to the end on purpose, as a later match replaces an earlier one. For ".png" it
    // finds Texture2D first and finishes with Sprite.
    const AssetKind* found = nullptr;
    for (const AssetKind* kind : AssetKinds::All())
        if (std::find(kind->extensions.begin(), kind->extensions.end(), ext) != kind->extensions.end())
            found = kind;
    return found;
}

std::vector<std::string> FilesUnder(const fs::path& top) {
    std::vector<std::string> files;
    // The error_code overloads keep a missing or unreadable folder from throwing; it gives an
    // empty list.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), top, ec).generic_string());
    // Directory order is unspecified, so sorting gives reports a stable order. The paths are
    // relative to `top` and use forward slashes on each platform.
    std::sort(files.begin(), files.end());
    return files;
}

bool LooksLikeZip(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return false;
    // A zip starts with "PK" 3 4 for its first entry, or "PK" 5 6 when the archive is empty. A
    // file shorter than four bytes was already turned down by the read.
    return magic[0] == 'P' && magic[1] == 'K' && (magic[2] == 3 || magic[2] == 5) &&
           (magic[3] == 4 || magic[3] == 6);
}

// Builds a template or scene under an inactive holder: fields read and references resolved,
// but no Awake, so no game code runs.
void Instantiate(const std::shared_ptr<void>& asset, const AssetKind& kind,
                 std::vector<std::string>& problems) {
    // The asset arrives as a void pointer, so the casts below are valid only if it was loaded as
    // exactly this kind. Other kinds have nothing to build.
    const bool isTemplate = kind.type == std::type_index(typeid(Template));
    const bool isScene = kind.type == std::type_index(typeid(SceneAsset));
    if (!isTemplate && !isScene) return;
    GameObject* holder = GameObject::Create("ContentCheck");
    holder->SetActive(false);
    if (isTemplate)
        static_cast<const Template*>(asset.get())->Instantiate(holder->transform(), &problems);
    else
        static_cast<const SceneAsset*>(asset.get())->BuildUnder(holder->transform(), &problems);
    // Destroying the holder takes the built objects with it, so they don't pile up from file to
    // file.
    DestroyImmediate(holder);
}

class Checker {
public:
    explicit Checker(std::vector<ContentProblem>& out) : out_(out) {}

    // Runs `fn` with the log captured; every warning and error is a problem of `file`.
    void Capture(const std::string& file, const std::function<void(std::vector<std::string>&)>& fn) {
        ++g_filesChecked;
        std::vector<std::string> extra;
        // Declared outside the try so that lines logged before an exception are still collected.
        LogCapture capture;
        try {
            fn(extra);
        } catch (const std::exception& e) {
            // An exception becomes a problem of this file, and the run goes on with the next one.
            extra.push_back(std::string("checking it threw: ") + e.what());
        }
        std::vector<std::string> lines;
        for (const auto& line : capture.Lines())
            if (line.level != LogLevel::Info) lines.push_back(line.text);
        // Instantiation problems are logged and listed both; keep each once.
        for (auto& e : extra)
            if (std::find(lines.begin(), lines.end(), e) == lines.end()) lines.push_back(std::move(e));
        for (auto& text : lines) out_.push_back({file, std::move(text)});
    }

    void ResourceFile(const fs::path& resources, const std::string& rel) {
        const std::string file = "Resources/" + rel;
        Capture(file, [&](std::vector<std::string>& problems) {
            if (AssetKinds::IsSidecar(rel)) {
                // "UI/Button.png.meta.json" belongs to "UI/Button.png": only the suffix is cut,
                // and the image's own extension stays.
                const std::string image = rel.substr(0, rel.size() - std::string_view(".meta.json").size());
                std::error_code ec;
                if (!fs::is_regular_file(resources / image, ec))
                    problems.push_back("a sidecar of the missing file " + image);
                return;  // its fields are checked with the image's sprite
            }
            const std::string ext = AssetKinds::KnownExtension(rel);
            const AssetKind* kind = ext.empty() ? nullptr : KindForExtension(ext);
            if (!kind) {
                problems.push_back("no asset kind is stored as this file's extension");
                return;
            }
            // Resources takes paths without the extension: "UI/Shop.prefab.json" with extension
            // ".prefab.json" is loaded as "UI/Shop", and the kind's type says what to look for.
            const std::string path = rel.substr(0, rel.size() - ext.size());
            auto asset = Resources::Load(kind->type, path);
            if (!asset) {
                problems.push_back("does not load as " + kind->name);
                return;
            }
            Instantiate(asset, *kind, problems);
        });
    }

    void BundleFile(const fs::path& path, const std::string& rel) {
        const std::string file = "StreamingAssets/" + rel;
        // One capture covers the whole bundle, so problems of all its entries are filed under the
        // zip. That is why the messages below start with the entry's name, and why a bad entry is
        // skipped with continue: the rest still get checked.
        Capture(file, [&](std::vector<std::string>& problems) {
            auto bundle = AssetBundle::LoadFromFile(path.string());
            if (!bundle) {
                problems.push_back("is no readable asset bundle");
                return;
            }
            for (const auto& entry : bundle->GetAllFileNames()) {
                if (AssetKinds::IsSidecar(entry)) continue;
                const std::string ext = AssetKinds::KnownExtension(entry);
                const AssetKind* kind = ext.empty() ? nullptr : KindForExtension(ext);
                if (!kind) {
                    problems.push_back(entry + ": no asset kind is stored as this extension");
                    continue;
                }
                auto asset = bundle->LoadAsset(kind->type, entry.substr(0, entry.size() - ext.size()));
                if (!asset) {
                    problems.push_back(entry + ": does not load as " + kind->name);
                    continue;
                }
                Instantiate(asset, *kind, problems);
            }
        });
    }

private:
    std::vector<ContentProblem>& out_;
};

}  // namespace

std::vector<ContentProblem> ContentCheck::Run(const std::string& dataDir) {
    g_filesChecked = 0;
    std::vector<ContentProblem> problems;
    const fs::path data(dataDir);
    const fs::path resources = data / "Resources";
    std::error_code ec;
    if (!fs::is_directory(resources, ec)) {
        // Without Resources the run stops here, with StreamingAssets unchecked and the Resources
        // root unchanged.
        problems.push_back({"Resources", "the folder is missing"});
        return problems;
    }
    Resources::SetRoot(resources.string());
    Checker checker(problems);
    for (const auto& rel : FilesUnder(resources)) checker.ResourceFile(resources, rel);

    const fs::path streaming = data / "StreamingAssets";
    // This folder is optional, and files in it that aren't zips are passed over without being
    // counted.
    if (fs::is_directory(streaming, ec))
        for (const auto& rel : FilesUnder(streaming))
            if (LooksLikeZip(streaming / rel)) checker.BundleFile(streaming / rel, rel);
    Resources::ClearCache();
    return problems;
}

int ContentCheck::FilesChecked() {
    return g_filesChecked;
}

}  // namespace engine
