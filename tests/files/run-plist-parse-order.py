#!/usr/bin/env python3
"""Stands for the client in run-script-test.sh: writes a table of property
lists into the client's writable path ("lists/", named in "lists/index.txt"),
most with Python's plistlib keeping each dictionary's order, runs $CLIENT,
whose script reads each list's text with PlistParser.parse and writes the
value as JSON to "<name>.json", then compares each with what plistlib reads
from the same list, keys in order, and prints one line per list: "parse
order <name>: same", or what differs. Exits with the client's code."""

import json
import os
import plistlib
import random
import subprocess
import sys
from pathlib import Path


def shuffled_keys(count, seed):
    keys = [f"level {i:03d}" for i in range(count)]
    random.Random(seed).shuffle(keys)
    return {key: index for index, key in enumerate(keys)}


VALUES = {
    "menu": {"zeta": 1, "alpha": 2, "mid": 3, "beta": 4},
    "nested": {"levels": [{"name": "b", "z": 1, "a": 2}, {"y": {"k2": 1, "k1": {"q": True, "p": "x"}}}],
               "first": "x", "__proto__": {"b": 1, "a": 2}, "constructor": [], "toString": {}},
    "many keys": shuffled_keys(300, 7),
    "deep": {"w": {"v": {"u": {"t": [{"s": {"r": 1, "a": 2}}]}}}, "b": 0},
}

# Lists that plistlib does not write but reads: a key given twice keeps its
# first place and takes its last value; of several values the last is the list.
TEXTS = {
    "a key twice": "<plist><dict><key>b</key><integer>1</integer><key>a</key><integer>2</integer>"
                   "<key>b</key><dict><key>y</key><true/><key>x</key><false/></dict></dict></plist>",
    "two values": "<plist><dict><key>x</key><true/></dict><dict><key>d</key><integer>1</integer>"
                  "<key>c</key><integer>2</integer></dict></plist>",
}


def in_order(value):
    """The value with every dictionary a list of its pairs, in order."""
    if isinstance(value, dict):
        return [[key, in_order(item)] for key, item in value.items()]
    if isinstance(value, list):
        return [in_order(item) for item in value]
    return value


def main():
    folder = Path(os.environ["XDG_DATA_HOME"]) / "client" / "lists"
    folder.mkdir(parents=True)
    lists = {name: plistlib.dumps(value, sort_keys=False) for name, value in VALUES.items()}
    lists.update({name: text.encode() for name, text in TEXTS.items()})
    for name, data in lists.items():
        (folder / (name + ".plist")).write_bytes(data)
    (folder / "index.txt").write_text("\n".join(lists))
    rc = subprocess.run([os.environ["CLIENT"]]).returncode
    sys.stdout.flush()
    for name, data in lists.items():
        want = in_order(plistlib.loads(data))
        written = folder / (name + ".json")
        if not written.exists():
            print(f"parse order {name}: nothing written")
            continue
        got = json.loads(written.read_text(), object_pairs_hook=lambda pairs: [list(pair) for pair in pairs])
        print(f"parse order {name}: " + ("same" if got == want else f"differs: plistlib {want!r}, parse {got!r}"))
    return rc


if __name__ == "__main__":
    sys.exit(main())
