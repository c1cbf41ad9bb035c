// A UCI conversation with Tavik, which runs in a Web Worker (TavikEngine of tavik_engine.js).
// Commands are carried out one after another: a search holds the line until its bestmove, and
// stop() asks the search under way to end, resolving once everything sent so far is done.
//   const engine = new UciEngine(onExit)
//   await engine.start()
//   const { move } = await engine.search('position startpos', 'go movetime 1000', onInfo)

// The words of an info line that carry one number.
const NUMBER_WORDS = ['depth', 'seldepth', 'multipv', 'time', 'nodes', 'nps', 'hashfull', 'currmovenumber']

// Reads an info line into { depth, multipv, score: { unit: 'cp' | 'mate', value }, nodes, nps,
// time, pv: [moves], string, currmove } (only the parts the line has).
export function parseInfo(line) {
  const words = line.trim().split(/\s+/)
  const info = {}
  for (let i = 1; i < words.length; i++) {
    const word = words[i]
    if (NUMBER_WORDS.includes(word) && i + 1 < words.length) {
      info[word] = parseInt(words[++i], 10)
    } else if (word === 'score' && i + 2 < words.length) {
      info.score = { unit: words[i + 1], value: parseInt(words[i + 2], 10) }
      i += 2
    } else if (word === 'currmove' && i + 1 < words.length) {
      info.currmove = words[++i]
    } else if (word === 'pv') {
      info.pv = words.slice(i + 1)
      break
    } else if (word === 'string') {
      info.string = words.slice(i + 1).join(' ')
      break
    }
  }
  return info
}

export class UciEngine {
  // onExit(code) is called if the engine ends (it does so only after "quit" or a fault).
  constructor(onExit) {
    this.chain = Promise.resolve()
    this.current = null // the search under way: { onInfo, resolve }
    this.readyWaiters = []
    this.uciWaiter = null
    this.stops = 0 // counts stop(): a search queued before a stop is never started
    this.options = new Map() // the values last sent, by option name
    this.log = [] // the last lines, for the console of the browser's tools
    this.worker = new TavikEngine((line) => this.onLine(line), (code) => onExit && onExit(code))
  }

  // Starts the UCI session: "uci" until "uciok", then "isready" until "readyok".
  start() {
    return this.queue(async () => {
      await new Promise((resolve) => {
        this.uciWaiter = resolve
        this.send('uci')
      })
      await this.pingNow()
    })
  }

  // Sends an option when its value differs from the one sent last.
  setOption(name, value) {
    return this.queue(async () => {
      const text = String(value)
      if (this.options.get(name) === text) return
      this.options.set(name, text)
      this.send(`setoption name ${name} value ${text}`)
    })
  }

  // Sends "ucinewgame" and waits until the engine is ready again.
  newGame() {
    return this.queue(async () => {
      this.send('ucinewgame')
      await this.pingNow()
    })
  }

  // Runs one search of `position` (a "position" line) with `go` (a "go" line). onInfo(info,
  // line) gets each info line; resolves with { move, ponder } at the bestmove, or with
  // { move: null } when stop() came before the search could start.
  search(position, go, onInfo) {
    const stops = this.stops
    return this.queue(
      () =>
        new Promise((resolve) => {
          if (stops !== this.stops) {
            resolve({ move: null })
            return
          }
          this.current = { onInfo, resolve }
          this.send(position)
          this.send(go)
        }),
    )
  }

  // Sends "ponderhit" to a search started with "go ponder".
  ponderhit() {
    if (this.current) this.send('ponderhit')
  }

  // Asks the search under way (if any) to end; resolves when all that was sent is done.
  stop() {
    this.stops++
    if (this.current && !this.current.stopped) {
      this.current.stopped = true
      this.send('stop')
    }
    return this.chain
  }

  // Whether a search is under way.
  get searching() {
    return this.current !== null
  }

  // Runs `task` after everything queued before it; a task that fails does not stop the queue.
  queue(task) {
    const next = this.chain.then(task)
    this.chain = next.catch((error) => console.error('engine:', error))
    return next
  }

  // "isready", resolved at its "readyok" (to be called inside a queued task).
  pingNow() {
    return new Promise((resolve) => {
      this.readyWaiters.push(resolve)
      this.send('isready')
    })
  }

  send(line) {
    this.remember('> ' + line)
    this.worker.send(line)
  }

  remember(line) {
    this.log.push(line)
    if (this.log.length > 200) this.log.shift()
  }

  // One line printed by the engine.
  onLine(line) {
    this.remember(line)
    if (line.startsWith('info ')) {
      if (this.current && this.current.onInfo) this.current.onInfo(parseInfo(line), line)
    } else if (line.startsWith('bestmove')) {
      const words = line.trim().split(/\s+/)
      const search = this.current
      this.current = null
      if (search) search.resolve({ move: words[1], ponder: words[2] === 'ponder' ? words[3] : undefined })
    } else if (line === 'readyok') {
      const waiter = this.readyWaiters.shift()
      if (waiter) waiter()
    } else if (line === 'uciok') {
      const waiter = this.uciWaiter
      this.uciWaiter = null
      if (waiter) waiter()
    }
  }
}
