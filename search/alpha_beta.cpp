#include "search/alpha_beta.h"

#include <algorithm>
#include <climits>

#include "base/config.h"
#include "base/routine_table.h"
#include "evaluation/evaluate.h"
#include "position/draw_rules.h"
#include "position/make_move.h"
#include "position/null_move.h"
#include "position/position.h"
#include "position/try_move.h"
#include "search/move_ordering.h"
#include "search/node_check.h"
#include "search/node_kind.h"
#include "search/quiescence.h"
#include "search/root_lines.h"
#include "search/search_control.h"
#include "search/search_state.h"
#include "search/strong_search.h"
#include "search/time_management.h"

namespace tavik {

namespace {

constexpr int kMateInOne = kMateScore - 2;
constexpr int kScoreDropMargin = 50;

// The root's score: its alpha, or the best line's score when several lines are kept (alpha is
// then the score a move must beat to enter them).
inline int root_score(int alpha) {
  return search.lines_wanted > 1 && search.root_line_count > 0 ? search.root_lines[0].score : alpha;
}

// The root's value once its moves are searched, and the game's result when it is over there:
// mate, stalemate, a repetition (searched only for a move to answer), the fifty-move rule, or
// a mate in one by the side to move.
int finish_root(int alpha, int legal_moves, bool in_check, int last_score, bool repeated) {
  const int side = game.active_color;
  if (legal_moves == 0) {
    if (in_check) {
      game.result = side == kBlack ? kWhiteMates : kBlackMates;
      return 1 - kMateScore;
    }
    game.result = kStalemate;
    return 0;
  }
  if (repeated) {
    search.pv_length[1] = 0;
    return 0;
  }
  const int best_score = root_score(alpha);
  int value = best_score;
  if (game.halfmove >= 100) {
    if (best_score == kMateInOne) {
      // A move that mates ends the game before the fifty-move rule can: the mate stands.
      game.result = side == kWhite ? kWhiteMates : kBlackMates;
    } else {
      game.result = kFiftyMoveDraw;
      search.pv_length[1] = 0;
      value = 0;
    }
  }
  // With one line, every root move after a mate in one comes back with the mate's score; with
  // several, the best line tells it.
  if ((search.lines_wanted > 1 ? best_score : last_score) == kMateInOne)
    game.result = side == kWhite ? kWhiteMates : kBlackMates;
  return value;
}

// Keeps only the root moves that "go searchmoves" named, in their order; first becomes the one
// taken first. Returns how many are left.
int keep_search_moves(Move* list, int n, int& first) {
  int kept = 0;
  for (int i = 1; i <= n; ++i)
    if (search_move_allowed(list[i].code)) list[++kept] = list[i];
  first = 0;
  for (int i = 1; i <= kept; ++i)
    if (first == 0 || list[i].score > list[first].score) first = i;
  return kept;
}

// The strong search's figures.
constexpr int kHashMoveBonus = 2000000;     // the table's move goes before every other
constexpr int kReverseFutilityMargin = 90;  // per ply of remaining depth
constexpr int kLastReverseFutilityDepth = 6;
constexpr int kFutilityMargin[4] = {0, 150, 260, 380};  // by remaining depth
constexpr int kLastFutilityDepth = 3;
constexpr int kFirstReducedMove = 3;  // moves searched at the node before reductions begin
constexpr int kNullMoveVerifyDepth = 10;
constexpr int kFirstInternalReductionDepth = 4;
constexpr int kRazoringMargin = 250;  // per ply of remaining depth
constexpr int kLastRazoringDepth = 2;
// Table scores are trusted only while the fifty-move rule is far off.
constexpr int kLastTrustedHalfmove = 90;

// The squares of the side's pieces other than pawns and its king. Without one, passing is
// often the best it could do (zugzwang), so the null move would lie; with a single one,
// zugzwang is likely enough that a null move's cut is verified.
inline SquareSet pieces_of(int side) {
  return game.piece_sets[piece_code(side, kKnight)] | game.piece_sets[piece_code(side, kBishop)] |
         game.piece_sets[piece_code(side, kRook)] | game.piece_sets[piece_code(side, kQueen)];
}
inline bool is_mate_bound(int score) {
  return score >= kTableMateBound || score <= -kTableMateBound;
}

// Searches one node of the game tree with fail-hard bounds; check tells how the node learns
// whether its side to move is in check. Flattened: the routines it calls (but the searches
// themselves) are inlined into it, so that a node does its work without calls. Kind chooses
// the exact search or the strong one at compile time.
template <class Kind>
[[gnu::flatten]] int search_node(int depth_left, int alpha, int beta, NodeCheck check) {
  constexpr bool kStrong = Kind::kStrong;
  const int ply = game.search_ply;
  const bool root = ply == 1;

  // The hard bound, the node limit and the input: looked at every few thousand nodes.
  if (!root && search.nodes >= next_poll_nodes && poll_search()) {
    search.time_is_up = true;
    return 0;
  }

  // The budget: looked at every 16384 nodes, in iterations deeper than the minimum depth.
  if (!root && tree_time_is_up()) {
    search.time_is_up = true;
    return 0;
  }

  // A root drawn by repetition is still searched for a move to answer when the position is
  // kept (the interface is told the draw); otherwise the game is over there.
  bool root_repeated = false;
  if (is_repetition()) {
    if (!root) return 0;
    game.result = kRepetitionDraw;
    if (!search_limits.keep_position) {
      search.principal_variations.rows[1][1] = empty_move;
      search.pv_length[1] = 0;
      return 0;
    }
    root_repeated = true;
  }

  search.pv_length[ply] = ply;
  if (ply > search.principal_variations.extent) search.principal_variations.extent = ply;
  if constexpr (kStrong) {
    if (ply > search.deepest_ply) search.deepest_ply = ply;
  }

  const bool in_check = check.in_check();
  const int extension = in_check && ply <= maximum_depth ? 1 : 0;
  int child_depth = depth_left + extension - 1;

  if constexpr (kStrong) {
    // Reductions and the null move can leave less than nothing.
    if (!root && depth_left + extension <= 0)
      return quiescence_node<Kind>(maximum_quiet_depth, alpha, beta, check);
  } else {
    if (!root && depth_left + extension == 0)
      return quiescence_node<Kind>(maximum_quiet_depth, alpha, beta, check);
  }

  [[maybe_unused]] const int alpha_at_entry = alpha;
  [[maybe_unused]] const bool pv_node = beta - alpha > 1;
  [[maybe_unused]] std::uint64_t key = 0;
  [[maybe_unused]] int table_move = 0;
  [[maybe_unused]] int static_eval = 0;
  if constexpr (kStrong) {
    key = table_key(game.h_position);
    TableHit hit;
    if (strong_search.table.probe(key, hit)) {
      table_move = hit.move_code;
      if (!root && !pv_node && hit.depth >= depth_left && game.halfmove <= kLastTrustedHalfmove) {
        const int score = score_from_table(hit.score, ply);
        if (hit.bound == Bound::kExact || (hit.bound == Bound::kLower && score >= beta) ||
            (hit.bound == Bound::kUpper && score <= alpha))
          return std::clamp(score, alpha, beta);
      }
    }
    // A node without a table move at a good depth is searched a ply less deep: its moves
    // are ordered by guesswork, and the next visit finds the move this one stores.
    if (!root && table_move == 0 && depth_left >= kFirstInternalReductionDepth) {
      --depth_left;
      --child_depth;
    }
    if (!root && !pv_node && !in_check) {
      static_eval = evaluate();
      // So far above beta that a shallow search cannot bring it down.
      if (depth_left <= kLastReverseFutilityDepth && !is_mate_bound(beta) &&
          static_eval - kReverseFutilityMargin * depth_left >= beta)
        return beta;
      // So far below alpha near the horizon that only a capture could help: the captures
      // decide.
      if (depth_left <= kLastRazoringDepth && !is_mate_bound(alpha) &&
          static_eval + kRazoringMargin * depth_left < alpha) {
        const int score = quiescence_node<Kind>(maximum_quiet_depth, alpha, beta, check);
        if (search.time_is_up) return 0;
        if (score <= alpha) return alpha;
      }
      // The null move: even a free move for the opponent leaves the score above beta.
      const int side = game.active_color;
      if (depth_left >= 2 && static_eval >= beta && !is_mate_bound(beta) && pieces_of(side) != 0 &&
          !search.verifying_null_move[ply] && !is_null_move_at(game.game_ply - 1)) {
        const int reduction = 3 + depth_left / 6;
        make_null_move();
        game.search_ply = ply + 1;
        ++search.nodes;
        int score = -search_node<Kind>(depth_left - 1 - reduction, -beta, -beta + 1,
                                       NodeCheck::unknown().known(false));
        game.search_ply = ply;
        unmake_null_move();
        if (search.time_is_up) return 0;
        if (score >= beta) {
          if (depth_left < kNullMoveVerifyDepth && __builtin_popcountll(pieces_of(side)) > 1)
            return beta;
          // Where zugzwang is likely, or deep, the cut stands only if a search without the
          // null move confirms it.
          search.verifying_null_move[ply] = true;
          score = search_node<Kind>(depth_left - reduction, beta - 1, beta, check);
          search.verifying_null_move[ply] = false;
          if (search.time_is_up) return 0;
          if (score >= beta) return beta;
        }
      }
    }
  }

  MoveList list;
  int first = 0;
  int n = generate_scored_moves(list, false, first);
  // The root keeps the moves of "go searchmoves", and the best lines when several are wanted.
  if (root) {
    if (search_limits.search_move_count > 0) n = keep_search_moves(list, n, first);
    begin_root_lines();
    begin_root_moves();
  }
  if constexpr (kStrong) {
    // The table's move is searched first.
    if (table_move != 0) {
      for (int i = 1; i <= n; ++i) {
        if (list[i].code == table_move) {
          list[i].score = kHashMoveBonus;
          first = i;
          break;
        }
      }
    }
  }

  int legal_moves = 0;
  int last_score = -kInfinity;
  [[maybe_unused]] int quiet_moves = 0;
  [[maybe_unused]] int best_code = 0;
  // Full-width nodes scan for the second move too; below that the rest is ordered.
  MoveSelector selector(list, n, first, 2);
  while (Move* move = selector.next()) {
    if (!try_move(*move, in_check)) continue;
    if (root) search.root_moves_searched = legal_moves;
    int score;
    if constexpr (kStrong) {
      NodeCheck child = check.child(*move);
      const bool quiet = move->captured == 0 && move->type != kPromotion;
      const bool gives_check = child.in_check();
      const bool plain = quiet && !in_check && !gives_check;
      // Near the horizon, a quiet move that cannot bring the score up to alpha, or one of
      // the many late ones, is not searched.
      if (plain && !root && !pv_node && legal_moves > 0 && depth_left <= kLastFutilityDepth &&
          !is_mate_bound(alpha) &&
          (static_eval + kFutilityMargin[depth_left] <= alpha ||
           quiet_moves >= 3 + 2 * depth_left * depth_left)) {
        unmake_move(*move);
        ++legal_moves;
        ++quiet_moves;
        continue;
      }
      if (quiet) ++quiet_moves;
      game.search_ply = ply + 1;
      ++search.nodes;
      if (legal_moves == 0) {
        score = -search_node<Kind>(child_depth, -beta, -alpha, child);
      } else {
        // Later moves: a null window first, quiet ones less deep; searched again in full
        // when they beat alpha.
        int reduction = 0;
        const KillerRecord& killers = search.killer_table[ply];
        const bool killer = move->code == killers.killer1 || move->code == killers.killer2 ||
                            move->code == killers.killer3;
        if (plain && !killer && depth_left >= 3 && legal_moves >= kFirstReducedMove) {
          reduction = late_move_reduction(depth_left, legal_moves) - (pv_node ? 1 : 0);
          reduction = std::clamp(reduction, 0, child_depth - 1);
        }
        score = -search_node<Kind>(child_depth - reduction, -alpha - 1, -alpha, child);
        if (score > alpha && reduction > 0 && !search.time_is_up)
          score = -search_node<Kind>(child_depth, -alpha - 1, -alpha, child);
        if (score > alpha && score < beta && !search.time_is_up)
          score = -search_node<Kind>(child_depth, -beta, -alpha, child);
      }
    } else {
      game.search_ply = ply + 1;
      ++search.nodes;
      score = -search_node<Kind>(child_depth, -beta, -alpha, check.child(*move));
    }
    if (root && search.time_is_up && legal_moves == 0) search.iteration_aborted = true;
    ++legal_moves;
    last_score = score;
    game.search_ply = ply;
    unmake_move(*move);

    if (search.time_is_up) return root ? root_score(alpha) : 0;

    if (score > alpha) {
      int& history = search.history_table[move->from][move->to];
      history = history > INT_MAX - depth_left ? INT_MAX : history + depth_left;
      if (root && search.lines_wanted > 1) {
        // The move enters the best lines; alpha is the score the next one must beat.
        const bool best = search.root_line_count == 0 || score > search.root_lines[0].score;
        if (best && score < search.last_iteration_score - kScoreDropMargin)
          search.score_dropped = true;
        update_killers(ply, score, move->code);
        if (best) {
          search.principal_variations.rows[1][1] = *move;
          copy_child_line(1);
        }
        alpha = add_root_line(*move, score);
        continue;
      }
      if (root && score < search.last_iteration_score - kScoreDropMargin)
        search.score_dropped = true;
      update_killers(ply, score, move->code);
      if (!root && score >= beta) {
        if constexpr (kStrong)
          strong_search.table.store(key, move->code, score_to_table(beta, ply), depth_left,
                                    Bound::kLower);
        return beta;
      }
      alpha = score;
      if constexpr (kStrong) best_code = move->code;
      search.principal_variations.rows[ply][ply] = *move;
      copy_child_line(ply);
      if constexpr (kStrong) {
        // Above the root's window: the iteration is searched again in a wider one.
        if (root && score >= beta) return beta;
      }
      if (root && search.depth >= search_minimum_depth() && !search.helper)
        routines.report_search(score);
    }
  }

  if (root) return finish_root(alpha, legal_moves, in_check, last_score, root_repeated);
  if (legal_moves == 0) return in_check ? ply - kMateScore : 0;
  if (game.halfmove >= 100) return 0;
  if constexpr (kStrong) {
    strong_search.table.store(key, best_code, score_to_table(alpha, ply), depth_left,
                              alpha > alpha_at_entry ? Bound::kExact : Bound::kUpper);
  }
  return alpha;
}

}  // namespace

// Searches one node of the game tree with fail-hard bounds, by the search chosen.
int alpha_beta(int depth_left, int alpha, int beta) {
  if (strong_search_chosen())
    return search_node<StrongNode>(depth_left, alpha, beta, NodeCheck::unknown());
  return search_node<ClassicNode>(depth_left, alpha, beta, NodeCheck::unknown());
}

}  // namespace tavik
