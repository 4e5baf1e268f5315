#!/usr/bin/env python3
"""Runs the program's encoder over a table of games and command lines and
checks where what it prints goes: standard output lists exactly the files
written, one a line, each name escaped so that no name breaks a line or
passes for another ("\\\\" for a backslash, "\\n", "\\t", "\\r" and "\\xHH" for
the other control bytes); every cause (a compile error, a write refused,
a script or a folder that cannot be read) goes to standard error beside
the name it concerns, escaped alike. A top folder that cannot be reached
is named with the cause (exit 1); a wrong command line gives the usage
(exit 2). Each case's two outputs are matched whole, line for line.

    run-encoder-output.py <encode_scripts>

As root the encoder runs as "nobody" where permissions matter; such a case
is skipped when that cannot be done."""

import os
import re
import subprocess
import sys

from encoder_runs import AS_ROOT, NOBODY, line_failures, nobody_can_run, run_encoder, run_table, script, write

ENCODER = sys.argv[1]


def names_that_break_lines(game):
    for name in ["x\nok.js", "back\\slash.js", "tab\t.js", "cr\r.js", "bell\x07.js", "caf\u00e9.js"]:
        write(game / name, 'log("ok");\n')


def causes(game):
    script(game / "good.js")
    write(game / "bad.js", "var = ;\n")
    write(game / "bad\nname.js", "var = ;\n")
    script(game / "link.js")
    os.symlink("elsewhere.jsc", game / "link.jsc")
    script(game / "locked.js")
    os.chmod(game / "locked.js", 0o000)


def unreachable(game):
    script(game / "inner" / "a.js")
    os.chmod(game, 0o000)


def syntax_error(name):
    return re.compile(r"JS: " + re.escape(name) + r":1:SyntaxError: .*")


NOT_ENCODED = "encode_scripts: {} not encoded"

# Each case: its layout, the command line after the program (GAME stands for
# the game's path), whether it runs as nobody, and what must come out: the
# exit code and each output's lines (an expected line may be a pattern).
CASES = [
    dict(name="names that would break a line", layout=names_that_break_lines, code=0,
         out=["x\\nok.jsc", "back\\\\slash.jsc", "tab\\t.jsc", "cr\\r.jsc", "bell\\x07.jsc", "caf\u00e9.jsc"],
         err=[]),
    dict(name="causes beside the names they concern", layout=causes, as_nobody=True, code=1, out=["good.jsc"],
         err=[syntax_error("bad.js"), NOT_ENCODED.format("bad.js"),
              syntax_error("bad\\nname.js"), NOT_ENCODED.format("bad\\nname.js"),
              "cocos2d: GAME/link.jsc is not written: it is a symbolic link, which is not written through",
              NOT_ENCODED.format("link.js"),
              "encode_scripts: locked.js cannot be read (Permission denied)", NOT_ENCODED.format("locked.js")]),
    dict(name="a top folder below a folder that cannot be searched", layout=unreachable, args=["GAME/inner"],
         as_nobody=True, code=1, out=[],
         err=["encode_scripts: folder GAME/inner cannot be read (Permission denied); its scripts are not encoded"]),
    dict(name="a top folder that is not there", layout=lambda game: None, args=["GAME/none"], code=1, out=[],
         err=["encode_scripts: folder GAME/none cannot be read (No such file or directory); "
              "its scripts are not encoded"]),
    dict(name="a top folder that is a file", layout=lambda game: script(game / "a.js"), args=["GAME/a.js"], code=1,
         out=[], err=["encode_scripts: folder GAME/a.js cannot be read (Not a directory); its scripts are not encoded"]),
    dict(name="no folder given", layout=lambda game: None, args=[], code=2, out=[],
         err=["usage: encode_scripts FOLDER"]),
    dict(name="two folders given", layout=lambda game: None, args=["GAME", "GAME"], code=2, out=[],
         err=["usage: encode_scripts FOLDER"]),
]


def skip_for(case):
    if case.get("as_nobody") and not nobody_can_run(ENCODER):
        return lambda: "the encoder cannot be run as nobody here"
    return None


def run_case(case, work):
    game = work / "game"
    game.mkdir()
    case["layout"](game)
    args = [arg.replace("GAME", str(game)) for arg in case.get("args", ["GAME"])]
    command = [ENCODER] + args
    if case.get("as_nobody") and AS_ROOT:
        os.chmod(work, 0o755)
        subprocess.run(["chown", "-R", "-h", "nobody:nogroup", str(game)], check=True)
        command = NOBODY + command
    code, out, err = run_encoder(command, work)
    # The script host ends each error it reports with an empty line.
    err = [line for line in err if line]
    expected_err = [line.replace("GAME", str(game)) if isinstance(line, str) else line for line in case["err"]]
    failures = [] if code == case["code"] else [f"exit code {code}, expected {case['code']}"]
    failures += line_failures("listed as written", case["out"], out)
    failures += line_failures("named", expected_err, err)
    return failures


if __name__ == "__main__":
    for case in CASES:
        case["skip"] = skip_for(case)
    sys.exit(run_table(CASES, run_case))
