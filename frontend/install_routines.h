#pragma once
// Filling the routine table: the one place that knows the routines of every subsystem.

namespace tavik {

// Sets every pointer of the table and the search's hooks; called once when the program
// starts.
void install_routines();

}  // namespace tavik
