#!/usr/bin/env python3
"""Runs the program's encoder as an ordinary user over a game of two
folders, each with one script, while the mode of the first folder it writes
in changes under it: a table of cases, each mode that makes a step after the
temporary file is opened fail (000: the look at its name; 555: the rename),
the folder given back its mode before the run ends or not.

The change is made at a known point: the test holds the locks of both
temporary files; once the encoder waits for the first, the test changes
that folder's mode and lets go; once it waits for the second (in the other
folder), the test gives the first folder back its mode (or not) and lets
go. The first script is then not encoded. Its temporary file, which the
encoder could not remove, is removed before the run ends when the folder
lets it, else named as left; no other file is left, the second script is
encoded, and the run exits with 1.

    run-encoder-temporary-files.py <encode_scripts>

As root the encoder runs as "nobody" (root may write any folder); the test
is skipped when that cannot be done."""

import os
import re
import subprocess
import sys

from encoder_runs import AS_ROOT, NOBODY, HeldLocks, line_failures, nobody_can_run, run_encoder, run_table, script

ENCODER = sys.argv[1]

REFUSED = {0o000: "no temporary file can be made beside it", 0o555: "its temporary file cannot take its place"}

CASES = [dict(name=f"a folder made {mode:03o} while its file is written, {given}", mode=mode, given_back=given_back)
         for mode in REFUSED for given, given_back in [("given back its mode before the end", True),
                                                      ("kept so to the end", False)]]


def skip():
    return None if nobody_can_run(ENCODER) else "the encoder cannot be run as nobody here"


def run_case(case, work):
    game = work / "game"
    for folder, name in [("a", "x"), ("b", "y")]:
        script(game / folder / f"{name}.js")
    owner = None
    command = [ENCODER, str(game)]
    if AS_ROOT:
        os.chmod(work, 0o755)
        subprocess.run(["chown", "-R", "nobody:nogroup", str(game)], check=True)
        owner = "nobody"
        command = NOBODY + command
    locks = HeldLocks([game / "a" / ".x.jsc.writing", game / "b" / ".y.jsc.writing"], owner)
    order = []

    def drive(encoder):
        first = locks.waited_for(encoder)
        if first is None:
            return
        order.append(first)
        os.chmod(first.parent, case["mode"])
        locks.release(first)
        second = locks.waited_for(encoder)
        if case["given_back"]:
            os.chmod(first.parent, 0o755)
        if second is not None:
            order.append(second)
            locks.release(second)

    code, written, named = run_encoder(command, work, drive=drive)
    locks.release_all()
    if len(order) != 2:
        return [f"the encoder did not wait for both temporary files ({len(order)}); exit code {code}"]
    first, second = order
    os.chmod(first.parent, 0o755)
    script_of = {path: f"{path.parent.name}/{path.name[1:-len('c.writing')]}" for path in order}
    left = "cocos2d: " + re.escape(str(first))
    expected = [f"cocos2d: {game}/{script_of[first]}c is not written: {REFUSED[case['mode']]} (Permission denied)",
                re.compile(left + r" is left \(Permission denied\); a later write tries again to remove it"),
                f"encode_scripts: {script_of[first]} not encoded",
                re.compile(left + (r", left by a failed write, is removed" if case["given_back"]
                                   else r" is left: it cannot be removed \(Permission denied\)"))]

    failures = [] if code == 1 else [f"exit code {code}, expected 1"]
    failures += line_failures("listed as written", [f"{script_of[second]}c"], written)
    failures += line_failures("named", expected, named)
    stayed = sorted(str(path.relative_to(game)) for path in game.rglob("*.writing"))
    wanted = [] if case["given_back"] else [str(first.relative_to(game))]
    if stayed != wanted:
        failures.append(f"temporary files left: {stayed}, expected {wanted}")
    return failures


if __name__ == "__main__":
    for case in CASES:
        case["skip"] = skip
    sys.exit(run_table(CASES, run_case))
