// Move text for the page: engine lines (UCI moves) in SAN, numbered move lists and scores.
import { Chess } from '../lib/chess.js'

// Plays a UCI move (e2e4, e7e8q) on `chess`; the move made (chess.js's record) or null when
// the move is not legal there.
export function playUci(chess, uci) {
  if (!/^[a-h][1-8][a-h][1-8][qrbn]?$/.test(uci || '')) return null
  try {
    return chess.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] })
  } catch {
    return null
  }
}

// The SAN moves of a line of UCI moves from `fen`, as far as they are legal.
export function lineToSan(fen, uciMoves) {
  const chess = new Chess(fen)
  const moves = []
  for (const uci of uciMoves) {
    const move = playUci(chess, uci)
    if (!move) break
    moves.push(move.san)
  }
  return moves
}

// SAN moves numbered from the position `fen`: "12... Nf6 13. Bg5 h6".
export function numberedLine(fen, sanMoves) {
  const fields = fen.split(/\s+/)
  let white = fields[1] !== 'b'
  let number = parseInt(fields[5], 10) || 1
  const parts = []
  sanMoves.forEach((san, index) => {
    if (white) parts.push(`${number}. ${san}`)
    else parts.push(index === 0 ? `${number}... ${san}` : san)
    if (!white) number++
    white = !white
  })
  return parts.join(' ')
}

// An engine score (from the side to move's view) as White sees it: "+0.35", "-1.20", "#3",
// "#-2". `turn` is the side to move ('w' or 'b').
export function formatScore(score, turn) {
  if (!score || Number.isNaN(score.value)) return ''
  const sign = turn === 'b' ? -1 : 1
  const value = score.value * sign
  if (score.unit === 'mate') return `#${value}`
  const pawns = (value / 100).toFixed(2)
  return value > 0 ? `+${pawns}` : pawns
}
