#pragma once
// Static helpers of the foundation: the one text scrambling of every scrambled text asset,
// child look-up by slash path, weighted random choice, in-place sorts and shuffles, image and
// colour conversions, UI hit tests, smooth-path sampling, signed angles and a few number helpers.
//
// Scrambling works on the text's UTF-16 code units: unit i is XORed with unit (i mod length)
// of the key. XOR is its own inverse, so the same call scrambles and unscrambles. With an ASCII
// key an ASCII character stays ASCII, any other stays outside ASCII, and surrogate pairs stay
// pairs, so the UTF-8 form round-trips exactly. An empty key leaves the text as it is.
//
// Random choices use the engine's shared stream (engine::Random). Everything here is for the
// main thread, and nothing throws: bad arguments are logged and give an empty or neutral result.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/BigInt.h"
#include "engine/util/MathTypes.h"
#include "engine/util/Random.h"
#include "src/Common/SortData.h"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace Common {

class Utils {
public:
    Utils() = delete;

    // ---------------------------------------------------------------- scrambling

    /// The unscrambled (or scrambled) text, as UTF-8. Ill-formed UTF-8 input reads as U+FFFD.
    [[nodiscard]] static std::string TextDecrypt_str(std::string_view msg, std::string_view secretKey);
    /// The same XOR, returned as the resulting UTF-16 units.
    [[nodiscard]] static std::u16string TextEncrypt(std::string_view content, std::string_view secretKey);
    [[nodiscard]] static std::u16string TextDecrypt(std::string_view msg, std::string_view secretKey);

    /// TextDecrypt_str with the program's text key (SecretsConfig).
    [[nodiscard]] static std::string Unscramble(std::string_view msg);

    // ---------------------------------------------------------------- look-up by path

    /// The descendant of `object` at the slash path ("Root/Top/Coin"; "" is the object itself),
    /// inactive ones included. A null object or a path that names nothing gives nullptr and an
    /// error log naming the path: templates change, and a stale path must not take the caller down.
    [[nodiscard]] static engine::GameObject* Find(const engine::GameObject* object, std::string_view path);
    [[nodiscard]] static engine::GameObject* Find(const engine::Transform* transform, std::string_view path);
    /// The component of kind T on that descendant; nullptr when the path names nothing (logged)
    /// or the object has no T (not logged: callers probe for optional parts).
    template <class T>
    [[nodiscard]] static T* Find(const engine::GameObject* object, std::string_view path) {
        engine::GameObject* found = Find(object, path);
        return found ? found->GetComponent<T>() : nullptr;
    }
    template <class T>
    [[nodiscard]] static T* Find(const engine::Transform* transform, std::string_view path) {
        engine::GameObject* found = Find(transform, path);
        return found ? found->GetComponent<T>() : nullptr;
    }

    // ---------------------------------------------------------------- choice and order

    /// An index chosen with probability proportional to its weight: the first index whose
    /// running sum exceeds r × total for a uniform r in [0, 1], else the last index. Weight-0
    /// entries are never chosen that way. An empty list gives -1: callers guard it.
    [[nodiscard]] static int RandomByWeight(std::span<const int> weights);
    [[nodiscard]] static int RandomByWeight(std::span<const float> weights);

    /// Stable in-place sort by `num`, ascending (adjacent swaps of strictly greater keys, so
    /// equal keys, and NaNs, keep their order).
    static void Sort(std::span<SortData> list);
    static void Sort(std::span<int> list);

    /// Shuffles the first `length` items in place (all of them when `length` is negative):
    /// n = length; while n > 1: k = Random.Range(0, n); n -= 1; swap items k and n. A length
    /// beyond the list is cut to it.
    template <class T>
    static void Shuffle(std::span<T> list, int length) {
        size_t n = ShuffleCount(list.size(), length);
        while (n > 1) {
            const int k = engine::Random::Range(0, static_cast<int>(n));
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[n]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& list, int length) {
        Shuffle(std::span<T>(list), length);
    }

    // ---------------------------------------------------------------- images and colours

    /// A texture decoded from the Base64 text of a PNG or JPG image, at the image's own size;
    /// nullptr (logged) for text that isn't Base64 of an image.
    [[nodiscard]] static std::shared_ptr<engine::Texture2D> Base64ToTexture2D(std::string_view text);
    /// A sprite over the whole texture with its pivot at the centre; nullptr for none.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Texture2DToSprite(
        std::shared_ptr<engine::Texture2D> texture);
    /// Base64 of the texture encoded as PNG, or as JPG (quality 75); empty for none.
    [[nodiscard]] static std::string Texture2DToBase64(const engine::Texture2D* texture);
    [[nodiscard]] static std::string Texture2DToBase64_JPG(const engine::Texture2D* texture);

    /// Colour from hexadecimal text: every "0x" and "#" removed, the first three digit pairs are
    /// red, green, blue; a fourth pair is alpha when exactly 8 digits remain, else alpha is 1.
    /// Text that isn't hexadecimal, or too short, gives white (logged).
    [[nodiscard]] static engine::Color HexToColor(std::string_view text);
    /// "<color=" + hex + ">" + value + "</color>".
    [[nodiscard]] static std::string SetTextHexColor(std::string_view value, std::string_view hex);
    template <class N>
    requires std::is_arithmetic_v<N> &&(!std::is_same_v<N, bool>) [[nodiscard]] static std::string
        SetTextHexColor(N value, std::string_view hex) {
        return SetTextHexColor(NumberText(value), hex);
    }

    // ---------------------------------------------------------------- numbers

    [[nodiscard]] static float GetMathfDis(float f1, float f2);
    /// (f - 1) × width, at most 0.
    [[nodiscard]] static float GetFillX(float width, float f);
    /// The text as a number ("C" format); nullopt when malformed: the caller decides.
    [[nodiscard]] static std::optional<int> ToInt(std::string_view text);
    [[nodiscard]] static std::optional<float> ToFloat(std::string_view text);
    [[nodiscard]] static std::optional<int64_t> Tolong(std::string_view text);
    [[nodiscard]] static engine::BigInt ToBigInt(int value);

    // ---------------------------------------------------------------- world and screen

    /// The camera's screen-to-world conversion; the position as it is (logged) without a camera.
    [[nodiscard]] static engine::Vector3 ScreenToWorldPoint(engine::Vector3 position,
                                                            const engine::Camera* camera);
    /// size × pixel / texture size − size / 2, size being the x and y extent of the renderer's
    /// world bounds: a pixel of the sprite's texture as an offset from the sprite's centre.
    [[nodiscard]] static engine::Vector2 GetPxToWorldPos(const engine::SpriteRenderer* sprite,
                                                         engine::Vector2 pixel);
    /// The inverse: (offset + size / 2) / size × texture size.
    [[nodiscard]] static engine::Vector2 GetWorldToPxPos(const engine::SpriteRenderer* sprite,
                                                         engine::Vector2 offset);

    // ---------------------------------------------------------------- UI hit tests
    // Each raycasts every raycast target of the UI at a screen position (pixels, origin
    // bottom-left) through the current event system; without one nothing is hit.

    [[nodiscard]] static bool IsPointerOverUI(engine::Vector2 screenPos);
    /// The hit objects whose tag is `tag`, front first.
    [[nodiscard]] static std::vector<engine::GameObject*> UIHitsWithTag(engine::Vector2 screenPos,
                                                                        std::string_view tag);
    /// Every hit object, front first.
    [[nodiscard]] static std::vector<engine::GameObject*> UIHitsAt(engine::Vector2 screenPos);

    // ---------------------------------------------------------------- paths and angles

    /// Points of the Bézier curve whose control points are `points`, about `gapDis` apart:
    /// N + 1 points for t = i / N, N = 2 × (L / divisor) (at least 2), L the summed length of
    /// every segment but the last, divisor gapDis (gapDis / 2 when L is at most the point count).
    /// The first and last results are the first and last points. No points give none; a
    /// `gapDis` that isn't positive is logged and samples 2 sections.
    [[nodiscard]] static std::vector<engine::Vector3> GetPathPoints(std::span<const engine::Vector3> points,
                                                                    float gapDis);
    /// smoothSens × (point count) points of the Catmull-Rom spline through `path`, for
    /// t = i / M, i = 1 … M: the start point is left out, the last is the path's last point.
    /// Paths of fewer than two points are returned as they are.
    [[nodiscard]] static std::vector<engine::Vector3> DrawPathHelper(std::span<const engine::Vector3> path,
                                                                     int smoothSens);
    /// The spline's control points: the path with a mirrored point added at each end, or, for a
    /// closed path (first and last points within a squared distance of 1e-10), the
    /// second-to-last point in front and the second point behind.
    [[nodiscard]] static std::vector<engine::Vector3> PathControlPointGenerator(
        std::span<const engine::Vector3> path);
    /// The spline point at t in [0, 1] of the control points; fewer than four control points
    /// give the first (or zero for none).
    [[nodiscard]] static engine::Vector3 Interp(std::span<const engine::Vector3> pts, float t);
    /// pos1 + dir × (distance × percent) + side × width: dir the unit vector from pos1 to pos2,
    /// side the unit vector of (pos1 − pos2) turned by −90° about rotAxis.
    [[nodiscard]] static engine::Vector3 GetPathZeroPos(engine::Vector3 pos1, engine::Vector3 pos2,
                                                        engine::Vector3 rotAxis, float width, float percent);

    /// The unsigned angle between two directions in degrees (0 when either is zero).
    [[nodiscard]] static float Angle(engine::Vector3 from, engine::Vector3 to);
    /// Signed angle, −180 to 180: negative when axis · (from × to) < 0.
    [[nodiscard]] static float GetAngle_180(engine::Vector3 from, engine::Vector3 to, engine::Vector3 axis);
    /// 0 to 360 in the turning sense chosen by the first non-zero component of `axis` (x, then y,
    /// else z): the angle when that component of from × to is positive, else 360 minus it, so
    /// equal directions give 360.
    [[nodiscard]] static float GetAngle_360(engine::Vector3 from, engine::Vector3 to, engine::Vector3 axis);

private:
    [[nodiscard]] static size_t ShuffleCount(size_t size, int length) {
        if (length < 0) return size;
        return static_cast<size_t>(length) < size ? static_cast<size_t>(length) : size;
    }
    [[nodiscard]] static std::string FloatText(float value);
    [[nodiscard]] static std::string DoubleText(double value);
    [[nodiscard]] static std::string IntegerText(int64_t value);
    [[nodiscard]] static std::string UnsignedText(uint64_t value);
    template <class N>
    [[nodiscard]] static std::string NumberText(N value) {
        if constexpr (std::is_same_v<N, float>)
            return FloatText(value);
        else if constexpr (std::is_floating_point_v<N>)
            return DoubleText(static_cast<double>(value));
        else if constexpr (std::is_signed_v<N>)
            return IntegerText(static_cast<int64_t>(value));
        else
            return UnsignedText(static_cast<uint64_t>(value));
    }
};

}  // namespace Common
