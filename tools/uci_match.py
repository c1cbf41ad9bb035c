#!/usr/bin/env python3
"""Matches between two UCI engines under a clock, with stockfish as the rules referee.

The clock is sudden death (`--tc 180+0`), with an increment (`--tc 180+2`: 2 seconds added
after each move), or repeating (`--tc 40/60`: 60 seconds for every 40 moves, the time of each
period added to what is left once a side has played them, with `movestogo` sent; an increment
may follow, as in `40/60+1`). Each move is timed in wall time from the `go` sent to the
`bestmove` read and taken off the mover's clock; a clock below zero, an illegal or garbled move,
a crash or a silent engine loses the game. Each opening is played twice, the engines swapping
colours: by default a few short ones; with `--openings FILE` (one game or line of moves in UCI
form a line, as etc/opening_book.txt) the distinct first `--plies` plies of its lines, in an
order shuffled by `--seed`, so that a run of 2N games plays N distinct openings and the same
command plays the same ones again. Games go to a PGN file; faults come with the last
lines exchanged with the engine. The summary ends with engine 1's Elo difference and its 95%
error bar.

With `--chess960` the games are Chess960 (Fischer random chess): each pair of games starts from
a start position (0 to 959, drawn by `--seed`, or the list of `--starts`), `UCI_Chess960` is
set in both engines and in the referee, the positions go out as `position fen`, castling as
the king taking its rook, and the PGN carries `Variant`, `SetUp` and `FEN`.

By default every game starts fresh engines and sends `winc` and `binc` always. With
`--one-process` each engine runs as one process for the whole match (one per slot of
`--concurrency`), told `ucinewgame` before each game, and `winc` and `binc` are left out when
they are 0, as GUIs do: state an engine carries from game to game then shows.

  tools/uci_match.py --engine1 build/release/tavik --dir1 . --engine2 /usr/games/glaurung \
      --option2 Threads=1 --games 20 --tc 60+0 --concurrency 4 --cpu1 2,3,4,5 --busy
"""
import argparse, collections, math, os, queue, random, re, shlex, subprocess, sys, threading, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chess960_perft import numbers_of, start_fen  # noqa: E402  (the numbering of Chess960)

# Short openings (moves in UCI form) played twice each, the engines swapping colours.
OPENINGS = ["e2e4 e7e5", "d2d4 d7d5", "e2e4 c7c5", "c2c4 e7e5", "g1f3 d7d5", "e2e4 e7e6",
            "d2d4 g8f6 c2c4 e7e6", "e2e4 c7c6", "e2e4 d7d6", "d2d4 f7f5", "b2b3 e7e5",
            "e2e4 e7e5 g1f3 b8c6 f1b5", "d2d4 d7d5 c2c4 c7c6", "c2c4 c7c5", "e2e4 g7g6"]
MOVE = re.compile(r"^[a-h][1-8][a-h][1-8][qrbn]?$")
SCORE = re.compile(r" score (cp|mate) (-?\d+)")
MATE_CP = 100000  # a mate score, in centipawns, for adjudication


def read_openings(path, plies, seed):
    """The distinct openings of `plies` plies that the lines of a file begin with (lines too
    short are left out), in an order shuffled by `seed`: the same file and figures give the
    same openings in the same order."""
    found = set()
    with open(path) as f:
        for line in f:
            moves = line.split()
            if len(moves) >= plies and all(MOVE.match(m) for m in moves[:plies]):
                found.add(" ".join(moves[:plies]))
    openings = sorted(found)
    random.Random(seed).shuffle(openings)
    return openings


def reported_score(line, last):
    """The score of an info line in centipawns from the mover's side (a mate counts as
    MATE_CP), or `last` when the line has none."""
    found = SCORE.search(line) if line.startswith("info") else None
    if not found:
        return last
    value = int(found.group(2))
    return value if found.group(1) == "cp" else (MATE_CP if value > 0 else -MATE_CP)


def adjudicated(scores, args, plies):
    """The result by adjudication from each side's recent scores (white's point of view, in
    order of the moves), else None: a win once both engines have agreed for --resign moves
    each that one side is that far ahead; a draw from --draw's ply on once both have agreed as
    long that the score is that near zero."""
    def agree(count, test):
        recent = scores[-2 * count:]
        return count > 0 and len(recent) == 2 * count and all(v is not None and test(v) for v in recent)
    if args.resign_moves and agree(args.resign_moves, lambda v: v >= args.resign_cp):
        return "1-0", "adjudicated: black is lost"
    if args.resign_moves and agree(args.resign_moves, lambda v: v <= -args.resign_cp):
        return "0-1", "adjudicated: white is lost"
    if args.draw_moves and plies >= args.draw_ply and agree(args.draw_moves, lambda v: abs(v) <= args.draw_cp):
        return "1/2-1/2", "adjudicated: drawn"
    return None


def normal_priority():
    """Engines and busy loops run at the usual priority, whatever the runner's own."""
    try:
        os.setpriority(os.PRIO_PROCESS, 0, 0)
    except OSError:
        pass


class Fault(Exception):
    """A game lost by an engine's fault (crash, silence, garbled answer)."""


class Engine:
    """A UCI process: a reader thread stamps each line it prints; the last lines are kept."""

    def __init__(self, command, cwd=None, cpu=None, label="engine"):
        argv = shlex.split(command)
        if cpu is not None:
            argv = ["taskset", "-c", str(cpu)] + argv
        self.label, self.lines, self.log = label, queue.Queue(), collections.deque(maxlen=60)
        self.proc = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1,
                                     preexec_fn=normal_priority)
        threading.Thread(target=self._read, daemon=True).start()

    # Reader thread: every output line with the monotonic time it arrived; None at the end.
    def _read(self):
        for line in self.proc.stdout:
            self.lines.put((time.monotonic(), line.rstrip("\r\n")))
        self.lines.put((time.monotonic(), None))

    # Sends one line and returns the time it was written.
    def send(self, line):
        self.log.append(f"{time.monotonic():.3f} > {line}")
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except OSError:
            raise Fault(f"{self.label} closed its input")
        return time.monotonic()

    # Reads lines up to one that starts with `word`; returns (arrival time, line). The lines read
    # meanwhile are handed to `seen`. A stray bestmove while waiting for something else is a fault.
    def expect(self, word, timeout, seen=None):
        deadline = time.monotonic() + timeout
        while True:
            try:
                stamp, line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise Fault(f"{self.label}: no '{word}' within {timeout:.1f} s")
            if line is None:
                raise Fault(f"{self.label} ended (exit code {self.proc.poll()}) waiting for '{word}'")
            self.log.append(f"{stamp:.3f} < {line}")
            if line.split()[:1] == [word]:
                return stamp, line
            if line.startswith("bestmove") and word != "bestmove":
                raise Fault(f"{self.label}: unasked '{line}' while waiting for '{word}'")
            if seen:
                seen(line)

    # Ends the process: quit first, then kill it if it lingers.
    def close(self):
        try:
            self.send("quit")
            self.proc.wait(timeout=2)
        except (Fault, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()


def start_uci(command, cwd, cpu, options, label, name=None):
    """Starts an engine, learns its name from `id name` (unless given), sets the options, waits
    for readyok."""
    eng, names = Engine(command, cwd, cpu, label), []
    eng.send("uci")
    eng.expect("uciok", 10, lambda l: names.append(l[8:].strip()) if l.startswith("id name ") else 0)
    eng.name = name or (names[0] if names else "unknown")
    for opt in options:
        name, _, value = opt.partition("=")
        eng.send(f"setoption name {name} value {value}")
    eng.send("isready")
    eng.expect("readyok", 10)
    return eng


class Referee:
    """Stockfish as arbiter: the legal moves, the FEN and whether the side to move is in check."""

    def __init__(self, command, chess960=False):
        self.eng = Engine(command, label="referee")
        self.eng.send("uci")
        self.eng.expect("uciok", 10)
        if chess960:
            self.eng.send("setoption name UCI_Chess960 value true")

    # The state after `moves` from the start position (or the FEN start): (fen, in_check,
    # legal moves).
    def state(self, moves, start=None):
        legal, fen = [], ""
        self.eng.send(position_command(start, moves))
        self.eng.send("go perft 1")
        self.eng.expect("Nodes", 10, lambda l: legal.append(l.split(":")[0]) if MOVE.match(l.split(":")[0]) else 0)
        self.eng.send("d")
        def grab(line):
            nonlocal fen
            fen = line[5:].strip() if line.startswith("Fen: ") else fen
        _, checkers = self.eng.expect("Checkers:", 10, grab)
        return fen, checkers.split(":", 1)[1].strip() != "", legal


def position_command(start, moves):
    """The UCI position command of the moves from the start position or a FEN."""
    head = f"position fen {start}" if start else "position startpos"
    return head + (" moves " + " ".join(moves) if moves else "")


def board_of(fen):
    """The pieces of a FEN as a square -> letter table."""
    board = {}
    for rank, row in zip("87654321", fen.split()[0].split("/")):
        f = 0
        for c in row:
            if c.isdigit():
                f += int(c)
            else:
                board["abcdefgh"[f] + rank] = c
                f += 1
    return board


def san(before, mv, after):
    """The move `mv` in standard algebraic notation, from the referee states around it."""
    board, (frm, to) = board_of(before[0]), (mv[:2], mv[2:4])
    piece = board[frm].upper()
    own_rook = "R" if board[frm].isupper() else "r"
    if piece == "K" and board.get(to) == own_rook:     # Chess960: the king takes its rook
        text = "O-O" if to[0] > frm[0] else "O-O-O"
    elif piece == "K" and abs(ord(frm[0]) - ord(to[0])) == 2:
        text = "O-O" if to[0] == "g" else "O-O-O"
    elif piece == "P":
        capture = frm[0] != to[0]
        text = (frm[0] + "x" if capture else "") + to + ("=" + mv[4].upper() if len(mv) > 4 else "")
    else:
        rivals = [m for m in before[2] if m[2:4] == to and m[:2] != frm and board.get(m[:2]) == board[frm]]
        if not rivals:
            hint = ""
        elif all(m[0] != frm[0] for m in rivals):
            hint = frm[0]
        elif all(m[1] != frm[1] for m in rivals):
            hint = frm[1]
        else:
            hint = frm
        text = piece + hint + ("x" if to in board else "") + to
    return text + ("#" if after[1] and not after[2] else "+" if after[1] else "")


def game_over(states, keys, max_plies):
    """The result and reason when the position reached ends the game, else None."""
    fen, check, legal = states[-1]
    white_to_move = fen.split()[1] == "w"
    if not legal:
        return ("0-1" if white_to_move else "1-0", "checkmate") if check else ("1/2-1/2", "stalemate")
    if int(fen.split()[4]) >= 100:
        return "1/2-1/2", "fifty-move rule"
    if keys.count(keys[-1]) >= 3:
        return "1/2-1/2", "threefold repetition"
    others = [p for p in board_of(fen).values() if p not in "Kk"]
    if not others or (len(others) == 1 and others[0] in "NBnb"):
        return "1/2-1/2", "insufficient material"
    if len(states) - 1 >= max_plies:
        return "1/2-1/2", f"adjudicated after {max_plies} plies"
    return None


def play(args, index, slot, referee, kept, stats):
    """Plays one game and returns its PGN text; engine 1 has white in even-numbered games.
    With --one-process the engines come from `kept` (started once for the slot, by engine
    number) and stay running after the game, unless one failed."""
    opening = args.opening_list[(index // 2) % len(args.opening_list)].split() if args.opening_list else []
    start_number = args.starts[(index // 2) % len(args.starts)] if args.chess960 else None
    start = start_fen(start_number) if args.chess960 else None
    cpus = [args.cpu1[slot % len(args.cpu1)] if args.cpu1 else None,
            args.cpu2[slot % len(args.cpu2)] if args.cpu2 else None]
    specs = [(args.engine1, args.dir1, cpus[0], args.option1, "engine1", args.name1),
             (args.engine2, args.dir2, cpus[1], args.option2, "engine2", args.name2)]
    order = [0, 1] if index % 2 == 0 else [1, 0]          # order[colour] = engine number
    engines, clocks = [None, None], [args.base, args.base]
    played = [0, 0]                                        # moves each colour's engine has made
    scores = []                                            # each move's score, white's view
    moves, states, sans = list(opening), [referee.state([], start)], []
    result = reason = None
    who = order[0]                                         # the engine being talked to
    failed = False
    try:
        for who in order:
            if args.one_process and who in kept:
                engines[who] = kept[who]
            else:
                engines[who] = start_uci(*specs[who])
                if args.one_process:
                    kept[who] = engines[who]
            engines[who].send("ucinewgame")
        for i, mv in enumerate(opening):
            states.append(referee.state(moves[:i + 1], start))
            sans.append(san(states[-2], mv, states[-1]))
        keys = [" ".join(s[0].split()[:4]) for s in states]
        while result is None:
            colour = len(moves) % 2
            eng, who = engines[order[colour]], order[colour]
            eng.send(position_command(start, moves))
            eng.send("isready")
            eng.expect("readyok", 10)
            to_go = f" movestogo {args.moves - played[colour] % args.moves}" if args.moves else ""
            increments = f" winc {args.inc} binc {args.inc}" if args.inc or not args.one_process else ""
            sent = eng.send(f"go wtime {max(1, int(clocks[0]))} btime {max(1, int(clocks[1]))}"
                            f"{increments}{to_go}")
            score = [None]
            def note(info):
                score[0] = reported_score(info, score[0])
            try:
                stamp, line = eng.expect("bestmove", clocks[colour] / 1000 + args.grace, note)
            except Fault as fault:
                if "within" not in str(fault):
                    raise
                stamp, line = time.monotonic(), ""
            clocks[colour] -= (stamp - sent) * 1000
            if args.verbose:
                print(f"game {index + 1} ply {len(moves) + 1}: {eng.name} used {(stamp - sent) * 1000:.0f} ms,"
                      f" {clocks[colour]:.0f} ms left", flush=True)
            with stats["lock"]:
                stats["min"][who] = min(stats["min"][who], clocks[colour])
            mv = (line.split() + ["", ""])[1]
            if clocks[colour] < 0:
                result, reason = ("0-1", "1-0")[colour], f"loses on time by {-clocks[colour]:.0f} ms"
                stats["time"][who] += 1
            elif not MOVE.match(mv) or mv not in states[-1][2]:
                kind = "illegal" if MOVE.match(mv) else "garbled"
                result, reason = ("0-1", "1-0")[colour], f"{kind} move '{line}'"
                stats["illegal"][who] += 1
            if result:
                stats["faults"].append(f"game {index + 1}: {eng.name} {reason}\n" + "\n".join(eng.log))
                failed = True
                break
            clocks[colour] += args.inc
            played[colour] += 1
            if args.moves and played[colour] % args.moves == 0:
                clocks[colour] += args.base                # the next period's time
            moves.append(mv)
            states.append(referee.state(moves, start))
            sans.append(san(states[-2], mv, states[-1]))
            keys.append(" ".join(states[-1][0].split()[:4]))
            scores.append(None if score[0] is None else score[0] if colour == 0 else -score[0])
            result, reason = (game_over(states, keys, args.max_plies)
                              or adjudicated(scores, args, len(moves)) or (None, None))
    except Fault as fault:
        failed = True
        result, reason = ("1-0", "0-1")[order.index(who)], str(fault)
        stats["crash"][who] += 1
        log = engines[who].log if engines[who] else []
        stats["faults"].append(f"game {index + 1}: {fault}\n" + "\n".join(log))
    finally:
        names = [e.name if e else "unknown" for e in engines]
        # A kept engine goes on to the next game, unless the game ended by a fault: a late
        # answer would then belong to the next game.
        for n, e in enumerate(engines):
            if e and (failed or not args.one_process):
                e.close()
                kept.pop(n, None)
    white, black = names[order[0]], names[order[1]]
    score = {"1-0": 1.0, "0-1": 0.0, "1/2-1/2": 0.5}[result]
    with stats["lock"]:
        stats["score"][index] = score if order[0] == 0 else 1 - score
        stats["names"] |= {names[0], names[1]}
    print(f"game {index + 1}: {white} - {black} {result} ({reason}), {len(moves)} plies", flush=True)
    body = " ".join((f"{k // 2 + 1}. " if k % 2 == 0 else "") + s for k, s in enumerate(sans))
    tags = [("Event", "uci_match"), ("Site", os.uname().nodename), ("Date", time.strftime("%Y.%m.%d")),
            ("Round", str(index + 1)), ("White", white), ("Black", black), ("Result", result),
            ("TimeControl", args.tc), ("Termination", reason)]
    if args.chess960:
        tags += [("Variant", "Chess960"), ("SetUp", "1"), ("FEN", start)]
    return "".join(f'[{k} "{v}"]\n' for k, v in tags) + f"\n{body} {result}\n\n"


def elo(score):
    """The Elo difference that an expected score (between 0 and 1, exclusive) stands for."""
    return -400 * math.log10(1 / score - 1)


def elo_text(scores):
    """Engine 1's Elo difference with its 95% error bar, from the game scores (1, 0.5, 0)."""
    n = len(scores)
    if n == 0:
        return "no games"
    mean = sum(scores) / n
    if mean in (0.0, 1.0):
        return f"score {mean * 100:.1f}%, Elo unbounded"
    deviation = math.sqrt(sum((s - mean) ** 2 for s in scores) / n / n)
    low, high = max(mean - 1.96 * deviation, 1e-6), min(mean + 1.96 * deviation, 1 - 1e-6)
    return (f"score {mean * 100:.1f}%, Elo {elo(mean) + 0.0:+.1f} +- {(elo(high) - elo(low)) / 2:.1f}"
            f" (95%: {elo(low):+.1f} to {elo(high):+.1f})")


def main():
    """Reads the options, runs the games over the worker slots and prints the summary."""
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--engine1", required=True, help="command of the first engine")
    ap.add_argument("--engine2", required=True, help="command of the second engine")
    ap.add_argument("--dir1", help="working folder of engine 1 (for Tavik: the folder with etc/)")
    ap.add_argument("--dir2", help="working folder of engine 2")
    ap.add_argument("--option1", action="append", default=[], help="NAME=VALUE for engine 1")
    ap.add_argument("--option2", action="append", default=[], help="NAME=VALUE for engine 2")
    ap.add_argument("--name1", help="engine 1's name in the PGN and summary (default: its id name)")
    ap.add_argument("--name2", help="engine 2's name in the PGN and summary (default: its id name)")
    ap.add_argument("--games", type=int, default=20)
    ap.add_argument("--first-game", type=int, default=0,
                    help="the number of games played before, in another run: the games of this "
                         "run go on from there, with the openings and colours that follow")
    ap.add_argument("--tc", default="60+0",
                    help="[moves/]seconds[+increment seconds]: 180+2, or 40/60 for 60 s every 40 moves")
    ap.add_argument("--concurrency", type=int, default=1, help="games played at once")
    ap.add_argument("--cpu1", help="cores for engine 1, one per concurrent game (taskset)")
    ap.add_argument("--cpu2", help="cores for engine 2, one per concurrent game (taskset)")
    ap.add_argument("--cpu", help="cores for both engines, where --cpu1 or --cpu2 is not given")
    ap.add_argument("--busy", action="store_true", help="a busy loop on each core of engine 1")
    ap.add_argument("--verbose", action="store_true", help="print each move's clock and time used")
    ap.add_argument("--no-openings", dest="use_openings", action="store_false",
                    help="every game from the start position")
    ap.add_argument("--openings", metavar="FILE",
                    help="draw the openings from the lines of moves of FILE (see above)")
    ap.add_argument("--plies", type=int, default=8, help="the plies of an opening from --openings")
    ap.add_argument("--seed", type=int, default=1, help="the order of the openings from --openings")
    ap.add_argument("--max-plies", type=int, default=300, help="a draw after this many plies")
    ap.add_argument("--resign", default="", metavar="CP:MOVES",
                    help="adjudicate a win once both engines score one side CP or more ahead for MOVES moves each")
    ap.add_argument("--draw", default="", metavar="PLY:CP:MOVES",
                    help="adjudicate a draw from PLY on once both engines score within CP of 0 for MOVES moves each")
    ap.add_argument("--grace", type=float, default=10.0, help="seconds past the clock before giving up")
    ap.add_argument("--one-process", action="store_true",
                    help="one process per engine for the whole match, ucinewgame between games, "
                         "winc and binc left out when 0 (as GUIs do)")
    ap.add_argument("--chess960", action="store_true",
                    help="Chess960 games from start positions drawn by --seed (see above)")
    ap.add_argument("--starts", type=numbers_of, help="with --chess960: the start numbers, as 0-9,518")
    ap.add_argument("--referee", default="/usr/games/stockfish")
    ap.add_argument("--pgn", default="uci_match.pgn")
    args = ap.parse_args()
    period, _, rest = args.tc.rpartition("/")
    base, _, inc = rest.partition("+")
    try:
        args.moves = int(period) if period else 0
        args.base, args.inc = int(float(base) * 1000), int(float(inc or 0) * 1000)
    except ValueError:
        ap.error(f"--tc {args.tc}: expected [moves/]seconds[+increment]")
    if args.moves < 0 or args.base <= 0 or args.inc < 0:
        ap.error(f"--tc {args.tc}: the moves, the seconds and the increment must be positive")
    try:
        args.resign_cp, args.resign_moves = (map(int, args.resign.split(":")) if args.resign else (0, 0))
        args.draw_ply, args.draw_cp, args.draw_moves = (map(int, args.draw.split(":")) if args.draw else (0, 0, 0))
    except ValueError:
        ap.error("--resign takes CP:MOVES and --draw PLY:CP:MOVES, whole numbers")
    if args.plies < 1:
        ap.error("--plies must be at least 1")
    args.opening_list = OPENINGS if args.use_openings and not args.chess960 else []
    if args.chess960:
        args.starts = args.starts or random.Random(args.seed).sample(range(960), 960)
        args.option1 = ["UCI_Chess960=true"] + args.option1
        args.option2 = ["UCI_Chess960=true"] + args.option2
    if args.use_openings and args.openings and not args.chess960:
        try:
            args.opening_list = read_openings(args.openings, args.plies, args.seed)
        except OSError as error:
            ap.error(f"--openings {args.openings}: {error.strerror}")
        if not args.opening_list:
            ap.error(f"--openings {args.openings}: no line of {args.plies} moves or more")
        games_per_opening = -(-args.games // (2 * len(args.opening_list))) * 2
        print(f"openings: {len(args.opening_list)} distinct lines of {args.plies} plies from "
              f"{args.openings} (seed {args.seed}); each played {games_per_opening} times at most")
    args.cpu1 = (args.cpu1 or args.cpu).split(",") if args.cpu1 or args.cpu else None
    args.cpu2 = (args.cpu2 or args.cpu).split(",") if args.cpu2 or args.cpu else None
    if args.busy and not args.cpu1:
        ap.error("--busy needs --cpu1")
    try:  # the clocks' keeper should not wait for a processor while an answer is there
        os.setpriority(os.PRIO_PROCESS, 0, -10)
    except OSError:
        pass
    busy = [subprocess.Popen(["taskset", "-c", c, "sh", "-c", "while :; do :; done"], preexec_fn=normal_priority)
            for c in sorted(set(args.cpu1[:args.concurrency]) if args.busy else [])]
    stats = {"lock": threading.Lock(), "min": [float("inf")] * 2, "time": [0, 0], "illegal": [0, 0],
             "crash": [0, 0], "faults": [], "score": {}, "names": set()}
    slots, pgn, pgn_lock = queue.Queue(), open(args.pgn, "w"), threading.Lock()
    for s in range(args.concurrency):
        slots.put((s, Referee(args.referee, args.chess960), {}))
    # The openings this run plays must be legal: a wrong line in the file stops it at once.
    referee = slots.queue[0][1]
    for index in range(args.first_game, args.first_game + args.games, 2):
        line = args.opening_list[(index // 2) % len(args.opening_list)].split() if args.opening_list else []
        for i, mv in enumerate(line):
            if mv not in referee.state(line[:i])[2]:
                for _, r, _ in slots.queue:
                    r.eng.close()
                ap.error(f"opening '{' '.join(line)}': {mv} is not legal there")

    # One game on a free slot; its PGN is appended as soon as it ends.
    def run(index):
        slot = slots.get()
        try:
            text = play(args, index, *slot, stats)
            with pgn_lock:
                pgn.write(text)
                pgn.flush()
        finally:
            slots.put(slot)

    threads = [threading.Thread(target=run, args=(i,))
               for i in range(args.first_game, args.first_game + args.games)]
    try:
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    finally:
        for p in busy:
            p.kill()
            p.wait()
        for _, _, kept in slots.queue:
            for e in kept.values():
                e.close()
    pgn.close()
    scores = list(stats["score"].values())
    wins, draws = scores.count(1.0), scores.count(0.5)
    if stats["faults"]:
        with open(args.pgn + ".faults.txt", "w") as f:
            f.write("\n\n".join(stats["faults"]) + "\n")
        print(f"faults with the last lines exchanged: {args.pgn}.faults.txt")
    print(f"engines: {', '.join(sorted(stats['names']))}; {len(scores)} games at {args.tc}")
    print(f"engine 1: {wins} won, {draws} drawn, {len(scores) - wins - draws} lost; {elo_text(scores)}")
    for n in range(2):
        print(f"engine {n + 1}: time losses {stats['time'][n]}, illegal moves {stats['illegal'][n]}, "
              f"crashes or silences {stats['crash'][n]}, smallest clock left {stats['min'][n]:.0f} ms")
    print(f"PGN: {os.path.abspath(args.pgn)}")


if __name__ == "__main__":
    main()
