#include "frontend/eval_breakdown.h"

#include "base/message.h"
#include "evaluation/evaluate.h"
#include "evaluation/terms.h"
#include "frontend/phase_names.h"
#include "position/draw_rules.h"
#include "position/position.h"

namespace tavik {

namespace {

// A value in centipawns as the table shows it, in pawns.
double pawns(int centipawns) { return centipawns / 100.0; }

}  // namespace

// The table: a row per term with white's and black's values, each in its own favour, and the
// total from white's point of view (white's less black's); the adjustments of the whole
// position have a total alone. The last row sums the columns; the evaluation line under it is
// the total from the side to move's point of view.
void print_evaluation_breakdown() {
  const TermCounts counts = count_terms();
  print_message("\n   Evaluation terms in the %s, in pawns: each side's in its own favour,\n",
                kPhaseNames[counts.phase]);
  print_message("   the total from white's point of view\n\n");
  print_message("   %-22s %8s %8s %8s\n", "Term", "White", "Black", "Total");
  print_message("   %-22s %8s %8s %8s\n", "----", "-----", "-----", "-----");
  int side_sums[2] = {0, 0};
  for (int index = 0; index < kTermCount; ++index) {
    const Term term = static_cast<Term>(index);
    const int total = counts.white_view(term);
    if (term >= kFirstAdjustment) {
      print_message("   %-22s %8s %8s %8.2f\n", term_name(term), "-", "-", pawns(total));
      continue;
    }
    const int white = counts.value(term, kWhite);
    const int black = counts.value(term, kBlack);
    side_sums[kWhite] += white;
    side_sums[kBlack] += black;
    print_message("   %-22s %8.2f %8.2f %8.2f\n", term_name(term), pawns(white), pawns(black),
                  pawns(total));
  }
  const int sum = counts.white_view_sum();
  print_message("   %-22s %8s %8s %8s\n", "----", "-----", "-----", "-----");
  print_message("   %-22s %8.2f %8.2f %8.2f\n", "Sum", pawns(side_sums[kWhite]),
                pawns(side_sums[kBlack]), pawns(sum));
  print_message("\n   Evaluation : %5.2f\n", pawns(game.active_color == kWhite ? sum : -sum));
}

}  // namespace tavik
