/*
 * Produces one level at a time, either from a hand-made source or by drawing candidates and
 * keeping the best scored one. Both paths end in trial deals and a LevelReport, which ReportLine
 * prints as a row. Randomness comes from streams seeded by the settings' seed, the level number
 * and a salt per purpose, so no state passes from one level to the next. Failures return nullopt
 * after adding their reasons to the caller's error list.
 */
#include "tools/levels/Generator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "tools/levels/Assemble.h"
#include "tools/levels/Geometry.h"
#include "tools/levels/Layouts.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelRandom.h"
#include "tools/levels/Playthrough.h"
#include "tools/levels/Specials.h"

namespace levels {

namespace {

// keep is indexed in deal order and must cover every table card. A kept card draws nothing from
// rng, so the number of kept cards shifts the suits of those after it.
void DealSuits(LevelData& level, Rng& rng, const std::vector<bool>* keep = nullptr) {
    for (size_t i = 0; i < level.showCards.size(); ++i)
        if (!keep || !(*keep)[i])
            level.showCards[i].cardTypeData.cardColor = static_cast<CardColor>(rng.Int(0, 3));
}

LevelReport ReportOf(const LevelData& level, int number, double difficulty, std::string family,
                     double clearRate) {
    LevelReport r;
    r.level = number;
    r.family = std::move(family);
    r.difficulty = difficulty;
    r.cards = static_cast<int>(level.showCards.size());
    r.presetStock = !level.bottomCards.empty();
    // A preset stock is counted as it stands; otherwise the size follows from the table card count
    // and the level number.
    r.stock = r.presetStock ? static_cast<int>(level.bottomCards.size()) : ComputedStockSize(r.cards, number);
    r.depth = LongestCoverChain(UpLists(level));
    r.faceUp = FaceUpCount(level);
    r.maxTilt = MaxTilt(level);
    r.specials = SpecialNames(level);
    r.clearRate = clearRate;
    return r;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // nullopt means the file did not open; an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A floor below which a candidate counts as unfair whatever the aim.
constexpr double kLeastClearRate = 0.25;
// Bounds the draws of one family, so a family that rarely suits the aim cannot loop without end.
constexpr int kAttemptsPerFamily = 500;

}  // namespace

Generator::Generator(Settings settings, std::string sourceDir)
    : settings_(std::move(settings)), sourceDir_(std::move(sourceDir)) {}

std::optional<GeneratedLevel> Generator::Make(int level, std::vector<std::string>& errors) const {
    if (auto it = settings_.hand.find(level); it != settings_.hand.end())
        return MakeHand(level, it->second, errors);
    return MakeGenerated(level, errors);
}

std::optional<GeneratedLevel> Generator::MakeHand(int level, const std::string& file,
                                                  std::vector<std::string>& errors) const {
    const std::string path = sourceDir_ + "/" + file;
    auto text = ReadWholeFile(path);
    if (!text) {
        errors.push_back(file + ": cannot be read");
        return std::nullopt;
    }
    std::vector<std::string> problems;
    auto hand = ReadHandLevel(*text, settings_, problems);
    if (!hand) {
        for (const auto& p : problems) errors.push_back(file + ": " + p);
        return std::nullopt;
    }
    LevelData data;
    std::vector<std::string> names;  // by deal order
    // A raw level is taken as written: its suits are not dealt and names stays empty, so the
    // checks call its cards by index.
    if (hand->raw) {
        data = *hand->raw;
    } else {
        // Problems are collected from here on instead of returned at once, so one run reports
        // overlaps, cards outside the table and rule errors together.
        Assembled a = Assemble(hand->cards, settings_.card, hand->stock);
        for (auto [x, y] : a.sameDepth) {
            // Named in the order the source lists them.
            const int first = std::min(a.order[x], a.order[y]);
            const int second = std::max(a.order[x], a.order[y]);
            problems.push_back(hand->labels[first] + " and " + hand->labels[second] +
                               " overlap at the same depth");
        }
        for (size_t k = 0; k < a.level.showCards.size(); ++k) {
            const auto& c = a.level.showCards[k];
            // The bounds are flat, so depth plays no part and z is passed as 0. The position is
            // the rounded one that goes into the record.
            const Box b =
                BoundsOf({{c.pos_x / 1000.0, c.pos_y / 1000.0, 0, c.rot_z / 100.0}}, settings_.card);
            if (!Fits(b, settings_.table))
                problems.push_back(hand->labels[a.order[k]] + " reaches outside the table area");
        }
        // explicitSuit and labels follow the source order while showCards follows the deal order,
        // so both are rearranged through order before use.
        std::vector<bool> keep;
        for (int index : a.order) {
            keep.push_back(hand->explicitSuit[index]);
            names.push_back(hand->labels[index]);
        }
        // Suits have their own salt, so the number of suits drawn here does not change the deals
        // played below.
        Rng rng(StreamSeed(settings_.seed, static_cast<uint32_t>(level), kSuitSalt));
        DealSuits(a.level, rng, &keep);
        data = std::move(a.level);
    }
    CheckOptions options;
    options.levelNumber = level;
    options.deals = settings_.checkDeals;
    options.seed = StreamSeed(settings_.seed, static_cast<uint32_t>(level), kPlaySalt);
    options.cardNames = std::move(names);
    // Warnings are dropped here; errors alone refuse the level.
    for (const auto& p : CheckLevel(data, options))
        if (p.error) problems.push_back(p.text);
    if (!problems.empty()) {
        for (const auto& p : problems) errors.push_back(file + ": " + p);
        return std::nullopt;
    }
    // The clear rate of a hand-made level is reported but not held against the aim.
    const PlayStats stats = PlayDeals(data, level, settings_.trialDeals, options.seed);
    GeneratedLevel out;
    out.report = ReportOf(data, level, Difficulty(settings_, level), "hand:" + file, stats.ClearRate());
    out.data = std::move(data);
    return out;
}

std::optional<GeneratedLevel> Generator::MakeGenerated(int level, std::vector<std::string>& errors) const {
    const Aim aim = AimFor(settings_, level);
    const SpecialPlan plan = PlanSpecials(settings_, level);
    Rng rng(StreamSeed(settings_.seed, static_cast<uint32_t>(level), kLayoutSalt));
    // All candidates are played with this one seed, so their clear rates are compared on the same
    // footing. The layout stream, in contrast, runs on through attempts and families, which makes
    // each draw depend on those before it.
    const uint32_t playSeed = StreamSeed(settings_.seed, static_cast<uint32_t>(level), kPlaySalt);

    std::optional<GeneratedLevel> best;
    double bestScore = 0;
    for (const FamilyInfo& family : FamilyOrder(settings_, level)) {
        int judged = 0;
        // Two limits apply: attempts counts every draw, judged just those that reach the trial
        // deals. A draw rejected for its shape, specials or stuck cards therefore costs an attempt
        // but no candidate slot.
        for (int attempt = 0; attempt < kAttemptsPerFamily && judged < settings_.candidates; ++attempt) {
            auto layout = DrawLayout(family.family, rng, aim, settings_);
            if (!layout) continue;
            if (!PlaceSpecials(*layout, plan, level, rng)) continue;
            DealSuits(*layout, rng);
            // Tested before playing, which spares the trial deals for a layout with a card that
            // cannot leave.
            if (!StuckCards(*layout).empty()) continue;
            ++judged;
            const PlayStats stats = PlayDeals(*layout, level, settings_.trialDeals, playSeed);
            // judged has already risen, so an unfair candidate still uses up a slot.
            if (stats.ClearRate() < kLeastClearRate) continue;
            const int n = static_cast<int>(layout->showCards.size());
            // Lower is better, and the clear rate weighs four times as much as the relative card
            // count. A rate of 0.70 against an aim of 0.80 adds 0.4, 12 cards against 10 add 0.2,
            // and the score is 0.6. On a tie the earlier candidate stays.
            const double score = std::fabs(stats.ClearRate() - aim.clear) * 4 +
                                 std::fabs(n - aim.cards) / static_cast<double>(aim.cards);
            if (!best || score < bestScore) {
                bestScore = score;
                GeneratedLevel g;
                // The report reads the layout, so it has to be built before the layout is moved
                // away.
                g.report = ReportOf(*layout, level, aim.d, family.name, stats.ClearRate());
                g.data = std::move(*layout);
                best = std::move(g);
            }
        }
        // Later families are a fallback: they are drawn from when the ones before gave no
        // acceptable candidate, not to look for a better score.
        if (best) break;
    }
    if (!best) {
        errors.push_back("no layout fits the table with " + std::to_string(aim.cardsMin) + " to " +
                         std::to_string(aim.cardsMax) + " cards and a cover depth of " +
                         std::to_string(aim.depthMin) + " to " + std::to_string(aim.depthMax));
        return std::nullopt;
    }
    return best;
}

std::string ReportHeader() {
    return "level  diff  cards stock preset depth faceup tilt  clear  family      specials";
}

std::string ReportLine(const LevelReport& r) {
    std::ostringstream line;
    // The widths match ReportHeader and must change with it. setw holds for one field, but
    // precision and alignment stay set, hence the switch to one decimal for the tilt and back, and
    // the return to right alignment. A family name longer than 11 characters is not cut and pushes
    // the specials to the right.
    line << std::setw(5) << r.level << "  " << std::fixed << std::setprecision(2) << r.difficulty << "  "
         << std::setw(5) << r.cards << " " << std::setw(5) << r.stock << " " << std::setw(6)
         << (r.presetStock ? "yes" : "-") << " " << std::setw(5) << r.depth << " " << std::setw(6) << r.faceUp
         << " " << std::setw(5) << std::setprecision(1) << r.maxTilt << " " << std::setw(5)
         << std::setprecision(2) << r.clearRate << "  " << std::left << std::setw(11) << r.family
         << std::right;
    for (size_t i = 0; i < r.specials.size(); ++i) line << (i ? ", " : " ") << r.specials[i];
    return line.str();
}

}  // namespace levels
