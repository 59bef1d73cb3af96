/*
 * Scans the format once from left to right. At each brace FormatComposite decides between a
 * doubled brace, a placeholder and plain text; ReadPlaceholder only parses, so after a failure the
 * scan goes on from the same brace. Inserted values are not scanned again, so braces inside an
 * argument come out unchanged.
 */
#include "src/Common/TextFormat.h"

#include "engine/core/Log.h"
#include "engine/util/Utf.h"

namespace Common {
namespace {

// Bounds the padding that a single placeholder can ask for.
constexpr size_t kMaxAlignment = 1000;

struct Placeholder {
    size_t index = 0;
    long alignment = 0;
    size_t end = 0;  // just past the closing brace
};

/// Reads "{index[,alignment][:format]}" at `at` (the opening brace); false when malformed.
bool ReadPlaceholder(std::string_view text, size_t at, Placeholder& out) {
    size_t i = at + 1;
    size_t digits = 0;
    size_t index = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Six digits keep the index far from overflow; the caller checks it against the number of
        // arguments.
        if (++digits > 6) return false;
        index = index * 10 + static_cast<size_t>(text[i] - '0');
        ++i;
    }
    if (digits == 0) return false;
    while (i < text.size() && text[i] == ' ') ++i;
    long alignment = 0;
    if (i < text.size() && text[i] == ',') {
        ++i;
        while (i < text.size() && text[i] == ' ') ++i;
        bool left = false;
        if (i < text.size() && text[i] == '-') {
            left = true;
            ++i;
        }
        size_t width = 0, widthDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (++widthDigits > 4) return false;
            width = width * 10 + static_cast<size_t>(text[i] - '0');
            ++i;
        }
        if (widthDigits == 0 || width > kMaxAlignment) return false;
        alignment = left ? -static_cast<long>(width) : static_cast<long>(width);
        while (i < text.size() && text[i] == ' ') ++i;
    }
    if (i < text.size() && text[i] == ':') {
        while (i < text.size() && text[i] != '}') {
            // A nested brace ends the attempt: "{0:{1}}" with the values "a" and "b" becomes
            // "{0:b}", because the inner placeholder is still replaced when the scan reaches it.
            if (text[i] == '{') return false;
            ++i;
        }
    }
    if (i >= text.size() || text[i] != '}') return false;
    out = {index, alignment, i + 1};
    return true;
}

void Append(std::string& out, const std::string& value, long alignment) {
    const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    // Counted in code points rather than bytes, so "é" at width 3 gets two spaces. A value longer
    // than the width is kept whole.
    const size_t length = engine::CountCodePoints(value);
    const size_t pad = width > length ? width - length : 0;
    if (alignment > 0) out.append(pad, ' ');
    out += value;
    if (alignment < 0) out.append(pad, ' ');
}

}  // namespace

std::string FormatComposite(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    bool malformed = false;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '{' || c == '}') {
            // Doubled braces are tested before placeholders, so "{{0}}" gives the text "{0}".
            if (i + 1 < format.size() && format[i + 1] == c) {
                out += c;
                i += 2;
                continue;
            }
            Placeholder p;
            if (c == '{' && ReadPlaceholder(format, i, p) && p.index < args.size()) {
                Append(out, args[p.index], p.alignment);
                i = p.end;
                continue;
            }
            // Only a flag, since one bad placeholder can come here twice: both braces of "{x}" do.
            malformed = true;
        }
        out += c;
        ++i;
    }
    if (malformed)
        engine::Log::Warning("Malformed text format \"", format, "\" for ", args.size(), " values");
    return out;
}

}  // namespace Common
