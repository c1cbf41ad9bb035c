#include "evaluation/pawn_terms.h"

namespace tavik::eval {

namespace {

// The pawn terms of both colours in one phase, from white's point of view.
template <int phase>
int pawn_score(const PawnSurvey& survey) {
  ScoreTally<phase> tally;
  tally_pawn_counts<phase>(survey.counts[kWhite], kWhite, tally);
  tally_pawn_counts<phase>(survey.counts[kBlack], kBlack, tally);
  return tally.white_view();
}

// Fills in an entry the files holding colour c's pawns, its rear pawn per file and the shield
// of its king on its back rank per file.
template <int c>
void fill_shield_structure(PawnEntry& entry, SquareSet pawns) {
  const ShieldStructure s = shield_structure<c>(pawns);
  entry.files[c] = s.files;
  for (int x = 0; x < 10; ++x) entry.rear[c][x] = s.rear[x];
  for (int x = 0; x < 8; ++x) entry.home_shield[c][x] = s.home_shield[x];
}

}  // namespace

[[gnu::noinline]] void fill_pawn_entry(PawnEntry& entry, SquareSet white_pawns,
                                       SquareSet black_pawns) {
  const PawnSurvey survey = survey_pawns(white_pawns, black_pawns);
  entry.pawns[kBlack] = black_pawns;
  entry.pawns[kWhite] = white_pawns;
  entry.marks[kBlack] = survey.marks.bits[kBlack];
  entry.marks[kWhite] = survey.marks.bits[kWhite];
  entry.score[kOpening] = pawn_score<kOpening>(survey);
  entry.score[kMiddleGame] = pawn_score<kMiddleGame>(survey);
  entry.score[kEndGame] = pawn_score<kEndGame>(survey);
  fill_shield_structure<kBlack>(entry, black_pawns);
  fill_shield_structure<kWhite>(entry, white_pawns);
}

}  // namespace tavik::eval
