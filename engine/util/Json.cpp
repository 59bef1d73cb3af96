/*
 * Turns text into JSON values and back, and gives the header's field templates their float
 * rounding and their warning line. ParseJson scans the nesting depth first and hands only text
 * within the limit to the parser. Either refusal ends as a log line and nullopt, so callers test
 * the result instead of catching.
 */
#include "engine/util/Json.h"

#include <charconv>

namespace engine {

bool JsonTextDepthAtMost(std::string_view text, size_t limit) {
    size_t depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        switch (*p++) {
            case '"':
                // Skip the string, escapes included; an unterminated one ends the scan.
                while (p < end) {
                    const char c = *p++;
                    if (c == '\\') {
                        // The escaped character is passed over too, so the quote in \" doesn't
                        // close the string early.
                        ++p;
                    } else if (c == '"') {
                        break;
                    }
                }
                break;
            case '[':
            case '{':
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                // A stray closer at depth 0 is ignored; the unsigned counter would otherwise wrap
                // round.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

std::optional<Json> ParseJson(std::string_view text, std::string_view source) {
    const std::string_view what = source.empty() ? std::string_view("JSON text") : source;
    if (!JsonTextDepthAtMost(text)) {
        Log::Error(what, " nests deeper than ", kMaxJsonTextDepth, " levels (", text.size(),
                   " bytes); refused");
        return std::nullopt;
    }
    try {
        Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (json.is_discarded()) {
            Log::Warning("JSON parse failed: ", what, " (", text.size(), " bytes)");
            return std::nullopt;
        }
        return json;
    } catch (const std::exception& e) {
        // Only allocation failures get here; the parser reports syntax without throwing.
        Log::Warning("JSON parse failed: ", what, ": ", e.what());
        return std::nullopt;
    }
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

namespace json_detail {

double ShortestFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    // Given a float, to_chars writes the fewest digits that identify it: 0.3f becomes "0.3", which
    // from_chars then reads as the double nearest 0.3.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double d = value;
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

void WarnField(const char* type, const char* field, std::string_view why) {
    Log::Warning("JSON field ", type, ".", field, " kept its default: ", why);
}

}  // namespace json_detail
}  // namespace engine
