#pragma once
// The content check of the asset build: loads every file of a shipped data folder as its kind
// and reports whatever is wrong, so a broken template or a missing sprite fails the build
// instead of a run. Templates and scenes are instantiated under an inactive holder (fields read,
// references resolved, no Awake), with every component library of the program registered.
//
// Checked under <data>/Resources: every file is of a known kind and decodes; JSON files parse;
// templates and scenes build without a problem (component types known, fields known and of the
// right type, referenced assets present, references resolved); materials, tiles and atlases
// find what they refer to; sidecars belong to an image. Under <data>/StreamingAssets: every zip
// opens and each of its entries loads. Anything a loader logs as a warning or error counts.

#include <string>
#include <vector>

namespace engine {

struct ContentProblem {
    std::string file;  // relative to the data folder ("Resources/UI/UIShop.prefab.json")
    std::string text;
};

class ContentCheck {
public:
    /// Checks `dataDir`. Reads through Resources (its folder is set to <dataDir>/Resources and
    /// its cache cleared; afterwards the folder is left set).
    [[nodiscard]] static std::vector<ContentProblem> Run(const std::string& dataDir);
    /// How many files the last Run looked at.
    [[nodiscard]] static int FilesChecked();
};

}  // namespace engine
