// The browser's speed beside the native program's: the same fixed-depth searches (the classic
// search, the book off) in the page's engine in headless Chromium and in the native binary,
// run alternately. Each row gives the nodes and the move of both (which must be the same) and
// the nodes per second of each over the wall-clock time from "go" to "bestmove" (the native
// program's own report counts processor time, which leaves out the time a loaded machine
// gives to other work), with the ratio of the engines' own reports beside.
//
// usage: node web/tests/speed_check.js <page url> <npm folder> <native tavik> [rounds]
// The native program runs in the root of the repository (its etc/). Exit code 1 when the nodes
// or the moves differ.
'use strict'
const path = require('path')
const { spawn, execSync } = require('child_process')
const { createRequire } = require('module')

const [url, npmFolder, native, roundsText] = process.argv.slice(2)
if (!url || !npmFolder || !native) {
  console.error('usage: node web/tests/speed_check.js <page url> <npm folder> <native tavik> [rounds]')
  process.exit(2)
}
const rounds = parseInt(roundsText || '3', 10)
const puppeteer = createRequire(path.resolve(npmFolder, 'package.json'))('puppeteer-core')
const root = path.resolve(__dirname, '..', '..')

// The searches: a position line and a depth, about a few seconds each natively.
const SEARCHES = [
  ['position startpos moves e2e4 e7e5 g1f3 b8c6', 9],
  ['position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1', 7],
  ['position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1', 10],
]

// The last "info depth" line's nodes and nps, and the move, from a search's output lines.
function summary(lines) {
  const last = lines.filter((line) => /^info depth \d+ .*nodes/.test(line)).pop() || ''
  const number = (word) => parseInt((last.match(new RegExp(`\\b${word} (\\d+)`)) || [])[1], 10)
  const best = lines.find((line) => line.startsWith('bestmove')) || ''
  return { nodes: number('nodes'), nps: number('nps'), time: number('time'), move: best.split(/\s+/)[1] }
}

// One search by the native program.
function nativeSearch(position, depth) {
  return new Promise((resolve, reject) => {
    const child = spawn(native, [], { cwd: root })
    const lines = []
    let buffer = ''
    let started = 0
    let wall = 0
    child.stdout.on('data', (data) => {
      buffer += data
      let end
      while ((end = buffer.indexOf('\n')) >= 0) {
        const line = buffer.slice(0, end).trim()
        buffer = buffer.slice(end + 1)
        lines.push(line)
        if (line.startsWith('bestmove')) {
          wall = performance.now() - started
          child.stdin.end('quit\n')
        }
      }
    })
    child.on('error', reject)
    child.stdin.on('error', () => {}) // the program may have ended first
    child.on('close', () => resolve({ ...summary(lines), wall }))
    child.stdin.write(['uci', 'setoption name OwnBook value false', position, 'isready', ''].join('\n'))
    const ready = setInterval(() => {
      if (!lines.includes('readyok')) return
      clearInterval(ready)
      started = performance.now()
      child.stdin.write(`go depth ${depth}\n`)
    }, 5)
  })
}

// One search by the page's engine.
async function browserSearch(page, position, depth) {
  const lines = await page.evaluate(
    async (position, go) => {
      const engine = window.tavikEngine
      await engine.stop()
      engine.setOption('OwnBook', 'false')
      engine.setOption('Search', 'classic')
      engine.setOption('UCI_LimitStrength', 'false')
      await engine.queue(() => engine.pingNow())
      const lines = []
      const started = performance.now()
      const answer = await engine.search(position, go, (info, line) => lines.push(line))
      const wall = performance.now() - started
      lines.push(`bestmove ${answer.move}`)
      return { lines, wall }
    },
    position,
    `go depth ${depth}`,
  )
  return { ...summary(lines.lines), wall: lines.wall }
}

async function main() {
  const chromium = process.env.CHROMIUM || execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim()
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: ['--no-sandbox'] })
  const page = await browser.newPage()
  await page.goto(url, { waitUntil: 'load' })
  await page.waitForSelector('body[data-engine="ready"]', { timeout: 30000 })
  let differences = 0
  const ratios = []
  console.log('| search | nodes | move | native nps | browser nps | browser / native | as reported |')
  console.log('|---|---|---|---|---|---|---|')
  for (let round = 0; round < rounds; round++) {
    for (const [position, depth] of SEARCHES) {
      const a = await nativeSearch(position, depth)
      const b = await browserSearch(page, position, depth)
      const same = a.nodes === b.nodes && a.move === b.move
      if (!same) differences++
      const wallNps = (result) => Math.round((result.nodes / result.wall) * 1000)
      const ratio = wallNps(b) / wallNps(a)
      ratios.push(ratio)
      const name = `${position.replace(/^position /, '').slice(0, 40)}, depth ${depth}`
      const nodes = same ? a.nodes : `${a.nodes} / ${b.nodes} (differ)`
      const move = same ? a.move : `${a.move} / ${b.move} (differ)`
      const reported = (b.nps / a.nps).toFixed(2)
      console.log(`| ${name} | ${nodes} | ${move} | ${wallNps(a)} | ${wallNps(b)} | ${ratio.toFixed(2)} | ${reported} |`)
    }
  }
  ratios.sort((x, y) => x - y)
  console.log(`browser / native: ${ratios[0].toFixed(2)} to ${ratios[ratios.length - 1].toFixed(2)},` +
    ` median ${ratios[Math.floor(ratios.length / 2)].toFixed(2)}`)
  await browser.close()
  process.exit(differences ? 1 : 0)
}

main()
