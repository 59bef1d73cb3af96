/*
 * Looks up and changes named parameters, with one map for each kind of value. "_Color" and
 * "_MainTex" are routed to the public fields color and mainTexture, so both ways of access see the
 * same value. The setters raise version_, which lets a cache notice the change.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& prop, float def) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? def : it->second;
}

int Material::GetInt(const std::string& prop, int def) const {
    auto it = floats_.find(prop);
    if (it == floats_.end()) return def;
    float v = it->second;
    // Written as a negated range test so that NaN, which fails both comparisons, also gives def;
    // converting a float outside int's range is undefined. In range, 2.9 becomes 2 and -2.9
    // becomes -2.
    if (!(v >= -2147483648.0f && v < 2147483648.0f)) return def;
    return static_cast<int>(v);
}

Vector4 Material::GetVector(const std::string& prop) const {
    auto it = vectors_.find(prop);
    return it == vectors_.end() ? Vector4{} : it->second;
}

void Material::SetColor(const std::string& prop, Color c) {
    if (prop == "_Color")
        color = c;
    else
        colors_[prop] = c;
    ++version_;
}

Color Material::GetColor(const std::string& prop) const {
    if (prop == "_Color") return color;
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::clear() : it->second;
}

void Material::SetTexture(const std::string& prop, std::shared_ptr<Texture2D> t) {
    if (prop == "_MainTex")
        mainTexture = std::move(t);
    else
        textures_[prop] = std::move(t);
    ++version_;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& prop) const {
    if (prop == "_MainTex") return mainTexture;
    auto it = textures_.find(prop);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& prop) const {
    if (prop == "_MainTex" || prop == "_Color") return true;
    return floats_.count(prop) || vectors_.count(prop) || colors_.count(prop) || textures_.count(prop);
}

}  // namespace engine
