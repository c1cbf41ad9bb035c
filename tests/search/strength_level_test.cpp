// Strength levels: full strength is the plain search, a level chooses a legal move among its
// candidates with a spread that grows as the level falls, a seed fixes the choices, and a mate
// in one is taken at every level.

#include "search/strength_level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/config.h"
#include "base/random.h"
#include "base/strength_setting.h"
#include "position/fen.h"
#include "position/legal_moves.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/position.h"
#include "search/depth_limited_search.h"
#include "search/iterative_deepening.h"
#include "search/search_control.h"
#include "search/search_state.h"
#include "search/time_management.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

constexpr const char* kMiddleGame =
    "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - - 0 7";

class StrengthLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    reset_search_state();
    book_use = false;
    use_depth_limited_search({.maximum_depth = 4, .minimum_depth = 1});
  }
  void TearDown() override { testing::reset_engine(); }

  // The engine's move in fen as search_for_move chooses it (or the plain search), with the
  // nodes searched, under the limits of "go" given (none by default).
  static Move search(const char* fen, std::int64_t* node_count = nullptr, bool plain = false,
                     const SearchLimits& limits = SearchLimits{}) {
    set_position(fen);
    game.computer_color = game.active_color;
    search_limits = limits;  // as every turn of the engine starts
    start_clock = clock_now();
    Move best{};
    ::testing::internal::CaptureStdout();
    if (plain) {
      iterative_deepening(best);
    } else {
      search_for_move(best);
    }
    ::testing::internal::GetCapturedStdout();
    if (node_count != nullptr) *node_count = tavik::search.nodes;
    return best;
  }

  static bool is_legal(const Move& move) {
    bool found = false;
    for_each_legal_move([&](const Move& legal) { return found = legal.code == move.code; });
    return found;
  }
};

// True when lines hold a line of move whose reply is the one to ponder on.
bool reply_in(const FinishedLines& lines, const Move& move) {
  for (int i = 0; i < lines.count; ++i) {
    const RootLine& line = lines.lines[i];
    if (line.moves[0].code != move.code) continue;
    if ((line.length > 1 ? line.moves[1].code : 0) == tavik::search.expected_reply.code)
      return true;
  }
  return false;
}

// Lines of the given scores, best first, each with a move of its own.
FinishedLines lines_of(std::initializer_list<int> scores) {
  FinishedLines lines;
  for (int score : scores) {
    RootLine& line = lines.lines[lines.count];
    line.score = score;
    line.length = 1;
    line.moves[0] = Move{};
    line.moves[0].code = 100 + lines.count++;
  }
  return lines;
}

// Which of the lines each of 40 choices takes, from seed.
std::vector<int> choices(unsigned seed, const LevelParameters& level, const FinishedLines& first,
                         const FinishedLines& deepest) {
  seed_level_choices(seed);
  std::vector<int> taken;
  for (int i = 0; i < 40; ++i)
    taken.push_back(choose_level_move(first, deepest, level)->moves[0].code);
  return taken;
}

// Full strength, however it is asked for, searches exactly as the plain search does.
TEST_F(StrengthLevelTest, FullStrengthIsThePlainSearch) {
  std::int64_t plain_nodes = 0;
  const Move plain = search(kMiddleGame, &plain_nodes, true);

  const struct {
    bool limit;
    int elo;
    int skill;
  } settings[] = {{false, kFullStrengthElo, kFullSkillLevel},
                  {true, kFullStrengthElo, 0},
                  {false, 600, kFullSkillLevel}};
  for (const auto& s : settings) {
    SCOPED_TRACE(s.elo);
    limit_strength = s.limit;
    strength_elo = s.elo;
    skill_level = s.skill;
    EXPECT_EQ(elo_in_force(), 0);
    std::int64_t level_nodes = 0;
    EXPECT_EQ(search(kMiddleGame, &level_nodes).code, plain.code);
    EXPECT_EQ(level_nodes, plain_nodes);
  }
}

// UCI_LimitStrength rules over Skill Level, which is spread evenly over the same scale.
TEST_F(StrengthLevelTest, SkillLevelAndEloMeetOnOneScale) {
  const struct {
    bool limit;
    int elo;
    int skill;
    int in_force;
  } cases[] = {{false, 1800, 0, 600},  {false, 1800, 10, 1200}, {false, 1800, 19, 1740},
               {true, 900, 5, 900},    {true, 900, 20, 900},    {true, 100, 20, 600},
               {true, 1799, 20, 1799}, {false, 900, 20, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.limit << " " << c.elo << " " << c.skill);
    limit_strength = c.limit;
    strength_elo = c.elo;
    skill_level = c.skill;
    EXPECT_EQ(elo_in_force(), c.in_force);
  }
}

// A seed fixes every choice; another seed gives other choices; without a margin, the best;
// the choice is among the level's own lines only.
TEST_F(StrengthLevelTest, FixedSeedGivesFixedChoices) {
  const FinishedLines first = lines_of({30, 20, 10, -50});
  const FinishedLines deepest = lines_of({50, 40, 30, 0, -100, -300});
  const LevelParameters weak = level_parameters(kWeakestLevelElo);
  EXPECT_EQ(choices(7, weak, first, deepest), choices(7, weak, first, deepest));
  EXPECT_NE(choices(7, weak, first, deepest), choices(8, weak, first, deepest));
  const LevelParameters exact = {1, 1000, 6, 0, 0};
  EXPECT_EQ(choices(7, exact, first, deepest), std::vector<int>(40, 100));
  // More lines than the level's own (an interface's MultiPV) do not widen the choice.
  const LevelParameters two_lines = {1, 1000, 2, 1000, 0};
  for (int code : choices(7, two_lines, first, deepest)) EXPECT_TRUE(code == 100 || code == 101);

  // Through the search as well: the same move, from the same tree.
  limit_strength = true;
  strength_elo = 1000;
  seed_level_choices(11);
  std::int64_t first_nodes = 0;
  const Move chosen = search(kMiddleGame, &first_nodes);
  std::int64_t again_nodes = 0;
  seed_level_choices(11);
  EXPECT_EQ(search(kMiddleGame, &again_nodes).code, chosen.code);
  EXPECT_EQ(again_nodes, first_nodes);
}

// The lower the level, the more often a move other than the best is chosen, and the worse.
TEST_F(StrengthLevelTest, SpreadGrowsAsTheLevelFalls) {
  const FinishedLines first = lines_of({60, 0, -20, -40});
  const FinishedLines deepest = lines_of({50, 30, 10, -40, -120, -320});
  double previous_loss = -1;
  for (int elo : {1700, 1400, 1000, 600}) {
    SCOPED_TRACE(elo);
    const LevelParameters level = level_parameters(elo);
    seed_level_choices(3);
    double loss = 0;
    for (int i = 0; i < 2000; ++i) {
      const int code = choose_level_move(first, deepest, level)->moves[0].code;
      loss += 50 - deepest.lines[code - 100].score;
    }
    EXPECT_GT(loss, previous_loss);
    previous_loss = loss;
  }
}

// At every level a mate in one is played, and every choice is a legal move (also with a
// single legal move or in check), with the reply to ponder on that its line expects.
TEST_F(StrengthLevelTest, LevelsPlayLegalMovesAndTakeAMateInOne) {
  const struct {
    const char* fen;
    const char* must_play;  // null: any legal move
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "a1a8"},
      {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7"},
      {"k7/8/1Q6/8/8/8/8/6K1 w - - 0 1", nullptr},
      {kMiddleGame, nullptr},
      {"4k3/8/8/8/8/8/3q4/4K3 w - - 0 1", "e1d2"},
      {"7k/8/8/8/8/8/6q1/7K w - - 0 1", "h1g2"},
      {"r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", "a8a1"},
  };
  maximum_depth = 3;
  limit_strength = true;
  for (const auto& c : cases) {
    for (int elo = kWeakestLevelElo; elo < kFullStrengthElo; elo += 100) {
      for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(::testing::Message() << c.fen << " at " << elo << ", seed " << seed);
        strength_elo = elo;
        seed_level_choices(seed);
        const Move move = search(c.fen);
        ASSERT_TRUE(is_legal(move));
        // The reply to ponder on is that of the line chosen, not of the search's best.
        EXPECT_TRUE(reply_in(tavik::search.first_lines, move) ||
                    reply_in(tavik::search.deepest_lines, move));
        if (c.must_play == nullptr) continue;
        char text[8];
        move_to_text(move, text);
        EXPECT_STREQ(text, c.must_play);
      }
    }
  }
}

// The text of the last legal move of the position in generation order, and whether it mates.
std::pair<std::string, bool> last_legal_move() {
  Move last{};
  bool mates = false;
  for_each_legal_move([&](const Move& move) {
    last = move;
    const NestedMoves nested;
    mates = side_to_move_in_check() && !for_each_legal_move([](const Move&) { return true; });
    return false;
  });
  char text[8];
  move_to_text(last, text);
  return {text, mates};
}

// A level takes a mate in one whatever its budget and the limits of "go": also where the mate
// is the last move generated, which a search cut short by its nodes has not reached.
TEST_F(StrengthLevelTest, ALevelTakesAMateInOneWhateverItsBudget) {
  const struct {
    const char* fen;
    const char* mate;
    bool generated_last;
  } cases[] = {
      {"7k/8/8/8/8/8/r4PPP/6K1 b - - 0 1", "a2a1", true},
      {"k7/2K5/8/8/8/8/8/7R w - - 0 1", "h1a1", true},
      {"4B3/6NP/Pr1r3k/1b6/4Q1n1/3qRP1P/1P6/2K5 b - - 2 20", "d3d1", false},
  };
  SearchLimits depth_one;
  depth_one.depth = 1;
  SearchLimits one_node;
  one_node.nodes = 1;
  SearchLimits few_nodes;
  few_nodes.depth = 3;
  few_nodes.nodes = 100;
  const SearchLimits limits[] = {SearchLimits{}, depth_one, one_node, few_nodes};
  limit_strength = true;
  for (const auto& c : cases) {
    set_position(c.fen);
    if (c.generated_last) {
      ASSERT_EQ(last_legal_move(), std::make_pair(std::string(c.mate), true)) << c.fen;
    }
    for (int elo : {kWeakestLevelElo, 1000, 1400, 1700}) {
      for (int l = 0; l < static_cast<int>(std::size(limits)); ++l) {
        SCOPED_TRACE(::testing::Message() << c.fen << " at " << elo << ", limits " << l);
        strength_elo = elo;
        seed_level_choices(1);
        const Move move = search(c.fen, nullptr, false, limits[l]);
        char text[8];
        move_to_text(move, text);
        EXPECT_STREQ(text, c.mate);
        EXPECT_EQ(game.result, game.active_color == kWhite ? kWhiteMates : kBlackMates);
      }
    }
  }
}

}  // namespace
}  // namespace tavik
