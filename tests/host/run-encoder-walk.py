#!/usr/bin/env python3
"""Runs the program's encoder over game folders that its walk must get
through, a table of cases: a folder the user may list but not search, a
chain of folders deeper than a stack walks, one deeper than the open-files
limit, and a folder moved out of the game (or replaced) while the encoder
works in it. Each case lays out its game, runs the encoder (as "nobody" where
permissions matter and the test runs as root, who may search any folder) and
checks its exit code, the files it lists as written, the lines it names
(both whole, line for line) and what lies in the folder outside the game.

A folder is moved at a known point: the test holds the lock of every
temporary file the encoder would write in it, waits until the encoder waits
for one (/proc/locks), moves the folder and lets go. That one file then goes
where the folder went (it was checked before the move); every later write
finds the folder gone. The moves are made again where the encoder can watch
no folder (a user namespace that allows no inotify watch).

    run-encoder-walk.py <encode_scripts>

Exits with 0 when every case holds, 1 otherwise; a case that cannot be set
up here (no "nobody", no raise of the open-files limit, no user namespace)
is skipped and said."""

import os
import re
import resource
import shutil
import stat
import subprocess
import sys

from encoder_runs import (AS_ROOT, NO_WATCHES, NOBODY, HeldLocks, line_failures, nobody_can_run, run_encoder, runs,
                          run_table, script, shorten, write)

ENCODER = sys.argv[1]


def chain(top, depth, every):
    """A chain of `depth` folders named "d" below `top`, made relative to
    each folder's descriptor (its path passes PATH_MAX), with a script every
    `every` levels; the paths of their ".jsc" files, as the encoder lists them."""
    listed = []
    fd = os.open(top, os.O_RDONLY | os.O_DIRECTORY)
    for level in range(1, depth + 1):
        os.mkdir("d", dir_fd=fd)
        below = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
        os.close(fd)
        fd = below
        if level % every == 0:
            out = os.open(f"s{level}.js", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd)
            os.write(out, f'log("level {level}");\n'.encode())
            os.close(out)
            listed.append("d/" * level + f"s{level}.jsc")
    os.close(fd)
    return listed


def unsearchable(game, with_script):
    """A folder the user may list but not search, holding folders with
    scripts (and a script of its own), beside a plain script."""
    script(game / "top.js")
    closed = game / "closed"
    script(closed / "a" / "x.js")
    script(closed / "b" / "c" / "y.js")
    write(closed / "notes.txt", "not a script\n")
    if with_script:
        script(closed / "s.js")
    os.chmod(closed, 0o644)


def moving(game, held):
    """Scripts in the folder `held` (below the game), a folder with a script
    in it, and a folder with a script beside it."""
    for i in range(1, 21):
        script(game / held / f"s{i:02d}.js")
    script(game / held / "inner" / "deep.js")
    script(game / "later" / "late.js")


def move_out(game, outside, moved):
    shutil.move(str(game / moved), str(outside / moved))


def replace(game, outside, moved):
    move_out(game, outside, moved)
    (game / moved).mkdir()


LEFT = "encode_scripts: folder {} is no longer at its place ({}); its scripts not yet encoded are left"
UNREAD = "encode_scripts: folder {} cannot be read (Permission denied); its scripts are not encoded"


def one_of_held(held, suffix):
    return re.compile(re.escape(held) + r"/s\d\d\.js" + re.escape(suffix))


def as_nobody():
    return None if nobody_can_run(ENCODER) else "the encoder cannot be run as nobody here"


def with_files(files):
    def skip():
        if resource.getrlimit(resource.RLIMIT_NOFILE)[1] < files and not AS_ROOT:
            return f"the open-files limit cannot be raised to {files}"
        return None
    return skip


def without_watches():
    return None if runs(NO_WATCHES) else "no user namespace can be made here"


# The moves, each with the folder whose writes are held, the folder that
# goes, how, and what must come out.
MOVES = [
    dict(name="a folder moved out of the game after its first script", layout=lambda game: moving(game, "sub"),
         move=("sub", "sub", move_out), code=1, listed=["later/late.jsc", one_of_held("sub", "c")],
         named=[LEFT.format("sub", "No such file or directory"), one_of_held("encode_scripts: sub", " not encoded")]),
    dict(name="a folder whose parent is moved out of the game", layout=lambda game: moving(game, "a/sub"),
         move=("a/sub", "a", move_out), code=1, listed=["later/late.jsc", one_of_held("a/sub", "c")],
         named=[LEFT.format("a", "No such file or directory"), one_of_held("encode_scripts: a/sub", " not encoded")]),
    dict(name="a folder replaced by another of its name", layout=lambda game: moving(game, "sub"),
         move=("sub", "sub", replace), code=1, listed=["later/late.jsc", one_of_held("sub", "c")],
         named=[LEFT.format("sub", "its name names something else now"),
                one_of_held("encode_scripts: sub", " not encoded")]),
]

# Each case: its layout (which returns what the encoder lists as written, or
# None when "listed" gives it), the user, the open-files limit, the move,
# and what must come out: the exit code, the files listed as written and the
# lines named, each whole and line for line (an expected line may be a
# pattern). The moves are made twice: as the encoder runs here, and where it
# may watch no folder (it then looks each one up itself before each write).
CASES = [
    dict(name="an unsearchable folder holding folders only", as_nobody=True, skip=as_nobody,
         layout=lambda game: unsearchable(game, False), code=1, listed=["top.jsc"],
         named=[UNREAD.format("closed/a"), UNREAD.format("closed/b")]),
    dict(name="an unsearchable folder holding a script and folders", as_nobody=True, skip=as_nobody,
         layout=lambda game: unsearchable(game, True), code=1, listed=["top.jsc"],
         named=["encode_scripts: closed/s.js cannot be read (Permission denied)",
                "encode_scripts: closed/s.js not encoded", UNREAD.format("closed/a"), UNREAD.format("closed/b")]),
    dict(name="a chain of 15,000 folders, a script every 1,000 levels", files=20000, skip=with_files(20000),
         layout=lambda game: chain(game, 15000, 1000), code=0, named=[]),
    dict(name="a chain of 400 folders under an open-files limit of 256", files=256, skip=with_files(256),
         layout=lambda game: chain(game, 400, 100)[:2], code=1,
         named=[re.compile(r"encode_scripts: folder (d/){150,255}d cannot be read \(Too many open files\); "
                           r"its scripts are not encoded")]),
] + MOVES + [dict(move_case, name=move_case["name"] + ", no folder watched", prefix=NO_WATCHES, skip=without_watches)
             for move_case in MOVES]


def written_below(top, name):
    """Whether the file `name` below the folder `top` is a regular file with
    bytes in it, looked up a folder at a time (its path may pass PATH_MAX)."""
    *folders, file = name.split("/")
    fd = os.open(top, os.O_RDONLY | os.O_DIRECTORY)
    try:
        for folder in folders:
            below = os.open(folder, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW, dir_fd=fd)
            os.close(fd)
            fd = below
        info = os.stat(file, dir_fd=fd, follow_symlinks=False)
        return stat.S_ISREG(info.st_mode) and info.st_size > 0
    except OSError:
        return False
    finally:
        os.close(fd)


def mover(game, outside, move):
    """Holds the locks of every temporary file the encoder would write in
    the held folder; once it waits for one, moves the folder and lets go."""
    held = game / move[0]
    locks = HeldLocks([held / f".{name}c.writing" for name in sorted(os.listdir(held)) if name.endswith(".js")])

    def drive(encoder):
        locks.waited_for(encoder)
        move[2](game, outside, move[1])
        locks.release_all()
    return drive


def run_case(case, work):
    game = work / "game"
    outside = work / "outside"
    game.mkdir()
    outside.mkdir()
    listed = case["layout"](game)
    expected_listed = case.get("listed") or listed
    command = case.get("prefix", []) + [ENCODER, str(game)]
    if case.get("as_nobody") and AS_ROOT:
        os.chmod(work, 0o755)
        subprocess.run(["chown", "-R", "nobody:nogroup", str(game)], check=True)
        command = NOBODY + command
    move = case.get("move")
    drive = mover(game, outside, move) if move else None
    code, written, named = run_encoder(command, work, files=case.get("files"), drive=drive)

    failures = []
    if code != case["code"]:
        failures.append(f"exit code {code}, expected {case['code']}")
    failures += line_failures("listed as written", expected_listed, written)
    failures += line_failures("named", case["named"], named)
    landed = sorted(str(path.relative_to(outside)) for path in outside.rglob("*.jsc"))
    if move:
        # The one file written in the held folder is the one the encoder
        # waited for: it went where the folder went; nothing else did.
        held_written = [line for line in written if line.startswith(move[0] + "/")]
        if landed != held_written:
            failures.append(f"written outside the game: {landed}, expected only {held_written}")
        for line in named:
            if any(line == f"encode_scripts: {name[:-1]} not encoded" for name in held_written):
                failures.append(f"the script written is named as not encoded: {line}")
    else:
        if landed:
            failures.append(f"written outside the game: {landed}")
        for name in written:
            if not written_below(game, name):
                failures.append(f"{shorten(name)} is listed but not written")
    return failures


if __name__ == "__main__":
    sys.exit(run_table(CASES, run_case))
