/*
 * Gives small levels written as JSON to the checker and looks for the expected wording among the
 * problems it answers. The first half calls CheckLevelText directly, the second runs the
 * command-line tool as a child process and reads its exit code and output. CheckOptions sets how
 * far a check goes: the default looks at the lists alone, a card size adds a comparison with the
 * drawn layout, and a number of deals adds played games. Most levels here have no positions, so
 * they only suit checks without a card size.
 */
#include "tools/levels/LevelCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/levels/Scramble.h"

namespace levels {
namespace {

// Three plain cards: 0 at the back under 1 and 2.
constexpr const char* kGood =
    R"({"showCards":[)"
    R"({"cardTypeData":{"cardType":0},"pos_x":0,"pos_y":0,"pos_z":700,"upCards":[1,2],"downCards":[]},)"
    R"({"cardTypeData":{"cardType":0},"pos_x":-500,"pos_y":-700,"pos_z":0,"upCards":[],"downCards":[0]},)"
    R"({"cardTypeData":{"cardType":0},"pos_x":500,"pos_y":-700,"pos_z":0,"upCards":[],"downCards":[0]}],)"
    R"("bottomCards":[]})";

// The stock is empty unless given. Both lists are always written, so the cases about a missing
// list spell out their own JSON.
std::string Level(const std::string& cards, const std::string& stock = "[]") {
    return R"({"showCards":[)" + cards + R"(],"bottomCards":)" + stock + "}";
}

// The kinds used on the table are 1 wild, 3 vine, 6 lock and 7 key. They are not the stock's
// numbers: a lock is 6 here but 5 in Stock(). With no position given, all such cards lie in one
// place.
std::string Card(const std::string& up, int special = 0) {
    return R"({"cardTypeData":{"cardType":0,"cardSpecialType":)" + std::to_string(special) +
           R"(},"upCards":)" + up + "}";
}

// The kinds used in the stock are 1 wild, 4 vine, 5 lock and 6 key, with 2 and 3 for clear-three
// and tornado.
std::string Stock(int kind) {
    return R"({"cardType":0,"myCardSpecialType":)" + std::to_string(kind) + "}";
}

// The severity has to match too: a warning with the right text is not found unless the caller
// passes false for error.
bool Mentions(const std::vector<Problem>& problems, const std::string& text, bool error = true) {
    for (const auto& p : problems)
        if (p.error == error && p.text.find(text) != std::string::npos) return true;
    return false;
}

std::string Dump(const std::vector<Problem>& problems) {
    std::string out;
    for (const auto& p : problems) out += (p.error ? "error: " : "warning: ") + p.text + "\n";
    return out;
}

TEST(CheckLevelTest, AGoodLevelPasses) {
    CheckOptions options;
    options.deals = 20;
    // With a card size the lists must agree with the drawing. Card 0 is overlapped by half a card
    // on each side, while cards 1 and 2 are 1000 apart, exactly edge to edge, and so need no cover
    // between them.
    options.cardSize = CardSize{};
    const auto problems = CheckLevelText(kGood, options);
    EXPECT_TRUE(problems.empty()) << Dump(problems);
}

TEST(CheckLevelTest, RejectsBrokenLevels) {
    struct Case {
        const char* name;
        std::string json;
        std::string error;
    };
    // The expected texts are parts of messages, some cut short on purpose to the card and the
    // kind. A circle is told from its lowest card and closes on it, as in 1 -> 2 -> 3 -> 1. In the
    // last case card 1 is a wild with no wild in the stock, so it stays for good and card 0
    // beneath it stays too.
    const Case cases[] = {
        {"card on itself", Level(Card("[]") + "," + Card("[1]")), "card 1 covers itself"},
        {"two cards on each other", Level(Card("[1]") + "," + Card("[0]")),
         "cards 0, 1 cover each other in a circle (0 -> 1 -> 0)"},
        {"circle of three", Level(Card("[]") + "," + Card("[2]") + "," + Card("[3]") + "," + Card("[1]")),
         "cards 1, 2, 3 cover each other in a circle (1 -> 2 -> 3 -> 1)"},
        {"no table list", R"({"bottomCards":[]})", "the list \"showCards\" is missing"},
        {"no stock list", R"({"showCards":[{"upCards":[]}]})", "the list \"bottomCards\" is missing"},
        {"no cover list", Level(Card("[]") + R"(,{"cardTypeData":{"cardType":3}})"),
         "card 1: the list \"upCards\" is missing"},
        {"vine in the stock", Level(Card("[]"), "[" + Stock(0) + "," + Stock(4) + "]"),
         "stock entry 1 is a vine: vines, locks and keys cannot stand in the stock"},
        {"lock in the stock", Level(Card("[]"), "[" + Stock(5) + "]"), "stock entry 0 is a lock"},
        {"key in the stock", Level(Card("[]"), "[" + Stock(1) + "," + Stock(6) + "]"),
         "stock entry 1 is a key"},
        {"unknown stock kind", Level(Card("[]"), "[" + Stock(9) + "]"),
         "stock entry 0: kind 9 is not a kind the game plays"},
        {"cover that names no card", Level(Card("[9]")),
         "card 0: upCards names card 9, which is not on the table"},
        {"rank out of range", Level(R"({"cardTypeData":{"cardType":14},"upCards":[]})"),
         "card 0: rank 14 is not 0 to 13"},
        {"empty table", Level(""), "the level has no table cards"},
        {"key lying on its lock", Level(Card("[1]", 6) + "," + Card("[]", 7)),
         "card 0 (lock) can never leave the table: it never meets a partner face up"},
        {"lock without a key", Level(Card("[]") + "," + Card("[0]", 6) + "," + Card("[]")),
         "card 1 (lock) can never leave"},
        {"wild with no wild in the stock", Level(Card("[]", 1) + "," + Card("[]")),
         "card 0 (wild) can never leave the table: a wild on the table needs a wild in the stock"},
        {"card under a stuck one", Level(Card("[1]") + "," + Card("[]", 1)),
         "card 0 can never leave the table"},
    };
    for (const auto& c : cases) {
        // Default options keep the layout out of it: these cards share one position and would
        // otherwise be reported as overlapping.
        const auto problems = CheckLevelText(c.json, CheckOptions{});
        EXPECT_TRUE(HasErrors(problems)) << c.name;
        EXPECT_TRUE(Mentions(problems, c.error)) << c.name << "\n" << Dump(problems);
    }
}

TEST(CheckLevelTest, SpecialsThatCanBePlayedPass) {
    // The lock waits under card 2 and the key under card 3, both plain, so the two can come face
    // up together. That is what the rejected level with a key on its own lock can't reach.
    const std::string cases[] = {
        // A wild on the table with a wild in the stock.
        Level(Card("[]", 1) + "," + Card("[]"), "[" + Stock(0) + "," + Stock(1) + "]"),
        // A lock and a key under different cards.
        Level(Card("[2]", 6) + "," + Card("[3]", 7) + "," + Card("[]") + "," + Card("[]")),
        // Clear-three and tornado are stock cards.
        Level(Card("[]") + "," + Card("[]"), "[" + Stock(0) + "," + Stock(2) + "," + Stock(3) + "]"),
        // A vine is a number card with an extra tap.
        Level(Card("[1]", 3) + "," + Card("[]", 3)),
    };
    CheckOptions options;
    // Playing the levels goes further than the lists: an error would also follow if none of the 50
    // deals cleared the table.
    options.deals = 50;
    for (const auto& json : cases) {
        const auto problems = CheckLevelText(json, options);
        // Warnings are let through here, only errors fail a case.
        EXPECT_FALSE(HasErrors(problems)) << json << "\n" << Dump(problems);
    }
}

TEST(CheckLevelTest, ListsThatDisagreeWithTheLayoutAreWarnings) {
    CheckOptions options;
    options.cardSize = CardSize{};
    // Card 2 is centred at 0.5 and half a card is 0.5 wide, so it ends at 1.0, past the right edge
    // at 0.9.
    options.table = Box{-1, -2, 0.9, 1};
    // Card 2 is drawn over card 0 but listed the other way round; card 1 lists a downCards it
    // does not lie on; card 3 lies at card 0's depth, listed as under it (and under 1 and 2).
    const std::string json = Level(R"({"pos_x":0,"pos_y":0,"pos_z":700,"upCards":[1]},)"
                                   R"({"pos_x":-500,"pos_y":-700,"pos_z":0,"upCards":[],"downCards":[2]},)"
                                   R"({"pos_x":500,"pos_y":-700,"pos_z":0,"upCards":[0]},)"
                                   R"({"pos_x":0,"pos_y":0,"pos_z":700,"upCards":[0,1,2]})");
    const auto problems = CheckLevelText(json, options);
    // Every pair that overlaps is listed as a cover in one direction or the other, even if the
    // wrong one, and that keeps these problems warnings. A pair listed in neither direction is an
    // error, as the next test shows.
    EXPECT_FALSE(HasErrors(problems)) << Dump(problems);
    EXPECT_TRUE(
        Mentions(problems, "card 0: the cards drawn over it are [1, 2] but its upCards are [1]", false))
        << Dump(problems);
    EXPECT_TRUE(
        Mentions(problems, "card 1: downCards [2] does not match the cards it lies under [0, 3]", false))
        << Dump(problems);
    EXPECT_TRUE(Mentions(problems, "cards 0 and 3 overlap at the same depth", false)) << Dump(problems);
    EXPECT_TRUE(Mentions(problems, "card 2 reaches outside the table area", false)) << Dump(problems);
}

TEST(CheckLevelTest, OverlappingCardsWithoutACoverAreRefused) {
    CheckOptions options;
    options.cardSize = CardSize{};
    struct Case {
        const char* name;
        std::string json;
        bool refused;
    };
    // At 996 the cards share a strip of 0.004 and that already counts, while at 1000 they only
    // meet at the edge. The tilted pair stands 1.1 apart, so upright there would be a gap of 0.1;
    // the turn alone brings a corner across. Without pos_z both cards lie at the same depth, and
    // the missing cover is still an error.
    const Case cases[] = {
        {"listed", Level(R"({"pos_x":0,"pos_z":700,"upCards":[1]},{"pos_x":500,"pos_z":0,"upCards":[]})"),
         false},
        {"a sliver, unlisted",
         Level(R"({"pos_x":0,"pos_z":700,"upCards":[]},{"pos_x":996,"pos_z":0,"upCards":[]})"), true},
        {"tilted corners crossing, unlisted",
         Level(R"({"pos_x":0,"pos_z":700,"rot_z":3000,"upCards":[]},{"pos_x":1100,"pos_z":0,"upCards":[]})"),
         true},
        {"same depth, unlisted", Level(R"({"pos_x":0,"upCards":[]},{"pos_x":500,"upCards":[]})"), true},
        {"edge to edge",
         Level(R"({"pos_x":0,"pos_z":700,"upCards":[]},{"pos_x":1000,"pos_z":0,"upCards":[]})"), false},
    };
    for (const auto& c : cases) {
        const auto problems = CheckLevelText(c.json, options);
        // Compared with the expected answer instead of just required, so the two allowed layouts
        // also prove that no false error appears.
        EXPECT_EQ(Mentions(problems, "card 0 and card 1 overlap, but neither covers the other"), c.refused)
            << c.name << "\n"
            << Dump(problems);
    }
}

TEST(CheckLevelTest, ALevelLargerThanATableCanShowIsRefused) {
    std::string cards;
    // The loop includes the limit itself, so this level has one card too many. The second loop
    // stops at the limit, which must still pass.
    for (int i = 0; i <= Game::kMaxTableCards; ++i) cards += (i ? "," : "") + Card("[]");
    const auto problems = CheckLevelText(Level(cards), CheckOptions{});
    EXPECT_TRUE(Mentions(problems, "the level has " + std::to_string(Game::kMaxTableCards + 1) +
                                       " table cards, more than a table can show"))
        << Dump(problems);
    cards.clear();
    for (int i = 0; i < Game::kMaxTableCards; ++i) cards += (i ? "," : "") + Card("[]");
    EXPECT_FALSE(HasErrors(CheckLevelText(Level(cards), CheckOptions{})));
}

TEST(CheckLevelTest, PlayedDealsFindALevelThatCannotBeCleared) {
    // The only stock wild is turned at the deal, and the table wild lies under a plain card
    // that must go onto it first: the lists allow it, the rules never do.
    const std::string json = Level(Card("[1]", 1) + "," + Card("[]"), "[" + Stock(1) + "," + Stock(0) + "]");
    // With no deals asked for, only the lists are checked, and they hold a stock wild for the
    // table wild.
    EXPECT_FALSE(HasErrors(CheckLevelText(json, CheckOptions{})));
    CheckOptions options;
    options.deals = 30;
    const auto problems = CheckLevelText(json, options);
    // The number in the message is the number of deals asked for, so it changes with the option
    // above.
    EXPECT_TRUE(Mentions(problems, "none of 30 played deals cleared the table")) << Dump(problems);
}

// ---- the command line --------------------------------------------------------------------------

struct ToolRun {
    // Stays -1 when the tool didn't end by itself, for example after a crash, so it can't be taken
    // for one of the exit codes the tests expect.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool through the shell and waits for it to end. The arguments go in as they are, so
// callers must quote their own paths.
ToolRun RunTool(const std::string& arguments) {
    // CTest runs the cases of this file side by side: each process needs its own output files.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("cove_levels_cli_" + std::to_string(::getpid()));
    // The folder may already be there from an earlier run in this process; its two files are
    // simply overwritten. It is apart from the folder a test hands to the tool, so the output is
    // not among the files being checked.
    std::filesystem::create_directories(dir);
    const std::string outFile = (dir / "out.txt").string();
    const std::string errFile = (dir / "err.txt").string();
    // The quotes keep a path with spaces in one piece, and the two streams go to separate files so
    // a test can tell problems from the summary.
    const std::string command = std::string("\"") + COVE_LEVELS_TOOL + "\" " + arguments + " >\"" + outFile +
                                "\" 2>\"" + errFile + "\"";
    const int status = std::system(command.c_str());
    ToolRun run;
    // system() answers a wait status, not the exit code, so the code has to be taken out of it,
    // and only when the process ended normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    run.out = read(outFile);
    run.err = read(errFile);
    return run;
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests of this fixture that run side by
        // side don't share files.
        dir_ =
            std::filesystem::path(testing::TempDir()) /
            ("cove_levels_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by a run that broke off would be checked along with the new ones, or close a
        // gap in the numbers.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Level files are kept scrambled, so the plain JSON is scrambled on the way out. The stream
    // closes when this returns, before the tool is started.
    void Write(const std::string& name, const std::string& json) {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << ScrambleText(json);
    }
    // Quoted for the shell. A file name added after the closing quote still belongs to the same
    // word, so Dir() + "/Level_7.txt" is one argument.
    std::string Dir() const { return "\"" + dir_.string() + "\""; }

    std::filesystem::path dir_;
};

TEST_F(ToolTest, CheckNamesTheFileAndTheCardAndFails) {
    Write("Level_1.txt", kGood);
    Write("Level_2.txt", Level(Card("[]") + "," + Card("[1]")));
    Write("Level_3.txt", Level(Card("[]"), "[" + Stock(5) + "]"));
    // Both broken files must be named, which shows that the check goes on after the first bad one.
    const ToolRun run = RunTool("--check " + Dir() + " --deals 10");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Level_2.txt: card 1 covers itself"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Level_3.txt: stock entry 0 is a lock"), std::string::npos) << run.err;
    // A good file must not turn up among the errors.
    EXPECT_EQ(run.err.find("Level_1.txt"), std::string::npos) << run.err;
}

TEST_F(ToolTest, CheckPassesGoodFilesAndNoticesAGapInTheNumbers) {
    Write("Level_1.txt", kGood);
    Write("Level_2.txt", kGood);
    ToolRun run = RunTool("--check " + Dir() + " --deals 10");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("2 level files checked: 0 error(s)"), std::string::npos) << run.out;

    // The files are now 1, 2 and 4. Each is good by itself, and the missing 3 alone makes the
    // check fail.
    Write("Level_4.txt", kGood);
    run = RunTool("--check " + Dir() + " --deals 10");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Level_3.txt: missing"), std::string::npos) << run.err;
}

TEST_F(ToolTest, DecodePrintsThePlainJson) {
    Write("Level_7.txt", kGood);
    const ToolRun run = RunTool("--decode " + Dir() + "/Level_7.txt");
    EXPECT_EQ(run.exitCode, 0);
    // The text comes back byte for byte, with the order of its fields kept, and the tool adds one
    // line feed.
    EXPECT_EQ(run.out, std::string(kGood) + "\n");
}

TEST_F(ToolTest, EncodeRefusesABrokenLevel) {
    {
        // The inner block closes the stream, so the whole text is written before the tool reads
        // the file.
        std::ofstream out(dir_ / "plain.json");
        out << Level(Card("[1]") + "," + Card("[0]"));
    }
    const ToolRun run = RunTool("--encode " + Dir() + "/plain.json " + Dir() + "/Level_1.txt");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("plain.json: cards 0, 1 cover each other in a circle"), std::string::npos)
        << run.err;
    // A refused level must leave no file behind. The folder was emptied in SetUp, so a file found
    // here could only come from this run.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Level_1.txt"));
}

}  // namespace
}  // namespace levels
