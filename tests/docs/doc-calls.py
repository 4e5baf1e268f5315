#!/usr/bin/env python3
"""Lists the script calls and names that pages write in code, and checks
that a test script covers each.

    doc-calls.py TEST_SCRIPT PAGE...

A call is an inline code span outside the fenced examples that reads as a
call ("cc.Director.getInstance().end()", "node.pause()", "destroy()"); a
name is one that starts with a script namespace ("cc.LabelBMFont.setWidth").
Each must appear in TEST_SCRIPT as a string literal, spelt as the page
spells it (white space run together), where the script runs it or finds it.
Prints the ones missing, with their pages, and exits with 1 when any is.
"""
import json
import re
import sys

FENCE = re.compile(r"^```.*?^```", re.S | re.M)
SPAN = re.compile(r"`([^`]+)`")
CALL = re.compile(r"^(new\s+)?[A-Za-z_$][\w$]*(\.[A-Za-z_$][\w$]*)*\s*\(.*\)")
NAME = re.compile(r"^(new\s+)?(cc|ccs|ccui|cp|sp|jsb|__jsc__)\.[A-Za-z_$]")


def written(page):
    with open(page, encoding="utf-8") as f:
        text = FENCE.sub("", f.read())
    for match in SPAN.finditer(text):
        span = " ".join(match.group(1).split())
        if CALL.match(span) or NAME.match(span):
            yield span


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        script = f.read()
    missing = {}
    for page in sys.argv[2:]:
        for span in written(page):
            if json.dumps(span) not in script:
                missing.setdefault(span, set()).add(page)
    for span in sorted(missing):
        print("not covered: %s (%s)" % (span, ", ".join(sorted(missing[span]))))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
