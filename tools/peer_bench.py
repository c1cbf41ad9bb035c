#!/usr/bin/env python3
"""Tavik's speed beside other engines, measured in one run on this machine.

usage: tools/peer_bench.py [--rounds N] [--no-install] PATH-TO-TAVIK

Every round measures, one right after the other:
  - Tavik's "bench" (its Nodes/second line) and Stockfish's "bench" (one thread, its defaults);
  - Glaurung searching the start position and a middle-game position for a fixed time with one
    thread (the nps of its last info line, the mean of the two positions);
  - Tavik's "perft 5" and polyglot's perft to depth 5 on that middle-game position (leaves per
    second of processor time).
The medians of the rounds are printed with the ratios Tavik / peer. Wall-clock rates on a shared
machine vary from run to run, so only ratios from one run mean something: quote those.

The peers come from Debian's packages stockfish, glaurung and polyglot; the missing ones are
installed with apt-get (as root, or through sudo) unless --no-install is given.
Tavik runs in a scratch folder of its own with the board, the book and the log switched off.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
# The well-known perft test position with castling, promotions, en passant and pins.
MIDDLE_GAME_FEN = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
PEERS = {"stockfish": "stockfish", "glaurung": "glaurung", "polyglot": "polyglot"}
GLAURUNG_MILLISECONDS = 3000
PERFT_DEPTH = 5
# The node count of Tavik's bench that the tests hold it to.
SIGNATURE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                              "bench_signature.txt")


def find_program(name):
    """The path of a program on PATH or in /usr/games (where Debian puts chess engines)."""
    return shutil.which(name) or shutil.which(name, path="/usr/games")


def install_missing_peers(allowed):
    missing = [package for package, program in PEERS.items() if find_program(program) is None]
    if not missing:
        return
    if not allowed:
        sys.exit("missing peers: %s (install them or leave out --no-install)" % " ".join(missing))
    prefix = [] if os.geteuid() == 0 else ["sudo"]
    print("installing %s" % " ".join(missing), flush=True)
    subprocess.run(prefix + ["apt-get", "update", "-qq"], check=False)
    subprocess.run(prefix + ["apt-get", "install", "-y", "-qq"] + missing, check=True)
    still = [package for package, program in PEERS.items() if find_program(program) is None]
    if still:
        sys.exit("could not install: %s" % " ".join(still))


def processor_seconds_of_children():
    times = os.times()
    return times.children_user + times.children_system


def run_tavik(binary, command, start_fen=None):
    """Runs one command in a scratch working folder; returns its output and processor time."""
    with tempfile.TemporaryDirectory(prefix="tavik-peer-bench-") as folder:
        os.mkdir(os.path.join(folder, "etc"))
        os.mkdir(os.path.join(folder, "log"))
        settings = ["show_board no", "book_use no", "log_use no"]
        if start_fen:
            settings.append("start_position " + start_fen)
        with open(os.path.join(folder, "etc", "config_file.txt"), "w") as config:
            config.write("\n".join(settings) + "\n")
        before = processor_seconds_of_children()
        done = subprocess.run([binary], cwd=folder, input=command + "\nquit\n",
                              capture_output=True, text=True, errors="replace", timeout=1800)
        seconds = processor_seconds_of_children() - before
    return done.stdout, seconds


def number_after(label, text, what):
    found = re.findall(re.escape(label) + r"\s*:?\s*(\d+)", text)
    if not found:
        sys.exit("%s printed no %r line:\n%s" % (what, label, text[-2000:]))
    return int(found[-1])


def tavik_bench(binary):
    output, _ = run_tavik(binary, "bench")
    return (number_after("Nodes/second", output, "Tavik's bench"),
            number_after("Nodes searched", output, "Tavik's bench"))


def tavik_perft(binary):
    output, seconds = run_tavik(binary, "perft %d" % PERFT_DEPTH, MIDDLE_GAME_FEN)
    leaves = number_after("Nodes searched", output, "Tavik's perft")
    return leaves / seconds


def stockfish_bench():
    done = subprocess.run([find_program("stockfish"), "bench"], capture_output=True, text=True,
                          timeout=600)
    return number_after("Nodes/second", done.stdout + done.stderr, "Stockfish's bench")


def glaurung_rate(fen):
    script = ("uci\nsetoption name Threads value 1\nsetoption name Ponder value false\n"
              "isready\nposition fen %s\ngo movetime %d\n" % (fen, GLAURUNG_MILLISECONDS))
    engine = subprocess.Popen([find_program("glaurung")], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True, bufsize=1)
    engine.stdin.write(script)
    engine.stdin.flush()
    rate = None
    for line in engine.stdout:
        found = re.search(r"\bnps (\d+)", line)
        if found:
            rate = int(found.group(1))
        if line.startswith("bestmove"):
            break
    engine.stdin.write("quit\n")
    engine.stdin.close()
    engine.wait(timeout=30)
    if rate is None:
        sys.exit("Glaurung printed no nps")
    return rate


def polyglot_perft():
    done = subprocess.run([find_program("polyglot"), "perft", "-fen", MIDDLE_GAME_FEN,
                           "-max-depth", str(PERFT_DEPTH)], capture_output=True, text=True,
                          timeout=1800)
    rows = re.findall(r"leafnodes=\s*(\d+)\s+time=\s*([\d.]+)s", done.stdout)
    if not rows:
        sys.exit("polyglot printed no perft line:\n" + done.stdout[-2000:])
    leaves, seconds = rows[-1]
    return int(leaves) / float(seconds)


def main():
    parser = argparse.ArgumentParser(description="Tavik's speed beside Stockfish, Glaurung and "
                                     "polyglot, as ratios measured in one run.")
    parser.add_argument("tavik", help="the tavik program to measure, e.g. build/release/tavik")
    parser.add_argument("--rounds", type=int, default=5, help="rounds (default 5)")
    parser.add_argument("--no-install", action="store_true",
                        help="do not install missing peers with apt-get")
    arguments = parser.parse_args()
    binary = os.path.abspath(arguments.tavik)
    if not os.access(binary, os.X_OK):
        sys.exit("not a program: " + binary)
    install_missing_peers(not arguments.no_install)

    names = ["tavik bench", "stockfish bench", "glaurung", "tavik perft", "polyglot perft"]
    rates = {name: [] for name in names}
    signature = None
    for round_number in range(1, arguments.rounds + 1):
        rate, signature = tavik_bench(binary)
        rates["tavik bench"].append(rate)
        rates["stockfish bench"].append(stockfish_bench())
        rates["glaurung"].append(statistics.mean(
            [glaurung_rate(START_FEN), glaurung_rate(MIDDLE_GAME_FEN)]))
        rates["tavik perft"].append(tavik_perft(binary))
        rates["polyglot perft"].append(polyglot_perft())
        print("round %d: %s" % (round_number, ", ".join(
            "%s %.0f" % (name, rates[name][-1]) for name in names)), flush=True)

    median = {name: statistics.median(values) for name, values in rates.items()}
    print("\nmedians of %d rounds (nodes or leaves per second):" % arguments.rounds)
    for name in names:
        print("  %-16s %12.0f" % (name, median[name]))
    with open(SIGNATURE_FILE) as held:
        expected = int(held.read().split()[0])
    if signature == expected:
        print("Tavik bench nodes: %d (the signature)" % signature)
    else:
        print("Tavik bench nodes: %d, NOT the signature %d of tests/bench_signature.txt: "
              "this program searches another tree" % (signature, expected))
    print("ratios: bench / glaurung %.2f, bench / stockfish %.2f, perft / polyglot %.2f" % (
        median["tavik bench"] / median["glaurung"],
        median["tavik bench"] / median["stockfish bench"],
        median["tavik perft"] / median["polyglot perft"]))


if __name__ == "__main__":
    main()
