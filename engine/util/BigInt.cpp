// GCC 12 reports a bogus -Wrestrict inside Boost's string conversion once it is inlined here
// (GCC bug 105329); the diagnostic has to be off before the header is read.
#pragma GCC diagnostic ignored "-Wrestrict"

#include "engine/util/BigInt.h"

#include <cstdint>

namespace engine {
namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::optional<BigInt> ParseBigInt(std::string_view text) noexcept {
    size_t begin = 0, end = text.size();
    // NULs are allowed after everything else (as the integer parsers allow them), then white space.
    while (end > begin && text[end - 1] == '\0') --end;
    while (end > begin && IsWhite(text[end - 1])) --end;
    while (begin < end && IsWhite(text[begin])) ++begin;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end || end - begin > kBigIntMaxDigits) return std::nullopt;
    for (size_t i = begin; i < end; ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;

    try {
        // Nine digits at a time keep the big multiplications few.
        BigInt value = 0;
        size_t i = begin;
        while (i < end) {
            size_t chunkEnd = std::min(end, i + 9);
            uint32_t chunk = 0;
            uint32_t scale = 1;
            for (; i < chunkEnd; ++i) {
                chunk = chunk * 10 + static_cast<uint32_t>(text[i] - '0');
                scale *= 10;
            }
            value = value * scale + chunk;
        }
        if (negative) value = -value;
        return value;
    } catch (...) {
        return std::nullopt;  // allocation failure only
    }
}

std::string ToDecimalString(const BigInt& value) {
    return value.str();
}

}  // namespace engine
