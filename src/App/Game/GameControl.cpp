/*
 * Runs one level of the card table from deal to win or give-up. Start looks up the scene's
 * children and calls RefreshLevel, whose routine LevelIE clears the piles, deals, fits the camera
 * and at last lets taps in. A tap then goes from Update to TapAt, and on to a button, a stock turn
 * or a card move. Moves change the pile lists and the cover count together, then refresh what lies
 * face up, what may be played and which buttons show. A table found empty by RefreshShow starts
 * the win.
 */
#include "src/App/Game/GameControl.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweening.h"
#include "engine/util/Random.h"
#include "src/App/AdMgr.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/GuideControl.h"
#include "src/App/Game/LevelMgr.h"
#include "src/App/Game/SkillControl.h"
#include "src/App/Game/SoundId.h"
#include "src/App/Game/TableFit.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/SceneType.h"
#include "src/App/Transition.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/Utils.h"

namespace Game {
namespace {

// Set by Awake and cleared by OnDestroy, so it is null while no table is awake.
GameControl* g_instance = nullptr;

// A null card counts as not listed, so it can't match an entry whose card is gone.
bool Contains(const CardList& list, const CardItem* card) {
    return card && std::find(list.begin(), list.end(), card) != list.end();
}

// A card that isn't listed leaves the list as it was. TapAt and TakeFromTable rely on this and
// call it without looking first.
void Erase(CardList& list, const CardItem* card) {
    list.erase(std::remove(list.begin(), list.end(), card), list.end());
}

/// Drops the entries whose card is gone; true when any was.
bool EraseDead(CardList& list) {
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& h) { return !h; }), list.end());
    return list.size() != before;
}

// Runs a window hook; an empty one only leaves a log line, so the rules go on without that window.
void Call(const std::function<void()>& fn, std::string_view what) {
    if (fn)
        fn();
    else
        engine::Log::Info("GameControl: ", what, " (no window)");
}

}  // namespace

GameControl* GameControl::Instance() {
    return g_instance;
}

// The hooks live in a function static, so they can be filled in before a table exists and stay set
// when the table is destroyed.
GameControl::Windows& GameControl::windows() {
    static Windows w;
    return w;
}

void GameControl::Awake() {
    g_instance = this;
}

// Clears the pointer only if it is still this table's: another table may have woken before this
// one was destroyed, and must stay registered.
void GameControl::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void GameControl::Start() {
    if (auto* t = transform()->Find("CardItem")) cardPrefab = t->gameObject();
    auto child = [this](std::string_view path) -> engine::GameObject* {
        auto* t = transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    // The three buttons may be missing from the scene. Their handles then stay empty, and later
    // uses test them first.
    withdrawObj = child("Withdraw");
    moreCardObj = child("MoreCard");
    endObj = child("End");
    // Unlike the buttons, the two pile points are made when missing, because discarded cards need
    // userdPoint as their parent.
    if (auto* u = child("UsedPoint"))
        userdPoint = u->transform();
    else
        userdPoint = engine::GameObject::Create("UsedPoint", transform())->transform();
    if (auto* p = child("PropsPoint"))
        propsPoint = p->transform();
    else
        propsPoint = engine::GameObject::Create("PropsPoint", transform())->transform();
    userdPoint->SetPosition(usedPos);
    propsPoint->SetPosition(propsPos);
    // The template stays inactive and serves only as a source of copies; the code that makes a
    // card switches the copy on.
    if (cardPrefab)
        cardPrefab->SetActive(false);
    else
        engine::Log::Error("GameControl: no card template CardItem under ", name());
    RefreshLevel();
    if (withdrawObj) withdrawObj->transform()->SetPosition(withdrawPos);
    // The objects are hidden and their flags cleared together. MoreCardRefrsh trusts the flags, so
    // one left true over a hidden button would suppress its entrance.
    if (moreCardObj) moreCardObj->SetActive(false);
    if (endObj) endObj->SetActive(false);
    moreCardIsShow = false;
    endIsShow = false;
    Common::AudioMgr::PlayBGM(SoundId::GameMusic);
}

void GameControl::RefreshLevel() {
    // A level that didn't load would be won at once on an empty table: nothing is dealt, nothing
    // passed; the player is told and goes back to the map.
    if (!LevelMgr::Instance().IsPlayable(App::GamePrefs::Instance().CurLevel())) {
        App::AppFaceMgr::Instance().Notice(LevelMgr::kBrokenNotice);
        App::Transition::LoadScene(App::SceneType::Main, {}, App::Transition::kDefaultDuration);
        return;
    }
    // The rank pools are refilled by the deal itself (Dealer::DealLevel).
    engine::Routines::Stop(levelCor);
    // With isStart false, CanMove refuses taps until LevelIE has finished dealing. Clearing
    // winStarted lets the win sequence run again for the new deal.
    isStart = false;
    isGameOver = false;
    winStarted = false;
    levelCor = engine::Routines::Start(LevelIE(), this);
    Call(windows().openGame, "open UIGame");
    if (App::GamePrefs::Instance().CurLevel() == 1) Call(windows().openHint, "open UIHint");
}

// Destroys the cards' game objects, skipping entries whose card is already gone, and leaves the
// list empty.
void GameControl::DestroyAll(CardList& list) {
    for (auto& card : list)
        if (card) engine::Destroy(card->gameObject());
    list.clear();
}

// Moves call this first so that they can use list entries without testing them. A lost stock,
// discard or booster card needs nothing more than leaving its list.
void GameControl::PruneDead() {
    EraseDead(bottomCardItems);
    EraseDead(usedCardItems);
    EraseDead(propCardItems);
    // While no table card was lost the cover count still holds. This return also ends the
    // recursion: RefreshShow below calls PruneDead again, and that pass finds nothing dead.
    if (!EraseDead(cardItems)) return;
    // The lost card no longer covers anything: count the cover again from the cards still here.
    std::vector<std::vector<int>> upCards;
    // The smaller of the two sizes keeps the indexes valid when the cover holds fewer cards than
    // the level data, such as the empty cover set at the start of a deal.
    const size_t n = std::min(static_cast<size_t>(cover.Count()), levelData.showCards.size());
    upCards.reserve(n);
    for (size_t k = 0; k < n; ++k) upCards.push_back(levelData.showCards[k].upCards);
    // Marks the deal indexes still on the table. With cards 0 to 3 dealt and only 0 and 3 listed,
    // the new cover starts with four cards and then removes 1 and 2, whether those were played or
    // destroyed.
    std::vector<bool> listed(n, false);
    for (auto& card : cardItems)
        if (card->Index() >= 0 && static_cast<size_t>(card->Index()) < n) listed[card->Index()] = true;
    cover = TableCover(upCards);
    for (size_t k = 0; k < n; ++k)
        if (!listed[k]) cover.Remove(static_cast<int>(k));
    RefreshShow();  // turns up what it covered (and wins on an emptied table)
}

// Deals the current level and brings in the chosen boosters, waiting between the steps. It
// dereferences the level data without a test, so it must be started only after the IsPlayable
// check in RefreshLevel.
engine::Routine GameControl::LevelIE() {
    DestroyAll(cardItems);
    cover = {};
    DestroyAll(bottomCardItems);
    DestroyAll(usedCardItems);
    DestroyAll(propCardItems);
    level = App::GamePrefs::Instance().CurLevel();
    levelData = *LevelMgr::Instance().GetLevelData(level);
    SetLevelData();
    auto& model = App::GameModel::Instance();
    // Comes after SetLevelData, because the fit counts the stock cards, and before ClearGameData,
    // while the chosen boosters are still read from the model.
    FitCamera(static_cast<int>(model.pregamePropsTypes.size()));
    model.InitData(level, levelData, static_cast<int>(bottomCardItems.size()));
    RefreshWithdraw();
    RefreshMoreCard();
    RefreshBottomCardOrderLayer(true);
    co_await engine::WaitForSeconds(0.3f);
    // The first stock card is turned before RefreshShow, so there is a discard top to measure the
    // table cards against. Taps are still refused here, as isStart is false.
    StartFlip();
    RefreshShow();
    co_await engine::WaitForSeconds(0.3f);
    // Copied, because the loop below runs across many frames and must keep its own list.
    const auto props = model.pregamePropsTypes;
    const int c = static_cast<int>(props.size());
    co_await engine::WaitForSeconds(0.3f);
    for (int i = 0; i < c; ++i) {
        auto& prefs = App::GamePrefs::Instance();
        prefs.PregameProps(props[i], true, prefs.PregameProps(props[i]) - 1);
        CardItem* card = GetCardPrefab();
        if (!card) break;
        card->gameObject()->SetActive(true);
        card->InitProps({0.0f, 0.0f, -2.0f}, CardNumType::Random, CardColor::Spade,
                        Dealer::BoosterKind(props[i]));
        propCardItems.push_back(card);
        // Waiting here brings the boosters in one after another, each taking about 1.1 s (0.8 +
        // 0.3). With the three 0.3 s waits above, a level with two boosters accepts taps after
        // about 3.1 s.
        co_await PregamePropsIE(card, Dealer::BoosterOffset(i, c));
    }
    model.ClearGameData();
    // Must come before RefreshPlayable, which asks CanMove and would otherwise mark no card as
    // playable. InitEnd comes last, so an override finds the finished table.
    isStart = true;
    RefreshPlayable();
    InitEnd();
}

// Shows a booster card large in the middle, then shrinks it and moves it to its waiting spot. The
// tweens run side by side; the 0.8 s wait outlasts the 0.7 s turn, so the move starts from a card
// at rest.
engine::Routine GameControl::PregamePropsIE(CardItem* card, engine::Vector3 target) {
    auto* t = card->transform();
    t->SetLocalScale({0, 0, 0});
    engine::Sequence::Create().Append(engine::DoScale(t, 1.5f, 0.2f)).Append(engine::DoScale(t, 1.4f, 0.1f));
    Common::AudioMgr::PlaySound(SoundId::Booster);
    t->SetLocalEulerAngles({0, 0, -20.0f});
    engine::DoLocalRotate(t, {0, 0, 0}, 0.7f);
    if (auto* rot = card->Rot()) {
        rot->SetLocalEulerAngles({0, 0, 0});
        // 540 degrees is one and a half turns, so the card ends with its other side to the front.
        // The angle is added along the local axis; a plain target angle would not keep the full
        // extra turn.
        engine::DoLocalRotate(rot, {0, -540.0f, 0}, 0.7f, engine::RotateMode::LocalAxisAdd);
    }
    co_await engine::WaitForSeconds(0.8f);
    engine::DoScale(t, 1.0f, 0.3f);
    engine::DoMove(t, propsPos + target, 0.3f);
    co_await engine::WaitForSeconds(0.3f);
}

// Returns null when there is no template or the copy has no CardItem; callers then stop making
// cards. The copy goes under the template's own parent.
CardItem* GameControl::GetCardPrefab() {
    if (!cardPrefab) return nullptr;
    auto* copy = engine::Instantiate(*cardPrefab, cardPrefab->transform()->parent(), true);
    return copy ? copy->GetComponent<CardItem>() : nullptr;
}

// Makes the cards of one deal. A table card's index k is its place in deal.table, in
// levelData.showCards and in the cover count, so these three must keep the same order.
void GameControl::SetLevelData() {
    const engine::Vector3 origin = transform()->position();
    const Deal deal = dealer.DealLevel(levelData, App::GamePrefs::Instance().CurLevel());
    std::vector<std::vector<int>> upCards;
    upCards.reserve(deal.table.size());
    cardItems.reserve(deal.table.size());
    for (size_t k = 0; k < deal.table.size(); ++k) {
        const auto& data = levelData.showCards[k];
        const auto& dealt = deal.table[k];
        CardItem* card = GetCardPrefab();
        if (!card) break;
        card->gameObject()->SetActive(true);
        // Level positions are relative to the table object, so its world position is added.
        card->InitUp(data.Pos() + origin, data.Rot_Z(), dealt.cardType, dealt.cardColor, data.upCards,
                     data.downCards, static_cast<int>(k), dealt.kind);
        card->cardSpecialType = data.cardTypeData.cardSpecialType;
        card->gameObject()->SetName("CardItem_" + std::to_string(k));
        cardItems.push_back(card);
        upCards.push_back(data.upCards);
    }
    // Built from the cards really made: if the loop above stopped early, the cover is just as
    // short as the table list.
    cover = TableCover(upCards);
    // The first card made ends on top of the stock (the list's end); filled from the back so
    // the stock is built in one pass.
    const size_t s = deal.stock.size();
    // With three stock cards, card 0 goes to slot 2, card 1 to slot 1 and card 2 to slot 0.
    // StartFlip draws from the list's end, so card 0 is turned first.
    std::vector<CardItem*> stock(s, nullptr);
    size_t made = 0;
    for (size_t i = 0; i < s; ++i) {
        const auto& dealt = deal.stock[i];
        CardItem* card = GetCardPrefab();
        if (!card) break;
        card->gameObject()->SetActive(true);
        card->transform()->SetPosition(bottomPos);
        card->InitDown(bottomPos, dealt.cardType, dealt.cardColor, dealt.kind);
        card->gameObject()->SetName("CardItem_" + std::to_string(i));
        stock[s - 1 - i] = card;
        ++made;
    }
    // Drops the slots left null when card making stopped early. With two of three made, slots 1
    // and 2 are filled and the copy starts at 3 - 2 = 1.
    bottomCardItems.assign(stock.begin() + static_cast<std::ptrdiff_t>(s - made), stock.end());
}

// Needs the dealt stock and level data. A missing or perspective camera is left alone, and the
// camera keeps its z so that only the framing changes.
void GameControl::FitCamera(int boosters) {
    auto* camera = engine::Camera::main();
    if (!camera || !camera->orthographic()) return;
    const auto content = TableFitter::ContentOf(levelData, transform()->position(), Layout(),
                                                static_cast<int>(bottomCardItems.size()), boosters);
    const TableFit fit = TableFitter::Fit(content, camera->aspect());
    camera->SetOrthographicSize(fit.orthographicSize);
    auto* t = camera->transform();
    t->SetPosition({fit.center.x, fit.center.y, t->position().z});
    engine::Log::Info("GameControl: table fit, half height ", fit.orthographicSize, " at ", fit.center.x,
                      ", ", fit.center.y);
}

// The anchor's place follows from the current size of usedCardItems, so callers push or pop the
// card first. The anchor is moved before the card is hung on it, so this move doesn't carry a
// newly added card along.
void GameControl::SetUsedCardParent(CardItem* cardItem, bool isUsedCard) {
    const float u = static_cast<float>(usedCardItems.size());
    if (!userdPoint) return;  // only before Start or after the scene went
    userdPoint->SetPosition(Layout().DiscardAnchor(static_cast<int>(u)));
    cardItem->transform()->SetParent(isUsedCard ? userdPoint.Get() : transform(), true);
}

// Places the stock cards by index and stock size, then updates the buttons, since whether they
// show depends on the stock being empty. Call it after a change to the stock list.
void GameControl::RefreshBottomCardOrderLayer(bool isMoreCardAnim) {
    PruneDead();
    const int s = static_cast<int>(bottomCardItems.size());
    const PileLayout layout = Layout();
    for (int k = 0; k < s; ++k) bottomCardItems[k]->SetPos(layout.StockCard(k, s));
    MoreCardRefrsh(isMoreCardAnim);
}

// A mouse press wins over a touch in the same frame. Only the frame in which the first touch
// begins counts, so a held finger gives a single tap.
void GameControl::Update() {
    bool down = engine::Input::GetMouseButtonDown(0);
    engine::Vector2 screen{};
    if (down) {
        const auto m = engine::Input::mousePosition();
        screen = {m.x, m.y};
    } else if (engine::Input::touchCount() > 0) {
        const auto touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            down = true;
            screen = touch.position;
        }
    }
    if (down) TapAt(screen);
}

void GameControl::TapAt(engine::Vector2 screen) {
    if (!CanMove() || Common::Utils::IsPointerOverUI(screen)) return;
    PruneDead();
    auto* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // Several colliders can lie under one point. The loop goes on past those that can't use the
    // tap and returns at the first that takes it.
    for (auto* collider : engine::Physics2D::OverlapPointAll({world.x, world.y})) {
        auto* go = collider->gameObject();
        if (go == withdrawObj) {
            Common::AudioMgr::PlaySound(SoundId::Tap);
            WithdrawClick();
            return;
        }
        if (go == moreCardObj) {
            Common::AudioMgr::PlaySound(SoundId::Tap);
            MoreCardClick();
            return;
        }
        if (go == endObj) {
            Common::AudioMgr::PlaySound(SoundId::Tap);
            EndClick();
            return;
        }
        auto* card = go->GetComponentInParent<CardItem>();
        if (!card) continue;
        if (!Contains(cardItems, card)) {
            // The test against usedCardItems keeps a booster already lying on the discard pile
            // from being played again.
            if (card->GetCardStateType() == CardStateType::Props && !Contains(usedCardItems, card)) {
                // Withdraw puts an undone card that isn't Up into the stock list, so a booster may
                // be in either list; erasing it where it is absent does nothing.
                Erase(bottomCardItems, card);
                Erase(propCardItems, card);
                if (card->GetMyCardSpecialType() == MyCardSpecialType::Wild) {
                    usedCardItems.push_back(card);
                    SetUsedCardParent(card, true);
                    card->StartFlip(Layout().DiscardCard(static_cast<int>(usedCardItems.size())));
                    RefreshPlayable();
                } else {
                    SkillControl::Instance().StartFlipSkill(card);
                }
                return;
            }
            if (card->GetCardStateType() == CardStateType::Down) {
                // Whichever stock card was hit, StartFlip turns the top one. Any other face-down
                // card swallows the tap.
                if (Contains(bottomCardItems, card)) {
                    Common::AudioMgr::PlaySound(SoundId::Tap);
                    StartFlip();
                }
                return;
            }
            continue;
        }
        // A covered card lets the tap through to the next collider.
        if (!PD_IsTop(card)) continue;
        if (PD_IsAdjacent(card)) {
            Common::AudioMgr::PlaySound(SoundId::Tap);
            ClickCard(card);
            return;
        }
        // An uncovered card that doesn't fit costs the combo but doesn't end the search, so a
        // fitting card under the same point can still be played.
        Common::AudioMgr::PlaySound(SoundId::WrongCard);
        App::GameModel::Instance().ClearComboCount();
    }
}

bool GameControl::PD_IsTop(const CardItem* cardItem) const {
    // Only table cards have cover lists; the cover count is indexed by the deal's table order.
    if (cardItem->GetCardStateType() != CardStateType::Up) return true;
    return cover.IsUncovered(cardItem->Index());
}

PileCard GameControl::AsPileCard(const CardItem* cardItem) const {
    return {cardItem->GetMyCardSpecialType(), static_cast<int>(cardItem->GetCardNumType())};
}

// With an empty discard pile the rule is asked with a null top, which leaves that case to
// MayGoOnDiscard.
bool GameControl::PD_IsAdjacent(const CardItem* cardItem) const {
    const CardItem* top = GetUsedCard();
    if (!top) return MayGoOnDiscard(AsPileCard(cardItem), nullptr);
    const PileCard topCard = AsPileCard(top);
    return MayGoOnDiscard(AsPileCard(cardItem), &topCard);
}

// The size comparison makes this harmless for a card not on the table: the cover is lowered only
// when the card really left the list, so removing it twice doesn't count it twice.
void GameControl::TakeFromTable(CardItem* cardItem) {
    const auto before = cardItems.size();
    Erase(cardItems, cardItem);
    if (cardItems.size() != before) cover.Remove(cardItem->Index());
}

// The result is a separate list, so callers may take cards off the table while walking it. Its raw
// pointers are for use at once, not for keeping across a wait.
std::vector<CardItem*> GameControl::GetAllTopCards() const {
    std::vector<CardItem*> tops;
    for (auto& card : cardItems)
        if (card && PD_IsTop(card.Get())) tops.push_back(card.Get());
    return tops;
}

// Walks back from the newest entry past cards already destroyed, because a const method can't
// prune them.
CardItem* GameControl::GetUsedCard() const {
    for (auto it = usedCardItems.rbegin(); it != usedCardItems.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

// Plays a table card that the caller has found to be uncovered and fitting. A card still under its
// vine stays on the table and only loses the vine; any other card moves to the discard pile.
void GameControl::ClickCard(CardItem* card) {
    PruneDead();
    if (card->IsSkill() && card->GetMyCardSpecialType() == MyCardSpecialType::Vine) {
        // Clearing the vine throws the discard top away through it.
        card->SetIsSkill(false);
        if (CardItem* top = GetUsedCard()) {
            top->EndAnim();
            // PruneDead ran at the start, so the last entry is live and is the very card
            // GetUsedCard returned.
            usedCardItems.pop_back();
            SetUsedCardParent(top, false);
            SkillControl::Instance().ClearVine(card, top);
        }
        // If the vine took the only discard card, a stock card is turned to give a new top to play
        // on.
        if (usedCardItems.empty()) StartFlip();
        RefreshPlayable();
        GuideControl::CheckAfterMove(level, card, cardItems);
        return;
    }
    // Read before the card flies off, so the score appears where the card lay.
    const engine::Vector3 pos = card->transform()->position();
    TakeFromTable(card);
    usedCardItems.push_back(card);
    SetUsedCardParent(card, true);
    card->ClickCard(Layout().DiscardCard(static_cast<int>(usedCardItems.size())));
    RefreshShow();
    // The flag stays with the card, so a card that is undone and played again scores only once.
    if (!card->IsGetReward()) {
        card->SetIsGetReward(true);
        App::GameModel::Instance().AddUpScore({pos.x, pos.y});
    }
    GuideControl::CheckAfterMove(level, card, cardItems);
}

// Brings the table in line with the cover count; call it after cards leave or return to the table.
// It turns cards, starts the lock-and-key check if one was newly uncovered, and ends in Win when
// no table card is left.
void GameControl::RefreshShow() {
    PruneDead();
    bool turnedUp = false;
    for (auto& card : cardItems) {
        const bool top = PD_IsTop(card.Get());
        // Must be read before the card's own RefreshShow, which may change IsShow.
        if (top && !card->IsShow()) turnedUp = true;
        card->RefreshShow(top);
    }
    if (turnedUp) {
        // A check already running isn't started twice; the raised count tells it that there is
        // something new to look at.
        lockIeCount = 1;
        if (!engine::Routines::IsRunning(lockCor)) lockCor = engine::Routines::Start(LockIE(), this);
    }
    RefreshPlayable();
    if (cardItems.empty()) Win();
}

// Only table cards depend on the discard top. Stock and booster cards are playable whenever a move
// is allowed, discarded ones never. Call it after a change to the discard top or to a flag that
// CanMove reads.
void GameControl::RefreshPlayable() {
    PruneDead();
    for (auto& card : cardItems) card->playable = CanMove() && card->IsShow() && PD_IsAdjacent(card.Get());
    for (auto& card : bottomCardItems) card->playable = CanMove();
    for (auto& card : usedCardItems) card->playable = false;
    for (auto& card : propCardItems) card->playable = CanMove();
}

// Waits for the newly turned cards, then clears uncovered lock-and-key pairs. The list is gathered
// once, so Contains skips a card that an earlier pair in the same pass took off the table.
engine::Routine GameControl::LockIE() {
    co_await engine::WaitForSeconds(0.4f);
    for (auto* card : GetAllTopCards())
        if (card->IsShow() && Contains(cardItems, card)) PD_IsLock(card);
    // Normally the count goes from 1 to 0 and RefreshShow opens what the removed pairs covered. If
    // a RefreshShow during the end-of-frame wait set it back to 1, another round is started
    // instead.
    lockIeCount -= 1;
    co_await engine::WaitForEndOfFrame();
    if (lockIeCount < 1) {
        // Cleared before RefreshShow, so that newly uncovered cards can start a fresh check.
        lockCor = {};
        RefreshShow();
    } else {
        lockCor = engine::Routines::Start(LockIE(), this);
    }
}

void GameControl::PD_IsLock(CardItem* card) {
    const auto kind = card->GetMyCardSpecialType();
    if (kind != MyCardSpecialType::Lock && kind != MyCardSpecialType::Key) return;
    const auto partner = kind == MyCardSpecialType::Lock ? MyCardSpecialType::Key : MyCardSpecialType::Lock;
    // Takes the first uncovered partner and stops, so one card never uses up two. Both leave the
    // table before the effect, and LockKey gets the key first and the lock second, whichever was
    // found first.
    for (auto* other : GetAllTopCards()) {
        if (other->GetMyCardSpecialType() != partner) continue;
        RemoveCard(card);
        RemoveCard(other);
        if (kind == MyCardSpecialType::Key)
            SkillControl::Instance().LockKey(card, other);
        else
            SkillControl::Instance().LockKey(other, card);
        return;
    }
}

// Changes only the list and the cover count. Cards it uncovers stay as they are until a
// RefreshShow follows, as in LockIE.
void GameControl::RemoveCard(CardItem* cardItem) {
    TakeFromTable(cardItem);
}

void GameControl::RemoveCards(const std::vector<CardItem*>& list) {
    for (auto* card : list) TakeFromTable(card);
}

// CanMove reads isSkill, so the playable marks must be worked out again.
void GameControl::SetIsSkill(bool value) {
    isSkill = value;
    RefreshPlayable();
}

void GameControl::Shake() {
    PruneDead();
    bool any = false;
    for (auto* card : GetAllTopCards())
        if (PD_IsAdjacent(card)) {
            card->Shake();
            any = true;
        }
    // One sound, however many cards shake.
    if (any) Common::AudioMgr::PlaySound(SoundId::HintShake);
}

// Turns the top stock card. The shake comes first, while the old discard top still counts, and so
// points out the moves the player is passing up.
void GameControl::StartFlip() {
    PruneDead();
    if (!usedCardItems.empty()) Shake();
    App::GameModel::Instance().ClearComboCount();
    // With nothing to turn, the refresh still runs, so that the more-cards or give-up button
    // appears.
    if (bottomCardItems.empty()) {
        engine::Log::Info("牌用完了");
        RefreshBottomCardOrderLayer(true);
        return;
    }
    CardItem* card = bottomCardItems.back().Get();
    bottomCardItems.pop_back();
    // Compares the order of the enum: kinds up to and including Wild are ordinary pile cards,
    // later ones are effects. New kinds must be placed on the right side of Wild.
    if (static_cast<int>(card->GetMyCardSpecialType()) <= static_cast<int>(MyCardSpecialType::Wild)) {
        usedCardItems.push_back(card);
        SetUsedCardParent(card, true);
        card->StartFlip(Layout().DiscardCard(static_cast<int>(usedCardItems.size())));
    } else {
        // A special card joins no pile: its effect takes it.
        SkillControl::Instance().StartFlipSkill(card);
    }
    RefreshBottomCardOrderLayer(true);
    RefreshPlayable();
    GuideControl::CheckAfterMove(level, card, cardItems);
}

// Needs two discards, as the bottom one must stay as the card to play on. Free undos are used
// before coins.
void GameControl::WithdrawClick() {
    PruneDead();
    if (usedCardItems.size() < 2) return;
    engine::Log::Info("WithdrawClick");
    auto& prefs = App::GamePrefs::Instance();
    if (prefs.FreeWithdrawPropsCount() > 0) {
        prefs.SetFreeWithdrawPropsCount(prefs.FreeWithdrawPropsCount() - 1);
        Withdraw();
        return;
    }
    auto& model = App::GameModel::Instance();
    const int cost = model.WithdrawCost();
    // Having exactly the price is enough: 100 coins at a cost of 100 leave 0.
    if (prefs.Coin() < cost) {
        Call(windows().openShop, "open UIShop");
        return;
    }
    prefs.SetCoin(prefs.Coin() - cost);
    Withdraw();
    model.DataUpdate(App::GameModelEvent::GoodsValue);
}

void GameControl::Withdraw() {
    App::GameModel::Instance().ClearComboCount();
    PruneDead();
    if (usedCardItems.size() > 1) {
        CardItem* card = usedCardItems.back().Get();
        usedCardItems.pop_back();
        SetUsedCardParent(card, false);
        // The card's state tells where it came from. A card that isn't Up goes to the end of the
        // stock list and is the next one drawn.
        if (card->GetCardStateType() != CardStateType::Up) {
            bottomCardItems.push_back(card);
            card->Withdraw();
            RefreshBottomCardOrderLayer(true);
        } else {
            cardItems.push_back(card);
            // The card covers its neighbours again, and this must be counted before RefreshShow
            // looks at them. It was appended to cardItems, so list order no longer matches deal
            // order; go by Index().
            cover.Restore(card->Index());
            card->Withdraw();
            RefreshShow();
        }
    }
    RefreshWithdraw();
    RefreshPlayable();
}

namespace {

void ShowChild(engine::GameObject* button, std::string_view path, bool show) {
    if (!button) return;
    if (auto* t = button->transform()->Find(path)) t->gameObject()->SetActive(show);
}

void SetChildText(engine::GameObject* button, std::string_view path, const std::string& text) {
    if (!button) return;
    if (auto* t = button->transform()->Find(path))
        if (auto* mesh = t->gameObject()->GetComponent<engine::TextMesh>()) mesh->SetText(text);
}

}  // namespace

// Shows either the number of free undos or the price, never both; at 0 free undos the price is
// shown.
void GameControl::RefreshWithdraw() {
    const int free = App::GamePrefs::Instance().FreeWithdrawPropsCount();
    SetChildText(withdrawObj.Get(), "PricePanel/Text",
                 std::to_string(App::GameModel::Instance().WithdrawCost()));
    SetChildText(withdrawObj.Get(), "CountPanel/Text", std::to_string(free));
    ShowChild(withdrawObj.Get(), "PricePanel", free <= 0);
    ShowChild(withdrawObj.Get(), "CountPanel", free > 0);
}

void GameControl::MoreCardClick() {
    auto& model = App::GameModel::Instance();
    // The first extra cards cost coins. MoreCard raises the count, so later ones are paid for by
    // watching an ad.
    if (model.UseMoreCardCount() > 0) {
        // The callbacks may run long after this call, so they hold a handle that tests false once
        // the table is destroyed, not a bare this.
        engine::Handle<GameControl> self = this;
        // No ad to be had (a phone without ads): the give-up button comes beside the ad marker,
        // so a lost level always has a way out.
        App::AdMgr::Instance().WhenRefused(App::AdRewardedType::MoreCard, [self] {
            if (!self || self->isGameOver) return;
            self->PruneDead();
            if (self->bottomCardItems.empty()) self->ShowEndButton();
        });
        App::AppFaceMgr::Instance().PlayRewardedAd(1, [self](Common::AdCallBackData data) {
            // The ad may report back after the table is gone (scene changed).
            if (!self || !data.ok) return;
            self->MoreCard(5);
        });
        return;
    }
    auto& prefs = App::GamePrefs::Instance();
    const int cost = model.MoreCardCost();
    if (prefs.Coin() < cost) {
        Call(windows().openShop, "open UIShop");
        return;
    }
    prefs.SetCoin(prefs.Coin() - cost);
    MoreCard(5);
    model.DataUpdate(App::GameModelEvent::GoodsValue);
}

// New cards go under the stock that is left. Five cards made as 1 to 5 end up in the list as 5, 4,
// 3, 2, 1, so card 1 is drawn first among them.
void GameControl::MoreCard(int count) {
    for (int i = 0; i < count; ++i) {
        CardItem* card = GetCardPrefab();
        if (!card) break;
        card->gameObject()->SetActive(true);
        CardNumType rank = CardNumType::Random;
        CardColor color = CardColor::Spade;
        GetCardBottomData(rank, color);
        card->transform()->SetPosition(bottomPos);
        card->InitDown(bottomPos, rank, color, MyCardSpecialType::Normal);
        bottomCardItems.insert(bottomCardItems.begin(), card);
    }
    auto& model = App::GameModel::Instance();
    // Raised before RefreshMoreCard, which picks the price or the ad marker by this count.
    model.SetUseMoreCardCount(model.UseMoreCardCount() + 1);
    RefreshMoreCard();
    RefreshBottomCardOrderLayer(false);
    // The discard pile can be empty here if a vine took its last card while the stock was empty
    // too.
    if (usedCardItems.empty()) StartFlip();
    RefreshPlayable();
}

void GameControl::RefreshMoreCard() {
    auto& model = App::GameModel::Instance();
    SetChildText(moreCardObj.Get(), "PricePanel/Text", std::to_string(model.MoreCardCost()));
    ShowChild(moreCardObj.Get(), "PricePanel", model.UseMoreCardCount() <= 0);
    ShowChild(moreCardObj.Get(), "Ad", model.UseMoreCardCount() > 0);
}

// Chooses the button for the stock's state. Cards left: the shown button goes. Empty stock after 0
// or 1 uses: the more-cards button comes. Empty stock after 2 or more: the give-up button comes
// instead.
void GameControl::MoreCardRefrsh(bool isMoreCardAnim) {
    const int uses = App::GameModel::Instance().UseMoreCardCount();
    const engine::Vector3 offstage = Layout().Offstage();
    engine::Handle<GameControl> self = this;
    if (!bottomCardItems.empty()) {
        if (endIsShow) {
            endIsShow = false;
            if (!endObj) return;
            auto* t = endObj->transform();
            engine::DoScaleX(t, 0.0f, 0.2f);
            engine::DoMove(t, offstage, 0.3f).OnComplete([self] {
                // Shown again meanwhile: the newer entrance wins.
                if (self && !self->endIsShow && self->endObj) self->endObj->SetActive(false);
            });
        } else if (moreCardIsShow) {
            // Stops an entrance still running, which would pull against the slide-out started
            // below.
            moreCardTw.Kill();
            moreCardIsShow = false;
            if (!moreCardObj) return;
            if (!isMoreCardAnim) {
                moreCardObj->SetActive(false);
                return;
            }
            auto* t = moreCardObj->transform();
            engine::DoScaleX(t, 0.0f, 0.2f);
            moreCardTw = engine::DoMoveX(t, offstage.x, 0.3f).OnComplete([self] {
                // The flag is tested again when the slide ends, so a button that was shown again
                // meanwhile isn't switched off.
                if (self && !self->moreCardIsShow && self->moreCardObj) self->moreCardObj->SetActive(false);
            });
        }
        return;
    }
    if (uses <= 1) {
        // Already shown: repeated refreshes must not replay the entrance.
        if (moreCardIsShow || !moreCardObj) return;
        moreCardIsShow = true;
        moreCardTw.Kill();
        moreCardObj->SetActive(true);
        auto* t = moreCardObj->transform();
        if (!isMoreCardAnim) {
            engine::Tweens::Kill(t);
            t->SetLocalScale({1.0f, 1.0f, 1.0f});
            t->SetPosition(bottomPos);
            return;
        }
        engine::Tweens::Kill(t);  // a slide-out still running would fight the entrance
        t->SetLocalScale({0.0f, 1.0f, 1.0f});
        engine::DoScaleX(t, 1.0f, 0.2f);
        t->SetPosition(offstage);
        moreCardTw = engine::DoMove(t, bottomPos, 0.3f);
        return;
    }
    ShowEndButton();
}

// Safe to repeat: running tweens are killed and the entrance starts again from offstage.
void GameControl::ShowEndButton() {
    endIsShow = true;
    if (!endObj) return;
    endObj->SetActive(true);
    auto* t = endObj->transform();
    engine::Tweens::Kill(t);
    t->SetLocalScale({0.0f, 1.0f, 1.0f});
    engine::DoScaleX(t, 1.0f, 0.2f);
    t->SetPosition(Layout().Offstage());
    engine::DoMove(t, Layout().EndButton(), 0.3f);
}

// The flag lets the fail window open only once and keeps it shut after a win, which sets the same
// flag.
void GameControl::EndClick() {
    if (isGameOver) return;
    isGameOver = true;
    Call(windows().openFail, "open UIFail");
}

void GameControl::Quit() {
    Common::AudioMgr::PlaySound(SoundId::Tap);
    EndClick();
}

// RefreshShow calls this on each pass that finds the table empty; winStarted keeps a second
// sequence from paying the stock out again.
void GameControl::Win() {
    if (winStarted) return;
    winStarted = true;
    engine::Routines::Start(WinIE(), this);
}

engine::Routine GameControl::WinIE() {
    if (isGameOver) co_return;
    Common::AudioMgr::PauseAllBGM();
    Common::AudioMgr::PlaySound(SoundId::Win);
    // Set before the payout, so no tap can draw from the stock while the loop below empties it.
    isGameOver = true;
    RefreshPlayable();
    auto& model = App::GameModel::Instance();
    // Pays for the unused stock, starting from the bottom of the pile. Each card leaves the list
    // before the wait, so other code never sees a card already paid for. Ten cards take about one
    // second.
    while (!bottomCardItems.empty()) {
        CardItem* card = bottomCardItems.front().Get();
        bottomCardItems.erase(bottomCardItems.begin());
        if (!card) continue;
        const engine::Vector3 p = card->transform()->position();
        card->DownFly();
        model.AddDownScore(engine::Vector2{p.x, p.y});
        co_await engine::WaitForSeconds(0.1f);
    }
    engine::Log::Info("game over");
    engine::Log::Info("CurReward:", model.CurReward());
    Common::AudioMgr::Vibrate(100);
    App::AppFaceMgr::Instance().Log_Upload("Level", std::to_string(App::GamePrefs::Instance().CurLevel()));
    Call(windows().openWinWait, "UIWin.OpenWait");
}

void GameControl::CloseUIWin() {
    Call(windows().closeGame, "close UIGame");
    App::Transition::LoadScene(App::SceneType::Main, {}, 0.5f);
}

void GameControl::Lose() {
    App::AppFaceMgr::Instance().Log_Upload("Level_Lose", std::to_string(level));
    RefreshLevel();
}

// RefreshLevel reads the level from GamePrefs, so this deals whatever CurLevel() holds at the time
// of the call.
void GameControl::NextLevel() {
    RefreshLevel();
}

void GameControl::DescribeState(nlohmann::ordered_json& node) const {
    node["level"] = level;
    node["isStart"] = isStart;
    node["isGameOver"] = isGameOver;
    node["isSkill"] = isSkill;
    // Counts only live cards: this const method can't prune, and the lists may still hold entries
    // whose card is gone.
    auto live = [](const CardList& list) {
        return std::count_if(list.begin(), list.end(), [](const auto& h) { return !!h; });
    };
    node["table"] = live(cardItems);
    node["stock"] = live(bottomCardItems);
    node["discard"] = live(usedCardItems);
}

}  // namespace Game
