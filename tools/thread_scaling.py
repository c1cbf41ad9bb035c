#!/usr/bin/env python3
"""How the strong search scales with Threads: nodes per second and the time to reach a fixed
depth, for each thread count, over a few positions, in interleaved rounds (every count once per
round, in turn), with the median of the rounds.

  tools/thread_scaling.py [--program build/release/tavik] [--threads 1,2,4,8] [--rounds 5]
                          [--depth 16] [--movetime 3000]

Each measurement starts a fresh program (Hash 64): "go movetime" for the nodes per second of
the last report, then "go depth" for the wall time until its bestmove. The machine's load
(/proc/loadavg) is printed before and after, since other work on the machine takes cores from
the threads.
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time

POSITIONS = [
    "startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6",
    "fen r1bq1rk1/pp2bppp/2n1pn2/2pp4/2PP4/2N1PN2/PP2BPPP/R1BQ1RK1 w - - 0 8",
    "fen 2r2rk1/pp1b1ppp/1q2pn2/3p4/3P4/1P1BPN2/P2Q1PPP/2R2RK1 w - - 0 16",
]


def run(program, folder, threads, position, go):
    """Runs one search; returns (wall seconds until bestmove, last nps reported)."""
    engine = subprocess.Popen([program], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True, bufsize=1)
    for line in ["uci", "setoption name Search value strong",
                 f"setoption name Threads value {threads}", "setoption name Hash value 64",
                 "isready"]:
        engine.stdin.write(line + "\n")
    engine.stdin.flush()
    while engine.stdout.readline().strip() != "readyok":
        pass
    engine.stdin.write(f"position {position}\n")
    engine.stdin.write(f"go {go}\n")
    engine.stdin.flush()
    start = time.monotonic()
    nps = 0
    for line in engine.stdout:
        words = line.split()
        if "nps" in words:
            nps = int(words[words.index("nps") + 1])
        if line.startswith("bestmove"):
            break
    elapsed = time.monotonic() - start
    engine.stdin.write("quit\n")
    engine.stdin.flush()
    engine.wait()
    return elapsed, nps


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default="build/release/tavik")
    parser.add_argument("--threads", default="1,2,4,8")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--depth", type=int, default=16)
    parser.add_argument("--movetime", type=int, default=3000)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    counts = [int(n) for n in args.threads.split(",")]
    with open("/proc/loadavg") as load:
        print("load before:", load.read().strip())
    nps = {n: [] for n in counts}
    seconds = {n: [] for n in counts}
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "etc"))
        os.makedirs(os.path.join(folder, "log"))
        with open(os.path.join(folder, "etc", "config_file.txt"), "w") as config:
            config.write("show_board no\nbook_use no\nlog_use no\nmaximum_depth 60\n")
        for _ in range(args.rounds):
            for n in counts:
                rates = []
                total = 0.0
                for position in POSITIONS:
                    rates.append(run(program, folder, n, position, f"movetime {args.movetime}")[1])
                    total += run(program, folder, n, position, f"depth {args.depth}")[0]
                nps[n].append(sum(rates) / len(rates))
                seconds[n].append(total)
    with open("/proc/loadavg") as load:
        print("load after:", load.read().strip())
    base_nps = statistics.median(nps[counts[0]])
    base_seconds = statistics.median(seconds[counts[0]])
    print(f"{args.rounds} rounds, {len(POSITIONS)} positions, movetime {args.movetime} ms, "
          f"depth {args.depth}; medians")
    print("threads  nps          x one thread  time to depth (s)  speed-up")
    for n in counts:
        rate = statistics.median(nps[n])
        took = statistics.median(seconds[n])
        print(f"{n:7d}  {rate:11.0f}  {rate / base_nps:12.2f}  {took:17.2f}  "
              f"{base_seconds / took:8.2f}")


if __name__ == "__main__":
    main()
