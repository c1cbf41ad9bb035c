#!/usr/bin/env python3
"""Fails when a source file of search/ speaks for itself instead of through its hooks: when it
includes a header of the front end or of the output and input lines, prints, names the mode
flag, or holds a protocol word, a command word, a result text or the console's wording of a
message (a line feed and indent, an error or warning word) in a string."""
import pathlib
import re
import sys

# Headers of the front end and of the printed and read lines.
FORBIDDEN_INCLUDE = re.compile(r'^\s*#\s*include\s+"(frontend/[^"]+|base/io\.h|base/message\.h|base/input\.h)"')
# Printing, the log, the board picture and the mode flag.
FORBIDDEN_NAME = re.compile(
    r'\b(uci_mode|print_out|print_message|print_message_forms|print_to|display_board|log_file|'
    r'log_input_line|printf|fprintf|vprintf|puts|fputs|putchar|fwrite|cout|cerr)\b')
# Words of the protocol and of the commands, and the result texts, inside a string literal.
FORBIDDEN_TEXT = re.compile(
    r'\b(bestmove|info|readyok|uciok|isready|ponderhit|setoption|stop|quit|register|debug|'
    r'ucinewgame|ERROR|WARNING)\b|1-0|0-1|1/2-1/2|\\n   ')
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def code_of(text):
    """The text without its comments (strings kept), line for line."""
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    lines = []
    for line in text.splitlines():
        # A // outside a string starts a comment.
        out, in_string, i = [], False, 0
        while i < len(line):
            c = line[i]
            if in_string:
                out.append(c)
                if c == '\\' and i + 1 < len(line):
                    out.append(line[i + 1])
                    i += 1
                elif c == '"':
                    in_string = False
            elif c == '"':
                in_string = True
                out.append(c)
            elif line.startswith('//', i):
                break
            else:
                out.append(c)
            i += 1
        lines.append(''.join(out))
    return lines


root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
faults = []
for path in sorted((root / "search").glob("*.[ch]*")):
    for number, line in enumerate(code_of(path.read_text(encoding="latin-1")), 1):
        where = f"{path.relative_to(root)}:{number}"
        if FORBIDDEN_INCLUDE.match(line):
            faults.append(f"{where}: includes {line.strip()}")
            continue
        outside = STRING.sub('""', line)
        if (match := FORBIDDEN_NAME.search(outside)):
            faults.append(f"{where}: names {match.group(0)}")
        for literal in STRING.findall(line):
            if (match := FORBIDDEN_TEXT.search(literal)):
                faults.append(f"{where}: the string {literal} holds {match.group(0)}")
print("\n".join(faults) if faults else "search/ speaks only through its hooks")
sys.exit(1 if faults else 0)
