// Reading the desktop platform's JSON settings: every field checked, a bad one logged and left at
// its default, so a typo in a test's file never stops a run.

#include "engine/platform/DesktopPlatform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// A settings file is a few hundred bytes; anything this large is not one.
constexpr std::streamsize kMaxSettingsBytes = 1 << 20;

// Checks one parsed JSON object field by field against a settings struct that already holds its
// defaults. Each reader method writes its output only after the value passes its check, so a
// missing or bad key leaves the default in place. Holds the root by reference and the source name
// as a view, so both must outlive the reader.
class SettingsReader {
public:
    SettingsReader(const json& root, std::string_view source) : root_(root), source_(source) {}

    void Bool(const char* key, bool& out) {
        if (const json* v = Take(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Bad(key, "a true or false");
        }
    }

    // Integers and fractions both pass, so 2 and 0.5 are fine; -1, "2" and null are refused and
    // logged.
    void Seconds(const char* key, double& out) {
        if (const json* v = Take(key)) {
            if (auto s = ToSeconds(*v))
                out = *s;
            else
                Bad(key, "a number of seconds, 0 or more");
        }
    }

    // The range test runs on the long long, before the cast, so a value such as 3000000000 is
    // refused instead of being cut down to fit an int. 2.0 is refused too, because JSON stores it
    // as a float.
    void Count(const char* key, int& out) {
        if (const json* v = Take(key)) {
            if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= INT32_MAX)
                out = static_cast<int>(v->get<long long>());
            else
                Bad(key, "a whole number, 0 or more");
        }
    }

    // allowEmpty decides whether "" is a value of its own or a mistake. The receiver name must
    // have text, since MessageBus::Send drops a message without an object name.
    void Text(const char* key, std::string& out, bool allowEmpty) {
        if (const json* v = Take(key)) {
            if (v->is_string() && (allowEmpty || !v->get_ref<const std::string&>().empty()))
                out = v->get<std::string>();
            else
                Bad(key, allowEmpty ? "a text" : "a non-empty text");
        }
    }

    // Unlike Seconds, an explicit null is accepted and clears the value; an absent key leaves it
    // as it was.
    void OptionalSeconds(const char* key, std::optional<double>& out) {
        if (const json* v = Take(key)) {
            if (v->is_null())
                out.reset();
            else if (auto s = ToSeconds(*v))
                out = *s;
            else
                Bad(key, "a number of seconds, 0 or more, or null");
        }
    }

    // A list replaces whatever was in out, and an empty list leaves no purchases. Entries are
    // judged one by one: if the second of three is bad, it is logged as purchase 1 (counted from
    // 0) and the other two are kept in their order.
    void Purchases(const char* key, std::vector<ScheduledPurchase>& out) {
        const json* v = Take(key);
        if (!v) return;
        if (!v->is_array()) {
            Bad(key, "a list");
            return;
        }
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            if (auto p = ToPurchase((*v)[i]))
                out.push_back(std::move(*p));
            else
                Log::Warning("DesktopPlatform: ", source_, ": purchase ", i,
                             " needs \"at\" (seconds), \"product\" (text) and \"quantity\" (whole number)"
                             " or \"text\"; skipped");
        }
    }

    // Must run after every known key has been read. It compares the file's keys with those passed
    // to Take, so a key read later would be reported as unknown.
    void WarnUnknown() const {
        for (const auto& [key, value] : root_.items())
            if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
                Log::Warning("DesktopPlatform: ", source_, ": unknown setting \"", key, "\" ignored");
    }

private:
    // Every lookup goes through here, because it also records the key for WarnUnknown, whether or
    // not the file has it. The pointer refers into root_, and null means the key is absent, which
    // callers treat as nothing to do and not as an error.
    const json* Take(const char* key) {
        seen_.emplace_back(key);
        auto it = root_.find(key);
        return it == root_.end() ? nullptr : &*it;
    }

    void Bad(const char* key, const char* wanted) const {
        Log::Warning("DesktopPlatform: ", source_, ": \"", key, "\" must be ", wanted, "; default kept");
    }

    // Shared by the plain, optional and purchase times, so all of them follow one rule: a finite
    // number, 0 or more.
    static std::optional<double> ToSeconds(const json& v) {
        if (!v.is_number()) return std::nullopt;
        const double s = v.get<double>();
        if (!std::isfinite(s) || s < 0.0) return std::nullopt;
        return s;
    }

    // Builds one purchase, or returns nothing when any part it looks at is bad, so a half-filled
    // entry never reaches the list.
    static std::optional<ScheduledPurchase> ToPurchase(const json& v) {
        if (!v.is_object()) return std::nullopt;
        ScheduledPurchase p;
        auto at = v.find("at");
        if (at == v.end()) return std::nullopt;
        auto seconds = ToSeconds(*at);
        if (!seconds) return std::nullopt;
        p.at = *seconds;
        // A "text" entry is complete here: product and quantity are not looked at, even if
        // present. {"at": 2, "text": "gems|x"} is accepted, whereas a "text" that is not a string
        // rejects the whole entry.
        if (auto text = v.find("text"); text != v.end()) {
            if (!text->is_string()) return std::nullopt;
            p.text = text->get<std::string>();
            return p;
        }
        auto product = v.find("product");
        auto quantity = v.find("quantity");
        if (product == v.end() || !product->is_string()) return std::nullopt;
        p.product = product->get<std::string>();
        // Quantity may be left out: {"at": 5, "product": "gems"} keeps the struct's 1. Zero and
        // negative numbers pass, unlike in Count; only the int range is enforced.
        if (quantity != v.end()) {
            if (!quantity->is_number_integer()) return std::nullopt;
            const long long q = quantity->get<long long>();
            if (q < INT32_MIN || q > INT32_MAX) return std::nullopt;
            p.quantity = static_cast<int>(q);
        }
        return p;
    }

    const json& root_;
    std::string_view source_;
    std::vector<std::string> seen_;
};

}  // namespace

DesktopPlatformSettings DesktopPlatform::ParseSettings(std::string_view text, std::string_view source) {
    DesktopPlatformSettings s;
    // With exceptions off, malformed text yields a discarded value instead of a throw. The next
    // test catches that, and also valid JSON of another kind, such as a list.
    json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("DesktopPlatform: ", source, " is not a JSON object; default settings used");
        return s;
    }
    // Each call names its key and field by hand. A field added to the struct needs a line here,
    // before WarnUnknown, or its key is reported as unknown and has no effect.
    SettingsReader r(root, source);
    r.Text("receiver", s.receiver, false);
    r.Bool("autoLogin", s.autoLogin);
    r.Seconds("loginDelay", s.loginDelay);
    r.Bool("failLogin", s.failLogin);
    r.Count("loginFailures", s.loginFailures);
    r.Seconds("sdkDelay", s.sdkDelay);
    r.Bool("refuseAds", s.refuseAds);
    r.Seconds("adReadyDelay", s.adReadyDelay);
    r.Seconds("rewardDelay", s.rewardDelay);
    r.Bool("clickAds", s.clickAds);
    r.Bool("payRewardedAds", s.payRewardedAds);
    r.Seconds("adScreenSeconds", s.adScreenSeconds);
    r.Bool("reportUserType", s.reportUserType);
    r.Bool("organic", s.organic);
    r.Text("countryCode", s.countryCode, true);
    r.Purchases("purchases", s.purchases);
    r.OptionalSeconds("accountChangeAt", s.accountChangeAt);
    r.Text("callLogFile", s.callLogFile, true);
    r.WarnUnknown();
    return s;
}

DesktopPlatformSettings DesktopPlatform::LoadSettings(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("DesktopPlatform: cannot read ", path, "; default settings used");
        return {};
    }
    // The buffer is one byte longer than the limit, so an oversized file shows itself by filling
    // that extra byte. A file of exactly 1048576 bytes is still accepted, and a larger one is
    // never read to its end.
    std::string text(static_cast<size_t>(kMaxSettingsBytes) + 1, '\0');
    in.read(text.data(), kMaxSettingsBytes + 1);
    if (in.gcount() > kMaxSettingsBytes) {
        Log::Error("DesktopPlatform: ", path, " is too large for a settings file; default settings used");
        return {};
    }
    // A short read is the normal case, so the count from gcount() sets the length. Without the
    // cut, the zero bytes left in the buffer would follow the JSON and make the parse fail.
    text.resize(static_cast<size_t>(in.gcount()));
    return ParseSettings(text, path);
}

}  // namespace engine
