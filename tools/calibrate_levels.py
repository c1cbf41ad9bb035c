#!/usr/bin/env python3
"""Measures the Elo of Tavik's strength levels with tools/uci_match.py.

Each level from 1350 up plays Stockfish with UCI_LimitStrength at a known UCI_Elo (Stockfish
15.1's levels start at 1350); each level below plays the next level up of Tavik's own, so that
its Elo is chained to the measured one above it. Full strength is Tavik without a level. The
measured Elo of a level is its opponent's Elo plus the match's Elo difference; a chained level's
error bar adds the error bar of the level it is chained to (root of the sum of squares).

Every match is played in parts of --part games (30: each opening of uci_match.py with either
colour), and each part is kept under --work (PGN, log, summary) as it ends and not played again,
so that a run can be broken off and taken up again, on other cores too, and a match made longer
with a higher --games. With --played-only it plays nothing and makes the table of the parts
played so far. Only with --write does the tool write into the repository: the table into
docs/strength.md between its markers and the plot into docs/strength_levels.svg.

  tools/calibrate_levels.py --work /work/notes/levels/run1 --games 100 --tc 10+0.1 \\
      --cores 8-14 --levels 600,800,1000,1200,1400,1550,1700,full
  tools/calibrate_levels.py --work /work/notes/levels/slow --games 40 --tc 60+0.6 \\
      --cores 8-14 --levels 1400,1700 --write --section checks

A level below 1350 measured in another run can be given with --chain-to LEVEL=ELO[+-ERROR]
for the levels of this run to be chained to.
"""
import argparse, json, math, os, re, shutil, subprocess, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FULL = "full"
STOCKFISH_WEAKEST = 1350
STOCKFISH_STRONGEST = 2850
SUMMARY = re.compile(r"^engine 1: (\d+) won, (\d+) drawn, (\d+) lost; score ([\d.]+)%")
MARKER = "<!-- strength levels {}: {} -->"


def cores_of(text):
    """The cores of a list such as 8-14 or 8,9,12."""
    cores = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        cores += [str(c) for c in range(int(low), int(high or low) + 1)]
    return cores


def elo_difference(wins, draws, losses):
    """Engine 1's Elo difference and its 95% error bar from a match's counts (a score of 0 or
    100% is taken as half a game from it, so that the figure stays finite)."""
    n = wins + draws + losses
    mean = (wins + draws / 2) / n
    mean = min(max(mean, 0.5 / n), 1 - 0.5 / n)
    variance = (wins * (1 - mean) ** 2 + draws * (0.5 - mean) ** 2 + losses * mean ** 2) / n
    deviation = math.sqrt(max(variance, 0.25 / n) / n)
    elo = lambda s: -400 * math.log10(1 / s - 1)
    low, high = max(mean - 1.96 * deviation, 1e-6), min(mean + 1.96 * deviation, 1 - 1e-6)
    return elo(mean), (elo(high) - elo(low)) / 2


def tavik_options(level):
    return [] if level == FULL else ["UCI_LimitStrength=true", f"UCI_Elo={level}"]


def level_name(level):
    return "Tavik full" if level == FULL else f"Tavik {level}"


def play_part(args, level, opponent, cores, tag, first, count):
    """Plays (or reads back) games first + 1 .. first + count of a match; returns (wins, draws,
    losses)."""
    name = f"{tag}_{first + 1}-{first + count}"
    summary_path = os.path.join(args.work, name + ".json")
    if os.path.exists(summary_path):
        with open(summary_path) as f:
            kept = json.load(f)
        if kept["tc"] == args.tc:
            return kept["wins"], kept["draws"], kept["losses"]
    if args.played_only:
        return None
    command = [sys.executable, os.path.join(ROOT, "tools", "uci_match.py"),
               "--engine1", args.tavik, "--dir1", ROOT, "--name1", level_name(level),
               "--games", str(count), "--first-game", str(first), "--tc", args.tc,
               "--concurrency", str(min(len(cores), count)), "--cpu", ",".join(cores),
               "--pgn", os.path.join(args.work, name + ".pgn")]
    if args.resign:
        command += ["--resign", args.resign]
    for option in tavik_options(level):
        command += ["--option1", option]
    if opponent[0] == "stockfish":
        command += ["--engine2", args.stockfish, "--name2", f"Stockfish {opponent[1]}",
                    "--option2", "Threads=1", "--option2", "Hash=16",
                    # Its default reserve of 10 ms loses games on time at 10+0.1 once the
                    # processor is shared.
                    "--option2", "Move Overhead=100",
                    "--option2", "UCI_LimitStrength=true", "--option2", f"UCI_Elo={opponent[1]}"]
    else:
        command += ["--engine2", args.tavik, "--dir2", ROOT, "--name2", level_name(opponent[1])]
        for option in tavik_options(opponent[1]):
            command += ["--option2", option]
    print(f"{level_name(level)} against {command[command.index('--name2') + 1]}: "
          f"games {first + 1} to {first + count} at {args.tc}", flush=True)
    log_path = os.path.join(args.work, name + ".log")
    with open(log_path, "w") as log:
        subprocess.run(command, stdout=log, stderr=subprocess.STDOUT, check=True)
    with open(log_path) as log:
        found = [m for m in (SUMMARY.match(line) for line in log) if m]
    if not found:
        sys.exit(f"no summary in {log_path}")
    wins, draws, losses = (int(found[-1].group(i)) for i in (1, 2, 3))
    with open(summary_path, "w") as f:
        json.dump({"tc": args.tc, "wins": wins, "draws": draws, "losses": losses}, f)
    return wins, draws, losses


def play_match(args, level, opponent, cores):
    """Plays (or reads back) the --games games of a match, in parts of --part games, each kept
    as it ends; returns (wins, draws, losses)."""
    against = f"sf{opponent[1]}" if opponent[0] == "stockfish" else str(opponent[1])
    tag = f"{level}_vs_{against}"
    totals = [0, 0, 0]
    for first in range(0, args.games, args.part):
        part = play_part(args, level, opponent, cores, tag, first, min(args.part, args.games - first))
        if part is None:  # --played-only: the parts played so far
            break
        totals = [a + b for a, b in zip(totals, part)]
    return tuple(totals) if sum(totals) > 0 else None


def calibrate(args):
    """Measures the levels from the strongest down; returns the table rows, strongest first."""
    level_elo = lambda level: args.full_elo if level == FULL else int(level)
    cores = cores_of(args.cores)
    levels = sorted(args.levels, key=level_elo, reverse=True)
    measured = dict(args.chain_to)  # level: (Elo, error bar) of levels measured elsewhere
    rows = []
    for i, level in enumerate(levels):
        named = level_elo(level)
        if named >= STOCKFISH_WEAKEST:
            reference = min(max(named, STOCKFISH_WEAKEST), STOCKFISH_STRONGEST)
            opponent, base, base_error = ("stockfish", reference), reference, 0.0
        else:
            above = [l for l in measured if level_elo(l) > named]
            if not above:
                if args.played_only:
                    continue
                sys.exit(f"level {level} has no level above it to be chained to")
            anchor = min(above, key=level_elo)
            opponent, (base, base_error) = ("tavik", anchor), measured[anchor]
        played = play_match(args, level, opponent, cores)
        if played is None:
            print(f"  {level_name(level)}: no games played yet", flush=True)
            continue
        wins, draws, losses = played
        difference, error = elo_difference(wins, draws, losses)
        elo, total_error = base + difference, math.hypot(error, base_error)
        measured[level] = (elo, total_error)
        against = f"Stockfish {opponent[1]}" if opponent[0] == "stockfish" else level_name(opponent[1])
        rows.append({"level": level, "named": named, "elo": elo, "error": total_error,
                     "games": wins + draws + losses, "wins": wins, "draws": draws,
                     "losses": losses, "against": against, "tc": args.tc})
        print(f"  {level_name(level)}: {elo:.0f} +- {total_error:.0f} "
              f"(+{wins} ={draws} -{losses} against {against})", flush=True)
    return rows


def table(rows):
    """The table in Markdown, strongest level first."""
    lines = ["| level | measured Elo | 95% error bar | games | won / drawn / lost | against | time control |",
             "|---|---|---|---|---|---|---|"]
    for r in rows:
        name = f"full strength ({r['named']})" if r["level"] == FULL else str(r["named"])
        lines.append(f"| {name} | {r['elo']:.0f} | +- {r['error']:.0f} | {r['games']} | "
                     f"{r['wins']} / {r['draws']} / {r['losses']} | {r['against']} | {r['tc']} |")
    return "\n".join(lines) + "\n"


def plot(rows, path):
    """An SVG plot of the measured Elo (with its error bar) against the level's Elo."""
    size, margin, low, high = 480, 60, 400, 2000
    scale = lambda v: margin + (v - low) * (size - 2 * margin) / (high - low)
    x, y = scale, lambda v: size - scale(v)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{size}" height="{size}" fill="white"/>']
    for v in range(low, high + 1, 200):
        out.append(f'<line x1="{x(v)}" y1="{y(low)}" x2="{x(v)}" y2="{y(high)}" stroke="#ddd"/>')
        out.append(f'<line x1="{x(low)}" y1="{y(v)}" x2="{x(high)}" y2="{y(v)}" stroke="#ddd"/>')
        out.append(f'<text x="{x(v)}" y="{y(low) + 16}" text-anchor="middle">{v}</text>')
        out.append(f'<text x="{x(low) - 6}" y="{y(v) + 4}" text-anchor="end">{v}</text>')
    out.append(f'<line x1="{x(low)}" y1="{y(low)}" x2="{x(high)}" y2="{y(high)}" stroke="#888"/>')
    # 100 Elo either side of the level's name.
    for (x1, y1), (x2, y2) in (((low, low + 100), (high - 100, high)),
                               ((low + 100, low), (high, high - 100))):
        out.append(f'<line x1="{x(x1)}" y1="{y(y1)}" x2="{x(x2)}" y2="{y(y2)}" stroke="#999" '
                   f'stroke-dasharray="4 4"/>')
    for r in rows:
        cx, cy = x(r["named"]), y(r["elo"])
        top, bottom = y(min(r["elo"] + r["error"], high)), y(max(r["elo"] - r["error"], low))
        out.append(f'<line x1="{cx}" y1="{top}" x2="{cx}" y2="{bottom}" stroke="#36c"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="4" fill="#36c"/>')
    out.append(f'<text x="{size / 2}" y="{size - 14}" text-anchor="middle">Elo of the level</text>')
    out.append(f'<text x="16" y="{size / 2}" text-anchor="middle" '
               f'transform="rotate(-90 16 {size / 2})">measured Elo (Stockfish 15.1 scale)</text>')
    out.append(f'<text x="{size / 2}" y="24" text-anchor="middle">Tavik strength levels, '
               f'{rows[0]["tc"]}</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def write_document(text, section):
    """Puts text into docs/strength.md between the markers of the section."""
    path = os.path.join(ROOT, "docs", "strength.md")
    with open(path) as f:
        document = f.read()
    BEGIN, END = MARKER.format(section, "begin"), MARKER.format(section, "end")
    if BEGIN not in document or END not in document:
        sys.exit(f"docs/strength.md has no markers {BEGIN} and {END}")
    head, rest = document.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(path, "w") as f:
        f.write(head + BEGIN + "\n" + text + END + tail)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", default="600,800,1000,1200,1400,1550,1700,full",
                    help="the levels to measure: Elo figures, and full for full strength")
    ap.add_argument("--full-elo", type=int, default=1800, help="the Elo full strength is named for")
    ap.add_argument("--games", type=int, default=100, help="games per level")
    ap.add_argument("--part", type=int, default=30, help="games of a match played in one go")
    ap.add_argument("--played-only", action="store_true",
                    help="play nothing: the table of the parts played so far, each level with "
                         "the games it has")
    ap.add_argument("--tc", default="10+0.1", help="the time control, as for uci_match.py")
    ap.add_argument("--cores", default="8-14", help="the cores the games run on, one game each")
    ap.add_argument("--work", required=True, help="folder for the PGNs, logs and match summaries")
    ap.add_argument("--chain-to", action="append", default=[], metavar="LEVEL=ELO[+-ERROR]",
                    help="a level measured in another run, for levels below it to be chained to")
    ap.add_argument("--resign", default="1000:4", help="adjudication, as for uci_match.py ('' for none)")
    ap.add_argument("--tavik", default=os.path.join(ROOT, "build", "release", "tavik"))
    ap.add_argument("--stockfish", default="/usr/games/stockfish")
    ap.add_argument("--write", action="store_true",
                    help="write the table into docs/strength.md and the plot into docs/strength_levels.svg")
    ap.add_argument("--section", default="table",
                    help="with --write: the markers of docs/strength.md the table goes between (the plot's "
                         "name is strength_levels_SECTION.svg but for the main table)")
    args = ap.parse_args()
    args.levels = [FULL if l == FULL else int(l) for l in args.levels.split(",")]
    chained = {}
    for given in args.chain_to:
        level, _, value = given.partition("=")
        elo, _, error = value.partition("+-")
        chained[FULL if level == FULL else int(level)] = (float(elo), float(error or 0))
    args.chain_to = chained
    os.makedirs(args.work, exist_ok=True)
    # The games of a run are played by one program: a copy of it, kept with the run, so that a
    # rebuild meanwhile changes nothing.
    engine = os.path.join(args.work, "tavik")
    if not os.path.exists(engine):
        shutil.copy2(args.tavik, engine)
        revision = subprocess.run(["git", "-C", ROOT, "describe", "--always", "--dirty"],
                                  capture_output=True, text=True).stdout.strip()
        with open(os.path.join(args.work, "tavik.revision"), "w") as f:
            f.write(revision + "\n")
    args.tavik = engine
    rows = calibrate(args)
    text = table(rows)
    with open(os.path.join(args.work, "table.md"), "w") as f:
        f.write(text)
    plot(rows, os.path.join(args.work, "strength_levels.svg"))
    print(text, end="")
    if args.write:
        write_document(text, args.section)
        os.makedirs(os.path.join(ROOT, "docs"), exist_ok=True)
        name = "strength_levels" + ("" if args.section == "table" else "_" + args.section)
        plot(rows, os.path.join(ROOT, "docs", name + ".svg"))


if __name__ == "__main__":
    main()
