#include "search/quiescence.h"

#include "evaluation/evaluate.h"
#include "position/attack.h"
#include "position/evaluation_weights.h"
#include "position/make_move.h"
#include "position/position.h"
#include "position/try_move.h"
#include "search/move_ordering.h"
#include "search/node_kind.h"
#include "search/search_control.h"
#include "search/search_state.h"

namespace tavik {

namespace {

// The strong search's margin above a capture's victim: a capture that even with it cannot
// bring the score up to alpha is not searched.
constexpr int kDeltaMargin = 200;

// True when the strong search leaves a capture out: out of check, a capture (not a
// promotion) that cannot bring the score near alpha, or one by a piece worth more than its
// victim onto a square the opponent still guards once the piece has left its own.
inline bool hopeless_capture(const Move& move, int stand_pat, int alpha) {
  if (move.type == kPromotion) return false;
  const int victim = material_value[kind_of(move.captured)];
  if (stand_pat + victim + kDeltaMargin <= alpha) return true;
  return material_value[kind_of(game.board[move.from])] > victim &&
         attacked_after(move.to, game.active_color ^ 1, kPlacement.bit[move.from], 0);
}

template <class Kind>
int quiescence_evasions(int qdepth, int alpha, int beta, NodeCheck check);

}  // namespace

// Searches captures and promotions below the horizon, letting the side to move stand pat.
// Flattened like the alpha-beta node: the evaluation, generation and ordering are inlined.
// The strong search's instance leaves hopeless captures out.
template <class Kind>
[[gnu::flatten]] int quiescence_node(int qdepth, int alpha, int beta, NodeCheck check) {
  const int ply = game.search_ply;
  // The hard bound, the node limit and the input: a capture sequence among many queens can
  // run long enough to need them too.
  if (search.nodes >= next_poll_nodes && poll_search()) {
    search.time_is_up = true;
    return 0;
  }
  if constexpr (Kind::kStrong) {
    if (ply > search.deepest_ply) search.deepest_ply = ply;
    if (qdepth > 0 && check.in_check())
      return quiescence_evasions<Kind>(qdepth, alpha, beta, check);
  }
  const int stand_pat = evaluate();
  if (qdepth == 0 || stand_pat >= beta) return stand_pat;

  search.pv_length[ply] = ply;
  if (ply > search.principal_variations.extent) search.principal_variations.extent = ply;
  if (stand_pat >= alpha) alpha = stand_pat;

  MoveList list;
  int first = 0;
  const int n = generate_scored_moves(list, true, first);

  MoveSelector selector(list, n, first, 1);
  Move* move = selector.next();
  if (move == nullptr) return stand_pat;

  const bool in_check = check.in_check();
  int legal_moves = 0;
  for (; move != nullptr; move = selector.next()) {
    if constexpr (Kind::kStrong) {
      if (!in_check && hopeless_capture(*move, stand_pat, alpha)) continue;
    }
    if (!try_move(*move, in_check)) continue;
    game.search_ply = ply + 1;
    ++search.nodes;
    ++search.qnodes;
    const int score = -quiescence_node<Kind>(qdepth - 1, -beta, -alpha, check.child(*move));
    ++legal_moves;
    game.search_ply = ply;
    unmake_move(*move);

    if (score > alpha) {
      update_killers(ply, score, move->code);
      if (score >= beta) return beta;
      alpha = score;
      search.principal_variations.rows[ply][ply] = *move;
      copy_child_line(ply);
    }
  }
  return legal_moves == 0 ? stand_pat : alpha;
}

namespace {

// The strong search in check below the horizon: the side to move may not stand pat, every
// evasion is searched, and a position without one is mate.
template <class Kind>
int quiescence_evasions(int qdepth, int alpha, int beta, NodeCheck check) {
  const int ply = game.search_ply;
  search.pv_length[ply] = ply;
  if (ply > search.principal_variations.extent) search.principal_variations.extent = ply;

  MoveList list;
  int first = 0;
  const int n = generate_scored_moves(list, false, first);
  MoveSelector selector(list, n, first, 1);
  int legal_moves = 0;
  while (Move* move = selector.next()) {
    if (!try_move(*move, true)) continue;
    game.search_ply = ply + 1;
    ++search.nodes;
    ++search.qnodes;
    const int score = -quiescence_node<Kind>(qdepth - 1, -beta, -alpha, check.child(*move));
    ++legal_moves;
    game.search_ply = ply;
    unmake_move(*move);
    if (search.time_is_up) return 0;

    if (score > alpha) {
      if (score >= beta) return beta;
      alpha = score;
      search.principal_variations.rows[ply][ply] = *move;
      copy_child_line(ply);
    }
  }
  return legal_moves == 0 ? ply - kMateScore : alpha;
}

}  // namespace

template int quiescence_node<ClassicNode>(int qdepth, int alpha, int beta, NodeCheck check);
template int quiescence_node<StrongNode>(int qdepth, int alpha, int beta, NodeCheck check);

// Searches captures and promotions below the horizon, letting the side to move stand pat.
int quiescence(int qdepth, int alpha, int beta) {
  return quiescence_node<ClassicNode>(qdepth, alpha, beta, NodeCheck::unknown());
}

}  // namespace tavik
