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
#include "engine/tween/Tweening.h"
#include "engine/util/Random.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/VelkResFrame/ResMgr.h"

namespace Game {
namespace {

constexpr float kPictureDepth = -0.01f;  // rank and suit lie just in front of the body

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

bool IsNumberKind(MyCardSpecialType kind) {
    return kind == MyCardSpecialType::Normal || kind == MyCardSpecialType::Vine;
}

}  // namespace

engine::GameObject* CardItem::MakeCardObject(std::string name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(std::move(name), parent);
    go->SetActive(false);
    auto* rotGo = engine::GameObject::Create("Rot", go->transform());
    auto* cardGo = engine::GameObject::Create("Card", rotGo->transform());
    auto* mCard = engine::GameObject::Create("M_Card", cardGo->transform());
    AddQuad("Body", mCard->transform(), {}, {kWidth, kHeight});
    // The back faces the other way, so exactly one of the two is drawn.
    auto* back = AddQuad("Back", mCard->transform(), {}, {kWidth, kHeight}, {0.0f, 180.0f, 0.0f});
    SetTexture(back, LoadTexture(ResGameMgr::kCardTexFolder, "Card_Back"));
    AddQuad("Num", cardGo->transform(), {-0.25f, 0.42f, kPictureDepth}, {0.42f, 0.42f});
    AddQuad("Color", cardGo->transform(), {0.0f, -0.15f, kPictureDepth}, {0.55f, 0.55f});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({kWidth, kHeight});
    go->AddComponent<CardItem>();
    return go;
}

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

std::string CardItem::NumTextureName() const {
    const bool red = cardColor == CardColor::Heart || cardColor == CardColor::Diamond;
    return std::string("Def_") + (red ? "Red" : "Black") + "_" + std::to_string(static_cast<int>(cardNumType));
}

std::string CardItem::ColorTextureName() const { return MemberName(cardColor); }

void CardItem::Init() {
    numberCard = IsNumberKind(myCardSpecialType);
    isSkill = numberCard;
    FindParts();
    if (!rot || !card) engine::Log::Error("CardItem: ", name(), " lacks Rot or Rot/Card");
    // A vine card plays on the normal body; its overlay belongs to the special-card effects.
    const MyCardSpecialType bodyKind =
        myCardSpecialType == MyCardSpecialType::Vine ? MyCardSpecialType::Normal : myCardSpecialType;
    SetTexture(body, ResGameMgr::Instance().GetCardBodySkin(bodyKind));
    if (numMr) numMr->SetForceHidden(!numberCard);
    if (colorMr) colorMr->SetForceHidden(!numberCard);
    isNumRandom = false;
    if (!numberCard) return;
    if (cardNumType == CardNumType::Random) {
        cardNumType = static_cast<CardNumType>(engine::Random::Range(1, 14));
        isNumRandom = true;
    }
    SetTexture(numMr, LoadTexture("Img/CardNum", NumTextureName()));
    SetTexture(colorMr, LoadTexture("Img/CardColor", ColorTextureName()));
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
        defRot_x = rot->localEulerAngles().x;
        rot->SetLocalEulerAngles({defRot_x, -180.0f, 360.0f - rot_z});
    }
    isShow = false;
}

void CardItem::InitDown(engine::Vector3 /*pos*/, CardNumType cardType, CardColor color, MyCardSpecialType kind) {
    cardNumType = cardType;
    cardColor = color;
    myCardSpecialType = kind;
    upCards.clear();
    Init();
    isShow = false;
    cardStateType = CardStateType::Down;
    if (rot) rot->SetLocalEulerAngles({0.0f, -180.0f, 0.0f});
}

void CardItem::InitProps(engine::Vector3 pos, CardNumType /*cardType*/, CardColor /*color*/, MyCardSpecialType kind) {
    myCardSpecialType = kind;
    Init();
    cardStateType = CardStateType::Props;
    transform()->SetPosition(pos);
    isShow = false;
    if (rot) rot->SetLocalEulerAngles({0.0f, -180.0f, 0.0f});
}

void CardItem::TurnTo(engine::Vector3 euler, float duration) {
    if (!rot) return;
    rotTweener.Kill();
    rotTweener = engine::DoLocalRotate(rot, euler, duration);
}

void CardItem::SetPos(engine::Vector3 pos) {
    moveTweener.Kill();
    moveTweener = engine::DoMove(transform(), pos, 0.3f);
}

void CardItem::RefreshShow(bool show) {
    if (isShow && !show) {
        TurnTo({defRot_x, -180.0f, 360.0f - defRot_z}, 0.5f);
        isShow = false;
    } else if (!isShow && show) {
        TurnTo({defRot_x, 0.0f, defRot_z}, 0.5f);
        isShow = true;
    }
}

void CardItem::StartFlip(engine::Vector3 localPos) {
    moveTweener.Kill();
    moveTweener = engine::DoLocalMove(transform(), localPos, 0.5f);
    TurnTo({0.0f, 0.0f, 0.0f}, 0.5f);
    isShow = true;
}

void CardItem::ClickCard(engine::Vector3 localPos) {
    moveTweener.Kill();
    const engine::Vector3 c = transform()->localPosition();
    const engine::Vector3 middle{(c.x + localPos.x) / 2.0f, c.y, localPos.z};
    moveTweener = engine::DoLocalPath(transform(), {c, middle, localPos}, 0.5f, engine::PathType::CatmullRom, 10);
    TurnTo({0.0f, 0.0f, 0.0f}, 0.5f);
    isShow = true;
}

void CardItem::Withdraw() {
    if (cardStateType != CardStateType::Up) {
        isShow = false;
        TurnTo({0.0f, -180.0f, 0.0f}, 0.5f);
        return;
    }
    moveTweener.Kill();
    moveTweener = engine::DoMove(transform(), defPos, 0.5f);
    TurnTo({defRot_x, 0.0f, defRot_z}, 0.5f);
    isShow = true;
}

void CardItem::Shake() {
    if (!card) return;
    card->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    engine::Sequence::Create()
        .Append(engine::DoLocalRotate(card, {0.0f, 0.0f, -30.0f}, 0.05f))
        .Append(engine::DoLocalRotate(card, {0.0f, 0.0f, 30.0f}, 0.1f))
        .Append(engine::DoLocalRotate(card, {0.0f, 0.0f, -15.0f}, 0.08f))
        .Append(engine::DoLocalRotate(card, {0.0f, 0.0f, 0.0f}, 0.05f));
}

void CardItem::DownFly() {
    // The fading copy of the special-card effects is stood in for by the card itself rising
    // and then going away; it has left every pile by now.
    moveTweener.Kill();
    engine::Handle<engine::GameObject> self = gameObject();
    const engine::Vector3 p = transform()->position();
    moveTweener = engine::DoMove(transform(), {p.x, p.y + 1.0f, p.z}, 0.6f).OnComplete([self] {
        if (self) engine::Destroy(self.Get());
    });
}

void CardItem::DescribeState(nlohmann::ordered_json& node) const {
    node["faceUp"] = isShow;
    node["rank"] = static_cast<int>(cardNumType);
    node["suit"] = MemberName(cardColor);
    node["kind"] = MemberName(myCardSpecialType);
    node["state"] = MemberName(cardStateType);
    node["index"] = index;
    node["playable"] = playable;
    // What a player sees; the screen rectangle is the body's node, "Rot/Card/M_Card/Body".
    if (!isShow) node["shows"] = "Card_Back";
    else if (numberCard) node["shows"] = NumTextureName() + " " + ColorTextureName();
    else node["shows"] = body ? body->shownAssetName() : std::string();
}

}  // namespace Game
