/*
 * Runs the move generator template without scoring, and checks at compile time that the step lists
 * and pawn shifts the template uses agree with the movement tables. Order is compared as well as
 * value, because it decides the order of the move list; a table edit that breaks the match stops
 * the build.
 */
#include "position/movegen.h"

#include "position/move_generator.h"
#include "position/placement.h"
#include "position/position.h"
#include "position/reach.h"
#include "position/tables.h"

namespace tavik {

namespace {

using generation::kBishopSteps;
using generation::kRookSteps;
using generation::pawns_reaching;

// A piece's steps in the order of its direction slots, taken from the movement tables.
struct StepList {
  int count;
  int step[8];
};

// A direction of 0 marks an unused slot and is skipped, so the steps close up in slot order: a
// bishop gives count 4 and 11, -9, -11, 9.
constexpr StepList make_steps(PieceCode code) {
  StepList list{};
  for (int slot = 1; slot <= 8; ++slot) {
    const int direction = piece_moves[code].slot[slot];
    if (direction != 0) list.step[list.count++] = directions[direction];
  }
  return list;
}

// The counts must agree first, so a list with extra steps fails instead of matching on its prefix.
template <int kCount>
constexpr bool same_steps(const StepList& list, const int (&steps)[kCount]) {
  if (list.count != kCount) return false;
  for (int index = 0; index < kCount; ++index)
    if (list.step[index] != steps[index]) return false;
  return true;
}

// The walks of the generator use these steps: they must be the ones of the movement tables.
constexpr bool steps_match_tables() {
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    if (!same_steps(make_steps(piece_code(colour, kKnight)), knight_jumps)) return false;
    if (!same_steps(make_steps(piece_code(colour, kBishop)), kBishopSteps)) return false;
    if (!same_steps(make_steps(piece_code(colour, kRook)), kRookSteps)) return false;
    if (!same_steps(make_steps(piece_code(colour, kQueen)), queen_steps)) return false;
    if (!same_steps(make_steps(piece_code(colour, kKing)), queen_steps)) return false;
  }
  // Push, double push, then the two captures, as pawn_moves writes them; that function holds its
  // own constants, so a change there must be repeated here.
  constexpr int kWhitePawnSteps[4] = {10, 20, 11, 9};
  constexpr int kBlackPawnSteps[4] = {-10, -20, -9, -11};
  return same_steps(make_steps(piece_code(kWhite, kPawn)), kWhitePawnSteps) &&
         same_steps(make_steps(piece_code(kBlack, kPawn)), kBlackPawnSteps);
}
static_assert(steps_match_tables());

// The same pawn-target pairs as the per-square table of a pawn's two capture squares.
constexpr bool pawns_reaching_matches_table() {
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    // Shifts and masks treat each bit independently, so agreement on single pairs carries over to
    // full sets. White pawn on bit 8 (a2): target 17 shifts by 9 to bit 8 and counts, while target
    // 15 (h2) shifts by 7 to bit 8 but the a-file mask drops it.
    for (int p = 0; p < 64; ++p) {
      for (int t = 0; t < 64; ++t) {
        const SquareSet pawn = SquareSet{1} << p;
        const SquareSet target = SquareSet{1} << t;
        const bool fast = (colour == kWhite ? pawns_reaching<kWhite>(pawn, target)
                                            : pawns_reaching<kBlack>(pawn, target)) != 0;
        if (fast != ((kReach.pawn[colour][kPlacement.square[p]] & target) != 0)) return false;
      }
    }
  }
  return true;
}
static_assert(pawns_reaching_matches_table());

}  // namespace

// Entry 0 and the score fields keep their old contents, so a caller that orders by score must fill
// them first.
int generate_moves(Move* list, bool captures_only) {
  generation::NoScores none;
  return generation::generate_moves_with(list, captures_only, none);
}

}  // namespace tavik
