#pragma once
// Scene files (".scene.json"): {"name": "Main", "roots": [nodes], "keep": ["UIMgr"]}. Nodes are
// as in templates (Template.h). Object references in a scene are slash paths from the scene top,
// whose first part names a root ("Canvas/Top/CloseBt"). "keep" lists roots moved to the scene
// kept across loads (true keeps every root).
//
// Scenes::RegisterFromFolder registers every scene file of a Resources folder with the
// SceneManager under its "name" (else its file name). A name registered already (by code, or by
// an earlier call) keeps its builder, and code that registers after the files replaces theirs:
// so code always wins, whatever the order of start-up. SceneConflict::FileWins lets the files
// replace what is there (reloading edited scene files, tools).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Json.h"

namespace engine {

class Scene;
class Transform;

class SceneAsset {
public:
    /// nullptr (logged) when `json` is no object or its "roots" no list.
    [[nodiscard]] static std::shared_ptr<SceneAsset> FromJson(std::string fileName, std::string source,
                                                              const Json& json);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& source() const { return source_; }

    /// Builds the roots in the active scene (as a SceneManager builder does) and moves the kept
    /// ones to the kept scene. Problems are logged (and appended to `problems`).
    void Build(std::vector<std::string>* problems = nullptr) const;
    /// Builds the roots under `parent` and keeps nothing: for checks and previews.
    void BuildUnder(Transform* parent, std::vector<std::string>* problems = nullptr) const;

    SceneAsset(std::string name, std::string source, Json roots, Json keep)
        : name_(std::move(name)),
          source_(std::move(source)),
          roots_(std::move(roots)),
          keep_(std::move(keep)) {}

private:
    std::string name_;
    std::string source_;
    Json roots_;
    Json keep_;
};

enum class SceneConflict { CodeWins, FileWins };

class Scenes {
public:
    /// Registers every scene file under the Resources folder (and its subfolders); returns how
    /// many were registered. Two files of one name: the first in path order counts (logged).
    static int RegisterFromFolder(std::string_view folder, SceneConflict conflict = SceneConflict::CodeWins);
    /// Registers one scene; false when the name was registered already and kept.
    static bool Register(std::shared_ptr<const SceneAsset> scene,
                         SceneConflict conflict = SceneConflict::CodeWins);
};

}  // namespace engine
