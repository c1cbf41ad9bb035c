// The page: a game against Tavik on the board, its analysis on demand, the PGN and positions
// from FEN (also from the address: index.html?fen=<FEN>, with &analyse=1 to analyse at once).
// chess.js keeps the game's rules and SAN; Tavik, in its Web Worker, chooses its moves.
import { Chessboard, COLOR, INPUT_EVENT_TYPE, BORDER_TYPE } from '../lib/cm-chessboard/src/Chessboard.js'
import { Markers, MARKER_TYPE } from '../lib/cm-chessboard/src/extensions/markers/Markers.js'
import {
  PromotionDialog,
  PROMOTION_DIALOG_RESULT_TYPE,
} from '../lib/cm-chessboard/src/extensions/promotion-dialog/PromotionDialog.js'
import { Arrows, ARROW_TYPE } from '../lib/cm-chessboard/src/extensions/arrows/Arrows.js'
import { Chess, DEFAULT_POSITION } from '../lib/chess.js'
import { UciEngine } from './uci_engine.js'
import { LEVELS, DEFAULT_LEVEL, levelById, levelOptions, levelPlayerName } from './levels.js'
import { TIME_CONTROLS, DEFAULT_TIME_CONTROL, timeControlById, Clock } from './time_controls.js'
import { playUci } from './notation.js'
import { Analysis } from './analysis.js'
import { downloadPgn, copyPgn, flash, pgnDate } from './pgn_export.js'
import { gameResult, timeLossResult, readFen } from './rules.js'
import { showMoves, showClocks, showStatus, showAnalysis, showPgn } from './view.js'

const $ = (id) => document.getElementById(id)
const other = (color) => (color === 'w' ? 'b' : 'w')

const state = {
  chess: new Chess(),
  startFen: DEFAULT_POSITION,
  player: 'w',
  level: levelById(localStorage.getItem('tavik.level') || DEFAULT_LEVEL),
  control: timeControlById(localStorage.getItem('tavik.time') || DEFAULT_TIME_CONTROL),
  clock: null,
  result: null, // { score: '1-0' | '0-1' | '1/2-1/2', text, final }
  thinking: false, // Tavik is choosing its move
  analysing: false,
  analysis: null, // the Analysis under way
  token: 0, // counts the engine's searches: the answer of one that was called off is dropped
  engine: null,
  engineReady: false,
}

const board = new Chessboard($('board'), {
  position: DEFAULT_POSITION,
  assetsUrl: 'lib/cm-chessboard/assets/',
  style: { borderType: BORDER_TYPE.frame, pieces: { file: 'pieces/staunty.svg' }, animationDuration: 200 },
  extensions: [{ class: Markers }, { class: PromotionDialog }, { class: Arrows }],
})

// The "position" line of the game so far.
function positionCommand() {
  const moves = state.chess.history({ verbose: true }).map((move) => move.from + move.to + (move.promotion || ''))
  const start = state.startFen === DEFAULT_POSITION ? 'position startpos' : `position fen ${state.startFen}`
  return moves.length ? `${start} moves ${moves.join(' ')}` : start
}

function playerNames() {
  const names = { [state.player]: 'You', [other(state.player)]: levelPlayerName(state.level) }
  return names
}

function setHeaders() {
  const names = playerNames()
  state.chess.setHeader('White', names.w)
  state.chess.setHeader('Black', names.b)
  state.chess.setHeader('Result', state.result ? state.result.score : '*')
  if (state.control.base) {
    state.chess.setHeader('TimeControl', `${state.control.base / 1000}+${state.control.increment / 1000}`)
  }
}

// Draws the whole page from the state; `animated` slides the pieces of a move made by Tavik.
// Should an animation fail (the board's pieces no longer those it knows), the pieces are
// drawn again from its position.
function refresh(animated = false) {
  const chess = state.chess
  board.setPosition(chess.fen(), animated).catch(() => board.view.redrawPieces(board.state.position.squares))
  board.removeMarkers(MARKER_TYPE.square)
  const history = chess.history({ verbose: true })
  const last = history[history.length - 1]
  if (last) {
    board.addMarker(MARKER_TYPE.square, last.from)
    board.addMarker(MARKER_TYPE.square, last.to)
  }
  if (!state.analysing) board.removeArrows()
  showMoves(history, state.startFen)
  setHeaders()
  showPgn(chess.pgn())
  refreshClocks()
  let status
  if (state.result) status = state.result.text
  else if (state.analysing) status = 'Analysing: move for either side, Tavik follows the position'
  else if (state.thinking) status = 'Tavik is thinking…'
  else if (!state.engineReady && chess.turn() !== state.player) status = 'The engine is starting…'
  else if (chess.turn() === state.player) status = chess.inCheck() ? 'Your move: you are in check' : 'Your move'
  else status = 'Tavik to move'
  showStatus(status, state.result ? 'result' : '')
  $('take-back').disabled = !canTakeBack()
  $('resign').disabled = !!state.result || state.analysing
  $('analyse').textContent = state.analysing ? 'Stop' : 'Analyse'
  $('analyse').classList.toggle('active', state.analysing)
  document.body.dataset.thinking = state.thinking ? 'yes' : 'no'
  document.body.dataset.analysis = state.analysing ? 'running' : 'stopped'
  document.body.dataset.result = state.result ? state.result.score : ''
  document.body.dataset.fen = chess.fen()
}

function refreshClocks() {
  const moveTime = state.control.moveTime ? `${state.control.moveTime / 1000} s a move` : ''
  showClocks(state.clock, board.getOrientation(), playerNames(), moveTime)
}

// Calls off Tavik's search for its move or the analysis (the answer is dropped).
// Resolves at once when no search is under way (a search still waiting in the engine's queue
// then never starts).
function callOff() {
  state.token++
  state.thinking = false
  if (!state.engine) return Promise.resolve()
  const done = state.engine.stop()
  return state.engine.searching ? done : Promise.resolve()
}

// Ends the game with `result`.
function finish(result) {
  state.result = result
  if (state.clock) state.clock.pause()
  if (state.thinking) callOff()
  if (state.analysing) stopAnalysis()
  refresh()
}

// After a move by either side: the clock, the end of the game, then the next turn.
function afterMove(animated = false) {
  const clock = state.clock
  if (clock) clock.press()
  const result = gameResult(state.chess)
  if (result) {
    finish(result)
    return
  }
  if (clock && !state.analysing) clock.start(state.chess.turn())
  refresh(animated)
  if (state.analysing) startAnalysis()
  else engineMove()
}

// Has Tavik choose and play its move when it is its turn.
async function engineMove() {
  const chess = state.chess
  if (!state.engineReady || state.result || state.analysing || state.thinking) return
  if (chess.turn() === state.player) return
  state.thinking = true
  const token = ++state.token
  refresh()
  const engine = state.engine
  for (const [name, value] of levelOptions(state.level)) engine.setOption(name, value)
  let go
  if (state.clock) {
    const clock = state.clock
    const inc = clock.increment
    const left = (color) => Math.max(1, Math.floor(clock.left(color)))
    go = `go wtime ${left('w')} btime ${left('b')} winc ${inc} binc ${inc}`
  } else {
    go = `go movetime ${state.control.moveTime}`
  }
  const { move } = await engine.search(positionCommand(), go, null)
  if (token !== state.token) return
  state.thinking = false
  if (!playUci(chess, move)) {
    showStatus(`Tavik answered a move that is not legal here: ${move}`, 'error')
    return
  }
  afterMove(true)
}

// Starts (or starts again) the analysis of the position on the board.
async function startAnalysis() {
  if (!state.engineReady) {
    showAnalysis('The engine is not ready yet', [])
    return
  }
  const token = ++state.token
  state.thinking = false
  state.analysing = true
  if (state.clock) state.clock.pause()
  showAnalysis('Starting…', [])
  refresh()
  const engine = state.engine
  await engine.stop()
  if (token !== state.token) return
  const chess = state.chess
  if (gameResult(chess)) {
    showAnalysis('The game is over: there is nothing to analyse', [])
    return
  }
  engine.setOption('UCI_LimitStrength', 'false')
  engine.setOption('Search', 'strong')
  engine.setOption('MultiPV', $('lines').value)
  engine.setOption('UCI_AnalyseMode', 'true')
  const analysis = new Analysis(chess.fen())
  state.analysis = analysis
  engine.search(positionCommand(), 'go infinite', (info) => {
    if (token === state.token) onAnalysisInfo(analysis, info)
  })
}

// One info line of the analysis: its lines, and the best move as an arrow on the board.
function onAnalysisInfo(analysis, info) {
  const best = analysis.add(info)
  if (best) {
    board.removeArrows()
    board.addArrow(ARROW_TYPE.info, best.slice(0, 2), best.slice(2, 4))
  }
  showAnalysis(analysis.head, analysis.shown())
}

// Stops the analysis; the game goes on (Tavik moves if it is its turn).
async function stopAnalysis() {
  state.token++
  state.analysing = false
  const engine = state.engine
  await engine.stop()
  engine.setOption('UCI_AnalyseMode', 'false')
  engine.setOption('MultiPV', 1)
  const head = $('analysis-head')
  if (!head.textContent.startsWith('Stopped')) head.textContent = 'Stopped · ' + head.textContent
  if (state.clock && !state.result && state.chess.history().length) state.clock.start(state.chess.turn())
  refresh()
  engineMove()
}

function canMoveNow() {
  if (state.result || state.thinking || board.isPromotionDialogShown()) return false
  return state.analysing || state.chess.turn() === state.player
}

// The player's move input on the board (drag or click, then the promotion piece).
function onMoveInput(event) {
  const chess = state.chess
  switch (event.type) {
    case INPUT_EVENT_TYPE.moveInputStarted: {
      if (!canMoveNow()) return false
      const moves = chess.moves({ square: event.squareFrom, verbose: true })
      for (const move of moves) board.addMarker(MARKER_TYPE.dot, move.to)
      return moves.length > 0
    }
    case INPUT_EVENT_TYPE.validateMoveInput: {
      board.removeMarkers(MARKER_TYPE.dot)
      const candidates = chess
        .moves({ square: event.squareFrom, verbose: true })
        .filter((move) => move.to === event.squareTo)
      if (candidates.length === 0) return false
      const from = event.squareFrom
      const to = event.squareTo
      if (candidates[0].promotion) {
        const color = chess.turn() === 'w' ? COLOR.white : COLOR.black
        board.showPromotionDialog(to, color, (choice) => {
          if (choice && choice.type === PROMOTION_DIALOG_RESULT_TYPE.pieceSelected) {
            playerMove(from, to, choice.piece.charAt(1))
          } else {
            refresh()
          }
        })
        return true
      }
      playerMove(from, to)
      return true
    }
    case INPUT_EVENT_TYPE.moveInputCanceled:
      board.removeMarkers(MARKER_TYPE.dot)
      break
  }
}

function playerMove(from, to, promotion) {
  if (!canMoveNow() && !promotion) return
  try {
    state.chess.move({ from, to, promotion })
  } catch {
    refresh()
    return
  }
  // A promotion is chosen after the board's move input has ended; a plain move waits for it.
  if (promotion) afterMove()
  else board.state.moveInputProcess.then(() => afterMove())
}

// Whether the player has a move of theirs to take back (with Tavik's answer to it).
function canTakeBack() {
  if (state.result && state.result.final) return false
  const history = state.chess.history({ verbose: true })
  if (state.analysing) return history.length > 0
  return history.some((move) => move.color === state.player)
}

// Takes back the player's last move and everything after it (while analysing: one move).
async function takeBack() {
  if (!canTakeBack()) return
  const chess = state.chess
  const analysing = state.analysing
  await callOff()
  if (analysing) {
    chess.undo()
  } else {
    while (chess.history().length > 0) {
      const move = chess.undo()
      if (move.color === state.player) break
    }
  }
  state.result = null
  state.analysing = analysing
  if (state.clock && !analysing && chess.history().length) state.clock.start(chess.turn())
  refresh()
  if (analysing) startAnalysis()
  else engineMove()
}

// Starts a new game from `fen` with the player on `color`.
async function newGame(color, fen = DEFAULT_POSITION) {
  await callOff()
  state.analysing = false
  state.analysis = null
  showAnalysis('', [])
  if (state.engine) {
    state.engine.setOption('UCI_AnalyseMode', 'false')
    state.engine.setOption('MultiPV', 1)
    state.engine.newGame()
  }
  state.chess = new Chess(fen)
  state.startFen = fen
  state.player = color
  state.result = null
  state.clock = state.control.base ? new Clock(state.control.base, state.control.increment) : null
  state.chess.setHeader('Event', 'Casual game')
  state.chess.setHeader('Site', 'Tavik in the browser')
  state.chess.setHeader('Date', pgnDate())
  const orientation = color === 'w' ? COLOR.white : COLOR.black
  if (board.getOrientation() !== orientation) await board.setOrientation(orientation)
  refresh()
  engineMove()
}

// Sets up the position of a FEN text (the player has the side to move); false when the text
// is not a position.
function setUpFen(text, analyse = false) {
  const fen = readFen(text)
  $('fen-error').textContent = fen ? '' : 'That is not a position in FEN. Example: ' + DEFAULT_POSITION
  if (!fen) return false
  const url = new URL(location.href)
  url.search = ''
  if (fen !== DEFAULT_POSITION) url.searchParams.set('fen', fen)
  if (analyse) url.searchParams.set('analyse', '1')
  history.replaceState(null, '', url)
  newGame(fen.split(' ')[1], fen).then(() => {
    if (analyse) startAnalysis()
  })
  return true
}

// The clock's tick: the displays, and a flag that falls.
function tick() {
  const clock = state.clock
  if (!clock) return
  refreshClocks()
  if (state.result || !clock.running || clock.left(clock.running) > 0) return
  finish(timeLossResult(state.chess, clock.running))
}

function fillSelect(select, items, chosen) {
  for (const item of items) {
    const option = document.createElement('option')
    option.value = item.id
    option.textContent = item.name
    option.selected = item.id === chosen
    select.appendChild(option)
  }
}

function wireControls() {
  fillSelect($('level'), LEVELS, state.level.id)
  fillSelect($('time'), TIME_CONTROLS, state.control.id)
  $('level').onchange = (event) => {
    state.level = levelById(event.target.value)
    localStorage.setItem('tavik.level', state.level.id)
    refresh()
  }
  $('time').onchange = (event) => {
    state.control = timeControlById(event.target.value)
    localStorage.setItem('tavik.time', state.control.id)
    $('time-note').textContent = state.chess.history().length ? 'From the next game on' : ''
    if (!state.chess.history().length && !state.thinking) newGame(state.player, state.startFen)
  }
  $('new-white').onclick = () => setUpFenOrStart('w')
  $('new-black').onclick = () => setUpFenOrStart('b')
  $('take-back').onclick = takeBack
  $('flip').onclick = async () => {
    await board.setOrientation(board.getOrientation() === COLOR.white ? COLOR.black : COLOR.white)
    refreshClocks()
  }
  $('resign').onclick = () => {
    if (state.result) return
    const winner = state.player === 'w' ? 'Black' : 'White'
    finish({ score: state.player === 'w' ? '0-1' : '1-0', text: `You resigned: ${winner} wins` })
  }
  $('analyse').onclick = () => (state.analysing ? stopAnalysis() : startAnalysis())
  $('lines').onchange = () => {
    if (state.analysing) startAnalysis()
  }
  $('copy-pgn').onclick = async () => {
    await copyPgn(state.chess.pgn(), $('pgn'))
    flash($('copy-pgn'), 'Copied')
  }
  $('download-pgn').onclick = () => downloadPgn(state.chess.pgn())
  $('fen-form').onsubmit = (event) => {
    event.preventDefault()
    setUpFen($('fen').value, $('fen-analyse').checked)
  }
  $('copy-fen').onclick = () => {
    $('fen').value = state.chess.fen()
  }
}

// A new game from the standard start, the address then without a FEN.
function setUpFenOrStart(color) {
  $('time-note').textContent = ''
  history.replaceState(null, '', location.pathname)
  newGame(color)
}

async function startEngine() {
  try {
    state.engine = new UciEngine((code) => {
      state.engineReady = false
      showStatus(`The engine stopped (exit code ${code}): reload the page`, 'error')
      document.body.dataset.engine = 'stopped'
    })
  } catch (error) {
    showStatus(error.message, 'error')
    document.body.dataset.engine = 'failed'
    return
  }
  window.tavikEngine = state.engine
  await state.engine.start()
  state.engine.setOption('Move Overhead', 100)
  state.engineReady = true
  $('engine-state').textContent = 'engine ready'
}

async function main() {
  wireControls()
  board.enableMoveInput(onMoveInput)
  setInterval(tick, 100)
  const params = new URLSearchParams(location.search)
  const fenParameter = params.get('fen')
  const analyse = params.get('analyse') === '1'
  const engineStarted = startEngine()
  if (fenParameter) {
    $('fen').value = fenParameter
    const fen = readFen(fenParameter)
    if (fen) await newGame(fen.split(' ')[1], fen)
    else {
      $('fen-error').textContent = 'The address holds no position in FEN: the game starts from the start'
      await newGame('w')
    }
  } else {
    await newGame('w')
  }
  await engineStarted
  if (!state.engineReady) return
  document.body.dataset.engine = 'ready'
  if (analyse) startAnalysis()
  else engineMove()
  refresh()
}

main()
