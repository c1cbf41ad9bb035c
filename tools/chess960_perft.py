#!/usr/bin/env python3
"""Chess960 perft of Tavik against Stockfish's `go perft` with UCI_Chess960 true.

Compares the leaf counts of the 960 start positions (by default to depth 4) and of a list of
well-known Chess960 test positions from the middle of games (to --deep, default 5) between
Tavik's console command "perft N" and Stockfish. The start positions are numbered as usual
(518 is standard chess), their FEN built here from the number, with the castling rights as
the rooks' files (Shredder-FEN). Exits with 1 on any difference.

  tools/chess960_perft.py                      # all 960 starts to depth 4, the test positions to 5
  tools/chess960_perft.py --numbers 0-9,518 --depth 5 --deep 6
"""
import argparse, os, subprocess, sys, time

# Chess960 positions of the usual perft test suite, from the middle of games.
TEST_POSITIONS = [
    "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
    "2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9",
    "b1q1rrkb/pppppppp/3nn3/8/P7/1PPP4/4PPPP/BQNNRKRB w GE - 1 9",
    "qbbnnrkr/2pp2pp/p7/1p2pp2/8/P3PP2/1PPP1KPP/QBBNNR1R w hf - 0 9",
    "1nbbnrkr/p1p1ppp1/3p4/1p3P1p/3Pq2P/8/PPP1P1P1/QNBBNRKR w HFhf - 0 9",
    "qnbnr1kr/ppp1b1pp/4p3/3p1p2/8/2NPP3/PPP1BPPP/QNB1R1KR w HEhe - 1 9",
    "q1bnrkr1/ppppp2p/2n2p2/4b1p1/2NP4/8/PPP1PPPP/QNB1RRKB w ge - 1 9",
    "qbn1brkr/ppp1p1p1/2n4p/3p1p2/P7/6PP/QPPPPP2/1BNNBRKR w HFhf - 0 9",
    "qnnbbrkr/1p2ppp1/2pp3p/p7/1P5P/2NP4/P1P1PPP1/Q1NBBRKR w HFhf - 0 9",
    "qn1rbbkr/ppp2p1p/1n1pp1p1/8/3P4/P6P/1PP1PPPK/QNNRBB1R w hd - 2 9",
]

KNIGHTS = [(0, 1), (0, 2), (0, 3), (0, 4), (1, 2), (1, 3), (1, 4), (2, 3), (2, 4), (3, 4)]


def start_fen(number):
    """The FEN of start position `number`: bishops, queen, knights by the number, then rook,
    king, rook on the files left."""
    rank = [None] * 8
    rank[2 * (number % 4) + 1] = "B"
    number //= 4
    rank[2 * (number % 4)] = "B"
    number //= 4
    free = lambda: [f for f in range(8) if rank[f] is None]
    rank[free()[number % 6]] = "Q"
    number //= 6
    first, second = KNIGHTS[number]
    files = free()
    rank[files[first]] = rank[files[second]] = "N"
    for piece, f in zip("RKR", free()):
        rank[f] = piece
    white = "".join(rank)
    rooks = [chr(ord("A") + f) for f in range(8) if rank[f] == "R"]
    rights = rooks[1] + rooks[0] + (rooks[1] + rooks[0]).lower()
    return f"{white.lower()}/pppppppp/8/8/8/8/PPPPPPPP/{white} w {rights} - 0 1"


class Process:
    """A program fed lines on its input; reads its output up to a line that starts with a word."""

    def __init__(self, argv, cwd=None):
        self.proc = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1, errors="replace")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def until(self, prefix):
        seen = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError(f"{self.proc.args[0]} ended; last lines: {seen[-5:]}")
            line = line.strip()
            seen.append(line)
            if line.startswith(prefix):
                return line, seen

    def close(self):
        try:
            self.send("quit")
            self.proc.wait(timeout=5)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()


def tavik_perft(tavik, fen, depth):
    tavik.send(f"setboard {fen}")
    tavik.send(f"perft {depth}")
    line, _ = tavik.until("Nodes searched:")
    return int(line.split(":")[1])


def stockfish_perft(stockfish, fen, depth):
    stockfish.send(f"position fen {fen}")
    stockfish.send(f"go perft {depth}")
    line, _ = stockfish.until("Nodes searched:")
    return int(line.split(":")[1])


def numbers_of(text):
    """The numbers of a list such as 0-9,518."""
    found = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        found.extend(range(int(low), int(high or low) + 1))
    if any(n < 0 or n > 959 for n in found):
        raise argparse.ArgumentTypeError("start numbers are 0 to 959")
    return found


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--tavik", default=os.path.join(root, "build", "release", "tavik"))
    ap.add_argument("--dir", default=root, help="Tavik's working folder (with etc/)")
    ap.add_argument("--stockfish", default="/usr/games/stockfish")
    ap.add_argument("--numbers", type=numbers_of, default=list(range(960)), help="start numbers, as 0-9,518")
    ap.add_argument("--depth", type=int, default=4, help="depth of the start positions")
    ap.add_argument("--deep", type=int, default=5, help="depth of the test positions (0: none)")
    args = ap.parse_args()

    tavik = Process([os.path.abspath(args.tavik)], cwd=args.dir)
    stockfish = Process([args.stockfish])
    stockfish.send("setoption name UCI_Chess960 value true")
    jobs = [(f"start {n}", start_fen(n), args.depth) for n in args.numbers]
    if args.deep > 0:
        jobs += [(f"test {i + 1}", fen, args.deep) for i, fen in enumerate(TEST_POSITIONS)]
    faults, started = 0, time.monotonic()
    try:
        for name, fen, depth in jobs:
            ours, theirs = tavik_perft(tavik, fen, depth), stockfish_perft(stockfish, fen, depth)
            if ours != theirs:
                faults += 1
                print(f"{name}: {fen} depth {depth}: Tavik {ours}, Stockfish {theirs}")
    finally:
        tavik.close()
        stockfish.close()
    print(f"{len(jobs)} positions compared in {time.monotonic() - started:.0f} s: "
          f"{'all equal' if faults == 0 else f'{faults} differ'}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
