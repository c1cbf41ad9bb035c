/*
 * Turns the strength settings into one Elo, 0 meaning full strength, and sets them together from
 * one Elo.
 */
#include "base/strength_setting.h"

namespace tavik {

int elo_of_skill(int skill) {
  if (skill < 0) skill = 0;
  // Skill 5 gives 600 + 5 * 1200 / 20 = 900.
  return kWeakestLevelElo + skill * (kFullStrengthElo - kWeakestLevelElo) / kFullSkillLevel;
}

int elo_in_force() {
  int elo = 0;
  if (limit_strength) {
    elo = strength_elo < kWeakestLevelElo ? kWeakestLevelElo : strength_elo;
  } else if (skill_level < kFullSkillLevel) {
    elo = elo_of_skill(skill_level);
  }
  return elo >= kFullStrengthElo ? 0 : elo;
}

void set_strength_level(int elo) {
  // With the limit off, a lower skill level would still weaken play.
  skill_level = kFullSkillLevel;
  limit_strength = elo > 0;
  strength_elo = elo <= 0                 ? kFullStrengthElo
                 : elo < kWeakestLevelElo ? kWeakestLevelElo
                 : elo > kFullStrengthElo ? kFullStrengthElo
                                          : elo;
}

}  // namespace tavik
