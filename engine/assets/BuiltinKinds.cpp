// The kinds the engine loads itself; AssetKinds registers them on first use.

#include <cmath>
#include <span>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Scenes.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/Tile.h"

namespace engine {

namespace {

// Any valid JSON passes, arrays and plain numbers included, so callers that need an object check
// for it themselves.
std::optional<Json> ParseFile(const AssetLoadContext& c, const char* kind) {
    auto json = ParseJson(c.bytes(), std::string(kind) + " " + c.Describe());
    if (!json) Log::Warning(kind, " ", c.Describe(), " is no valid JSON");
    return json;
}

// Logs what a FieldReader found wrong in a file: fields of the wrong type and unknown fields.
void Report(const FieldReader& reader, const std::string& where) {
    for (const auto& e : reader.errors()) Log::Warning(e);
    // A field counts as known once it has been read, so Report must come after the last Read or
    // Raw on the reader.
    for (const auto& f : reader.UnreadFields()) Log::Warning(where, ": unknown field '", f, "'");
}

std::shared_ptr<Texture2D> LoadTexture(const AssetLoadContext& c) {
    auto texture = Texture2D::FromEncoded(c.name(), c.bytes());
    if (!texture) Log::Warning("Texture2D ", c.Describe(), " is no PNG or JPG image");
    return texture;
}

// Border, pivot and pixels per unit come from the sidecar the art tool writes beside the image.
std::shared_ptr<Sprite> LoadSprite(const AssetLoadContext& c) {
    // Asks the source for the texture instead of decoding c.bytes() again, so a Sprite and a
    // Texture2D of the same path share one image through the source's cache.
    auto texture = c.Load<Texture2D>(c.path());
    if (!texture) return nullptr;
    // These defaults stand when there is no sidecar or it is broken: pivot in the centre, no
    // border, 100 pixels per unit, which makes a 200 pixel wide image 2 units wide.
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float ppu = 100.0f;
    if (auto meta = c.ReadSidecar(".meta.json")) {
        const std::string where = "Sprite " + c.Describe() + ".meta.json";
        auto json = ParseJson(*meta, where);
        if (!json || !json->is_object()) {
            Log::Warning(where, " is no JSON object; defaults are used");
        } else {
            FieldReader reader(*json, where, nullptr);
            reader.Read("border", border);
            reader.Read("pivot", pivot);
            reader.Read("pixelsPerUnit", ppu);
            // The value is thrown away; asking for it only keeps Report from calling "comment" an
            // unknown field.
            reader.Raw("comment");
            Report(reader, where);
        }
        // Written as !(ppu > 0) so that NaN, which fails every comparison, is caught along with 0
        // and negative values.
        if (!(ppu > 0.0f) || !std::isfinite(ppu)) {
            Log::Warning(where, ": pixelsPerUnit must be above 0; 100 is used");
            ppu = 100.0f;
        }
        // Only NaN and infinity are replaced; a pivot outside 0 to 1 is kept.
        if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) pivot = {0.5f, 0.5f};
    }
    SpriteBorder b{border.x, border.y, border.z, border.w};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Opposite borders may meet but not overlap: left 20 and right 20 need 40 pixels, so on a 32
    // pixel wide image the whole border is dropped, not just one side. NaN fails the test too.
    if (!(b.left >= 0 && b.bottom >= 0 && b.right >= 0 && b.top >= 0 && b.left + b.right <= w &&
          b.bottom + b.top <= h)) {
        Log::Warning("Sprite ", c.Describe(), ": border doesn't fit the ", texture->width(), "x",
                     texture->height(), " image; none is used");
        b = {};
    }
    auto sprite = Sprite::Create(texture, Rect(0, 0, w, h), pivot, ppu, b);
    sprite->name = c.name();
    return sprite;
}

std::shared_ptr<Material> LoadMaterial(const AssetLoadContext& c) {
    auto json = ParseFile(c, "Material");
    if (!json) return nullptr;
    const std::string where = "Material " + c.Describe();
    if (!json->is_object()) {
        Log::Warning(where, ": expected an object");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = c.name();
    FieldReader reader(*json, where, nullptr);
    // The file name set above is the default; a "name" field in the file replaces it.
    reader.Read("name", material->name);
    reader.Read("shader", material->shader);
    reader.Read("color", material->color);
    reader.Raw("comment");
    std::string texturePath;
    reader.Read("mainTexture", texturePath);
    if (!texturePath.empty()) {
        // The path is passed to the source as written, not relative to the material's folder as in
        // LoadAtlas. A missing texture is logged but doesn't fail the material.
        material->mainTexture = c.Load<Texture2D>(texturePath);
        if (!material->mainTexture) Log::Warning(where, ": mainTexture '", texturePath, "' not found");
    }
    // Named parameters: {"floats": {"_Radius": 2}, "vectors": {...}, "colors": {...}, "textures": {...}}.
    auto each = [&](const char* group, auto set) {
        // Fetching the group through the outer reader marks it as known there. Its values get a
        // reader of their own, so log lines name the group they came from.
        const Json* table = reader.Raw(group);
        if (!table) return;
        if (!table->is_object()) {
            Log::Warning(where, ": '", group, "' should be an object of named values");
            return;
        }
        FieldReader values(*table, where + " " + group, nullptr);
        for (auto it = table->begin(); it != table->end(); ++it) set(values, it.key());
        Report(values, where + " " + group);
    };
    each("floats", [&](FieldReader& r, const std::string& key) {
        float v = 0;
        r.Read(key, v);
        // The parameter is set whatever Read made of the value; v starts at 0 so that it is never
        // uninitialised.
        material->SetFloat(key, v);
    });
    each("vectors", [&](FieldReader& r, const std::string& key) {
        Vector4 v;
        r.Read(key, v);
        material->SetVector(key, v);
    });
    each("colors", [&](FieldReader& r, const std::string& key) {
        Color v = Color::white();
        r.Read(key, v);
        material->SetColor(key, v);
    });
    each("textures", [&](FieldReader& r, const std::string& key) {
        std::string path;
        r.Read(key, path);
        // An empty path sets the parameter to no texture without a log line; a path that isn't
        // found does the same with one.
        auto texture = path.empty() ? nullptr : c.Load<Texture2D>(path);
        if (!path.empty() && !texture) Log::Warning(where, ": texture '", path, "' of ", key, " not found");
        material->SetTexture(key, texture);
    });
    // Comes after the four groups, which would otherwise be reported as unknown fields.
    Report(reader, where);
    return material;
}

std::shared_ptr<SpriteAtlas> LoadAtlas(const AssetLoadContext& c) {
    auto json = ParseFile(c, "Sprite atlas");
    if (!json) return nullptr;
    // Without a "texture" field the sheet shares the atlas's own path: "UI/Icons.atlas.json" uses
    // the image "UI/Icons". A field value is taken relative to the atlas's folder, so "sheet"
    // there becomes "UI/sheet", and it carries no extension because the Texture2D kind adds one.
    std::string sheet = c.path();
    if (json->is_object())
        if (auto it = json->find("texture");
            it != json->end() && it->is_string() && !it->get<std::string>().empty())
            sheet = c.folder().empty() ? it->get<std::string>() : c.folder() + "/" + it->get<std::string>();
    // A sheet that can't be loaded is passed on as null; FromJson gets the description for its log
    // lines.
    return SpriteAtlas::FromJson(c.name(), *json, c.Load<Texture2D>(sheet), c.Describe());
}

std::shared_ptr<Tile> LoadTile(const AssetLoadContext& c) {
    auto json = ParseFile(c, "Tile");
    if (!json) return nullptr;
    std::vector<std::string> errors;
    auto tile = Tile::FromJson(*json, c.name(), &errors);
    // Errors are logged but don't decide the outcome: whatever FromJson returned is handed on.
    for (const auto& e : errors) Log::Warning("Tile ", c.Describe(), ": ", e);
    return tile;
}

// The font library opens files itself, so fonts come from the resources folder only.
std::shared_ptr<Font> LoadFont(const AssetLoadContext& c) {
    auto file = c.LocalPath();
    if (!file) {
        Log::Warning("Font ", c.Describe(), ": fonts load from built-in resources only, not from bundles");
        return nullptr;
    }
    return Font::Load(*file);
}

}  // namespace

void RegisterBuiltinAssetKinds() {
    // The compound extensions are listed although ".json" is too, because a file belongs to its
    // longest known extension: "Run.anim.json" is the asset "Run" and would not be found through
    // ".json". Templates and scenes are left out here, so they load as JSON but not as text.
    AssetKinds::Register<TextAsset>(
        "TextAsset", {".txt", ".json", ".bytes", ".anim.json", ".controller.json"},
        [](const AssetLoadContext& c) { return std::make_shared<TextAsset>(c.name(), c.bytes()); });
    AssetKinds::Register<JsonAsset>("JSON",
                                    {".json", ".anim.json", ".controller.json", ".prefab.json", ".scene.json",
                                     ".mat.json", ".tile.json", ".atlas.json"},
                                    [](const AssetLoadContext& c) -> std::shared_ptr<JsonAsset> {
                                        auto json = ParseFile(c, "JSON");
                                        if (!json) return nullptr;
                                        return std::make_shared<JsonAsset>(c.name(), std::move(*json));
                                    });
    AssetKinds::Register<Texture2D>("Texture2D", {".png", ".jpg", ".jpeg"}, LoadTexture);
    // Keep this list and its order equal to Texture2D's. LoadSprite asks for the texture by path
    // alone, so with both "a.png" and "a.jpg" present the two kinds must pick the same file.
    AssetKinds::Register<Sprite>("Sprite", {".png", ".jpg", ".jpeg"}, LoadSprite);
    AssetKinds::Register<Material>("Material", {".mat.json"}, LoadMaterial);
    AssetKinds::Register<AudioClip>("AudioClip", {".wav", ".ogg"}, [](const AssetLoadContext& c) {
        // The span points into the context's bytes without copying them, so it is valid no longer
        // than c.
        const auto& b = c.bytes();
        return AudioClip::LoadFromMemory(
            c.name(), std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()), b.size()));
    });
    AssetKinds::Register<Template>("Template", {".prefab.json"}, [](const AssetLoadContext& c) {
        // Template parses the raw text itself, so ParseFile isn't used. "UI/Shop.prefab.json"
        // arrives with the name "Shop" and the path "UI/Shop".
        return Template::Parse(c.name(), c.path(), c.bytes());
    });
    AssetKinds::Register<SceneAsset>("Scene", {".scene.json"},
                                     [](const AssetLoadContext& c) -> std::shared_ptr<SceneAsset> {
                                         auto json = ParseFile(c, "Scene");
                                         if (!json) return nullptr;
                                         return SceneAsset::FromJson(c.name(), c.path(), *json);
                                     });
    AssetKinds::Register<SpriteAtlas>("SpriteAtlas", {".atlas.json"}, LoadAtlas);
    AssetKinds::Register<Tile>("Tile", {".tile.json"}, LoadTile);
    AssetKinds::Register<Font>("Font", {".ttf", ".otf", ".ttc"}, LoadFont);
}

}  // namespace engine
