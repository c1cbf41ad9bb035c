// The analysis of one position as the page shows it: the latest line of each MultiPV rank
// (score from White's side, SAN), and a head line with the depth, the nodes and the speed.
import { lineToSan, numberedLine, formatScore } from './notation.js'

export class Analysis {
  // `fen` is the position analysed.
  constructor(fen) {
    this.fen = fen
    this.turn = fen.split(/\s+/)[1]
    this.lines = []
    this.head = 'Searching'
  }

  // Takes one info line of the search (see parseInfo); the best line's first move when the
  // line was the best one, else null.
  add(info) {
    let best = null
    if (info.pv && info.pv.length && info.score) {
      const index = (info.multipv || 1) - 1
      this.lines[index] = {
        depth: info.depth,
        score: formatScore(info.score, this.turn),
        text: numberedLine(this.fen, lineToSan(this.fen, info.pv)),
      }
      if (index === 0) best = info.pv[0]
    }
    const speed = info.nps ? ` · ${Math.round(info.nps / 1000)} kN/s` : ''
    const nodes = info.nodes !== undefined ? ` · ${info.nodes.toLocaleString('en')} nodes` : ''
    const depth = this.lines.length ? `Depth ${this.lines[0].depth}` : 'Searching'
    if (nodes || speed || this.lines.length) this.head = depth + nodes + speed
    return best
  }

  // The lines shown, best first.
  shown() {
    return this.lines.filter(Boolean)
  }
}
