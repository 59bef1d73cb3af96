/*
 * Measures text and turns it into white textures through SDL_ttf, keeping what it has worked out.
 * MeasureWidth and Rasterize look in their caches first; on a miss both clean the text and take a
 * face from OpenFace, which opens one per pixel size and style, normally from a single in-memory
 * copy of the font file. Default shares one font across the process, while Load makes a separate
 * font, with its own caches, for any other path. The const methods change these caches without a
 * lock, so a font must be used by one thread at a time.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/util/Utf.h"

namespace engine {
namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Requested sizes are clamped to this range, so 0 behaves as 1 and 600 as 512.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
// Open faces per font (one per size and style) and rasterised runs kept for reuse. Sizes vary
// with zoom, so both are bounded rather than growing for ever.
constexpr size_t kMaxOpenFaces = 48;
constexpr size_t kMaxCachedRuns = 2048;
// Counts RGBA pixels at four bytes each. A run of 1000 x 24 pixels takes 96,000 bytes, so about
// 1,048 of them fill this budget before the count limit is reached.
constexpr size_t kMaxCachedBytes = 96u * 1024 * 1024;
constexpr size_t kMaxCachedWidths = 16384;
// SDL_ttf refuses surfaces wider than this; longer runs are cut.
constexpr int kMaxRunWidth = 8192;

// The static initialiser runs once, so a failed start is logged once and remembered for the rest
// of the process.
bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error("Font: TTF_Init failed: ", TTF_GetError());
        return false;
    }();
    return ok;
}

int TtfStyle(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        case FontStyle::Normal:
            break;
    }
    return TTF_STYLE_NORMAL;
}

class TtfFont final : public Font {
public:
    explicit TtfFont(std::string path) : path_(std::move(path)) {}
    // Faces opened from memory still read file_, so they are closed here, before the members are
    // destroyed.
    ~TtfFont() override {
        for (auto& [key, face] : faces_)
            if (face.font) TTF_CloseFont(face.font);
    }
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    /// Opens one face to learn whether the file is a usable font at all.
    bool Probe() const { return OpenFace(16, FontStyle::Normal) != nullptr; }

    [[nodiscard]] const std::string& path() const override { return path_; }

    [[nodiscard]] float LineHeight(int pixelSize) const override {
        TTF_Font* f = OpenFace(pixelSize, FontStyle::Normal);
        return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
    }
    [[nodiscard]] float Ascent(int pixelSize) const override {
        TTF_Font* f = OpenFace(pixelSize, FontStyle::Normal);
        return f ? static_cast<float>(TTF_FontAscent(f)) : 0.0f;
    }

    [[nodiscard]] float MeasureWidth(std::string_view utf8, int pixelSize, FontStyle style) const override {
        if (utf8.empty()) return 0.0f;
        // Every text and every layout pass asks for the same runs again: each is measured once.
        std::string& key = widthKey_;
        key.clear();
        key.append(utf8);
        // The NUL keeps text and size apart: without it "A1" at size 6 and "A" at size 16 would
        // both give "A16" before the style digit.
        key.push_back('\0');
        key.append(std::to_string(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize)));
        key.push_back(static_cast<char>('0' + static_cast<int>(style)));
        if (auto it = widths_.find(key); it != widths_.end()) return it->second;
        TTF_Font* f = OpenFace(pixelSize, style);
        if (!f) return 0.0f;
        const std::string text = Clean(utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0.0f;
        // The whole cache is dropped when full, which needs no order of use; a width is cheap to
        // measure again. Failed measurements are not stored.
        if (widths_.size() >= kMaxCachedWidths) widths_.clear();
        widths_.emplace(key, static_cast<float>(w));
        return static_cast<float>(w);
    }

    [[nodiscard]] std::shared_ptr<Texture2D> Rasterize(std::string_view utf8, int pixelSize,
                                                       FontStyle style) const override {
        if (utf8.empty()) return nullptr;
        pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
        // The look-up key is built in kept storage: a run drawn every frame allocates nothing.
        std::string& key = keyScratch_;
        key.clear();
        key.append(utf8);
        key.push_back('\0');
        char digits[12];
        const int len = std::snprintf(digits, sizeof digits, "%d", pixelSize);
        key.append(digits, static_cast<size_t>(std::max(len, 0)));
        key.push_back(static_cast<char>('0' + static_cast<int>(style)));
        if (auto it = runs_.find(key); it != runs_.end()) {
            // Moves the entry to the front, as the most recently used. Splicing within a list
            // keeps iterators valid, so the stored order still points at it.
            lru_.splice(lru_.begin(), lru_, it->second.order);
            return it->second.texture;
        }
        auto tex = Render(utf8, pixelSize, style);
        if (!tex) return nullptr;
        lru_.push_front(key);
        const size_t bytes = tex->image().rgba.size();
        runs_[key] = {tex, lru_.begin(), bytes};
        cachedBytes_ += bytes;
        // Drops runs from the back, the least recently used, until both limits hold. The map entry
        // is found through the key in lru_, so it has to be erased before that key is popped. A
        // texture dropped here lives on while a draw command still shares it.
        while (!lru_.empty() && (runs_.size() > kMaxCachedRuns || cachedBytes_ > kMaxCachedBytes)) {
            auto old = runs_.find(lru_.back());
            cachedBytes_ -= old->second.bytes;
            runs_.erase(old);
            lru_.pop_back();
        }
        return tex;
    }

private:
    struct Face {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    struct Run {
        std::shared_ptr<Texture2D> texture;
        std::list<std::string>::iterator order;
        // Remembered so that eviction subtracts exactly what was added to cachedBytes_.
        size_t bytes = 0;
    };

    // Measuring and drawing both pass through here, so their widths agree: "A\tB" is measured and
    // drawn as "A B".
    static std::string Clean(std::string_view utf8) {
        std::string s = IsValidUtf8(utf8) ? std::string(utf8) : SanitizeUtf8(utf8);
        // A NUL would end the run early inside SDL_ttf; tabs and line breaks have no glyph here.
        for (char& c : s)
            if (c == '\0' || c == '\t' || c == '\n' || c == '\r') c = ' ';
        return s;
    }

    // Returns the face for this size and style, or null. The pointer belongs to faces_ and a later
    // call may close it to make room, so callers use it at once and don't keep it.
    TTF_Font* OpenFace(int pixelSize, FontStyle style) const {
        if (!EnsureTtf()) return nullptr;
        pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
        // Style takes the values 0 to 3, so four keys per size never collide: size 16 in bold is
        // 16 * 4 + 1 = 65.
        const int key = pixelSize * 4 + static_cast<int>(style);
        ++useClock_;
        if (auto it = faces_.find(key); it != faces_.end()) {
            it->second.lastUse = useClock_;
            return it->second.font;
        }
        // After one failure no further face is tried, which keeps the log to one line; faces
        // already open are still served above.
        if (failed_) return nullptr;
        // Every face reads glyphs from one copy of the file in memory: through a file, each
        // glyph costs a seek and a read, which made measuring the first screen's texts slow.
        if (!fileRead_) {
            // Set before the attempt, so an unreadable file is not read again for each new face.
            fileRead_ = true;
            if (SDL_RWops* in = SDL_RWFromFile(path_.c_str(), "rb")) {
                const Sint64 size = SDL_RWsize(in);
                if (size > 0) {
                    file_.resize(static_cast<size_t>(size));
                    if (SDL_RWread(in, file_.data(), 1, file_.size()) != file_.size()) file_.clear();
                }
                SDL_RWclose(in);
            }
        }
        TTF_Font* f = nullptr;
        // SDL_RWFromConstMem doesn't copy the bytes, so file_ must not change while a face is
        // open. The 1 passed on opening makes SDL_ttf close the stream along with the font.
        if (!file_.empty()) {
            if (SDL_RWops* rw = SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size())))
                f = TTF_OpenFontIndexRW(rw, 1, pixelSize, 0);
        } else {
            // When the file could not be read whole into memory, SDL_ttf gets a chance to open it
            // by its path.
            f = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
        }
        if (!f) {
            failed_ = true;
            Log::Error("Font: can't open ", path_, ": ", TTF_GetError());
            return nullptr;
        }
        TTF_SetFontStyle(f, TtfStyle(style));
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // Makes room before the new face goes in, so the face just opened can't be the one closed.
        // A linear scan is enough for so few entries.
        if (faces_.size() >= kMaxOpenFaces) {
            auto oldest = std::min_element(faces_.begin(), faces_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
            TTF_CloseFont(oldest->second.font);
            faces_.erase(oldest);
        }
        faces_[key] = {f, useClock_};
        return f;
    }

    std::shared_ptr<Texture2D> Render(std::string_view utf8, int pixelSize, FontStyle style) const {
        TTF_Font* f = OpenFace(pixelSize, style);
        if (!f) return nullptr;
        std::string text = Clean(utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
        if (w > kMaxRunWidth) {
            Log::Warning("Font: a run of ", w, " px is too wide to draw; cut to ", kMaxRunWidth);
            auto points = CodePoints(text);
            while (!points.empty() && w > kMaxRunWidth) {
                // Cuts in proportion to the width: 3,000 code points at 12,000 px become 3,000 *
                // 8,192 / 12,000 = 2,048. As w is over the limit the count shrinks on every pass,
                // so the loop ends. Cutting by code points never splits a UTF-8 sequence.
                points.resize(points.size() * kMaxRunWidth / static_cast<size_t>(w));
                text = CodePointsToUtf8(points);
                if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return nullptr;
            }
            if (points.empty()) return nullptr;
        }
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) {
            Log::Warning("Font: can't draw text: ", TTF_GetError());
            return nullptr;
        }
        // RGBA32 means the byte order R, G, B, A on any machine, so coverage is byte 3 of each
        // pixel below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
        ImageData img;
        img.width = rgba->w;
        img.height = rgba->h;
        img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < img.height; ++y) {
            // Rows are found by pitch, since SDL may pad them; the image's own rows are packed.
            const auto* src =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            uint8_t* dst = &img.rgba[static_cast<size_t>(y) * img.width * 4];
            for (int x = 0; x < img.width; ++x) {
                // White everywhere, coverage in alpha: tinting then gives clean edges.
                dst[x * 4 + 0] = 255;
                dst[x * 4 + 1] = 255;
                dst[x * 4 + 2] = 255;
                dst[x * 4 + 3] = src[x * 4 + 3];
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        auto tex = std::make_shared<Texture2D>("text", std::move(img));
        return tex;
    }

    std::string path_;
    mutable std::vector<uint8_t> file_;  // the font file, shared by the faces (closed before it goes)
    mutable bool fileRead_ = false;
    mutable std::map<int, Face> faces_;
    mutable uint64_t useClock_ = 0;
    mutable bool failed_ = false;
    mutable std::unordered_map<std::string, Run> runs_;
    mutable std::list<std::string> lru_;
    mutable size_t cachedBytes_ = 0;
    mutable std::string keyScratch_;
    mutable std::unordered_map<std::string, float> widths_;
    mutable std::string widthKey_;
};

}  // namespace

// Never null: if the probe fails, the font is still returned, and it measures as zero and
// rasterises to null.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        auto f = std::make_shared<TtfFont>(kDefaultFontPath);
        if (!f->Probe())
            Log::Error("Font: the default font ", kDefaultFontPath, " is missing; text measures as zero");
        return f;
    }();
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    // Asking for the default path gives the shared font, so its faces and caches aren't built
    // twice.
    if (path == kDefaultFontPath) return Default();
    auto f = std::make_shared<TtfFont>(path);
    if (!f->Probe()) return nullptr;  // Probe logged why
    return f;
}

}  // namespace engine
