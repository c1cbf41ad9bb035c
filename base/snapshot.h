#pragma once
// The one way a snapshot of process-wide state is taken and put back: each snapshot lists its
// parts once, as pairs (the live variable, its saved copy), and saving and restoring walk that
// same list in opposite directions, so that a part can never be saved and not restored.

#include <cstring>
#include <type_traits>

namespace tavik {

// Copies one part, a variable or a whole table, from from to to.
template <typename T>
void copy_part(T& to, const T& from) {
  if constexpr (std::is_array_v<T>)
    std::memcpy(&to, &from, sizeof(T));
  else
    to = from;
}

// The visitor that saves: each live part into its copy.
struct SaveParts {
  template <typename T>
  void operator()(const T& live, T& saved) const {
    copy_part(saved, live);
  }
};

// The visitor that restores: each copy back into its live part.
struct RestoreParts {
  template <typename T>
  void operator()(T& live, const T& saved) const {
    copy_part(live, saved);
  }
};

}  // namespace tavik
