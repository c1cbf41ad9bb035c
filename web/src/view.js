// Drawing the page's panels from the game's state: the move list, the clocks, the status line,
// the analysis lines and the PGN.
import { formatClock } from './time_controls.js'

const $ = (id) => document.getElementById(id)

// The move list: one row per move number, each move a SAN text.
export function showMoves(history, startFen) {
  const list = $('moves')
  list.textContent = ''
  const fields = startFen.split(/\s+/)
  let number = parseInt(fields[5], 10) || 1
  let row = null
  let white = fields[1] !== 'b'
  history.forEach((move, index) => {
    if (white || row === null) {
      row = document.createElement('li')
      row.value = number
      if (!white) row.appendChild(cell('…', 'move empty'))
      list.appendChild(row)
    }
    row.appendChild(cell(move.san, index === history.length - 1 ? 'move last' : 'move'))
    if (!white) number++
    white = !white
    if (white) row = null
  })
  list.scrollTop = list.scrollHeight
}

function cell(text, className) {
  const span = document.createElement('span')
  span.className = className
  span.textContent = text
  return span
}

// The two clocks: the side at the bottom of the board below it. `clock` null: fixed time.
export function showClocks(clock, bottomColor, names, moveTimeText) {
  const colors = { bottom: bottomColor, top: bottomColor === 'w' ? 'b' : 'w' }
  for (const place of ['top', 'bottom']) {
    const color = colors[place]
    const element = $(`clock-${place}`)
    element.querySelector('.name').textContent = names[color]
    const time = element.querySelector('.time')
    time.textContent = clock ? formatClock(clock.left(color)) : moveTimeText
    element.classList.toggle('running', !!clock && clock.running === color)
    element.classList.toggle('low', !!clock && clock.left(color) < 20000)
  }
}

export function showStatus(text, className = '') {
  const status = $('status')
  status.textContent = text
  status.className = className
}

// The analysis: a head line (depth, nodes, speed) and one row per line, best first.
export function showAnalysis(head, lines) {
  $('analysis-head').textContent = head
  const list = $('analysis-lines')
  list.textContent = ''
  for (const line of lines) {
    const row = document.createElement('li')
    row.appendChild(cell(line.score, 'score'))
    row.appendChild(cell(line.text, 'line'))
    list.appendChild(row)
  }
}

export function showPgn(text) {
  $('pgn').value = text
}
