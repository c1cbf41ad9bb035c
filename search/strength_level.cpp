#include "search/strength_level.h"

#include <cmath>
#include <ctime>
#include <iterator>

#include "base/game_clock.h"
#include "base/random.h"
#include "base/strength_setting.h"
#include "position/legal_moves.h"
#include "position/make_move.h"
#include "position/position.h"
#include "search/iterative_deepening.h"
#include "search/search_control.h"
#include "search/search_state.h"

namespace tavik {

namespace {

// A calibrated level: its Elo and how it plays. Between two of them the numbers are taken in
// proportion (the node budget in proportion to its logarithm).
struct LevelAnchor {
  int elo;
  LevelParameters parameters;
};

constexpr LevelAnchor kAnchors[] = {
    {600, {2, 12600, 21, 284, 230}},  {800, {3, 17000, 16, 223, 183}},
    {1000, {3, 22000, 11, 146, 109}}, {1200, {4, 50000, 8, 130, 100}},
    {1400, {4, 100000, 7, 70, 55}},   {1600, {4, 170000, 4, 40, 28}},
    {1700, {6, 800000, 3, 15, 10}},   {kFullStrengthElo, {31, 4000000, 2, 0, 0}},
};
constexpr int kAnchorCount = static_cast<int>(std::size(kAnchors));
static_assert(kAnchors[0].elo == kWeakestLevelElo);

constexpr int kMateInOne = kMateScore - 2;

// The levels' generator, and whether it has been seeded.
RandomSequence level_random;
bool level_random_seeded = false;

// A number from 0 to bound - 1 drawn from the levels' generator.
int draw_below(int bound) {
  if (!level_random_seeded) {
    seed_level_choices(static_cast<unsigned>(std::time(nullptr)) * 2654435761u ^
                       static_cast<unsigned>(clock_now()));
  }
  return bound <= 1 ? 0 : next_random(level_random) % bound;
}

// The number a fraction of the way from low to high, rounded to the nearest.
std::int64_t between(std::int64_t low, std::int64_t high, int part, int whole) {
  return low + ((high - low) * part * 2 + whole) / (2 * whole);
}

// The node budget a fraction of the way from low to high, in proportion to its logarithm.
std::int64_t nodes_between(std::int64_t low, std::int64_t high, int part, int whole) {
  const double ratio = static_cast<double>(high) / static_cast<double>(low);
  const double fraction = static_cast<double>(part) / whole;
  return std::llround(static_cast<double>(low) * std::pow(ratio, fraction));
}

// True when the move just made mates: the side now to move is in check and has no legal move.
// The replies are tried one search ply deeper than the move.
bool made_move_mates() {
  if (!side_to_move_in_check()) return false;
  const NestedMoves nested;
  return !for_each_legal_move([](const Move&) { return true; });
}

// When best is no mate in one but the side to move has one among the moves the search may play,
// puts the first of them in generation order into best: a level's budget can end its search
// before the mating move is searched, and no margin may outweigh a mate. The game's result
// follows, as the root of a search that saw the mate would set it. A game the search found over
// stays as it is.
void take_mate_in_one(Move& best) {
  if (game.result != kNoResult) return;
  Move mate{};
  const bool best_mates = for_each_legal_move([&](const Move& move) {
    if (!search_move_allowed(move.code) || !made_move_mates()) return false;
    if (move.code == best.code) return true;
    if (mate.code == 0) mate = move;
    return false;
  });
  if (best_mates || mate.code == 0) return;
  best = mate;
  search.expected_reply = Move{};
  game.result = game.active_color == kWhite ? kWhiteMates : kBlackMates;
}

}  // namespace

LevelParameters level_parameters(int elo) {
  if (elo <= kAnchors[0].elo) return kAnchors[0].parameters;
  for (int i = 1; i < kAnchorCount; ++i) {
    const LevelAnchor& low = kAnchors[i - 1];
    const LevelAnchor& high = kAnchors[i];
    if (elo > high.elo) continue;
    const int part = elo - low.elo;
    const int whole = high.elo - low.elo;
    const LevelParameters& a = low.parameters;
    const LevelParameters& b = high.parameters;
    return {static_cast<int>(between(a.depth, b.depth, part, whole)),
            nodes_between(a.nodes, b.nodes, part, whole),
            static_cast<int>(between(a.lines, b.lines, part, whole)),
            static_cast<int>(between(a.spread, b.spread, part, whole)),
            static_cast<int>(between(a.oversight, b.oversight, part, whole))};
  }
  return kAnchors[kAnchorCount - 1].parameters;
}

void seed_level_choices(unsigned seed) {
  level_random = seeded_sequence(seed);
  level_random_seeded = true;
}

const RootLine* choose_level_move(const FinishedLines& first, const FinishedLines& deepest,
                                  const LevelParameters& level) {
  if (deepest.count == 0) return nullptr;
  if (deepest.lines[0].score == kMateInOne) return &deepest.lines[0];
  const bool overlooked = first.count > 0 && draw_below(1000) < level.oversight;
  const FinishedLines& seen = overlooked ? first : deepest;
  // A MultiPV of the interface's above the level's own lines does not widen the choice.
  const int candidates = seen.count < level.lines ? seen.count : level.lines;
  int chosen = 0;
  long long chosen_value = 0;
  for (int i = 0; i < candidates; ++i) {
    const long long value = seen.lines[i].score + draw_below(level.spread + 1);
    if (i == 0 || value > chosen_value) {
      chosen = i;
      chosen_value = value;
    }
  }
  return &seen.lines[chosen];
}

void search_for_move(Move& best) {
  const int elo = elo_in_force();
  if (elo == 0) {
    iterative_deepening(best);
    return;
  }
  const LevelParameters level = level_parameters(elo);
  // The level lowers the limits of "go", never raises them.
  SearchLimits& limits = search_limits;
  if (limits.depth == 0 || limits.depth > level.depth) limits.depth = level.depth;
  if (limits.nodes == 0 || limits.nodes > level.nodes) limits.nodes = level.nodes;
  search.lines_for_choice = level.lines;
  iterative_deepening(best);
  search.lines_for_choice = 0;
  if (const RootLine* chosen = choose_level_move(search.first_lines, search.deepest_lines, level)) {
    best = chosen->moves[0];
    // The reply to ponder on is the one the chosen line expects.
    search.expected_reply = chosen->length > 1 ? chosen->moves[1] : Move{};
  }
  take_mate_in_one(best);
}

}  // namespace tavik
