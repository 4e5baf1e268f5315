#!/usr/bin/env python3
"""Inputs that nest a million levels deep, one per reader of nested text.

Each row names a fuzz target and how to write an input of its reader's
format whose nesting sits where the reader walks it. Each ctest test runs one
row: the input is written into the given folder and replayed through the
target's program, which must exit 0 (the sanitized build turns a stack
overflow or a memory error into a failure); the input of a run that does not
is kept for replaying. A row that names the line its reader logs when it
refuses the nesting also fails without that line: the input then stopped the
reader before its nesting.

  million_levels.py --list                 the rows' names, one a line
  million_levels.py ROW PROGRAM FOLDER     writes and replays one row
"""

import subprocess
import sys
import time
from pathlib import Path
from typing import Callable, NamedTuple

LEVELS = 1_000_000


def nest(head, opening, closing, tail, inside=""):
    """`opening` LEVELS times, `inside`, `closing` LEVELS times, in `head` ... `tail`."""
    return lambda: _bytes(head) + _bytes(opening) * LEVELS + _bytes(inside) + _bytes(closing) * LEVELS + _bytes(tail)


def chain(head, first, link, tail):
    """`first`, then LEVELS links, link i ("%(i)d") hanging under link i - 1 ("%(up)d")."""
    def links():
        return b"".join(_bytes(link % {"i": i, "up": i - 1}) for i in range(1, LEVELS + 1))

    return lambda: _bytes(head) + _bytes(first) + links() + _bytes(tail)


def _bytes(text):
    return text if isinstance(text, bytes) else text.encode()


class Row(NamedTuple):
    write: Callable[[], bytes]
    refusal: str = ""  # part of the line the reader logs when it refuses the nesting


PLIST_NEST = nest('<plist version="1.0">', "<dict><key>k</key><array>", "</array></dict>", "</plist>")
NOT_A_PLIST = "nest deeper than the reader's limit of 64 levels"

# A .ccbi (engine/studio/builder/CCBFormat.h): header, the string cache
# ["CCNode"], no sequences, then nodes of class 0 without properties, each
# but the last holding one child. Unsigned ints are gamma codes: 0x01 is 0,
# 0x02 is 1; the signed 0x02 is -1.
CCB_HEADER = b"ibcc\x05\x00\x00\x00\x00" + b"\x02\x00\x06CCNode" + b"\x01\x02"
CCB_NODE = b"\x01\x01\x01\x01\x01"  # class, member target, animated sequences, properties, extra properties

ROWS = {
    "manifest": Row(nest('{"assets":', '{"a":', "}", "}", "{}")),
    "console_request": Row(nest('{"cmd":"getversion","seq":', "[", "]", "}")),
    "bounded_json": Row(nest("", "[", "]", "")),
    "socketio_packet": Row(nest('{"name":"deep","args":[', "[", "]", "]}")),
    "launch_config": Row(nest('{"init_cfg":', '{"width":', "}", "}", "{}")),
    "ui_action_list": Row(nest('{"actionlist":', "[", "]", "}"), "an action is not an object"),
    "scene_file": Row(nest('{"nodeTree":', '{"children":[', "]}", "}", "{}"), "the tree would be deeper"),
    "attribute_file": Row(nest('{"level":', '{"level":', "}", "}", "{}")),
    "armature_file": Row(chain(
        '\x00{"armature_data":[{"name":"a","bone_data":[',
        '{"name":"b0"}',
        ',{"name":"b%(i)d","parent":"b%(up)d"}',
        "]}]}",
    )),
    "spine_skeleton": Row(nest('{"bones":[{"name":"root"}],"skins":{"default":', '{"a":', "}", "}}", "{}")),
    "plist": Row(PLIST_NEST, NOT_A_PLIST),
    "plist_parse": Row(PLIST_NEST, NOT_A_PLIST),
    "particle_file": Row(
        nest('<plist version="1.0"><dict><key>maxParticles</key>', "<array>", "</array>", "</dict></plist>"),
        NOT_A_PLIST,
    ),
    "sheet": Row(
        nest('<plist version="1.0"><dict><key>frames</key>', "<dict><key>a.png</key>", "</dict>", "</dict></plist>", "<dict/>"),
        NOT_A_PLIST,
    ),
    "tmx": Row(
        nest('<map version="1.0" orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">',
             "<group>", "</group>", "</map>"),
        "TMX: the map text is not well-formed XML",
    ),
    "ccb_reader": Row(nest(CCB_HEADER, CCB_NODE + b"\x02", b"", b"", CCB_NODE + b"\x01"), "nodes nest too deep"),
}


def replay(name, program, folder):
    row = ROWS[name]
    folder.mkdir(parents=True, exist_ok=True)
    path = folder / name
    path.write_bytes(row.write())
    print(f"{name}: {path.stat().st_size} bytes, {LEVELS} levels", flush=True)
    started = time.monotonic()
    run = subprocess.run([program, str(path)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         errors="replace")
    print(run.stdout, end="")
    print(f"{name}: exit status {run.returncode} after {time.monotonic() - started:.1f} s", flush=True)
    if run.returncode != 0:
        print(f"{name}: the input is kept in {path}")
        return 1
    path.unlink()
    if row.refusal not in run.stdout:
        print(f"{name}: the reader never logged \"{row.refusal}\": the input stopped it before its nesting")
        return 1
    return 0


def main(arguments):
    if arguments == ["--list"]:
        print("\n".join(ROWS))
        return 0
    if len(arguments) != 3 or arguments[0] not in ROWS:
        print(__doc__, file=sys.stderr)
        return 2
    name, program, folder = arguments
    return replay(name, program, Path(folder))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
