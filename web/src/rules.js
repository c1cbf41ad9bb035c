// The end of a game as the page tells it, and FEN texts read from the player or the address.
import { Chess, validateFen } from '../lib/chess.js'

const NAMES = { w: 'White', b: 'Black' }

// The result of the game when the position ends it: { score, text }, or null.
export function gameResult(chess) {
  if (chess.isCheckmate()) {
    const winner = chess.turn() === 'w' ? 'b' : 'w'
    return { score: winner === 'w' ? '1-0' : '0-1', text: `Checkmate: ${NAMES[winner]} wins` }
  }
  const draw = (text) => ({ score: '1/2-1/2', text: `Draw: ${text}` })
  if (chess.isStalemate()) return draw('stalemate')
  if (chess.isInsufficientMaterial()) return draw('neither side can mate')
  if (chess.isThreefoldRepetition()) return draw('the same position three times')
  if (chess.isDrawByFiftyMoves()) return draw('fifty moves without a capture or a pawn move')
  return null
}

// The result when `loser` ran out of time: a win for the other side, or a draw when it has too
// little left to mate with (a king alone, or with one knight or bishop).
export function timeLossResult(chess, loser) {
  const winner = loser === 'w' ? 'b' : 'w'
  const pieces = chess
    .board()
    .flat()
    .filter((piece) => piece && piece.color === winner && piece.type !== 'k')
  const canMate = pieces.length > 1 || (pieces.length === 1 && !['n', 'b'].includes(pieces[0].type))
  const text = `${NAMES[loser]} ran out of time`
  if (!canMate) return { score: '1/2-1/2', text: `${text}: a draw, ${NAMES[winner]} cannot mate`, final: true }
  return { score: winner === 'w' ? '1-0' : '0-1', text: `${text}: ${NAMES[winner]} wins`, final: true }
}

// The FEN of `text` (blanks or underscores between its fields, the move counters optional)
// when it is a legal position, else null.
export function readFen(text) {
  const fields = String(text || '')
    .trim()
    .split(/[\s_]+/)
    .filter(Boolean)
  if (fields.length === 4) fields.push('0', '1')
  if (fields.length !== 6) return null
  const fen = fields.join(' ')
  if (!validateFen(fen).ok) return null
  try {
    return new Chess(fen).fen()
  } catch {
    return null
  }
}
