// The time controls the page offers: a fixed time for each of Tavik's moves, or a clock for
// both players (minutes plus seconds added after each move).
export const TIME_CONTROLS = [
  { id: 'move1', name: '1 second a move', moveTime: 1000 },
  { id: 'move3', name: '3 seconds a move', moveTime: 3000 },
  { id: 'move10', name: '10 seconds a move', moveTime: 10000 },
  { id: 'clock3+2', name: 'Clock 3 min + 2 s', base: 180000, increment: 2000 },
  { id: 'clock5+3', name: 'Clock 5 min + 3 s', base: 300000, increment: 3000 },
  { id: 'clock10+5', name: 'Clock 10 min + 5 s', base: 600000, increment: 5000 },
  { id: 'clock15+10', name: 'Clock 15 min + 10 s', base: 900000, increment: 10000 },
]

export const DEFAULT_TIME_CONTROL = 'move3'

export function timeControlById(id) {
  return TIME_CONTROLS.find((control) => control.id === id) || timeControlById(DEFAULT_TIME_CONTROL)
}

// A chess clock: the time left to each side ('w', 'b'), the side whose time runs, and the
// increment each side gets when its move is made.
export class Clock {
  constructor(base, increment) {
    this.remaining = { w: base, b: base }
    this.increment = increment
    this.running = null
    this.since = 0
  }

  // Starts the time of `color`.
  start(color) {
    this.settle()
    this.running = color
    this.since = performance.now()
  }

  // Ends the turn of the side whose time runs: its time used, then its increment.
  press() {
    const color = this.running
    if (!color) return
    this.settle()
    this.remaining[color] += this.increment
    this.running = null
  }

  // Stops the time without an increment (analysis, the end of the game).
  pause() {
    this.settle()
    this.running = null
  }

  // The milliseconds left to `color` now.
  left(color) {
    let left = this.remaining[color]
    if (this.running === color) left -= performance.now() - this.since
    return Math.max(0, left)
  }

  settle() {
    if (!this.running) return
    const now = performance.now()
    this.remaining[this.running] -= now - this.since
    this.since = now
  }
}

// A clock's time as "m:ss", with tenths under ten seconds.
export function formatClock(ms) {
  const total = Math.max(0, ms)
  const minutes = Math.floor(total / 60000)
  const seconds = Math.floor((total % 60000) / 1000)
  const text = `${minutes}:${String(seconds).padStart(2, '0')}`
  return total < 10000 ? `${text}.${Math.floor((total % 1000) / 100)}` : text
}
