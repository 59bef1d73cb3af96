/*
 * Converts between KeyCode values and their text names through one table indexed by the numeric
 * value of the key. Looking up a name is the looser direction: it ignores case and also takes a
 * few aliases and single digits, so several spellings can lead to one key, while a key gives back
 * just its table name.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// The position in this table is the key's numeric value, so the order must match the KeyCode enum
// exactly. Inserting a key in one place only shifts the name of each later key. The array size
// catches too many entries at compile time, but not too few or swapped ones.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "RightArrow",
    "LeftArrow",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadPeriod",
    "KeypadPlus",
    "KeypadMinus",
    "KeypadMultiply",
    "KeypadDivide",
    "KeypadEnter",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Backslash",
    "Semicolon",
    "Quote",
    "LeftBracket",
    "RightBracket",
    "BackQuote",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    // Out-of-range values are reported as "None" instead of reading past the table.
    if (i < 0 || i >= kKeyCodeCount) return kNames[0];
    return kNames[static_cast<size_t>(i)];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Starts at 1, so the text "None" gives nullopt and not a key. Table names are tried before
    // the aliases.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<KeyCode>(i);
    struct Alias {
        std::string_view name;
        KeyCode key;
    };
    static constexpr Alias kAliases[] = {
        {"Enter", KeyCode::Return},     {"Esc", KeyCode::Escape},     {"Back", KeyCode::Escape},
        {"Up", KeyCode::UpArrow},       {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow},
    };
    for (const auto& a : kAliases)
        if (EqualsIgnoreCase(a.name, name)) return a.key;
    // Single letters already matched the table; digits did not, as their names are Alpha0 to
    // Alpha9. "7" becomes Alpha0 + 7, which is Alpha7, so those ten values must stay consecutive.
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    return std::nullopt;
}

}  // namespace engine
