/*
 * Defines hooks that do nothing and starts the hooks in force as a copy of them.
 */
#include "search/search_hooks.h"

namespace tavik {

// The last two return false: no interface clock, and input not ended.
const SearchHooks kSilentHooks = {
    [](TurnMessage, int) {},
    [] {},
    [](const SearchLine&) {},
    [](const SearchProgress&) {},
    [](std::int64_t, int, BudgetNote) {},
    [](const TurnAnswer&) {},
    [](int) {},
    [] { return false; },
    [](bool) { return false; },
};

SearchHooks search_hooks = kSilentHooks;

}  // namespace tavik
