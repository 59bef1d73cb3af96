/*
 * Builds the card's object tree, dresses it for its kind and runs its movements. The three placing
 * initialisers store the card's data first and then call Init, which reads it to pick textures and
 * hang the overlay. Flights of the card's own transform go through moveTweener and turns of Rot
 * through rotTweener, so both can run at once while a new one replaces the old one in its slot.
 * isShow changes when a turn starts, not when it ends, so it tells the face the card is heading
 * for.
 */
#include "src/App/Game/CardItem.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweening.h"
#include "engine/util/Mathf.h"
#include "engine/util/Random.h"
#include "src/App/Game/CardRules.h"
#include "src/App/Game/FxControl.h"
#include "src/App/Game/Fx_Card_Skill.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/Game/SkillControl.h"
#include "src/VelkResFrame/ResMgr.h"

namespace Game {
namespace {

constexpr float kPictureDepth = -0.01f;  // rank and suit lie just in front of the body

// The quad gets a mesh but no texture. Body, Num and Color stay untextured until Init; only Back
// is given its picture while the tree is built.
engine::MeshRenderer* AddQuad(std::string name, engine::Transform* parent, engine::Vector3 localPos,
                              engine::Vector2 size, engine::Vector3 euler = {}) {
    auto* go = engine::GameObject::Create(std::move(name), parent);
    go->transform()->SetLocalPosition(localPos);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Quad(size.x, size.y));
    return go->AddComponent<engine::MeshRenderer>();
}

void SetTexture(engine::MeshRenderer* renderer, std::shared_ptr<engine::Texture2D> texture) {
    if (!renderer) return;
    auto material = renderer->material();
    material->SetTexture("_MainTex", std::move(texture));
}

std::shared_ptr<engine::Texture2D> LoadTexture(std::string_view folder, const std::string& name) {
    // A missing picture is logged by the loader; the card shows without it.
    return VelkResFrame::Mgr::ResMgr::LoadAb<engine::Texture2D>(folder, name);
}

}  // namespace

engine::GameObject* CardItem::MakeCardObject(std::string name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(std::move(name), parent);
    // Switched off before the children exist, so a half-built card isn't drawn; whoever uses the
    // card has to switch it on.
    go->SetActive(false);
    auto* rotGo = engine::GameObject::Create("Rot", go->transform());
    auto* cardGo = engine::GameObject::Create("Card", rotGo->transform());
    auto* mCard = engine::GameObject::Create("M_Card", cardGo->transform());
    AddQuad("Body", mCard->transform(), {}, {kWidth, kHeight});
    // The back faces the other way, so exactly one of the two is drawn.
    auto* back = AddQuad("Back", mCard->transform(), {}, {kWidth, kHeight}, {0.0f, 180.0f, 0.0f});
    SetTexture(back, LoadTexture(ResGameMgr::kCardTexFolder, "Card_Back"));
    // The two pictures stay inside the body and clear of each other: the rank spans y 0.21 to 0.63
    // and the suit -0.425 to 0.125, on a body reaching from -0.7 to 0.7.
    AddQuad("Num", cardGo->transform(), {-0.25f, 0.42f, kPictureDepth}, {0.42f, 0.42f});
    AddQuad("Color", cardGo->transform(), {0.0f, -0.15f, kPictureDepth}, {0.55f, 0.55f});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({kWidth, kHeight});
    go->AddComponent<CardItem>();
    return go;
}

// Only empty pointers are looked up, so a repeated Init keeps the parts it has. The paths must
// match the names given in MakeCardObject; a part that isn't found stays null, and the code using
// it checks for that.
void CardItem::FindParts() {
    if (!rot) rot = transform()->Find("Rot");
    if (!card) card = transform()->Find("Rot/Card");
    auto renderer = [this](std::string_view path) -> engine::MeshRenderer* {
        auto* t = transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    };
    if (!body) body = renderer("Rot/Card/M_Card/Body");
    if (!numMr) numMr = renderer("Rot/Card/Num");
    if (!colorMr) colorMr = renderer("Rot/Card/Color");
}

// Rank 12 of hearts gives "Def_Red_12", rank 1 of clubs "Def_Black_1". A random rank has to be
// settled before this is asked.
std::string CardItem::NumTextureName() const {
    const bool red = cardColor == CardColor::Heart || cardColor == CardColor::Diamond;
    return std::string("Def_") + (red ? "Red" : "Black") + "_" +
           std::to_string(static_cast<int>(cardNumType));
}

std::string CardItem::ColorTextureName() const {
    // The enum member's name doubles as the picture's name, so respelling a suit in MemberName
    // would also change which texture is loaded.
    return MemberName(cardColor);
}

// Reads the kind, rank and suit fields, so they must be set before the call. It may run again on
// the same card: the overlay is replaced and the textures are set anew.
void CardItem::Init() {
    numberCard = IsNumberKind(myCardSpecialType);
    // Starts true for normal cards as well as vines; DescribeState reports it for vines alone.
    isSkill = numberCard;
    FindParts();
    if (!rot || !card) engine::Log::Error("CardItem: ", name(), " lacks Rot or Rot/Card");
    // A vine card plays on the normal body, with the vine as an overlay.
    const MyCardSpecialType bodyKind =
        myCardSpecialType == MyCardSpecialType::Vine ? MyCardSpecialType::Normal : myCardSpecialType;
    SetTexture(body, ResGameMgr::Instance().GetCardBodySkin(bodyKind));
    MakeOverlay();
    // Hidden or shown on each Init, because the same object can change between a kind with a rank
    // and one without.
    if (numMr) numMr->SetForceHidden(!numberCard);
    if (colorMr) colorMr->SetForceHidden(!numberCard);
    isNumRandom = false;
    if (!numberCard) return;
    if (cardNumType == CardNumType::Random) {
        // The upper bound is exclusive, so this yields 1 to 13. It must come before the rank
        // picture is chosen, as the texture name contains the number.
        cardNumType = static_cast<CardNumType>(engine::Random::Range(1, 14));
        isNumRandom = true;
    }
    SetTexture(numMr, LoadTexture("Img/CardNum", NumTextureName()));
    SetTexture(colorMr, LoadTexture("Img/CardColor", ColorTextureName()));
}

void CardItem::MakeOverlay() {
    // The old overlay goes first, so a second Init doesn't stack two. The handle is cleared at
    // once because kinds without an overlay return early below.
    if (skillObj) engine::Destroy(skillObj.Get());
    skillObj.Reset();
    auto& fx = FxControl::Instance();
    engine::GameObject* overlay = nullptr;
    switch (myCardSpecialType) {
        case MyCardSpecialType::Vine:
            overlay = fx.Get_CardVine();
            break;
        case MyCardSpecialType::Lock:
            overlay = fx.Get_CardLock();
            break;
        case MyCardSpecialType::Key:
            overlay = fx.Get_CardKey();
            break;
        default:
            return;
    }
    if (!overlay) return;
    // Under the card node the overlay follows both the turns of Rot and the hint shake; the card's
    // root is the fallback when that node is missing.
    if (card)
        overlay->transform()->SetParent(card, false);
    else
        overlay->transform()->SetParent(transform(), false);
    overlay->transform()->SetLocalPosition({});
    skillObj = overlay;
}

void CardItem::InitUp(engine::Vector3 pos, float rot_z, CardNumType cardType, CardColor color,
                      std::vector<int> ups, std::vector<int> downs, int idx, MyCardSpecialType kind) {
    cardNumType = cardType;
    cardColor = color;
    upCards = std::move(ups);
    downCards = std::move(downs);
    index = idx;
    myCardSpecialType = kind;
    Init();
    cardStateType = CardStateType::Up;
    defPos = pos;
    transform()->SetPosition(pos);
    defRot_z = rot_z;
    if (rot) {
        // The tilt about x is taken from the tree as it stands and reused by the later turns of
        // this card.
        defRot_x = rot->localEulerAngles().x;
        // 360 - rot_z is the same angle as -rot_z: the half turn about the vertical axis mirrors
        // the lean. A card with rot_z 15 lies face down at 345 and turns up to 15.
        rot->SetLocalEulerAngles({defRot_x, -180.0f, 360.0f - rot_z});
    }
    isShow = false;
}

// The position isn't used: the card stays where its object is, and the caller places it.
void CardItem::InitDown(engine::Vector3 /*pos*/, CardNumType cardType, CardColor color,
                        MyCardSpecialType kind) {
    cardNumType = cardType;
    cardColor = color;
    myCardSpecialType = kind;
    // A stock card lies under nothing, so covers left from an earlier use are dropped.
    upCards.clear();
    Init();
    isShow = false;
    cardStateType = CardStateType::Down;
    if (rot) rot->SetLocalEulerAngles({0.0f, -180.0f, 0.0f});
}

// Rank and suit are ignored, since a booster is known by its kind alone. Init runs before the back
// is re-textured.
void CardItem::InitProps(engine::Vector3 pos, CardNumType /*cardType*/, CardColor /*color*/,
                         MyCardSpecialType kind) {
    myCardSpecialType = kind;
    Init();
    // A booster waits face down at its spot, yet the player must see which one it is.
    if (auto* back = transform()->Find("Rot/Card/M_Card/Back"))
        if (auto* r = back->gameObject()->GetComponent<engine::MeshRenderer>())
            SetTexture(r, ResGameMgr::Instance().GetCardBodySkin(myCardSpecialType));
    cardStateType = CardStateType::Props;
    transform()->SetPosition(pos);
    isShow = false;
    if (rot) rot->SetLocalEulerAngles({0.0f, -180.0f, 0.0f});
}

// Killing the running turn first keeps two tweens from pulling Rot to different angles; the new
// one sets out from wherever the card has got to. Without a Rot node nothing turns, though callers
// still update isShow.
void CardItem::TurnTo(engine::Vector3 euler, float duration) {
    if (!rot) return;
    rotTweener.Kill();
    rotTweener = engine::DoLocalRotate(rot, euler, duration);
}

void CardItem::SetPos(engine::Vector3 pos) {
    moveTweener.Kill();
    moveTweener = engine::DoMove(transform(), pos, 0.3f);
}

// Acts only on a change of face, so calling it repeatedly with the same value doesn't restart a
// turn.
void CardItem::RefreshShow(bool show) {
    if (isShow && !show) {
        TurnTo({defRot_x, -180.0f, 360.0f - defRot_z}, 0.5f);
        isShow = false;
    } else if (!isShow && show) {
        TurnTo({defRot_x, 0.0f, defRot_z}, 0.5f);
        isShow = true;
        // The overlay is started only when the card turns up; cards without one have an empty
        // skillObj and skip this.
        if (auto* overlay = Fx_Card_Skill::Of(skillObj.Get())) overlay->Show();
    }
}

// The target is local, so the card must already have the parent that localPos is meant for. The
// turn ends flat, without the table lean.
void CardItem::StartFlip(engine::Vector3 localPos) {
    moveTweener.Kill();
    moveTweener = engine::DoLocalMove(transform(), localPos, 0.5f);
    TurnTo({0.0f, 0.0f, 0.0f}, 0.5f);
    isShow = true;
}

void CardItem::ClickCard(engine::Vector3 localPos) {
    moveTweener.Kill();
    const engine::Vector3 c = transform()->localPosition();
    // Halfway across, but still at the starting height and already at the target depth. From (0,
    // 0, 0) to (4, -2, -1) the middle is (2, 0, -1), so the card travels sideways before it drops.
    const engine::Vector3 middle{(c.x + localPos.x) / 2.0f, c.y, localPos.z};
    moveTweener =
        engine::DoLocalPath(transform(), {c, middle, localPos}, 0.5f, engine::PathType::CatmullRom, 10);
    TurnTo({0.0f, 0.0f, 0.0f}, 0.5f);
    isShow = true;
}

void CardItem::Withdraw() {
    // Stock and booster cards only turn face down here; their position is left alone.
    if (cardStateType != CardStateType::Up) {
        isShow = false;
        TurnTo({0.0f, -180.0f, 0.0f}, 0.5f);
        return;
    }
    moveTweener.Kill();
    // defPos is a world position, so the way back is right whatever parent the card has by now.
    moveTweener = engine::DoMove(transform(), defPos, 0.5f);
    TurnTo({defRot_x, 0.0f, defRot_z}, 0.5f);
    isShow = true;
}

// Wobbles the inner card node, so it doesn't disturb a turn of Rot or a flight. The four steps
// follow one another and take 0.28 s in all.
void CardItem::Shake() {
    if (!card) return;
    // Levels the card first, so a shake begun during another doesn't start from a slant.
    card->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    engine::Sequence::Create()
        .Append(engine::DoLocalRotate(card, {0.0f, 0.0f, -30.0f}, 0.05f))
        .Append(engine::DoLocalRotate(card, {0.0f, 0.0f, 30.0f}, 0.1f))
        .Append(engine::DoLocalRotate(card, {0.0f, 0.0f, -15.0f}, 0.08f))
        .Append(engine::DoLocalRotate(card, {0.0f, 0.0f, 0.0f}, 0.05f));
}

// When SkillHide gives no copy, nothing rises.
void CardItem::DownFly() {
    if (engine::GameObject* copy = SkillControl::Instance().SkillHide(this)) {
        const float y = copy->transform()->position().y;
        engine::DoMoveY(copy->transform(), y + 1.0f, 0.6f);
    }
}

engine::Routine CardItem::PullIE(engine::Handle<engine::Transform> fxGame) {
    float t = 0.0f;
    while (fxGame) {
        co_await engine::WaitForEndOfFrame();
        // The target may have been destroyed during the wait, so the handle is checked again
        // before use.
        if (!fxGame) break;
        // Half a unit further back in z, so the card is drawn in behind the target.
        const engine::Vector3 target = fxGame->position() + engine::Vector3{0.0f, 0.0f, 0.5f};
        // Each step starts from the current position, so the small fractions add up. At 60 frames
        // a second, 54 frames bring t to only about 0.016, yet close roughly a third of the
        // distance to a still target.
        transform()->SetPosition(
            engine::Vector3::Lerp(transform()->position(), target, engine::Mathf::Clamp01(t)));
        if (t < 0.9f) t += 0.0003f;
    }
}

void CardItem::TornadoHide(engine::Transform* fxGame) {
    moveTweener.Kill();
    // Stops an earlier pull, so two routines don't tow the same card.
    engine::Routines::Stop(cor_Skill);
    if (fxGame) cor_Skill = engine::Routines::Start(PullIE(fxGame), this);
    const float side = engine::Random::Range(0, 2) == 0 ? 90.0f : -90.0f;
    // Delay and turn end at 0.89 s, just before the card is destroyed at 0.9 s.
    engine::DoRotate(transform(), {0.0f, side, 0.0f}, 0.6f).SetDelay(0.29f).SetEase(engine::Ease::InExpo);
    if (!rot) {
        // Without Rot there is no spin whose end could destroy the card, so a timed destroy takes
        // its place.
        engine::Destroy(gameObject(), 0.9f);
        return;
    }
    // 180 to 539 degrees, either way round. FastBeyond360 below keeps a spin of 500 from being
    // shortened to 140.
    const int spin = engine::Random::Range(180, 540) * (engine::Random::Range(0, 2) == 0 ? 1 : -1);
    rotTweener.Kill();
    // The callback holds a handle rather than a bare pointer, because the card may be gone by the
    // time the spin ends.
    engine::Handle<CardItem> self = this;
    rotTweener = engine::DoLocalRotate(rot, {0.0f, 90.0f, static_cast<float>(spin)}, 0.9f,
                                       engine::RotateMode::FastBeyond360)
                     .OnComplete([self] {
                         if (!self) return;
                         engine::Routines::Stop(self->cor_Skill);
                         engine::Destroy(self->gameObject());
                     });
}

void CardItem::Clear_3Hide() {
    engine::Destroy(gameObject());
}

void CardItem::RemapReferences(const Remap& map) {
    engine::Component::RemapReferences(map);
    // A copy's parts are its own children, not the original's.
    auto remap = [&map](auto*& p) {
        using T = std::remove_reference_t<decltype(*p)>;
        // A result of another type becomes null, and FindParts looks that part up again at the
        // next Init.
        if (p) p = dynamic_cast<T*>(map.Map(p));
    };
    remap(rot);
    remap(card);
    remap(body);
    remap(numMr);
    remap(colorMr);
    if (skillObj) skillObj = dynamic_cast<engine::GameObject*>(map.Map(skillObj.Get()));
    // The copied handles would still point at the original's tweens and routine, and the copy
    // could stop them; it starts with none.
    moveTweener = {};
    rotTweener = {};
    cor_Skill = {};
}

// A face-up heart of rank 12 shows "Def_Red_12 Heart". A booster waiting face down reports its
// body's picture, since InitProps puts the same skin on its back.
void CardItem::DescribeState(nlohmann::ordered_json& node) const {
    node["faceUp"] = isShow;
    node["rank"] = static_cast<int>(cardNumType);
    node["suit"] = MemberName(cardColor);
    node["kind"] = MemberName(myCardSpecialType);
    node["state"] = MemberName(cardStateType);
    node["index"] = index;
    node["playable"] = playable;
    if (myCardSpecialType == MyCardSpecialType::Vine) node["vine"] = isSkill;  // not cleared yet
    // What a player sees; the screen rectangle is the body's node, "Rot/Card/M_Card/Body".
    if (!isShow && cardStateType == CardStateType::Props)
        node["shows"] = body ? body->shownAssetName() : std::string();
    else if (!isShow)
        node["shows"] = "Card_Back";
    else if (numberCard)
        node["shows"] = NumTextureName() + " " + ColorTextureName();
    else
        node["shows"] = body ? body->shownAssetName() : std::string();
}

}  // namespace Game
