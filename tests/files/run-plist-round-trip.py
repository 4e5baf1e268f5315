#!/usr/bin/env python3
"""Stands for the client in run-script-test.sh: writes a table of property
lists with Python's plistlib into the client's writable path ("lists/", named
in "lists/index.txt"), runs $CLIENT, whose script reads each list and writes
it back to "<name>.back.plist", then reads every list written back with
plistlib and prints one line per list: "round trip <name>: equal", or what
differs. Equal means that plistlib reads back what it reads from the list it
wrote (which is not always what it wrote: XML reads a carriage return as a
line feed), every integer still an integer (a real that is a whole number
may come back as an integer, which equals it). Exits with the client's code."""

import math
import os
import plistlib
import subprocess
import sys
from pathlib import Path

LISTS = {
    "nested": {"0": "zero", "n": 7, "nested": {"b": 1}, "list": [{"c": True}]},
    "number-keys": {"0": "a", "7": "b", "12": {"3": "c", "-1": "d"}, "b": 1, "01": "e", "4294967295": "f"},
    "prototype-keys": {"__proto__": {"x": 1}, "constructor": "c", "toString": "s", "hasOwnProperty": 1,
                       "valueOf": [2]},
    "numbers": {"int": 7, "negative": -5, "zero": 0, "largest": 2147483647, "smallest": -2147483648,
                "unsigned": 4294967295, "real": 1.5, "whole real": 2.0, "tiny": 5e-324, "negative real": -0.25},
    "texts": {"line feed": "a\nb", "carriage return": "a\r\nb", "blank": "  ", "markup": "<&>]]>",
              "unicode": "caf\u00e9 \u4e2d \U0001F600", "empty": "", "tab": "\tx"},
    "empty containers": {"dict": {}, "array": [], "nested": [[], [{}], {"a": {}}]},
    "booleans": {"true": True, "false": False, "list": [True, False, 0, 1]},
    "deep": {"a": [{"b": [{"c": [[{"d": "end"}]]}]}]},
}


def same(want, got):
    """Equal as plistlib compares, an integer still an integer."""
    if isinstance(want, bool) or isinstance(want, int):
        return type(got) is type(want) and got == want
    if isinstance(want, float):
        return isinstance(got, (int, float)) and not isinstance(got, bool) and (
            got == want or (math.isnan(want) and math.isnan(got)))
    if isinstance(want, dict):
        return isinstance(got, dict) and want.keys() == got.keys() and all(same(want[k], got[k]) for k in want)
    if isinstance(want, list):
        return isinstance(got, list) and len(want) == len(got) and all(same(w, g) for w, g in zip(want, got))
    return type(got) is type(want) and got == want


def main():
    folder = Path(os.environ["XDG_DATA_HOME"]) / "client" / "lists"
    folder.mkdir(parents=True)
    for name, value in LISTS.items():
        (folder / (name + ".plist")).write_bytes(plistlib.dumps(value))
    (folder / "index.txt").write_text("\n".join(LISTS))
    rc = subprocess.run([os.environ["CLIENT"]]).returncode
    sys.stdout.flush()
    for name in LISTS:
        value = plistlib.loads((folder / (name + ".plist")).read_bytes())
        back = folder / (name + ".back.plist")
        if not back.exists():
            print(f"round trip {name}: nothing written back")
            continue
        read = plistlib.loads(back.read_bytes())
        print(f"round trip {name}: " + ("equal" if same(value, read) else f"differs: wrote {value!r}, read {read!r}"))
    return rc


if __name__ == "__main__":
    sys.exit(main())
