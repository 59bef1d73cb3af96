/*
 * Turns JSON source texts into the generator's Settings and into hand-made levels, and works out
 * the target difficulty of a level from the settings. Both readers parse the text, hand the JSON
 * and a Reader to the helpers, and go on after most errors so that one run reports as many as it
 * can. The caller's error list is the shared state: each reader notes its length on entry and
 * returns a value only if it has not grown. ReadSettings has to come first, since ReadHandLevel
 * takes its depth step and Difficulty its curve and rhythm from the result.
 */
#include "tools/levels/LevelSources.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace levels {

namespace {

using engine::Json;

/// Collects problems with the JSON path of the member they concern.
class Reader {
public:
    explicit Reader(std::vector<std::string>& errors) : errors_(errors) {}

    void Fail(const std::string& path, const std::string& what) { errors_.push_back(path + ": " + what); }

    // On a wrong type `out` keeps its old value, so a default set by the caller survives. A value
    // of the right type is stored before the finite test, which is why callers must go by the
    // return value or the error list and not by `out`.
    bool Number(const Json& j, const std::string& path, double& out) {
        if (!j.is_number()) {
            Fail(path, "expected a number");
            return false;
        }
        out = j.get<double>();
        if (!std::isfinite(out)) {
            Fail(path, "expected a finite number");
            return false;
        }
        return true;
    }

    // Accepts only JSON integers: 3 passes, while 3.0 is stored as a floating-point number and is
    // refused. Both limits are included, and `out` is written only on success. `max` must not be
    // negative, because the first range test casts it to an unsigned type.
    bool Integer(const Json& j, const std::string& path, int64_t& out, int64_t min, int64_t max) {
        if (!j.is_number_integer()) {
            Fail(path, "expected a whole number");
            return false;
        }
        // Large unsigned values have to be caught before the signed read below.
        // 18446744073709551615 would otherwise turn into -1 and pass for a member that allows
        // -1000 to 1000, such as a layer.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(max)) {
            Fail(path, "out of range");
            return false;
        }
        const int64_t v = j.get<int64_t>();
        if (v < min || v > max) {
            Fail(path, "must be " + std::to_string(min) + " to " + std::to_string(max));
            return false;
        }
        out = v;
        return true;
    }

    // The limits are ints, so a value that Integer lets through always fits the narrowing cast.
    bool Int(const Json& j, const std::string& path, int& out, int min, int max) {
        int64_t v = 0;
        if (!Integer(j, path, v, min, max)) return false;
        out = static_cast<int>(v);
        return true;
    }

    // Takes exactly two numbers and leaves `out` alone for any other shape. Limits on the values
    // are the caller's business, as they differ from member to member.
    bool SpanOf(const Json& j, const std::string& path, Span& out) {
        if (!j.is_array() || j.size() != 2) {
            Fail(path, "expected [from, to]");
            return false;
        }
        // The single & is deliberate: it evaluates both sides, so a pair with two bad ends gives
        // two errors. With && the second end would be neither checked nor stored once the first
        // had failed.
        return Number(j[0], path + "[0]", out.from) & Number(j[1], path + "[1]", out.to);
    }

    /// Members not in `known` (and not starting with "_", kept for notes) are typos.
    void OnlyKnown(const Json& j, const std::string& path, std::initializer_list<std::string_view> known) {
        // `j` must already be known to be an object, because key() throws on the iterator of an
        // array. Unknown members are only reported; the caller carries on and the error count
        // makes the read fail at the end.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key.starts_with("_")) continue;
            if (std::find(known.begin(), known.end(), key) == known.end())
                Fail(path + "." + key, "unknown member");
        }
    }

private:
    // Held by reference, so the list must outlive the Reader. Parse and ReadHandLevel append to
    // the same list directly, and its length is what decides whether a read succeeded.
    std::vector<std::string>& errors_;
};

// Turns the parser's exception into an ordinary error entry, so malformed or empty text does not
// throw out of the public readers.
std::optional<Json> Parse(std::string_view text, std::vector<std::string>& errors) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        errors.push_back(std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

// Fills only the members that are present; the others keep the defaults of SpecialPace. `pace` may
// be left half-filled after an error, which does no harm because ReadSettings then drops the whole
// Settings. The limits for chance and count are tested here since Number and SpanOf check only
// type and finiteness.
void ReadPace(Reader& r, const Json& j, const std::string& path, SpecialPace& pace) {
    if (!j.is_object()) {
        r.Fail(path, "expected an object");
        return;
    }
    r.OnlyKnown(j, path, {"intro", "showcase", "chance", "count"});
    if (j.contains("intro")) r.Int(j["intro"], path + ".intro", pace.intro, 0, 1000000);
    if (j.contains("showcase")) r.Int(j["showcase"], path + ".showcase", pace.showcase, 0, 1000);
    if (j.contains("chance")) {
        r.Number(j["chance"], path + ".chance", pace.chance);
        if (pace.chance < 0 || pace.chance > 1) r.Fail(path + ".chance", "must be 0 to 1");
    }
    if (j.contains("count")) {
        r.SpanOf(j["count"], path + ".count", pace.count);
        if (pace.count.from < 0 || pace.count.to < 0) r.Fail(path + ".count", "must not be negative");
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Compares with KindName for each value from 0 to Key, so the spelling lives in one place and case
// does not matter: "Clear3" gives Clear_3. The loop relies on the kinds being numbered without
// gaps and on Key being the last; a kind added after it needs a new bound. Stock-only kinds are
// recognised too, and the callers decide where a kind may be used.
std::optional<MyCardSpecialType> ParseKind(std::string_view token) {
    const std::string t = Lower(token);
    for (int k = 0; k <= static_cast<int>(MyCardSpecialType::Key); ++k)
        if (t == KindName(static_cast<MyCardSpecialType>(k))) return static_cast<MyCardSpecialType>(k);
    return std::nullopt;
}

std::optional<int> ParseSuit(const Json& j) {
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v >= 0 && v <= 3) return static_cast<int>(v);
        return std::nullopt;
    }
    if (!j.is_string()) return std::nullopt;
    const std::string t = Lower(j.get<std::string>());
    // The index is the result, so the order must match the values of CardColor: "club" is at index
    // 2, which is CardColor::Club.
    static constexpr std::string_view kNames[] = {"spade", "heart", "club", "diamond"};
    for (int i = 0; i < 4; ++i)
        if (t == kNames[i]) return i;
    return std::nullopt;
}

// Takes a whole number or a text, so 12, "12" and "q" all give 12. The result 0 is a valid rank,
// the random one, and differs from nullopt; callers must test the optional and not the number.
std::optional<int> RankOf(const Json& j) {
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v >= 0 && v <= 13) return static_cast<int>(v);
        return std::nullopt;
    }
    if (j.is_string()) return ParseRank(j.get<std::string>());
    return std::nullopt;
}

// Succeeds only if the whole token is one finite number: "1.5x" stops short of the end and fails,
// as does an empty token. `out` may have been written even when the result is false.
bool ParseDouble(std::string_view token, double& out) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over to let "+1.5" be
    // written.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // The finite test is needed because std::from_chars also reads "inf" and "nan" as numbers.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A card as written, before mirroring and before its depth is known. Layer and z are optional so
// that ReadHandLevel can tell a given value from an absent one, fill in the default layer and
// refuse a mix. suitGiven records whether the source named the suit, which the suit value alone
// would not show.
struct SourceCard {
    TableCard card;
    std::optional<int> layer;
    std::optional<double> z;
    /// Kind of the card's mirror image, when it differs.
    std::optional<MyCardSpecialType> mirrorKind;
    bool suitGiven = false;
};

/// "x y layer [tilt] [rank] [kind]"
bool ReadCompactCard(Reader& r, const std::string& text, const std::string& path, SourceCard& out) {
    // The fields go by position, so a later one can be given only with all those before it: "1.5
    // -2 1 0 K vine" is x 1.5, y -2, layer 1, tilt 0, rank 13 and the vine kind. A z, a suit or a
    // mirrorKind needs the object form. After a false return `out` may be partly filled, and the
    // caller drops it.
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.size() < 3 || tokens.size() > 6) {
        r.Fail(path, "expected \"x y layer [tilt] [rank] [kind]\"");
        return false;
    }
    // The layer is read as a double and then tested, so "2" and "2.0" are the same layer while
    // "2.5" is refused. The limit of 1000 keeps the cast to int in range and matches the limits of
    // the object form.
    double layer = 0;
    if (!ParseDouble(tokens[0], out.card.x) || !ParseDouble(tokens[1], out.card.y) ||
        !ParseDouble(tokens[2], layer) || layer != std::trunc(layer) || std::fabs(layer) > 1000) {
        r.Fail(path, "x and y must be numbers and the layer a whole number");
        return false;
    }
    out.layer = static_cast<int>(layer);
    if (tokens.size() > 3 && !ParseDouble(tokens[3], out.card.tilt)) {
        r.Fail(path, "the tilt \"" + tokens[3] + "\" is not a number");
        return false;
    }
    if (tokens.size() > 4) {
        auto rank = ParseRank(tokens[4]);
        if (!rank) {
            r.Fail(path, "the rank \"" + tokens[4] + "\" is not ?, A, 2 … 10, J, Q or K");
            return false;
        }
        out.card.rank = *rank;
    }
    if (tokens.size() > 5) {
        auto kind = ParseKind(tokens[5]);
        if (!kind) {
            r.Fail(path, "unknown kind \"" + tokens[5] + "\"");
            return false;
        }
        out.card.kind = *kind;
    }
    return true;
}

// Unlike the compact form, this keeps going after a bad member and gathers the result in `ok`, so
// one card can report several errors. Members that are absent keep the defaults of SourceCard.
bool ReadCardObject(Reader& r, const Json& j, const std::string& path, SourceCard& out) {
    r.OnlyKnown(j, path, {"x", "y", "layer", "z", "tilt", "rank", "kind", "suit", "mirrorKind"});
    bool ok = true;
    // This one must return at once: indexing a const JSON object with a key it lacks is not
    // allowed, so x and y may be read only once both are known to exist.
    if (!j.contains("x") || !j.contains("y")) {
        r.Fail(path, "needs x and y");
        return false;
    }
    ok &= r.Number(j["x"], path + ".x", out.card.x);
    ok &= r.Number(j["y"], path + ".y", out.card.y);
    if (j.contains("layer")) {
        int layer = 0;
        ok &= r.Int(j["layer"], path + ".layer", layer, -1000, 1000);
        out.layer = layer;
    }
    if (j.contains("z")) {
        double z = 0;
        ok &= r.Number(j["z"], path + ".z", z);
        out.z = z;
    }
    if (j.contains("tilt")) ok &= r.Number(j["tilt"], path + ".tilt", out.card.tilt);
    if (j.contains("rank")) {
        auto rank = RankOf(j["rank"]);
        if (!rank) {
            r.Fail(path + ".rank", "expected ?, A, 2 … 10, J, Q, K or 0 … 13");
            ok = false;
        } else {
            out.card.rank = *rank;
        }
    }
    if (j.contains("kind")) {
        // A kind that is not a text becomes nullopt and shares the error of an unknown name.
        // clear3 and tornado pass here; ReadHandLevel refuses them with a message of its own.
        auto kind = j["kind"].is_string() ? ParseKind(j["kind"].get<std::string>()) : std::nullopt;
        if (!kind) {
            r.Fail(path + ".kind", "expected normal, wild, vine, lock or key");
            ok = false;
        } else {
            out.card.kind = *kind;
        }
    }
    if (j.contains("mirrorKind")) {
        auto kind =
            j["mirrorKind"].is_string() ? ParseKind(j["mirrorKind"].get<std::string>()) : std::nullopt;
        if (!kind) {
            r.Fail(path + ".mirrorKind", "expected normal, wild, vine, lock or key");
            ok = false;
        } else {
            out.mirrorKind = *kind;
        }
    }
    if (j.contains("suit")) {
        auto suit = ParseSuit(j["suit"]);
        if (!suit) {
            r.Fail(path + ".suit", "expected spade, heart, club, diamond or 0 … 3");
            ok = false;
        } else {
            out.card.suit = *suit;
            out.suitGiven = true;
        }
    }
    return ok;
}

}  // namespace

// Letters are matched first and any other token must be a whole number from 0 to 13. "0" therefore
// means the same as "?", and "11" the same as "j". Trailing characters, as in "10x", make it fail
// because the parse has to end at the end of the token.
std::optional<int> ParseRank(std::string_view token) {
    const std::string t = Lower(token);
    if (t == "?") return 0;
    if (t == "a") return 1;
    if (t == "j") return 11;
    if (t == "q") return 12;
    if (t == "k") return 13;
    int v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec == std::errc() && ptr == t.data() + t.size() && v >= 0 && v <= 13) return v;
    return std::nullopt;
}

std::optional<Settings> ReadSettings(std::string_view text, std::vector<std::string>& errors) {
    // Only errors added from here on count, so the caller may pass a list that already holds
    // entries from other sources.
    const size_t before = errors.size();
    auto parsed = Parse(text, errors);
    if (!parsed) return std::nullopt;
    const Json& j = *parsed;
    Reader r(errors);
    if (!j.is_object()) {
        r.Fail("settings", "expected an object");
        return std::nullopt;
    }
    r.OnlyKnown(j, "settings",
                {"seed", "count", "card", "table", "depthStep", "trialDeals", "candidates", "checkDeals",
                 "curve", "rhythm", "cards", "depth", "tilt", "clearRate", "specials", "kindsPerLevel",
                 "moreKindsFrom", "hand"});
    Settings s;
    // The seed is the one scalar that must be present. Its range is that of uint32_t, so the cast
    // below loses nothing.
    if (!j.contains("seed")) {
        r.Fail("settings.seed", "missing: levels must come from a recorded seed");
    } else {
        int64_t seed = 0;
        if (r.Integer(j["seed"], "settings.seed", seed, 0, 0xFFFFFFFFll))
            s.seed = static_cast<uint32_t>(seed);
    }
    if (j.contains("count")) r.Int(j["count"], "settings.count", s.count, 1, 100000);
    // The card has to be read before the table, because the table's size is checked against
    // s.card. In the other order the check would use the default card size.
    if (j.contains("card")) {
        const Json& c = j["card"];
        if (!c.is_object()) {
            r.Fail("settings.card", "expected an object");
        } else {
            r.OnlyKnown(c, "settings.card", {"width", "height"});
            if (c.contains("width")) r.Number(c["width"], "settings.card.width", s.card.width);
            if (c.contains("height")) r.Number(c["height"], "settings.card.height", s.card.height);
            if (s.card.width <= 0 || s.card.height <= 0)
                r.Fail("settings.card", "the card size must be positive");
        }
    }
    if (j.contains("table")) {
        const Json& t = j["table"];
        if (!t.is_object()) {
            r.Fail("settings.table", "expected an object");
        } else {
            r.OnlyKnown(t, "settings.table", {"left", "bottom", "right", "top"});
            if (t.contains("left")) r.Number(t["left"], "settings.table.left", s.table.left);
            if (t.contains("bottom")) r.Number(t["bottom"], "settings.table.bottom", s.table.bottom);
            if (t.contains("right")) r.Number(t["right"], "settings.table.right", s.table.right);
            if (t.contains("top")) r.Number(t["top"], "settings.table.top", s.table.top);
            if (s.table.right - s.table.left < s.card.height || s.table.top - s.table.bottom < s.card.height)
                r.Fail("settings.table", "the table area is smaller than a card");
        }
    }
    if (j.contains("depthStep")) {
        r.Number(j["depthStep"], "settings.depthStep", s.depthStep);
        if (s.depthStep <= 0) r.Fail("settings.depthStep", "must be positive");
    }
    if (j.contains("trialDeals")) r.Int(j["trialDeals"], "settings.trialDeals", s.trialDeals, 1, 100000);
    if (j.contains("candidates")) r.Int(j["candidates"], "settings.candidates", s.candidates, 1, 1000);
    if (j.contains("checkDeals")) r.Int(j["checkDeals"], "settings.checkDeals", s.checkDeals, 1, 100000);
    if (!j.contains("curve")) {
        r.Fail("settings.curve", "missing");
    } else if (!j["curve"].is_array() || j["curve"].empty()) {
        r.Fail("settings.curve", "expected a list of [level, difficulty]");
    } else {
        for (size_t i = 0; i < j["curve"].size(); ++i) {
            const Json& p = j["curve"][i];
            const std::string path = "settings.curve[" + std::to_string(i) + "]";
            int level = 0;
            double d = 0;
            if (!p.is_array() || p.size() != 2) {
                r.Fail(path, "expected [level, difficulty]");
                continue;
            }
            if (!r.Int(p[0], path + "[0]", level, 1, 1000000) || !r.Number(p[1], path + "[1]", d)) continue;
            // Difficulty relies on strictly ascending levels: it takes the first segment that
            // reaches the level and divides by the distance between its ends, which would be zero
            // for two equal levels. A point out of order is still appended, but the error makes
            // the whole read fail.
            if (!s.curve.empty() && level <= s.curve.back().first) r.Fail(path, "levels must ascend");
            s.curve.emplace_back(level, d);
        }
    }
    if (j.contains("rhythm")) {
        if (!j["rhythm"].is_array()) {
            r.Fail("settings.rhythm", "expected a list of numbers");
        } else {
            for (size_t i = 0; i < j["rhythm"].size(); ++i) {
                double v = 0;
                if (r.Number(j["rhythm"][i], "settings.rhythm[" + std::to_string(i) + "]", v))
                    s.rhythm.push_back(v);
            }
        }
    }
    if (j.contains("cards")) r.SpanOf(j["cards"], "settings.cards", s.cards);
    if (j.contains("depth")) r.SpanOf(j["depth"], "settings.depth", s.depth);
    if (j.contains("tilt")) r.SpanOf(j["tilt"], "settings.tilt", s.tilt);
    if (j.contains("clearRate")) r.SpanOf(j["clearRate"], "settings.clearRate", s.clearRate);
    // Stands outside the test for the member, so the defaults are checked as well when the file
    // gives no "cards".
    if (s.cards.from < 1 || s.cards.to < 1) r.Fail("settings.cards", "a level needs at least one card");
    if (j.contains("specials")) {
        const Json& sp = j["specials"];
        if (!sp.is_object()) {
            r.Fail("settings.specials", "expected an object");
        } else {
            r.OnlyKnown(sp, "settings.specials", {"vine", "lockKey", "wild", "clearThree", "tornado"});
            if (sp.contains("vine")) ReadPace(r, sp["vine"], "settings.specials.vine", s.vine);
            if (sp.contains("lockKey")) ReadPace(r, sp["lockKey"], "settings.specials.lockKey", s.lockKey);
            if (sp.contains("wild")) ReadPace(r, sp["wild"], "settings.specials.wild", s.wild);
            if (sp.contains("clearThree"))
                ReadPace(r, sp["clearThree"], "settings.specials.clearThree", s.clearThree);
            if (sp.contains("tornado")) ReadPace(r, sp["tornado"], "settings.specials.tornado", s.tornado);
        }
    }
    if (j.contains("kindsPerLevel"))
        r.Int(j["kindsPerLevel"], "settings.kindsPerLevel", s.kindsPerLevel, 1, 5);
    if (j.contains("moreKindsFrom"))
        r.Int(j["moreKindsFrom"], "settings.moreKindsFrom", s.moreKindsFrom, 1, 1000000);
    if (j.contains("hand")) {
        const Json& h = j["hand"];
        if (!h.is_object()) {
            r.Fail("settings.hand", "expected an object of level number to file");
        } else {
            for (auto it = h.begin(); it != h.end(); ++it) {
                const std::string path = "settings.hand." + it.key();
                int level = 0;
                // The key has to be a number from its first to its last character and at least 1,
                // so "12" is taken while "12a", "0" and an empty key are refused.
                auto [ptr, ec] = std::from_chars(it.key().data(), it.key().data() + it.key().size(), level);
                if (ec != std::errc() || ptr != it.key().data() + it.key().size() || level < 1) {
                    r.Fail(path, "the key must be a level number");
                    continue;
                }
                if (!it.value().is_string()) {
                    r.Fail(path, "expected a file name");
                    continue;
                }
                const std::string file = it.value().get<std::string>();
                // Sources stay inside the sources folder.
                if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos ||
                    file.find('\\') != std::string::npos) {
                    r.Fail(path, "the file must be a relative path inside the sources folder");
                    continue;
                }
                s.hand[level] = file;
            }
        }
    }
    // All or nothing: a Settings with a single reported error is never handed out, which is why
    // the steps above may leave half-read values behind.
    if (errors.size() != before) return std::nullopt;
    return s;
}

// Interpolates the curve linearly, adds the rhythm and limits the sum to 0 to 1. With the curve
// (1, 0.2), (11, 0.7) and the rhythm 0, 0.1, -0.05, level 5 gets 0.2 + 0.5 * 4 / 10 = 0.4, then
// rhythm entry 4 % 3 = 1, which makes 0.5. An empty curve counts as 0.
double Difficulty(const Settings& s, int level) {
    double d = 0;
    if (!s.curve.empty()) {
        // Outside the curve its end values are held, so a curve with one point is constant. These
        // two tests also make sure that the loop below finds a segment.
        if (level <= s.curve.front().first) {
            d = s.curve.front().second;
        } else if (level >= s.curve.back().first) {
            d = s.curve.back().second;
        } else {
            for (size_t i = 1; i < s.curve.size(); ++i) {
                if (level <= s.curve[i].first) {
                    const auto [l0, d0] = s.curve[i - 1];
                    const auto [l1, d1] = s.curve[i];
                    d = d0 + (d1 - d0) * (level - l0) / static_cast<double>(l1 - l0);
                    break;
                }
            }
        }
    }
    // The rhythm repeats from level 1 on, which uses entry 0. Levels must be 1 or more: a negative
    // level - 1 would become a huge unsigned number and pick an unrelated entry.
    if (!s.rhythm.empty()) d += s.rhythm[static_cast<size_t>(level - 1) % s.rhythm.size()];
    // ReadSettings does not limit the curve or rhythm values, so this is where the result is
    // brought into range.
    return std::clamp(d, 0.0, 1.0);
}

// Reads either of two forms, told apart by the presence of "showCards": a finished level file,
// kept in `raw`, or the shorter source form with layers, mirroring and named ranks. Of the
// settings only depthStep is used, to turn layers into depths.
std::optional<HandLevel> ReadHandLevel(std::string_view text, const Settings& settings,
                                       std::vector<std::string>& errors) {
    const size_t before = errors.size();
    auto parsed = Parse(text, errors);
    if (!parsed) return std::nullopt;
    const Json& j = *parsed;
    Reader r(errors);
    if (!j.is_object()) {
        r.Fail("level", "expected an object");
        return std::nullopt;
    }
    HandLevel hand;
    if (j.contains("showCards")) {
        // The finished form goes through ReadLevelJson with the original text and is returned
        // without mirroring or depth work. Only `raw` is filled, so users of the result must look
        // there first.
        LevelReadResult read = ReadLevelJson(text);
        for (auto& e : read.errors) errors.push_back(std::move(e));
        if (errors.size() != before || !read.level) return std::nullopt;
        hand.raw = std::move(read.level);
        return hand;
    }
    r.OnlyKnown(j, "level", {"name", "mirror", "cards", "stock"});
    if (j.contains("name")) {
        if (j["name"].is_string())
            hand.name = j["name"].get<std::string>();
        else
            r.Fail("level.name", "expected a text");
    }
    bool mirror = false;
    if (j.contains("mirror")) {
        if (j["mirror"].is_boolean())
            mirror = j["mirror"].get<bool>();
        else
            r.Fail("level.mirror", "expected true or false");
    }
    std::vector<SourceCard> cards;
    std::vector<std::string> labels;
    if (!j.contains("cards") || !j["cards"].is_array() || j["cards"].empty()) {
        r.Fail("level.cards", "expected a list of cards");
    } else {
        for (size_t i = 0; i < j["cards"].size(); ++i) {
            const Json& c = j["cards"][i];
            // The number is the position in the source list, not in hand.cards, which runs ahead
            // of it as soon as a card has been mirrored. Errors thus point to the entry as it was
            // written.
            const std::string path = "card " + std::to_string(i);
            SourceCard card;
            bool ok;
            if (c.is_string())
                ok = ReadCompactCard(r, c.get<std::string>(), path, card);
            else if (c.is_object())
                ok = ReadCardObject(r, c, path, card);
            else {
                r.Fail(path, "expected an object or \"x y layer [tilt] [rank] [kind]\"");
                ok = false;
            }
            if (!ok) continue;
            bool stockKind = false;
            // The mirror kind is checked along with the card's own, since the twin will lie on the
            // table too. An absent mirrorKind is an empty optional and is skipped.
            for (auto k : {std::optional(card.card.kind), card.mirrorKind})
                if (k && (*k == MyCardSpecialType::Clear_3 || *k == MyCardSpecialType::Tornado)) {
                    r.Fail(path, std::string(KindName(*k)) + " is a stock card and cannot lie on the table");
                    stockKind = true;
                }
            if (stockKind) continue;
            // A mirror kind is refused where no twin would be made, so that it cannot be ignored
            // without notice. An x within 0.0005 of zero counts as the middle line; that is half
            // of the thousandth in which level files store positions.
            if (card.mirrorKind && (!mirror || std::fabs(card.card.x) <= 0.0005)) {
                r.Fail(path, "mirrorKind needs \"mirror\": true and a card off the middle line");
                continue;
            }
            if (card.layer && card.z) {
                r.Fail(path, "give a layer or a z, not both");
                continue;
            }
            // From here on each card has exactly one of layer and z, which the depth step below
            // depends on. The default counts as a layer, so a card with neither cannot stand
            // beside cards that give a z.
            if (!card.layer && !card.z) card.layer = 0;
            if (mirror && std::fabs(card.card.x) > 0.0005) {
                // The twin copies everything, including rank, suit and layer, and then flips x and
                // tilt: a card at x 1.2 with tilt 10 gets a twin at x -1.2 with tilt -10. A card
                // on the middle line gets none, as the two would lie on top of each other.
                SourceCard twin = card;
                twin.card.x = -card.card.x;
                twin.card.tilt = -card.card.tilt;
                if (card.mirrorKind) twin.card.kind = *card.mirrorKind;
                cards.push_back(card);
                cards.push_back(twin);
                // Labels are pushed in step with the cards, so the same index names the same card
                // in both lists.
                labels.push_back(path);
                labels.push_back("mirror of " + path);
            } else {
                cards.push_back(card);
                labels.push_back(path);
            }
        }
    }
    const bool anyZ =
        std::any_of(cards.begin(), cards.end(), [](const SourceCard& c) { return c.z.has_value(); });
    const bool anyLayer =
        std::any_of(cards.begin(), cards.end(), [](const SourceCard& c) { return c.layer.has_value(); });
    // The two cannot be mixed, because a layer's depth is worked out from the highest layer in the
    // file while a z is taken as it is.
    if (anyZ && anyLayer) r.Fail("level.cards", "use layers for every card or z for every card");
    // Starts at 0, so negative layers are measured from layer 0 even when no card uses it.
    int maxLayer = 0;
    for (const auto& c : cards)
        if (c.layer) maxLayer = std::max(maxLayer, *c.layer);
    for (auto& c : cards) {
        // The higher the layer, the smaller the z: with a depthStep of 0.5, layers 0, 1 and 2 get
        // z 1.0, 0.5 and 0. This needs a pass of its own, since the highest layer is known only
        // once all cards have been read.
        c.card.z = c.z ? *c.z : settings.depthStep * (maxLayer - *c.layer);
        hand.cards.push_back(c.card);
        // Grows together with hand.cards and hand.labels; the three lists must stay the same
        // length.
        hand.explicitSuit.push_back(c.suitGiven);
    }
    hand.labels = std::move(labels);
    if (j.contains("stock")) {
        const Json& st = j["stock"];
        if (!st.is_array()) {
            r.Fail("level.stock", "expected a list");
        } else {
            for (size_t i = 0; i < st.size(); ++i) {
                const std::string path = "stock entry " + std::to_string(i);
                const Json& e = st[i];
                if (!e.is_string() && !e.is_number_integer()) {
                    r.Fail(path, "expected a rank or wild, clear3 or tornado");
                    continue;
                }
                // A rank is tried first and makes a normal entry, with "?" or 0 giving rank 0. A
                // number outside 0 to 13 is not a text either, so it falls through to the error
                // below.
                if (auto rank = RankOf(e)) {
                    hand.stock.push_back(StockEntry(MyCardSpecialType::Normal, *rank));
                    continue;
                }
                auto kind = e.is_string() ? ParseKind(e.get<std::string>()) : std::nullopt;
                if (!kind) {
                    r.Fail(path, "expected a rank or wild, clear3 or tornado");
                } else if (*kind == MyCardSpecialType::Vine || *kind == MyCardSpecialType::Lock ||
                           *kind == MyCardSpecialType::Key) {
                    r.Fail(path, "a " + std::string(KindName(*kind)) + " cannot stand in the stock");
                } else {
                    hand.stock.push_back(StockEntry(*kind));
                }
            }
        }
    }
    // Also covers the cards and stock entries that were skipped above, so a level with entries
    // left out is never returned.
    if (errors.size() != before) return std::nullopt;
    return hand;
}

}  // namespace levels
