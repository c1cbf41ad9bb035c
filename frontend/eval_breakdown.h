#pragma once
// The "eval" debug command: the static evaluation term by term.

namespace tavik {

// Prints every term of the evaluation of the current position in the phase in force, per side
// and in total, then the evaluation as "evaluate" prints it; the total is that evaluation.
void print_evaluation_breakdown();

}  // namespace tavik
