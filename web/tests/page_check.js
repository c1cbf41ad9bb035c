// The page in a real browser: headless Chromium, driven by puppeteer-core, plays on the board
// with the mouse and checks what a player would see: Tavik's answers (legal moves), the
// level, take-back, promotion, the end of a game, the PGN's download, the analysis and its
// stop, a position from the FEN field, a position and analysis from the address, the
// phone-sized layout, and ponderhit in the browser.
//
// usage: node web/tests/page_check.js <page url> <npm folder> [screenshot folder]
//   (the npm folder holds node_modules with puppeteer-core and chess.js: build/wasm/npm)
// The browser is $CHROMIUM, else chromium on the PATH. Prints one line per check and
// "N passed, N failed" at the end; the exit code is 1 when a check failed.
'use strict'
const fs = require('fs')
const os = require('os')
const path = require('path')
const { createRequire } = require('module')

const [url, npmFolder, shotFolder] = process.argv.slice(2)
if (!url || !npmFolder) {
  console.error('usage: node web/tests/page_check.js <page url> <npm folder> [screenshot folder]')
  process.exit(2)
}
const requireNpm = createRequire(path.resolve(npmFolder, 'package.json'))
const puppeteer = requireNpm('puppeteer-core')
const { Chess } = requireNpm('chess.js')

let passed = 0
let failed = 0
function check(condition, what, detail = '') {
  if (condition) {
    passed++
    console.log(`page check passed: ${what}${detail ? ' (' + detail + ')' : ''}`)
  } else {
    failed++
    console.log(`page check FAILED: ${what}${detail ? ' (' + detail + ')' : ''}`)
  }
  return condition
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

// The centre of a square of the board, in the page's pixels.
async function squareCentre(page, square) {
  return page.$eval(`#board [data-square="${square}"]`, (element) => {
    const box = element.getBoundingClientRect()
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 }
  })
}

// A move dragged with the mouse: pressed on one square, moved, released on the other.
async function dragMove(page, from, to) {
  const a = await squareCentre(page, from)
  const b = await squareCentre(page, to)
  await page.mouse.move(a.x, a.y)
  await page.mouse.down()
  await page.mouse.move(b.x, b.y, { steps: 8 })
  await page.mouse.up()
}

// A move made with two clicks.
async function clickMove(page, from, to) {
  const a = await squareCentre(page, from)
  const b = await squareCentre(page, to)
  await page.mouse.click(a.x, a.y)
  await sleep(50)
  await page.mouse.click(b.x, b.y)
}

const moveTexts = (page) => page.$$eval('#moves .move:not(.empty)', (moves) => moves.map((m) => m.textContent))

// Waits until the move list holds `count` moves and Tavik is not thinking.
async function waitForMoves(page, count, timeout = 30000) {
  await page.waitForFunction(
    (n) =>
      document.querySelectorAll('#moves .move:not(.empty)').length === n && document.body.dataset.thinking === 'no',
    { timeout },
    count,
  )
  return moveTexts(page)
}

// Whether the SAN moves are a legal game from `fen`; the game, or null.
function replay(sanMoves, fen) {
  const chess = fen ? new Chess(fen) : new Chess()
  try {
    for (const san of sanMoves) chess.move(san)
  } catch {
    return null
  }
  return chess
}

// Whether the pieces drawn on the board are those of `fen` (waiting for an animation to end).
async function drawnAsFen(page, fen) {
  const chess = new Chess(fen)
  const expected = chess
    .board()
    .flat()
    .filter(Boolean)
    .map((piece) => piece.square + piece.color + piece.type)
    .sort()
    .join(' ')
  const drawn = () =>
    page.$$eval('#board g[data-piece][data-square]', (pieces) =>
      pieces.map((piece) => piece.dataset.square + piece.dataset.piece).sort().join(' '),
    )
  for (let i = 0; i < 40 && (await drawn()) !== expected; i++) await sleep(50)
  return (await drawn()) === expected
}

async function openPage(browser, address, viewport = { width: 1200, height: 820 }) {
  const page = await browser.newPage()
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`))
  page.on('console', (message) => {
    if (message.type() === 'error' && !/favicon/.test(message.text())) console.log(`page console: ${message.text()}`)
  })
  await page.setViewport(viewport)
  await page.goto(address, { waitUntil: 'load' })
  await page.waitForSelector('body[data-engine="ready"]', { timeout: 30000 })
  return page
}

const engineLog = (page) => page.evaluate(() => window.tavikEngine.log.join('\n'))

async function shot(page, name) {
  if (!shotFolder) return
  await page.screenshot({ path: path.join(shotFolder, name) })
  console.log(`screenshot: ${path.join(shotFolder, name)}`)
}

// A game: moves by drag and by click, Tavik's legal answers, the level, take-back, the
// analysis and its stop.
async function checkGame(browser) {
  const page = await openPage(browser, url)
  check(await page.evaluate(() => self.crossOriginIsolated), 'the page is cross-origin isolated')
  await page.select('#time', 'move1')
  await page.select('#level', '600')
  await dragMove(page, 'e2', 'e4')
  let moves = await waitForMoves(page, 2)
  check(moves[0] === 'e4', 'a move dragged on the board', moves[0])
  check(replay(moves) !== null, "Tavik answers with a legal move", moves.join(' '))
  let log = await engineLog(page)
  check(/setoption name UCI_Elo value 600/.test(log) && /setoption name UCI_LimitStrength value true/.test(log),
    'the level chosen reaches the engine', 'UCI_Elo 600')
  await page.select('#level', 'strong')
  await clickMove(page, 'g1', 'f3')
  moves = await waitForMoves(page, 4)
  check(moves[2] === 'Nf3', 'a move made with two clicks', moves[2])
  const game = replay(moves)
  check(game !== null, "Tavik's second answer is legal", moves.join(' '))
  log = await engineLog(page)
  check(/setoption name Search value strong/.test(log) && /setoption name UCI_LimitStrength value false/.test(log),
    'a change of level in the game', 'the strong search')
  check((await page.$eval('body', (b) => b.dataset.fen)) === game.fen() && (await drawnAsFen(page, game.fen())),
    'the board shows the game')

  const before = moves.slice(0, 2).join(' ')
  await page.click('#take-back')
  moves = await waitForMoves(page, 2)
  check(moves.join(' ') === before, 'take-back removes the move and its answer', before)
  await clickMove(page, 'd2', 'd4')
  moves = await waitForMoves(page, 4)
  const resumed = replay(moves)
  check(resumed !== null && (await drawnAsFen(page, resumed.fen())), 'the game goes on after take-back',
    moves.join(' '))

  await page.select('#lines', '3')
  await page.click('#analyse')
  await page.waitForFunction(() => document.querySelectorAll('#analysis-lines li').length === 3, { timeout: 20000 })
  await page.waitForFunction(() => /^Depth ([89]|\d\d)/.test(document.getElementById('analysis-head').textContent), {
    timeout: 30000,
  })
  const lines = await page.$$eval('#analysis-lines li', (items) => items.map((item) => item.textContent))
  check(lines.length === 3, 'the analysis shows three lines', lines[0])
  const position = replay(moves)
  const first = (await page.$eval('#analysis-lines li .line', (line) => line.textContent))
    .replace(/\d+\.(\.\.)?\s*/g, '')
    .split(/\s+/)
  check(replay(first, position.fen()) !== null, 'the best line is legal SAN from the position', first.join(' '))
  await shot(page, 'web-page.png')
  const stopTime = await page.evaluate(async () => {
    const started = performance.now()
    document.getElementById('analyse').click()
    while (document.body.dataset.analysis !== 'stopped' || window.tavikEngine.searching) {
      await new Promise((resolve) => setTimeout(resolve, 5))
    }
    return performance.now() - started
  })
  check(stopTime < 1000, 'stop ends the analysis at once', `${Math.round(stopTime)} ms`)
  await page.close()
}

// The address: ?fen=... opens the position, &analyse=1 analyses it, its best line in SAN.
async function checkAddress(browser) {
  const fen = 'r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4'
  const page = await openPage(browser, `${url}?fen=${fen.replace(/ /g, '_')}&analyse=1`)
  await page.waitForFunction(() => document.querySelectorAll('#analysis-lines li').length > 0, { timeout: 20000 })
  check((await page.$eval('body', (b) => b.dataset.fen)) === fen, 'the position of the address is on the board')
  await page.waitForFunction(() => /^#/.test(document.querySelector('#analysis-lines .score').textContent), {
    timeout: 20000,
  })
  const line = await page.$eval('#analysis-lines li', (item) => item.textContent)
  check(/^#1\s*4\. Qxf7#/.test(line), 'analysis from the address finds the mate, in SAN', line)
  await shot(page, 'web-page-analyse.png')
  await page.close()
}

// The promotion choice, and a game's end shown with its result in the PGN, which downloads.
async function checkPromotionAndEnd(browser) {
  const page = await openPage(browser, `${url}?fen=${encodeURIComponent('k7/4P3/8/8/8/8/8/4K2R w K - 0 1')}`)
  await dragMove(page, 'e7', 'e8')
  await page.waitForSelector('.promotion-dialog-button[data-piece="wn"]', { timeout: 5000 })
  const knight = await page.$('.promotion-dialog-button[data-piece="wn"]')
  const box = await knight.boundingBox()
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2)
  const moves = await waitForMoves(page, 2)
  check(/^e8=N/.test(moves[0]), 'the promotion piece is the one chosen', moves[0])
  await page.close()

  const mate = await openPage(browser, `${url}?fen=${encodeURIComponent('6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1')}`)
  await dragMove(mate, 'a1', 'a8')
  await mate.waitForSelector('body[data-result="1-0"]', { timeout: 5000 })
  const status = await mate.$eval('#status', (element) => element.textContent)
  check(status === 'Checkmate: White wins', 'the end of the game is shown', status)
  const pgn = await mate.$eval('#pgn', (element) => element.value)
  check(/\[Result "1-0"\]/.test(pgn) && /1\. Ra8# 1-0/.test(pgn), 'the PGN holds the game and its result')
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'tavik-downloads-'))
  const session = await mate.createCDPSession()
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads })
  const file = path.join(downloads, 'tavik-game.pgn')
  await mate.click('#download-pgn')
  for (let i = 0; i < 100 && !fs.existsSync(file); i++) await sleep(50)
  await sleep(100)
  const text = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : ''
  fs.rmSync(downloads, { recursive: true, force: true })
  check(text.trim() === pgn.trim(), 'the PGN downloads as tavik-game.pgn')
  await mate.close()
}

// A position typed as FEN: set up on the board, named by the address.
async function checkFenField(browser) {
  const page = await openPage(browser, url)
  const fen = '4k3/8/8/8/8/8/4P3/4K3 b - - 0 1'
  await page.type('#fen', fen.replace(/ 0 1$/, ''))
  await page.click('#fen-form button[type="submit"]')
  await page.waitForFunction((fen) => document.body.dataset.fen === fen, { timeout: 5000 }, fen)
  const address = new URL(page.url())
  check(address.searchParams.get('fen') === fen && (await drawnAsFen(page, fen)),
    'a FEN typed in sets up the position and the address', address.search)
  const black = await page.$eval('#clock-bottom .name', (element) => element.textContent)
  check(black === 'You', 'the player has the side to move of the FEN, at the bottom')
  await page.close()
}

// A phone-sized screen: the board fills the width, nothing runs off the side.
async function checkPhone(browser) {
  const page = await openPage(browser, url, { width: 390, height: 844, isMobile: true, hasTouch: true })
  const layout = await page.evaluate(() => ({
    scroll: document.documentElement.scrollWidth,
    board: document.getElementById('board').getBoundingClientRect().width,
  }))
  check(layout.scroll <= 390 && layout.board >= 340, 'the phone-sized layout', `board ${Math.round(layout.board)} px`)
  await shot(page, 'web-page-phone.png')
  await page.close()
}

// Pondering in the browser: "go ponder", then "ponderhit" turns it into a search on the clock.
async function checkPonderhit(browser) {
  const page = await openPage(browser, url)
  const result = await page.evaluate(async () => {
    const engine = window.tavikEngine
    await engine.stop()
    const search = engine.search('position startpos moves e2e4', 'go ponder wtime 2000 btime 2000', null)
    await new Promise((resolve) => setTimeout(resolve, 300))
    const hit = performance.now()
    engine.ponderhit()
    const answer = await search
    return { move: answer.move, after: performance.now() - hit }
  })
  check(/^[a-h][1-8][a-h][1-8]/.test(result.move || ''), 'ponderhit in the browser', `bestmove ${result.move} ${Math.round(result.after)} ms after it`)
  await page.close()
}

async function main() {
  const executablePath = process.env.CHROMIUM || 'chromium'
  const browser = await puppeteer.launch({
    executablePath: executablePath.includes('/') ? executablePath : require('child_process').execSync(`command -v ${executablePath}`, { shell: '/bin/sh' }).toString().trim(),
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run'],
  })
  try {
    for (const run of [checkGame, checkAddress, checkPromotionAndEnd, checkFenField, checkPhone, checkPonderhit]) {
      try {
        await run(browser)
      } catch (error) {
        check(false, run.name, error.message.split('\n')[0])
      }
    }
  } finally {
    await browser.close()
  }
  console.log(`${passed} passed, ${failed} failed`)
  process.exit(failed ? 1 : 0)
}

main()
