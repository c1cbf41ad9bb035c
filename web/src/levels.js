// Tavik's levels as the page offers them, and the options each one sends. The calibrated
// levels play as players of that Elo would (UCI_LimitStrength with UCI_Elo, always the classic
// search); full strength is the classic search unlimited, and the strong search Tavik's
// strongest play.
export const LEVELS = [
  { id: '600', name: 'Beginner (600)', elo: 600 },
  { id: '800', name: '800', elo: 800 },
  { id: '1000', name: '1000', elo: 1000 },
  { id: '1200', name: '1200', elo: 1200 },
  { id: '1400', name: '1400', elo: 1400 },
  { id: '1550', name: '1550', elo: 1550 },
  { id: '1700', name: '1700', elo: 1700 },
  { id: 'full', name: 'Full strength (1800)', elo: null },
  { id: 'strong', name: 'Strong search', elo: null, search: 'strong' },
]

export const DEFAULT_LEVEL = '1200'

// The level of an id (the default level for an unknown one).
export function levelById(id) {
  return LEVELS.find((level) => level.id === id) || levelById(DEFAULT_LEVEL)
}

// The options that set a level, as [name, value] pairs in the order to send them.
export function levelOptions(level) {
  return [
    ['Search', level.search || 'classic'],
    ['UCI_LimitStrength', level.elo ? 'true' : 'false'],
    ['UCI_Elo', level.elo || 1800],
  ]
}

// The name of the engine's side in the PGN and on the page.
export function levelPlayerName(level) {
  return level.elo ? `Tavik (level ${level.elo})` : level.search ? 'Tavik (strong search)' : 'Tavik'
}
