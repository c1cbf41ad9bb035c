// The page's modules without a browser: engine lines read and written as SAN, scores, FEN
// from the player, the end of a game, the clock. They are imported from the built page
// (build/wasm/web, where chess.js sits in lib/), or from the folder named by TAVIK_WEB_DIR.
//   node --test web/tests/modules_test.mjs
import { test } from 'node:test'
import assert from 'node:assert/strict'
import path from 'node:path'
import { fileURLToPath, pathToFileURL } from 'node:url'

const here = path.dirname(fileURLToPath(import.meta.url))
const web = process.env.TAVIK_WEB_DIR || path.join(here, '..', '..', 'build', 'wasm', 'web')
const load = (name) => import(pathToFileURL(path.join(web, 'src', name)).href)
const { parseInfo } = await load('uci_engine.js')
const { lineToSan, numberedLine, formatScore } = await load('notation.js')
const { readFen, gameResult, timeLossResult } = await load('rules.js')
const { Clock, formatClock } = await load('time_controls.js')
const { Chess } = await import(pathToFileURL(path.join(web, 'lib', 'chess.js')).href)

test('info lines of every kind are read', () => {
  const cases = [
    [
      'info depth 9 multipv 2 score cp -35 time 120 nodes 456789 nps 3806575 hashfull 12 pv e2e4 e7e5',
      { depth: 9, multipv: 2, score: { unit: 'cp', value: -35 }, time: 120, nodes: 456789, nps: 3806575,
        hashfull: 12, pv: ['e2e4', 'e7e5'] },
    ],
    ['info depth 5 score mate -3 time 1 nodes 10 nps 10000 pv h7h8', { depth: 5,
      score: { unit: 'mate', value: -3 }, time: 1, nodes: 10, nps: 10000, pv: ['h7h8'] }],
    ['info depth 11 currmove b4b3 currmovenumber 10 nodes 2732 nps 14380 time 19000',
      { depth: 11, currmove: 'b4b3', currmovenumber: 10, nodes: 2732, nps: 14380, time: 19000 }],
    ['info string book move e7e5', { string: 'book move e7e5' }],
    ['info time 1 nodes 0 pv e7e5', { time: 1, nodes: 0, pv: ['e7e5'] }],
    ['info depth', {}],
  ]
  for (const [line, expected] of cases) assert.deepEqual(parseInfo(line), expected, line)
})

test('scores are given from White', () => {
  const cases = [
    [{ unit: 'cp', value: 35 }, 'w', '+0.35'],
    [{ unit: 'cp', value: 35 }, 'b', '-0.35'],
    [{ unit: 'cp', value: 0 }, 'b', '0.00'],
    [{ unit: 'mate', value: 2 }, 'w', '#2'],
    [{ unit: 'mate', value: 2 }, 'b', '#-2'],
    [{ unit: 'mate', value: -1 }, 'b', '#1'],
  ]
  for (const [score, turn, text] of cases) assert.equal(formatScore(score, turn), text)
  assert.equal(formatScore(undefined, 'w'), '')
})

test('engine lines become numbered SAN, as far as they are legal', () => {
  const start = new Chess().fen()
  assert.deepEqual(lineToSan(start, ['e2e4', 'e7e5', 'g1f3']), ['e4', 'e5', 'Nf3'])
  assert.deepEqual(lineToSan(start, ['e2e4', 'e2e4', 'g1f3']), ['e4'])
  assert.deepEqual(lineToSan(start, ['e2e4', 'nonsense']), ['e4'])
  assert.equal(numberedLine(start, ['e4', 'e5', 'Nf3']), '1. e4 e5 2. Nf3')
  const black = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 12'
  assert.equal(numberedLine(black, ['Nf6', 'e5', 'Nd5']), '12... Nf6 13. e5 Nd5')
  const promotion = '8/4P1k1/8/8/8/8/8/4K3 w - - 0 1'
  assert.deepEqual(lineToSan(promotion, ['e7e8n']), ['e8=N+'])
})

test('FEN texts from the player or the address', () => {
  const start = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'
  const cases = [
    [start, start],
    ['  ' + start.replace(/ /g, '   ') + ' ', start],
    [start.replace(/ /g, '_'), start],
    ['rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -', start],
    ['rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0', null],
    ['8/8/8/8/8/8/8/8 w - - 0 1', null],
    ['rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1', null],
    ['not a position', null],
    ['', null],
    [undefined, null],
  ]
  for (const [text, fen] of cases) assert.equal(readFen(text), fen, String(text))
})

test('the end of a game', () => {
  const cases = [
    ['6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1', null],
    ['R5k1/5ppp/8/8/8/8/8/6K1 b - - 1 1', { score: '1-0', text: 'Checkmate: White wins' }],
    ['7k/5Q2/6K1/8/8/8/8/8 b - - 0 1', { score: '1/2-1/2', text: 'Draw: stalemate' }],
    ['8/8/4k3/8/8/3NK3/8/8 w - - 0 1', { score: '1/2-1/2', text: 'Draw: neither side can mate' }],
    ['8/8/4k3/8/8/3RK3/8/8 w - - 100 80', {
      score: '1/2-1/2', text: 'Draw: fifty moves without a capture or a pawn move' }],
  ]
  for (const [fen, result] of cases) assert.deepEqual(gameResult(new Chess(fen)), result, fen)
})

test('a loss on time is a draw when the other side cannot mate', () => {
  const cases = [
    ['4k3/8/8/8/8/8/8/3QK3 b - - 0 1', 'b', '1-0'],
    ['4k3/8/8/8/8/8/8/3NK3 b - - 0 1', 'b', '1/2-1/2'],
    ['4k3/8/8/8/8/8/8/2NNK3 b - - 0 1', 'b', '1-0'],
    ['4k3/7p/8/8/8/8/8/4K3 w - - 0 1', 'w', '0-1'],
  ]
  for (const [fen, loser, score] of cases) {
    const result = timeLossResult(new Chess(fen), loser)
    assert.equal(result.score, score, fen)
    assert.equal(result.final, true)
  }
})

test('the clock runs for one side and adds the increment', () => {
  const clock = new Clock(60000, 2000)
  assert.equal(clock.left('w'), 60000)
  clock.start('w')
  clock.press()
  assert.ok(clock.left('w') > 61900 && clock.left('w') <= 62000, String(clock.left('w')))
  assert.equal(clock.left('b'), 60000)
  clock.start('b')
  clock.pause()
  assert.ok(clock.left('b') <= 60000 && clock.left('b') > 59900)
  assert.equal(clock.running, null)
  const cases = [
    [65000, '1:05'],
    [600000, '10:00'],
    [9540, '0:09.5'],
    [0, '0:00.0'],
    [-5, '0:00.0'],
  ]
  for (const [ms, text] of cases) assert.equal(formatClock(ms), text)
})
