// The engine's own animated properties (listed in AnimationBindings.h).

#include "engine/animation/AnimationBindings.h"
#include "engine/core/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::detail {

namespace {

using B = AnimationBindings;

/// "Transform" curves reach the object's transform whatever its kind (UI objects carry a
/// RectTransform under another type name).
Object* FindTransform(GameObject& go, std::string_view typeName) {
    if (typeName == "Transform") return go.transform();
    // Null when the object has no such component or when it is not a transform; ClipBinding then
    // reports the component as missing.
    return dynamic_cast<Transform*>(go.GetComponentByTypeName(typeName));
}

// Binds one axis of a Vector3 property. Get and Set are member function pointers captured by value
// in the setter, so one template serves position, scale and angles. The binding is filled in by
// hand so that it can carry its own find and accepts.
template <class Get, class Set>
void AddTransformAxis(const char* property, int axis, Get get, Set set) {
    B::Binding b;
    b.type = "Transform";
    b.property = property;
    b.find = FindTransform;
    // Goes by the object's real class, so a subclass of Transform passes whatever type name it
    // has.
    b.accepts = [](Component& c) { return dynamic_cast<Transform*>(&c) != nullptr; };
    b.setFloat = [axis, get, set](Object& o, float v) {
        // The unchecked cast relies on find and accepts letting only transforms through.
        auto& t = static_cast<Transform&>(o);
        // Reads the whole vector, replaces one axis and writes it back, so curves applied in turn
        // add up: from (1, 2, 3), x = 5 gives (5, 2, 3), then y = 7 gives (5, 7, 3).
        Vector3 value = (t.*get)();
        (axis == 0 ? value.x : axis == 1 ? value.y : value.z) = v;
        (t.*set)(value);
    };
    B::Add(std::move(b));
}

// The Vector2 counterpart: axis 0 is x and anything else is y, so callers must pass 0 or 1.
template <class Get, class Set>
void AddRectAxis(const char* property, int axis, Get get, Set set) {
    B::Register<RectTransform>("RectTransform", property, [axis, get, set](RectTransform& t, float v) {
        Vector2 value = (t.*get)();
        (axis == 0 ? value.x : value.y) = v;
        (t.*set)(value);
    });
}

template <class T>
void AddColor(const char* type, bool derived) {
    // The index picks both the name here and the channel written below, so the order must stay r,
    // g, b, a.
    static constexpr const char* kChannels[] = {"color.r", "color.g", "color.b", "color.a"};
    for (int i = 0; i < 4; ++i)
        B::Register<T>(
            type, kChannels[i],
            [i](T& t, float v) {
                // The other three channels are written back as they are now, so a clip that keys
                // only color.a fades an object and keeps its tint.
                Color c = t.color();
                (i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a) = v;
                t.SetColor(c);
            },
            derived);
}

}  // namespace

// A curve finds its entry by type and property together, so these strings belong to the clip
// format: rename one and curves that use the old name no longer bind to it.
void RegisterBuiltinBindings() {
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        AddTransformAxis((std::string("localPosition.") + axes[i]).c_str(), i, &Transform::localPosition,
                         &Transform::SetLocalPosition);
        AddTransformAxis((std::string("localScale.") + axes[i]).c_str(), i, &Transform::localScale,
                         &Transform::SetLocalScale);
        AddTransformAxis((std::string("localEulerAngles.") + axes[i]).c_str(), i,
                         &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
    }
    for (int i = 0; i < 2; ++i) {
        AddRectAxis((std::string("anchoredPosition.") + axes[i]).c_str(), i, &RectTransform::anchoredPosition,
                    &RectTransform::SetAnchoredPosition);
        AddRectAxis((std::string("sizeDelta.") + axes[i]).c_str(), i, &RectTransform::sizeDelta,
                    &RectTransform::SetSizeDelta);
        AddRectAxis((std::string("pivot.") + axes[i]).c_str(), i, &RectTransform::pivot,
                    &RectTransform::SetPivot);
    }

    {
        B::Binding b;
        b.type = "GameObject";
        b.property = "active";
        // The target is the object itself, not one of its components, so the type name is ignored.
        b.find = [](GameObject& go, std::string_view) -> Object* { return &go; };
        b.setFloat = [](Object& o, float v) { static_cast<GameObject&>(o).SetActive(v >= 0.5f); };
        // Makes Sample evaluate the curve in steps. A smooth ramp from 0 to 1 would cross the 0.5
        // threshold between the keys and switch the object early.
        b.discrete = true;
        B::Add(std::move(b));
    }
    B::RegisterBool<Component>(
        "Component", "enabled", [](Component& c, bool on) { c.SetEnabled(on); }, true);

    AddColor<SpriteRenderer>("SpriteRenderer", false);
    B::RegisterAsset<SpriteRenderer, Sprite>(
        "SpriteRenderer", "sprite",
        [](SpriteRenderer& r, std::shared_ptr<Sprite> s) { r.SetSprite(std::move(s)); });
    B::RegisterBool<SpriteRenderer>("SpriteRenderer", "flipX",
                                    [](SpriteRenderer& r, bool v) { r.SetFlipX(v); });
    B::RegisterBool<SpriteRenderer>("SpriteRenderer", "flipY",
                                    [](SpriteRenderer& r, bool v) { r.SetFlipY(v); });

    AddColor<Graphic>("Graphic", true);
    B::RegisterAsset<Image, Sprite>("Image", "sprite",
                                    [](Image& i, std::shared_ptr<Sprite> s) { i.SetSprite(std::move(s)); });
    B::Register<Image>("Image", "fillAmount", [](Image& i, float v) { i.SetFillAmount(v); });
    B::Register<CanvasGroup>("CanvasGroup", "alpha", [](CanvasGroup& g, float v) { g.SetAlpha(v); });
}

}  // namespace engine::detail
