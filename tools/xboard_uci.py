#!/usr/bin/env python3
"""Lets an engine that speaks only the xboard protocol play under a UCI driver (tools/uci_match.py).

  tools/xboard_uci.py [--name NAME] -- /usr/games/phalanx
  tools/xboard_uci.py --name Fairy-Max -- /usr/games/fairymax

It answers `uci`, `isready`, `ucinewgame`, `position` and `go` (with wtime, btime, winc, binc,
movetime), `stop` and `quit`, and drives the engine with `new`, `force`, the moves, `level`,
`time`, `otim` and `go`. The engine is told its move in force mode whenever the game it knows
is not the one the driver sends; otherwise only the opponent's last move is sent. Castling told
as O-O or O-O-O comes back as the king's move. Pondering and thinking output are switched off. A resignation or an engine that ends comes back as the
move 0000, which the driver counts against the engine.
"""

import argparse
import queue
import subprocess
import sys
import threading

START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"


def send(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def uci_move(text, white):
    """The move in UCI form: castling told as O-O or O-O-O becomes the king's move."""
    castling = text.upper().replace("0", "O")
    if castling in ("O-O", "O-O-O"):
        rank = "1" if white else "8"
        return "e" + rank + ("g" if castling == "O-O" else "c") + rank
    return text.lower()


class Engine:
    """The xboard engine process, its output lines read by a thread into a queue."""

    def __init__(self, command):
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.strip())
        self.lines.put(None)

    def tell(self, line):
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            pass

    def wait_for(self, predicate, timeout):
        """The first output line for which predicate holds, or None on timeout or end."""
        while True:
            try:
                line = self.lines.get(timeout=timeout)
            except queue.Empty:
                return None
            if line is None:
                return None
            if predicate(line):
                return line


class Adapter:
    def __init__(self, command, name):
        self.command = command
        self.name = name
        self.engine = None
        self.known = None  # (fen, moves) the engine's game holds, None when it must be set up
        self.fen = START
        self.moves = []

    def start(self):
        self.engine = Engine(self.command)
        self.engine.tell("xboard")
        self.engine.tell("protover 2")
        # Engines of protocol 2 end their features with done=1; older ones say nothing.
        self.engine.wait_for(lambda l: "done=1" in l, 2.0)
        self.engine.tell("easy")
        self.engine.tell("nopost")

    def setup(self, wtime, winc):
        e = self.engine
        e.tell("new")
        e.tell("force")
        e.tell("easy")
        e.tell("nopost")
        seconds = max(1, wtime // 1000)
        e.tell(f"level 0 {seconds // 60}:{seconds % 60:02d} {winc // 1000}")
        if self.fen != START:
            e.tell("setboard " + self.fen)
        for m in self.moves:
            e.tell(m)

    def go(self, args):
        opts = {}
        i = 0
        while i < len(args) - 1:
            if args[i] in ("wtime", "btime", "winc", "binc", "movetime", "movestogo"):
                opts[args[i]] = int(args[i + 1])
                i += 2
            else:
                i += 1
        white = (self.fen.split()[1] == "w") == (len(self.moves) % 2 == 0)
        own = opts.get("wtime" if white else "btime", opts.get("movetime", 10000))
        other = opts.get("btime" if white else "wtime", own)
        inc = opts.get("winc" if white else "binc", 0)
        e = self.engine
        known = self.known
        continues = (known is not None and known[0] == self.fen
                     and len(self.moves) == len(known[1]) + 1 and self.moves[:-1] == known[1])
        if continues:
            e.tell(f"time {max(1, own // 10)}")
            e.tell(f"otim {max(1, other // 10)}")
            e.tell(self.moves[-1])
        else:
            self.setup(own, inc)
            e.tell(f"time {max(1, own // 10)}")
            e.tell(f"otim {max(1, other // 10)}")
            e.tell("go")
        line = e.wait_for(lambda l: l.startswith("move ") or "resign" in l.lower()
                          or l.startswith("Illegal move"), None)
        if line is None or not line.startswith("move "):
            self.known = None
            send("bestmove 0000")
            return
        move = uci_move(line.split()[1], white)
        self.known = (self.fen, self.moves + [move])
        send("bestmove " + move)

    def position(self, args):
        if not args:
            return
        if args[0] == "startpos":
            fen, rest = START, args[1:]
        elif args[0] == "fen":
            end = args.index("moves") if "moves" in args else len(args)
            fen, rest = " ".join(args[1:end]), args[end:]
        else:
            return
        self.fen = fen
        self.moves = rest[1:] if rest and rest[0] == "moves" else []

    def run(self):
        for raw in sys.stdin:
            words = raw.split()
            if not words:
                continue
            cmd = words[0]
            if cmd == "uci":
                if self.engine is None:
                    self.start()
                send("id name " + self.name)
                send("option name Move Overhead type spin default 0 min 0 max 5000")
                send("uciok")
            elif cmd == "isready":
                if self.engine is None:
                    self.start()
                send("readyok")
            elif cmd == "ucinewgame":
                self.known = None
            elif cmd == "position":
                self.position(words[1:])
            elif cmd == "go":
                self.go(words[1:])
            elif cmd == "stop":
                self.engine.tell("?")
            elif cmd == "quit":
                break
        if self.engine is not None:
            self.engine.tell("quit")
            try:
                self.engine.proc.wait(timeout=2)
            except subprocess.TimeoutExpired:
                self.engine.proc.kill()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--name", default=None, help="the id name told to the driver")
    parser.add_argument("command", nargs="+", help="the xboard engine's command")
    args = parser.parse_args()
    Adapter(args.command, args.name or args.command[0].rsplit("/", 1)[-1]).run()


if __name__ == "__main__":
    main()
