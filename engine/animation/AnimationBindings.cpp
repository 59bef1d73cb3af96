/*
 * Keeps one shared table of animatable properties, which Find searches by type and property name.
 * Add and Find both register the built-ins first and normalize the property name, so either
 * spelling reaches the same entry. Entries are replaced but never removed.
 */
#include "engine/animation/AnimationBindings.h"

#include <cctype>
#include <deque>

namespace engine {

namespace detail {
void RegisterBuiltinBindings();
}

namespace {

std::deque<AnimationBindings::Binding>& Table() {
    static std::deque<AnimationBindings::Binding> table;  // stable addresses: players keep pointers
    return table;
}

void EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;  // before registering: the built-ins come back through Add
    detail::RegisterBuiltinBindings();
}

}  // namespace

void AnimationBindings::Add(Binding binding) {
    // The built-ins must already be in the table here, or they would later replace a game binding
    // of the same pair.
    EnsureBuiltins();
    binding.property = NormalizeProperty(binding.property);
    for (auto& b : Table())
        if (b.type == binding.type && b.property == binding.property) {
            b = std::move(binding);
            return;
        }
    Table().push_back(std::move(binding));
}

const AnimationBindings::Binding* AnimationBindings::Find(std::string_view type, std::string_view property,
                                                          Component* component) {
    EnsureBuiltins();
    const std::string prop = NormalizeProperty(property);
    for (const auto& b : Table())
        if (b.type == type && b.property == prop) return &b;
    if (!component) return nullptr;
    // Second pass, so an exact type match wins over a base type's binding.
    for (const auto& b : Table())
        if (b.accepts && b.property == prop && b.accepts(*component)) return &b;
    return nullptr;
}

std::string AnimationBindings::NormalizeProperty(std::string_view property) {
    // A bare "m_" stays unchanged, which also guarantees that out[0] exists.
    if (property.size() > 2 && property.substr(0, 2) == "m_") {
        std::string out(property.substr(2));
        out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
        return out;
    }
    return std::string(property);
}

}  // namespace engine
