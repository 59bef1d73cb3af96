/*
 * Shows one level button: its icon, stars, number, the road to the next button and the press
 * animation. Init must come first, since it finds the template's children that the other methods
 * use; it also hides the road until SetNextBt has computed and drawn it. RefreshBtSprite derives
 * the look from the number of passed levels, and RefreshLevelText takes its digit sprites from
 * LevelMapControl. Down and Up share one tween sequence.
 */
#include "src/App/LevelMap/LevelBt.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/tween/TransformTweens.h"
#include "src/App/GamePrefs.h"
#include "src/App/LevelMap/LevelMapControl.h"
#include "src/App/LevelMap/LevelMapModel.h"
#include "src/Common/Utils.h"

namespace LevelMap {
namespace {

// Gives null when the root, the child or the component is missing, so a template may leave parts
// out; callers must test the pointer.
template <class T>
T* ChildComponent(const engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void LevelBt::BindChildren() {
    engine::Transform* t = transform();
    points = t->Find("Points");
    line = ChildComponent<engine::LineRenderer>(t, "Line");
    btIcon = ChildComponent<engine::SpriteRenderer>(t, "BtIcon");
    engine::Transform* p = t->Find("Panel");
    panel = p ? p->gameObject() : nullptr;
    numSr = ChildComponent<engine::SpriteRenderer>(t, "Panel/NumText");
    // Cleared first because RefreshLevelText can bind a second time, and a template without "Num"
    // must not keep old texts.
    numTexts.clear();
    if (engine::Transform* num = t->Find("Num"))
        numTexts = num->gameObject()->GetComponentsInChildren<engine::TextMesh>(true);
}

void LevelBt::Init(int level_, int passLevel) {
    BindChildren();
    if (line) line->gameObject()->SetActive(false);
    level = level_;
    for (engine::TextMesh* text : numTexts) text->SetText(std::to_string(level));
    RefreshBtSprite(passLevel);
}

void LevelBt::RefreshBtSprite(int passLevel) {
    // With passLevel 4, level 5 is current, levels 1 to 4 are passed, and level 6 and above are
    // locked.
    const bool current = level == passLevel + 1;
    const bool locked = level > passLevel + 1;
    if (locked) {
        if (panel) panel->SetActive(false);
        return;
    }
    if (panel) panel->SetActive(true);
    if (btIcon) {
        auto sprite = LevelMapModel::LoadSpriteWithAtlas(LevelMapModel::atlasName, LevelMapModel::atlasBt,
                                                         LevelMapModel::GetLevelBtName(current ? 1 : 2));
        // If the atlas gives no sprite, the icon keeps the one it has.
        if (sprite) btIcon->SetSprite(std::move(sprite));
    }
    const int stars = App::GamePrefs::Instance().LevelStar(level);
    // With 2 stars, Star1 and Star2 show and Star3 hides. Each star is set either way, so a
    // repeated refresh also corrects older states.
    for (int i = 1; i <= 3; ++i) {
        if (engine::Transform* star = transform()->Find("Panel/Star" + std::to_string(i)))
            star->gameObject()->SetActive(stars >= i);
    }
}

void LevelBt::SetNextBt(engine::Vector3 next) {
    std::vector<engine::Vector3> way;
    way.push_back(transform()->position());
    if (points) {
        for (int i = 0; i < points->childCount(); ++i) {
            engine::Transform* child = points->GetChild(i);
            // An inactive child is left out, so a waypoint can be switched off in the template
            // without being deleted.
            if (child && child->gameObject()->activeSelf()) way.push_back(child->position());
        }
    }
    way.push_back(next);
    const auto smooth = Common::Utils::DrawPathHelper(way, 5);
    // Kept even when the template has no line, because Paths() hands these points to callers.
    paths = Common::Utils::GetPathPoints(smooth, 1.0f);
    if (line) {
        // The points are world positions; in local space the button's own transform would be
        // applied to them again.
        line->SetUseWorldSpace(true);
        line->SetPositions(paths);
        line->gameObject()->SetActive(true);
    }
}

void LevelBt::ScaleTo(float first, float second) {
    // A quick tap calls Up while the sequence from Down may still run; without the kill both would
    // scale the same transform.
    btSize.Kill();
    btSize = engine::Sequence::Create();
    btSize.Append(engine::DoScale(transform(), first, 0.1f))
        .Append(engine::DoScale(transform(), second, 0.07f));
}

// Grows past the pressed size to 1.4, then settles at 1.3, which holds until Up dips to 0.9 and
// returns to 1.0.
void LevelBt::Down() {
    ScaleTo(1.4f, 1.3f);
}

void LevelBt::Up() {
    ScaleTo(0.9f, 1.0f);
}

void LevelBt::RefreshLevelText() {
    // Covers a call made before Init has bound the children.
    if (!numSr) BindChildren();
    if (!numSr) return;
    auto* map = LevelMapControl::Instance();
    const std::string digits = std::to_string(level);
    engine::Transform* first = numSr->transform();
    engine::Transform* parent = first->parent();
    std::vector<engine::SpriteRenderer*> srs{numSr};
    // Copies left from an earlier call are reused, so the digits never pile up.
    for (size_t i = 1; i < digits.size(); ++i) {
        const std::string name = "NumText_" + std::to_string(i);
        engine::Transform* existing = parent ? parent->Find(name) : nullptr;
        // The first digit uses numSr itself, so copies are needed from the second digit on: level
        // 120 uses "NumText_1" and "NumText_2".
        engine::GameObject* go =
            existing ? existing->gameObject() : engine::Instantiate(*numSr->gameObject(), parent);
        if (!go) break;
        go->SetName(name);
        if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) srs.push_back(sr);
    }
    // The factor drops by a quarter per extra digit: 1 for one digit, 0.75 for two, 0.5 for three.
    // The clamp keeps it from going negative.
    const float f = 1.0f - std::clamp((static_cast<float>(digits.size()) - 1.0f) * 0.25f, 0.0f, 1.0f);
    // Read before the loop, which rescales numSr first; read later, the factor would hit the
    // copies twice.
    const engine::Vector3 baseScale = first->localScale();
    float total = 0.0f;
    std::vector<float> widths;
    // srs never holds more entries than there are digits, so digits[i] stays in range even if a
    // copy could not be made.
    for (size_t i = 0; i < srs.size(); ++i) {
        if (map) {
            if (auto sprite = map->GetNumSprite(digits[i])) srs[i]->SetSprite(std::move(sprite));
        }
        srs[i]->SetSize(srs[i]->size() * f);
        srs[i]->transform()->SetLocalScale(baseScale * f);
        const float w = srs[i]->size().x * srs[i]->transform()->localScale().x;
        widths.push_back(w);
        total += w;
    }
    // Lays the digits side by side, centred on local x 0. Widths 2 and 4 total 6, so x starts at
    // -3 and the digits are centred at -2 and 1.
    float x = -total / 2.0f;
    for (size_t i = 0; i < srs.size(); ++i) {
        engine::Transform* t = srs[i]->transform();
        const engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({x + widths[i] / 2.0f, p.y, p.z});
        x += widths[i];
    }
}

}  // namespace LevelMap
