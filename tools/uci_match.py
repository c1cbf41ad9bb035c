#!/usr/bin/env python3
"""A small UCI match runner: plays sudden-death (or increment) games between two UCI engines,
keeps the clocks in wall time, and reports time losses, illegal moves and results.

Legality and game ends are judged by a referee engine (stockfish by default): its "go perft 1"
lists the legal moves and "d" gives the FEN and the checking pieces.

Example:
  tools/uci_match.py --engine1 build/release/tavik --dir1 . --engine2 /usr/games/stockfish \
      --tc 60+0 --games 20 --pgn /tmp/games.pgn --cpu 0 --busy
"""

import argparse
import os
import select
import subprocess
import sys
import time


def normal_priority():
    """Engines run at the usual priority, whatever the runner's own."""
    try:
        os.setpriority(os.PRIO_PROCESS, 0, 0)
    except OSError:
        pass


def raise_own_priority():
    """The runner keeps the clocks: on a crowded machine it should not wait for the processor
    while an engine's answer is already there (this needs the right to raise priorities)."""
    try:
        os.setpriority(os.PRIO_PROCESS, 0, -10)
    except OSError:
        pass


class Engine:
    """One UCI engine process. Its output is read in this thread with select, and every line
    is stamped with the time it was read, so that the clock charges the engine no more than
    the wait for its answer."""

    def __init__(self, command, directory, cpu, options):
        args = command.split()
        if cpu is not None:
            args = ["taskset", "-c", str(cpu)] + args
        self.process = subprocess.Popen(args, cwd=directory, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        preexec_fn=normal_priority)
        self.pending = b""
        self.ended = False
        self.name = "unknown"
        self.last_stamp = time.monotonic()
        self.send("uci")
        for line in self.until("uciok", 30):
            if line.startswith("id name "):
                self.name = line[len("id name "):].strip()
        for name, value in options:
            self.send("setoption name %s value %s" % (name, value))
        self.send("isready")
        self.until("readyok", 30)

    def send(self, line):
        self.process.stdin.write((line + "\n").encode("latin-1"))
        self.process.stdin.flush()

    def until(self, prefix, timeout):
        """The lines read up to and including the first that begins with prefix."""
        seen = []
        deadline = time.monotonic() + timeout
        descriptor = self.process.stdout.fileno()
        while True:
            while b"\n" in self.pending:
                raw, self.pending = self.pending.split(b"\n", 1)
                line = raw.decode("latin-1").rstrip("\r")
                seen.append(line)
                if line.startswith(prefix):
                    return seen
            if self.ended:
                raise EOFError("engine ended (last lines: %r)" % seen[-5:])
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no %r within %s s (last lines: %r)" % (prefix, timeout, seen[-5:]))
            ready, _, _ = select.select([descriptor], [], [], left)
            if not ready:
                continue
            data = os.read(descriptor, 65536)
            self.last_stamp = time.monotonic()
            if not data:
                self.ended = True
            self.pending += data

    def quit(self):
        try:
            self.send("quit")
            self.process.wait(timeout=5)
        except Exception:
            self.process.kill()


class Referee:
    """Legal moves, check and FEN of a position, from a stockfish process."""

    def __init__(self, command):
        self.engine = Engine(command, None, None, [])

    def study(self, moves):
        position = "position startpos" + (" moves " + " ".join(moves) if moves else "")
        self.engine.send(position)
        self.engine.send("go perft 1")
        legal = []
        for line in self.engine.until("Nodes searched", 30):
            if ":" in line and not line.startswith("Nodes"):
                legal.append(line.split(":")[0].strip())
        self.engine.send("d")
        fen, in_check = "", False
        for line in self.engine.until("Checkers:", 30):
            if line.startswith("Fen: "):
                fen = line[5:].strip()
            if line.startswith("Checkers:"):
                in_check = line[len("Checkers:"):].strip() != ""
        return legal, fen, in_check


def insufficient(fen):
    pieces = [c for c in fen.split()[0] if c.isalpha() and c not in "kK"]
    return not pieces or (len(pieces) == 1 and pieces[0] in "nNbB")


def play_game(white, black, referee, base_ms, inc_ms, max_plies, log, verbose=False):
    clocks = {"w": base_ms, "b": base_ms}
    moves, seen = [], {}
    worst = {"w": -10**9, "b": -10**9}
    for engine in (white, black):
        engine.send("ucinewgame")
        engine.send("isready")
        engine.until("readyok", 30)
    while True:
        legal, fen, in_check = referee.study(moves)
        side = fen.split()[1]
        key = " ".join(fen.split()[:4])
        seen[key] = seen.get(key, 0) + 1
        if not legal:
            if in_check:
                return ("0-1" if side == "w" else "1-0"), "checkmate", moves, worst
            return "1/2-1/2", "stalemate", moves, worst
        if seen[key] >= 3:
            return "1/2-1/2", "threefold repetition", moves, worst
        if int(fen.split()[4]) >= 100:
            return "1/2-1/2", "fifty-move rule", moves, worst
        if insufficient(fen):
            return "1/2-1/2", "insufficient material", moves, worst
        if len(moves) >= max_plies:
            return "1/2-1/2", "adjudicated at %d plies" % max_plies, moves, worst
        engine = white if side == "w" else black
        engine.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        engine.send("go wtime %d btime %d winc %d binc %d" %
                    (max(clocks["w"], 1), max(clocks["b"], 1), inc_ms, inc_ms))
        start = time.monotonic()
        try:
            lines = engine.until("bestmove", clocks[side] / 1000.0 + 5)
        except (TimeoutError, EOFError) as error:
            log.write("engine failed: %s\n" % error)
            return ("0-1" if side == "w" else "1-0"), "engine failure", moves, worst
        used = int((engine.last_stamp - start) * 1000)
        if verbose:
            log.write("ply %d %s clock %d used %d\n" % (len(moves) + 1, side, clocks[side], used))
        worst[side] = max(worst[side], used - clocks[side])
        clocks[side] -= used
        if clocks[side] < 0:
            return ("0-1" if side == "w" else "1-0"), "time forfeit (%d ms over)" % -clocks[side], moves, worst
        clocks[side] += inc_ms
        move = lines[-1].split()[1] if len(lines[-1].split()) > 1 else "0000"
        if move not in legal:
            return ("0-1" if side == "w" else "1-0"), "illegal move %s" % move, moves, worst
        moves.append(move)


def pgn_text(white, black, result, reason, moves, round_number, tc):
    head = ['[Event "uci_match"]', '[Round "%d"]' % round_number, '[White "%s"]' % white,
            '[Black "%s"]' % black, '[TimeControl "%s"]' % tc, '[Result "%s"]' % result,
            '[Termination "%s"]' % reason]
    body, line = [], ""
    for i, move in enumerate(moves):
        token = ("%d. " % (i // 2 + 1) if i % 2 == 0 else "") + move
        if len(line) + len(token) > 78:
            body.append(line.rstrip())
            line = ""
        line += token + " "
    body.append((line + result).strip())
    return "\n".join(head) + "\n\n" + "\n".join(body) + "\n\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--engine1", required=True)
    parser.add_argument("--dir1", default=None)
    parser.add_argument("--engine2", required=True)
    parser.add_argument("--dir2", default=None)
    parser.add_argument("--option1", action="append", default=[], help="NAME=VALUE")
    parser.add_argument("--option2", action="append", default=[], help="NAME=VALUE")
    parser.add_argument("--tc", default="60+0", help="seconds+increment seconds")
    parser.add_argument("--games", type=int, default=20)
    parser.add_argument("--max-plies", type=int, default=400)
    parser.add_argument("--pgn", default=None)
    parser.add_argument("--cpu", type=int, default=None, help="run both engines on this core")
    parser.add_argument("--busy", action="store_true", help="a busy process shares the core")
    parser.add_argument("--referee", default="/usr/games/stockfish")
    parser.add_argument("--verbose", action="store_true", help="every move's clock and time")
    args = parser.parse_args()
    raise_own_priority()

    base_text, _, inc_text = args.tc.partition("+")
    base_ms, inc_ms = int(float(base_text) * 1000), int(float(inc_text or 0) * 1000)
    options = [[tuple(o.split("=", 1)) for o in args.option1],
               [tuple(o.split("=", 1)) for o in args.option2]]

    busy = None
    if args.busy:
        core = ["taskset", "-c", str(args.cpu)] if args.cpu is not None else []
        busy = subprocess.Popen(core + [sys.executable, "-c", "while True: pass"],
                                preexec_fn=normal_priority)

    referee = Referee(args.referee)
    score = {"engine1": 0.0, "engine2": 0.0}
    counts = {"time forfeits": 0, "illegal moves": 0, "engine failures": 0}
    reasons = {"time forfeits": "time forfeit", "illegal moves": "illegal move",
               "engine failures": "engine failure"}
    worst_overrun = -10**9
    pgn = open(args.pgn, "w") if args.pgn else None
    try:
        for game in range(args.games):
            engines = [Engine(args.engine1, args.dir1, args.cpu, options[0]),
                       Engine(args.engine2, args.dir2, args.cpu, options[1])]
            first_white = game % 2 == 0
            white, black = (engines[0], engines[1]) if first_white else (engines[1], engines[0])
            result, reason, moves, worst = play_game(white, black, referee, base_ms, inc_ms,
                                                     args.max_plies, sys.stderr, args.verbose)
            worst_overrun = max([worst_overrun] + list(worst.values()))
            for key in counts:
                if reason.startswith(reasons[key]):
                    counts[key] += 1
            points = {"1-0": (1, 0), "0-1": (0, 1), "1/2-1/2": (0.5, 0.5)}[result]
            score["engine1"] += points[0] if first_white else points[1]
            score["engine2"] += points[1] if first_white else points[0]
            print("game %2d: %s - %s  %s  %s (%d plies)" %
                  (game + 1, white.name, black.name, result, reason, len(moves)), flush=True)
            if pgn:
                pgn.write(pgn_text(white.name, black.name, result, reason, moves, game + 1, args.tc))
                pgn.flush()
            for engine in engines:
                engine.quit()
    finally:
        if busy:
            busy.kill()
        referee.engine.quit()
    print("score: engine1 %.1f, engine2 %.1f; %s; closest to the flag: %d ms left" %
          (score["engine1"], score["engine2"],
           ", ".join("%s %d" % item for item in counts.items()), -worst_overrun))


if __name__ == "__main__":
    main()
