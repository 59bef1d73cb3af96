/*
 * Plays the scripted endings of cards: the game's rules decide that a card leaves, and this code
 * moves, cuts, fades and destroys what is seen. Booster effects are coroutines that check their
 * handles again after waits, while the vine and lock effects are chains of tween callbacks that do
 * the same. What fades is usually a picture copy, so the real card can be hidden or ended at once.
 * Such copies take their materials from ClipInstance and lose their colour through Fade. In the
 * booster effects cards come off the table list first, then animate, and RefreshShow runs only
 * after the last one has started.
 */
#include "src/App/Game/SkillControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweening.h"
#include "engine/util/Random.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/FxControl.h"
#include "src/App/Game/Fx_Card_Skill.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/Game/SoundId.h"
#include "src/App/GameModel.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/Utils.h"

namespace Game {
namespace {

constexpr const char* kBodyPath = "Rot/Card/M_Card/Body";
constexpr const char* kNumPath = "Rot/Card/Num";
constexpr const char* kColorPath = "Rot/Card/Color";
constexpr const char* kBackPath = "Rot/Card/M_Card/Back";
const engine::Color kFaded{1.0f, 1.0f, 1.0f, 0.0f};

// Tolerates a null root and a missing path, so callers can pass a copy that failed to instantiate
// and test only the result.
engine::Renderer* RendererAt(engine::GameObject* root, std::string_view path) {
    auto* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}

engine::Vector2 Xy(engine::Vector3 v) {
    return {v.x, v.y};
}

// Clear-three and tornado both pass over these kinds, which leave as a pair through LockKey. The
// card must not be null.
bool IsLockOrKey(const CardItem* card) {
    const auto kind = card->GetMyCardSpecialType();
    return kind == MyCardSpecialType::Lock || kind == MyCardSpecialType::Key;
}

/// A copy of a card's object that is only a picture: no card component, no collider, so it
/// takes no taps and no rule ever sees it.
engine::GameObject* PictureCopy(CardItem* card, engine::Transform* parent, bool worldPositionStays) {
    engine::GameObject* copy = engine::Instantiate(*card->gameObject(), parent, worldPositionStays);
    if (!copy) return nullptr;
    // The copy takes over the active state of its source, so it is switched on in case the card
    // was inactive.
    copy->SetActive(true);
    for (auto* c : copy->GetComponentsInChildren<CardItem>(true)) engine::Destroy(c);
    for (auto* c : copy->GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(false);
    return copy;
}

/// The overlay hung under a card object's "Rot/Card", if any.
Fx_Card_Skill* OverlayIn(engine::GameObject* cardObject) {
    // Looks only at direct children of "Rot/Card". Picture copies need this search because their
    // CardItem, and with it SkillObj, is being destroyed.
    auto* card = cardObject ? cardObject->transform()->Find("Rot/Card") : nullptr;
    if (!card) return nullptr;
    for (int i = 0; i < card->childCount(); ++i)
        if (auto* fx = Fx_Card_Skill::Of(card->GetChild(i)->gameObject())) return fx;
    return nullptr;
}

Fx_Card_Skill* OverlayOf(CardItem* card) {
    if (!card) return nullptr;
    if (auto* fx = Fx_Card_Skill::Of(card->SkillObj())) return fx;
    return OverlayIn(card->gameObject());
}

}  // namespace

void SkillControl::Init() {
    mat_Fx_Card_Clear_3_Clip = ResGameMgr::LoadMaterial("Mat_CardClip_Clear3");
    if (!mat_Fx_Card_Clear_3_Clip) {
        // The cut still shows right with the engine's own clip effect; only the asset is missing.
        engine::Log::Warning("SkillControl: no Mat_CardClip_Clear3, using the plain clip effect");
        // ClipInstance dereferences this material without a check, so Init must leave it set even
        // when the asset can't be loaded.
        mat_Fx_Card_Clear_3_Clip = std::make_shared<engine::Material>(engine::shaders::kClip);
        mat_Fx_Card_Clear_3_Clip->name = "Mat_CardClip_Clear3";
    }
}

std::shared_ptr<engine::Material> SkillControl::ClipInstance(
    const std::shared_ptr<engine::Material>& source) const {
    // A copy per use keeps cut, side and fade apart; on a shared material, fading one card would
    // fade every renderer that uses it. With no source, the clip material's own texture stays.
    auto instance = std::make_shared<engine::Material>(*mat_Fx_Card_Clear_3_Clip);
    if (source) instance->SetTexture("_MainTex", source->mainTexture);
    instance->SetFloat("_Height", 1.0f);
    return instance;
}

// ---------------------------------------------------------------- booster start

void SkillControl::StartFlipSkill(CardItem* cardItem) {
    if (!cardItem) return;
    StartCoroutine(StartFlipSkillIE(cardItem));
}

// The card comes in as a handle because the parameter lives in the coroutine frame across all the
// waits, where a raw pointer could outlast its card.
engine::Routine SkillControl::StartFlipSkillIE(engine::Handle<CardItem> card) {
    engine::Handle<GameControl> control = GameControl::Instance();
    if (!control || !card) co_return;
    control->SetIsSkill(true);
    card->EndAnim();
    auto* t = card->transform();
    engine::DoMove(t, {0.0f, 0.0f, -2.0f}, 0.3f);
    engine::Sequence::Create()
        .Append(engine::DoScale(t, 1.5f, 0.3f))
        .Append(engine::DoScale(t, 1.4f, 0.1f))
        .SetTarget(t);
    // Just longer than the entrance: the move takes 0.3 s and the scaling 0.3 + 0.1 = 0.4 s, so
    // the effect starts with the card at rest in the centre.
    co_await engine::WaitForSeconds(0.42f);
    if (!control) co_return;
    // The card gone meanwhile (a new deal) ends the effect, never the table's taps.
    const MyCardSpecialType kind = card ? card->GetMyCardSpecialType() : MyCardSpecialType::Normal;
    switch (kind) {
        case MyCardSpecialType::Tornado:
            co_await SkillTornado(card);
            break;
        case MyCardSpecialType::Clear_3:
            co_await SkillClear_3(card);
            break;
        default:
            co_await engine::NextFrame();
            // Only boosters have an effect here. Any other card (a vine, lock or key from a
            // stock) would stay in front of the table, catching the taps meant for the cards
            // under it, so it leaves with a fading copy.
            if (card) SkillHide(card.Get());
            break;
    }
    co_await engine::NextFrame();
    // While the table lives, each branch above comes back here, so the flag raised at the start is
    // lowered again. A new effect must also return rather than wait forever, or taps stay blocked.
    if (control) control->SetIsSkill(false);
}

// ---------------------------------------------------------------- clear-three

engine::Routine SkillControl::SkillClear_3(engine::Handle<CardItem> card) {
    engine::Handle<GameControl> control = GameControl::Instance();
    co_await engine::WaitForSeconds(0.2f);
    if (card) engine::Destroy(card->gameObject());
    if (!control) co_return;
    auto tops = control->GetAllTopCards();
    // The loop below takes cards from the front, so shuffling first makes the three a random
    // choice among the uncovered cards.
    Common::Utils::Shuffle(tops, -1);
    std::vector<engine::Handle<CardItem>> picked;
    // Two lists of the same cards: raw pointers for RemoveCards, used before the next wait, and
    // handles for the loop that waits between cuts.
    std::vector<CardItem*> removed;
    for (auto* top : tops) {
        // Three is a maximum. With two eligible cards two are cut, and with none the routine still
        // refreshes the table and finishes.
        if (picked.size() == 3) break;
        if (IsLockOrKey(top)) continue;
        picked.emplace_back(top);
        removed.push_back(top);
    }
    // All picks leave the table together, before the first cut. With three cards the cuts then
    // start at 0, 0.2 and 0.4 s, and the refresh follows 0.3 s after the last.
    control->RemoveCards(removed);
    for (size_t i = 0; i < picked.size(); ++i) {
        if (i > 0) co_await engine::WaitForSeconds(0.2f);
        if (!control) co_return;
        if (picked[i]) Clear_3Card(picked[i].Get());
    }
    co_await engine::WaitForSeconds(0.3f);
    if (!control) co_return;
    control->RefreshShow();
    co_await engine::WaitForSeconds(0.3f);
}

void SkillControl::Clear_3Card(CardItem* card) {
    const engine::Vector3 pos = card->transform()->position();
    engine::GameObject* fx = FxControl::Instance().Show_CardClear_3();
    App::GameModel::Instance().AddUpScore(Xy(pos));
    if (fx) {
        fx->transform()->SetPosition(pos + engine::Vector3{0.0f, 0.0f, -1.0f});
        auto* p1 = fx->transform()->Find("Cards/P1");
        auto* p2 = fx->transform()->Find("Cards/P2");
        // Each half is a whole copy of the card under its own holder. Zeroing the local position
        // puts it exactly on the holder, which then carries it.
        engine::GameObject* c1 = p1 ? PictureCopy(card, p1, false) : nullptr;
        engine::GameObject* c2 = p2 ? PictureCopy(card, p2, false) : nullptr;
        if (c1) c1->transform()->SetLocalPosition({});
        if (c2) c2->transform()->SetLocalPosition({});
        // One number picks both the flight clip and the cut line, so they must stay in step: 1
        // plays "Fx_Card_Clear_3_Fly1" and cuts at +kClipRate, 2 plays "Fx_Card_Clear_3_Fly2" and
        // cuts at -kClipRate.
        const int n = engine::Random::Range(1, 3);
        if (auto* anim = fx->GetComponent<engine::Animation>())
            anim->Play("Fx_Card_Clear_3_Fly" + std::to_string(n));
        // Each half keeps its own side of the cut: P1 the upper, P2 the lower.
        auto cut = [&](engine::GameObject* copy, bool overturn) {
            if (!copy) return;
            for (const char* path : {kBodyPath, kNumPath}) {
                auto* r = RendererAt(copy, path);
                if (!r) continue;
                auto m = ClipInstance(r->sharedMaterial());
                if (overturn) m->SetFloat("_ClipOverturn", 1.0f);
                r->SetMaterial(m);
                SkillClear_3_Hide(m, n, copy);
            }
        };
        cut(c1, false);
        cut(c2, true);
        // The suit isn't cut. It is hidden on the upper half and stays whole on the lower one,
        // where number 0 sets no cut line and leaves only the fade.
        if (auto* suit = RendererAt(c1, kColorPath)) suit->SetForceHidden(true);
        if (auto* suit = RendererAt(c2, kColorPath)) {
            auto m = ClipInstance(suit->sharedMaterial());
            suit->SetMaterial(m);
            SkillClear_3_Hide(m, 0, c2);
        }
        // A vine still on the card is cut with it.
        Fx_Card_Skill* o1 = OverlayIn(c1);
        Fx_Card_Skill* o2 = OverlayIn(c2);
        if (o1 && o2) {
            auto m1 = ClipInstance(o1->mat());
            auto m2 = ClipInstance(o2->mat());
            m2->SetFloat("_ClipOverturn", 1.0f);
            o1->SetMat(m1);
            o2->SetMat(m2);
            SkillClear_3_Hide(m1, n, c1);
            SkillClear_3_Hide(m2, n, c2);
        }
        // The fades end after 0.5 + 0.5 = 1 s, so the halves are already transparent when the
        // effect takes them with it.
        engine::Destroy(fx, 2.0f);
    }
    Common::AudioMgr::PlaySound3D(SoundId::Clear);
    // Outside the effect's branch, like the score and the sound: a missing effect costs only the
    // picture, and the card still ends.
    card->Clear_3Hide();
}

void SkillControl::SkillClear_3_Hide(const std::shared_ptr<engine::Material>& material, int num,
                                     engine::Object* owner) {
    if (!material) return;
    engine::Log::Info("num:", num);
    // Both halves get the same signed rate and differ only in "_ClipOverturn", so their edges meet
    // on one line.
    if (num == 2)
        material->SetFloat("_ClipRateY", -kClipRate);
    else if (num == 1)
        material->SetFloat("_ClipRateY", kClipRate);
    Fade(material, owner);
}

void SkillControl::Fade(const std::shared_ptr<engine::Material>& material, engine::Object* owner) {
    if (!material) return;
    // The tween's functions hold this shared pointer, which keeps the material alive for as long
    // as the tween needs it.
    auto m = material;
    engine::Tween::To([m] { return m->color; },
                      [m](engine::Color c) {
                          m->color = c;
                          m->MarkChanged();
                      },
                      kFaded, 0.5f)
        .SetDelay(0.5f)
        .SetTarget(owner);
}

// ---------------------------------------------------------------- tornado

engine::Routine SkillControl::SkillTornado(engine::Handle<CardItem> card) {
    engine::Handle<GameControl> control = GameControl::Instance();
    if (!control) co_return;
    engine::Handle<engine::GameObject> fx = FxControl::Instance().Show_CardTornado();
    engine::Handle<engine::Transform> pull;
    engine::Transform* point = fx ? fx->transform()->Find("Card/Point") : nullptr;
    if (fx) pull = fx->transform()->Find("TornadoAnim/Particle System");
    // The point belongs to the effect, so destroying the effect at the end also destroys the
    // booster card. Without a point the card gets its own delayed destruction.
    if (card && point) {
        // The booster card goes with the funnel and dies with it.
        card->EndAnim();
        card->transform()->SetParent(point, false);
        card->transform()->SetLocalPosition({});
    } else if (card) {
        engine::Destroy(card->gameObject(), 2.0f);
    }
    auto tops = control->GetAllTopCards();
    Common::Utils::Shuffle(tops, -1);
    Common::AudioMgr::PlaySound(SoundId::Tornado);
    // Handles, because the list is read again only after the wait. The filter below then drops
    // cards that were destroyed or have left the table list.
    std::vector<engine::Handle<CardItem>> pending(tops.begin(), tops.end());
    co_await engine::WaitForSeconds(0.2f);
    if (!control) co_return;
    std::vector<engine::Handle<CardItem>> victims;
    std::vector<CardItem*> removed;
    for (auto& h : pending) {
        // A card may have left the table during the wait (a lock pair, a play).
        if (!h || IsLockOrKey(h.Get())) continue;
        if (std::find(control->CardItems().begin(), control->CardItems().end(), h.Get()) ==
            control->CardItems().end())
            continue;
        victims.push_back(h);
        removed.push_back(h.Get());
    }
    control->RemoveCards(removed);
    // Unlike clear-three there is no limit on the number. Five victims start at 0, 0.1, 0.2, 0.3
    // and 0.4 s; one that is gone by its turn is skipped.
    for (size_t i = 0; i < victims.size(); ++i) {
        if (i > 0) co_await engine::WaitForSeconds(0.1f);
        if (!control) co_return;
        if (!victims[i]) continue;
        App::GameModel::Instance().AddUpScore(Xy(victims[i]->transform()->position()));
        victims[i]->TornadoHide(pull.Get());
    }
    co_await engine::WaitForSeconds(0.2f);
    if (!control) co_return;
    control->RefreshShow();
    co_await engine::WaitForSeconds(1.0f);
    if (fx) engine::Destroy(fx.Get(), 2.0f);
}

// ---------------------------------------------------------------- vine

void SkillControl::ClearVine(CardItem* vineCard, CardItem* usedCard) {
    if (!vineCard || !usedCard) return;
    auto* t = usedCard->transform();
    const engine::Vector3 a = t->position();
    const engine::Vector3 v = vineCard->transform()->position();
    // The vine's place at the thrown card's own depth, so the flight and the distance test below
    // stay in one plane.
    const engine::Vector3 z{v.x, v.y, a.z};
    engine::Vector3 d{z.x - a.x, z.y - a.y, 0.0f};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Cards at the same spot have no direction; the zero vector avoids a division by zero and the
    // path then just drops two units.
    d = len > 0.00001f ? engine::Vector3{d.x / len, d.y / len, 0.0f} : engine::Vector3{};
    // From (0, -4) to a vine at (3, 0) the length is 5 and the direction (0.6, 0.8), so the path
    // ends at (3 + 4.8, 0 + 6.4 - 2) = (7.8, 4.4), well beyond the vine.
    const engine::Vector3 control[] = {a, z, z + d * 8.0f + engine::Vector3{0.0f, -2.0f, 0.0f}};
    std::vector<engine::Vector3> points = Common::Utils::GetPathPoints(control, 1.0f);

    usedCard->EndAnim();
    engine::Handle<CardItem> used = usedCard;
    engine::Handle<CardItem> vine = vineCard;
    engine::DoScale(t, 1.2f, 0.3f).OnComplete([used, vine, z, points = std::move(points)] {
        if (!used) return;
        auto* ut = used->transform();
        engine::DoRotate(ut, {70.0f, 0.0f, 0.0f}, 0.4f);
        // Each loop adds a full turn. Twenty loops last 6 s, far longer than the 1.2 s flight, so
        // the spin runs until the card is destroyed.
        if (auto* rot = used->Rot())
            engine::DoLocalRotate(rot, {0.0f, 0.0f, 360.0f}, 0.3f, engine::RotateMode::LocalAxisAdd)
                .SetLoops(20, engine::LoopType::Incremental)
                .SetEase(engine::Ease::Linear);
        // The throw pays when the card has passed the vine: its distance stops shrinking.
        auto best = std::make_shared<float>(std::numeric_limits<float>::max());
        auto triggered = std::make_shared<bool>(false);
        engine::DoPath(ut, points, 1.2f, engine::PathType::CatmullRom, 10)
            .SetEase(engine::Ease::InSine)
            .OnUpdate([used, vine, z, best, triggered] {
                if (*triggered || !used) return;
                // Distances of 0.9, 0.2 and 0.5 on successive updates trigger on the third. The
                // flag then keeps score and sound from coming twice.
                const float dist = (used->transform()->position() - z).magnitude();
                if (dist < *best) {
                    *best = dist;
                    return;
                }
                *triggered = true;
                Common::AudioMgr::PlaySound3D(SoundId::Clear);
                if (!vine) return;
                App::GameModel::Instance().AddUpScore(Xy(vine->transform()->position()));
                Fx_Card_Skill* overlay = OverlayOf(vine.Get());
                Fx_Card_Skill::Trigger(overlay ? overlay->Game() : nullptr, "Stop");
            })
            .OnComplete([used] {
                if (used) engine::Destroy(used->gameObject());
            });
    });
}

// ---------------------------------------------------------------- lock and key

void SkillControl::LockKey(CardItem* keyCard, CardItem* lockCard) {
    if (!keyCard || !lockCard) return;
    Fx_Card_Skill* key = OverlayOf(keyCard);
    Fx_Card_Skill* lock = OverlayOf(lockCard);
    if (!key || !lock || !key->CoreObj() || !lock->CoreObj()) {
        // Nothing to animate, but the pair has left the table: it must not stay on screen.
        engine::Log::Warning("SkillControl: lock or key without its overlay; hiding the pair");
        keyCard->gameObject()->SetActive(false);
        lockCard->gameObject()->SetActive(false);
        return;
    }
    engine::Transform* table = GameControl::Instance() ? GameControl::Instance()->transform() : nullptr;
    // The overlays leave their cards before SkillHide runs, so deactivating the cards doesn't hide
    // them and the fading copies don't contain them. The world position is kept except for the
    // common depth.
    for (Fx_Card_Skill* o : {key, lock}) {
        auto* ot = o->Game()->transform();
        const engine::Vector3 p = ot->position();
        ot->SetParent(table, true);
        ot->SetPosition({p.x, p.y, -1.0f});
    }
    auto* keyT = key->Game()->transform();
    engine::Sequence::Create()
        .Append(engine::DoScale(keyT, 1.5f, 0.2f))
        .Append(engine::DoScale(keyT, 1.0f, 0.2f))
        .SetTarget(keyT);
    engine::Handle<engine::GameObject> keyCore = key->CoreObj();
    engine::Handle<engine::GameObject> lockCore = lock->CoreObj();
    engine::Handle<engine::GameObject> lockGame = lock->Game();
    engine::Handle<CardItem> keyH = keyCard;
    engine::Handle<CardItem> lockH = lockCard;
    auto* coreT = keyCore->transform();
    engine::DoLocalRotate(coreT, {0.0f, 0.0f, 0.0f}, 0.5f);
    // The target is read after the overlays were moved, so it already has their new depth. The
    // key's pulse takes 0.4 s and is over before this 0.5 s flight ends.
    engine::DoMove(coreT, lockCore->transform()->position(), 0.5f)
        .OnComplete([keyCore, lockCore, lockGame, keyH, lockH] {
            Common::AudioMgr::PlaySound(SoundId::Unlock);
            if (auto* o = lockGame ? Fx_Card_Skill::Of(lockGame.Get()) : nullptr) o->Play();
            if (keyCore) engine::Destroy(keyCore.Get());
            // The key's core vanishes on contact, while the lock's stays 2 s longer as its overlay
            // plays.
            if (lockCore) engine::Destroy(lockCore.Get(), 2.0f);
            for (const auto& h : {keyH, lockH}) {
                if (!h) continue;
                if (engine::GameObject* copy = SkillControl::Instance().SkillHide(h.Get())) {
                    const float y = copy->transform()->position().y;
                    engine::DoMoveY(copy->transform(), y - 1.0f, 0.6f);
                }
            }
        });
}

// ---------------------------------------------------------------- fading exit

engine::GameObject* SkillControl::SkillHide(CardItem* cardItem) {
    if (!cardItem) return nullptr;
    // The copy is taken while the card is still whole, and the card is hidden even if copying
    // fails.
    engine::GameObject* copy = PictureCopy(cardItem, nullptr, true);
    cardItem->EndAnim();
    cardItem->gameObject()->SetActive(false);
    if (!copy) return nullptr;
    // Read after EndAnim, so the copy stands where that call leaves the card.
    copy->transform()->SetPosition(cardItem->transform()->position());
    if (auto* suit = RendererAt(copy, kColorPath)) suit->SetForceHidden(true);
    // The back fades too: a stock card leaves face down.
    for (const char* path : {kBodyPath, kNumPath, kBackPath}) {
        auto* r = RendererAt(copy, path);
        if (!r) continue;
        auto m = ClipInstance(r->sharedMaterial());
        r->SetMaterial(m);
        Fade(m, copy);
    }
    return copy;
}

}  // namespace Game
