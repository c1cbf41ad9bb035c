#pragma once
// The strength the engine plays at: its full strength, or a level named after the Elo it was
// measured to play at. The options UCI_LimitStrength, UCI_Elo and Skill Level, the console
// command "level" and the configuration key strength_level set it; the search reads
// elo_in_force.

#include "base/settings.h"

namespace tavik {

// The strength's values (limit_strength, strength_elo, skill_level) and their range are
// in base/settings.h.

// The Elo of a Skill Level below full strength: evenly spaced from the weakest level up.
int elo_of_skill(int skill);
// The Elo of the level the engine plays at; 0 at full strength. UCI_LimitStrength rules, then
// Skill Level; UCI_Elo at its top is full strength.
int elo_in_force();
// Sets the strength as the console command and the configuration key do: an Elo (brought
// into the range) limits it, 0 gives full strength (and UCI_Elo its top); Skill Level goes
// back to full.
void set_strength_level(int elo);

}  // namespace tavik
