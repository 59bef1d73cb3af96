/*
 * Turns a level into a Deal by refilling both rank pools, then walking the table cards, then the
 * stock, with every draw taken from the one random stream. The order and number of draws are
 * therefore part of the result: adding, dropping or swapping one changes what a given seed deals.
 * A preset stock draws only suits here, while a computed one also draws ranks.
 */
#include "src/App/Game/Dealer.h"

#include "src/App/Game/CardRules.h"

namespace Game {

void Dealer::InitCardPoolData() {
    FillRankPool(pool_showCards, random_);
    FillRankPool(pool_bottomCards, random_);
}

CardColor Dealer::DrawColor() {
    return static_cast<CardColor>(random_.Range(0, 4));
}

void Dealer::GetCardShowData(CardNumType& cardType, CardColor& cardColor) {
    if (cardType == CardNumType::Random)
        cardType = static_cast<CardNumType>(DrawRank(pool_showCards, random_));
    cardColor = DrawColor();
}

void Dealer::GetCardBottomData(CardNumType& cardType, CardColor& cardColor) {
    cardType = static_cast<CardNumType>(DrawRank(pool_bottomCards, random_));
    cardColor = DrawColor();
}

Deal Dealer::DealLevel(const LevelData& level, int levelNumber) {
    InitCardPoolData();
    Deal deal;
    deal.table.reserve(level.showCards.size());
    for (const auto& data : level.showCards) {
        DealtCard card{data.cardTypeData.cardType, data.cardTypeData.cardColor,
                       data.cardTypeData.myCardSpecialType};
        GetCardShowData(card.cardType, card.cardColor);
        deal.table.push_back(card);
    }
    if (!level.bottomCards.empty()) {
        deal.stock.reserve(level.bottomCards.size());
        for (const auto& entry : level.bottomCards)
            deal.stock.push_back({entry.cardType, DrawColor(), entry.myCardSpecialType});
    } else {
        const int n = StockSize(static_cast<int>(deal.table.size()), levelNumber);
        // A negative n cast to size_t would ask for a huge reservation; it reserves nothing
        // instead, and the loop adds no cards.
        deal.stock.reserve(static_cast<size_t>(n > 0 ? n : 0));
        for (int i = 0; i < n; ++i) {
            DealtCard card;
            GetCardBottomData(card.cardType, card.cardColor);
            deal.stock.push_back(card);
        }
    }
    return deal;
}

MyCardSpecialType Dealer::BoosterKind(PregamePropsType type) {
    return static_cast<MyCardSpecialType>(static_cast<int>(type) + 1);
}

engine::Vector3 Dealer::BoosterOffset(int i, int count) {
    // With count 3 the x values are -1.05, 0 and 1.05; with count 2 they are -0.525 and 0.525.
    return {1.05f * static_cast<float>(i) - 0.525f * static_cast<float>(count - 1), 0.0f, 0.0f};
}

}  // namespace Game
