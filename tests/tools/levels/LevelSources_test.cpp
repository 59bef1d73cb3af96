/*
 * Checks the two readers for level input written as JSON: the settings with their difficulty
 * curve, and a single level with its cards and stock. Each reader takes the text and an error list
 * and returns an optional, so an accepted text is judged by its parsed fields and a refused one by
 * the message it leaves in the list. The single-level tests share a fixture holding default
 * settings, since the depth of a layer comes from there.
 */
#include "tools/levels/LevelSources.h"

#include <gtest/gtest.h>

#include <string>

namespace levels {
namespace {

// Matches part of a message, so a test can give "settings.seed: must be 0 to" without fixing the
// upper limit. An empty list matches nothing.
bool Mentions(const std::vector<std::string>& errors, const std::string& text) {
    for (const auto& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

std::string Join(const std::vector<std::string>& errors) {
    std::string out;
    for (const auto& e : errors) out += e + "\n";
    return out;
}

// Seed and curve are the two members that can't be left out. The curve's points stand ten levels
// apart, which makes the halfway values below easy to work out.
constexpr const char* kMinimalSettings = R"({"seed": 5, "curve": [[1, 0.0], [11, 0.5], [21, 1.0]]})";

TEST(ReadSettingsTest, DefaultsAndTheDifficultyCurve) {
    std::vector<std::string> errors;
    auto s = ReadSettings(kMinimalSettings, errors);
    // Has to be an ASSERT: the lines below dereference the optional, which is empty after a
    // refused read.
    ASSERT_TRUE(s) << Join(errors);
    EXPECT_EQ(s->seed, 5u);
    // Count, card height and depth step are not in the text, so these are the defaults.
    EXPECT_EQ(s->count, 300);
    EXPECT_DOUBLE_EQ(s->card.height, 1.4);
    EXPECT_DOUBLE_EQ(s->depthStep, 0.7);
    // Values between two points are linear: level 6 is 5/10 of the way from 0.0 to 0.5, giving
    // 0.25, and level 16 is halfway from 0.5 to 1.0. Past the last point the curve stays at its
    // end value.
    EXPECT_DOUBLE_EQ(Difficulty(*s, 1), 0.0);
    EXPECT_DOUBLE_EQ(Difficulty(*s, 6), 0.25);
    EXPECT_DOUBLE_EQ(Difficulty(*s, 16), 0.75);
    EXPECT_DOUBLE_EQ(Difficulty(*s, 300), 1.0);
    // The rhythm is added to the curve and repeats every two levels here. Level 1 gives 0.0 + 0.1,
    // level 2 gives 0.05 - 0.2, which is below 0, and level 3 is back at the first entry with 0.1
    // + 0.1.
    s->rhythm = {0.1, -0.2};
    EXPECT_DOUBLE_EQ(Difficulty(*s, 1), 0.1);
    EXPECT_DOUBLE_EQ(Difficulty(*s, 2), 0.0);  // clamped at 0
    EXPECT_DOUBLE_EQ(Difficulty(*s, 3), 0.2);
}

TEST(ReadSettingsTest, RefusesBadSettingsNamingTheMember) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text breaks one rule, and the expected message begins with the path of the member at
    // fault, list index included.
    const Case cases[] = {
        {R"({"curve": [[1, 0]]})", "settings.seed: missing"},
        {R"({"seed": 1})", "settings.curve: missing"},
        {R"({"seed": 1, "curve": [[5, 0], [3, 1]]})", "settings.curve[1]: levels must ascend"},
        {R"({"seed": 1, "curve": [[1, 0]], "cardz": 3})", "settings.cardz: unknown member"},
        {R"({"seed": -1, "curve": [[1, 0]]})", "settings.seed: must be 0 to"},
        {R"({"seed": 1, "curve": [[1, 0]], "cards": [10]})", "settings.cards: expected [from, to]"},
        {R"({"seed": 1, "curve": [[1, 0]], "specials": {"vine": {"chance": 2}}})",
         "settings.specials.vine.chance: must be 0 to 1"},
        {R"({"seed": 1, "curve": [[1, 0]], "specials": {"ice": {}}})",
         "settings.specials.ice: unknown member"},
        {R"({"seed": 1, "curve": [[1, 0]], "hand": {"1": "../secret.json"}})",
         "settings.hand.1: the file must be a relative path"},
        {R"({"seed": 1, "curve": [[1, 0]], "hand": {"one": "a.json"}})",
         "settings.hand.one: the key must be a level number"},
        {R"({"seed": 1, "curve": [[1, 0]], "table": {"left": 0, "right": 0.5}})",
         "settings.table: the table area is smaller"},
        {"{", "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        // A refusal takes both an empty result and a message that names the place.
        EXPECT_FALSE(ReadSettings(c.json, errors)) << c.json;
        EXPECT_TRUE(Mentions(errors, c.error)) << c.json << "\n" << Join(errors);
    }
    std::vector<std::string> errors;
    // "_note" is accepted where an unknown name such as "cardz" is refused, so people can leave
    // remarks in the settings.
    EXPECT_TRUE(ReadSettings(R"({"seed": 1, "curve": [[1, 0]], "_note": "kept for people"})", errors))
        << Join(errors);
}

TEST(ParseRankTest, Tokens) {
    // Rank 0 is a real answer for "?", so failure can't be told by a zero; the bad tokens are
    // tested with has_value().
    EXPECT_EQ(ParseRank("?"), 0);
    EXPECT_EQ(ParseRank("A"), 1);
    EXPECT_EQ(ParseRank("a"), 1);
    EXPECT_EQ(ParseRank("10"), 10);
    EXPECT_EQ(ParseRank("J"), 11);
    EXPECT_EQ(ParseRank("q"), 12);
    EXPECT_EQ(ParseRank("K"), 13);
    // 14 is one past the King, and "KK" and "1.5" show that the whole token has to fit, not just
    // its start.
    for (const char* bad : {"", "14", "-1", "X", "1.5", "KK"})
        EXPECT_FALSE(ParseRank(bad).has_value()) << bad;
}

class HandLevelTest : public ::testing::Test {
protected:
    // Left at its defaults, so the depth step is 0.7 in the expected depths below.
    Settings settings_;
    // Clears the errors first, so a loop over many texts sees only the messages of the latest one.
    std::optional<HandLevel> Read(const std::string& json) {
        errors_.clear();
        return ReadHandLevel(json, settings_, errors_);
    }
    std::vector<std::string> errors_;
};

TEST_F(HandLevelTest, CompactAndObjectCardsWithDepthFromLayers) {
    // The compact form is "x y layer [tilt] [rank] [kind]"; the object form can also give a suit.
    // Both may stand in one list.
    auto hand = Read(R"({"cards": ["-1 2 0", "0.5 1.5 2 -12.5 Q vine",
                                   {"x": 3, "y": -1, "layer": 1, "rank": 7, "kind": "lock", "suit": "heart"}],
                         "stock": ["5", "?", "wild", "clear3", "tornado", "K"]})");
    ASSERT_TRUE(hand) << Join(errors_);
    ASSERT_EQ(hand->cards.size(), 3u);
    // Depth is counted back from the highest layer in use, here 2: layer 2 lies at 0, layer 1 at
    // (2 - 1) * 0.7 = 0.7.
    EXPECT_DOUBLE_EQ(hand->cards[0].x, -1);
    EXPECT_DOUBLE_EQ(hand->cards[0].z, 1.4);  // two layers behind the front
    EXPECT_DOUBLE_EQ(hand->cards[1].z, 0);
    EXPECT_DOUBLE_EQ(hand->cards[1].tilt, -12.5);
    EXPECT_EQ(hand->cards[1].rank, 12);
    EXPECT_EQ(hand->cards[1].kind, MyCardSpecialType::Vine);
    EXPECT_DOUBLE_EQ(hand->cards[2].z, 0.7);
    EXPECT_EQ(hand->cards[2].kind, MyCardSpecialType::Lock);
    EXPECT_EQ(hand->cards[2].suit, 1);
    // Runs parallel to the cards and marks those whose source named a suit; the compact form has
    // no place for one.
    EXPECT_EQ(hand->explicitSuit, (std::vector<bool>{false, false, true}));
    ASSERT_EQ(hand->stock.size(), 6u);
    EXPECT_EQ(hand->stock[0], StoredType(5, 0, 0, 0));
    EXPECT_EQ(hand->stock[1], StoredType(0, 0, 0, 0));
    // A wild sets both special fields, the third and the fourth.
    EXPECT_EQ(hand->stock[2], StoredType(0, 0, 1, 1));
    EXPECT_EQ(hand->stock[3].myCardSpecialType, MyCardSpecialType::Clear_3);
    EXPECT_EQ(hand->stock[4].myCardSpecialType, MyCardSpecialType::Tornado);
    EXPECT_EQ(hand->stock[5].cardType, CardNumType::King);
}

TEST_F(HandLevelTest, MirrorAddsTheImageOfEveryCardOffTheMiddle) {
    // Three source cards give five: the one at x = 0 is its own image and is not doubled. Each
    // image follows its source card, with x and tilt negated.
    auto hand = Read(R"({"mirror": true, "cards": ["0 1 0", "1.5 1 1 20 ? vine",
                         {"x": 2.5, "y": 3, "kind": "lock", "mirrorKind": "key"}]})");
    ASSERT_TRUE(hand) << Join(errors_);
    ASSERT_EQ(hand->cards.size(), 5u);
    EXPECT_DOUBLE_EQ(hand->cards[2].x, -1.5);
    EXPECT_DOUBLE_EQ(hand->cards[2].tilt, -20);
    EXPECT_EQ(hand->cards[2].kind, MyCardSpecialType::Vine);
    EXPECT_EQ(hand->cards[3].kind, MyCardSpecialType::Lock);
    // The image takes mirrorKind when there is one, which lets a lock on one side pair with a key
    // on the other; without it the kind is copied, as with the vine above.
    EXPECT_EQ(hand->cards[4].kind, MyCardSpecialType::Key);
    // Labels count source cards, not results: this is the image of source card 2, which itself
    // ended up at index 3.
    EXPECT_EQ(hand->labels[4], "mirror of card 2");
}

TEST_F(HandLevelTest, ExplicitDepthsAndLevelsInTheFileFormat) {
    // A given z is kept as it is, negative ones included, with no counting back from a front
    // layer.
    auto hand = Read(R"({"cards": [{"x": 0, "y": 0, "z": 2.1}, {"x": 0.5, "y": 0, "z": -0.7}]})");
    ASSERT_TRUE(hand) << Join(errors_);
    EXPECT_DOUBLE_EQ(hand->cards[0].z, 2.1);
    EXPECT_DOUBLE_EQ(hand->cards[1].z, -0.7);
    // A text with showCards and bottomCards is taken as a level in the file format and is handed
    // over in raw.
    hand = Read(R"({"showCards": [{"upCards": []}], "bottomCards": []})");
    ASSERT_TRUE(hand) << Join(errors_);
    ASSERT_TRUE(hand->raw);
    EXPECT_EQ(hand->raw->showCards.size(), 1u);
}

TEST_F(HandLevelTest, RefusesBadSourcesNamingTheCard) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Card and stock indexes in the messages count from 0; "1 x 0" stands second in its list and
    // is reported as card 1.
    const Case cases[] = {
        {R"({"cards": []})", "level.cards: expected a list of cards"},
        {R"({"cards": ["1 2"]})", "card 0: expected \"x y layer [tilt] [rank] [kind]\""},
        {R"({"cards": ["0 0 0", "1 x 0"]})", "card 1: x and y must be numbers"},
        {R"({"cards": ["0 0 0.5"]})", "card 0: x and y must be numbers and the layer a whole number"},
        {R"({"cards": ["0 0 0 0 Z"]})", "card 0: the rank \"Z\" is not"},
        {R"({"cards": ["0 0 0 0 ? ice"]})", "card 0: unknown kind \"ice\""},
        {R"({"cards": ["0 0 0 0 ? tornado"]})",
         "card 0: tornado is a stock card and cannot lie on the table"},
        {R"({"cards": [{"x": 0}]})", "card 0: needs x and y"},
        {R"({"cards": [{"x": 0, "y": 0, "layer": 1, "z": 0}]})", "card 0: give a layer or a z, not both"},
        {R"({"cards": [{"x": 0, "y": 0, "z": 0}, "1 1 0"]})",
         "use layers for every card or z for every card"},
        {R"({"cards": [{"x": 1, "y": 0, "mirrorKind": "key"}]})",
         "card 0: mirrorKind needs \"mirror\": true"},
        {R"({"cards": ["0 0 0"], "stock": ["5", "vine"]})",
         "stock entry 1: a vine cannot stand in the stock"},
        {R"({"cards": ["0 0 0"], "stock": ["lock"]})", "stock entry 0: a lock cannot stand in the stock"},
        {R"({"cards": ["0 0 0"], "stock": ["key"]})", "stock entry 0: a key cannot stand in the stock"},
        {R"({"cards": ["0 0 0"], "stock": [14]})", "stock entry 0: expected a rank"},
        {R"({"cards": ["0 0 0"], "colour": 1})", "level.colour: unknown member"},
        {R"({"showCards": [{}], "bottomCards": []})", "card 0: the list \"upCards\" is missing"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Read(c.json)) << c.json;
        EXPECT_TRUE(Mentions(errors_, c.error)) << c.json << "\n" << Join(errors_);
    }
}

}  // namespace
}  // namespace levels
