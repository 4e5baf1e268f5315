#!/usr/bin/env python3
"""Prints the build targets that the tests labelled "threads" need.

Usage: threads-targets.py BUILD_FOLDER

Every file of the build folder that such a test's command or environment
names (the test program, the client, the pixel checker) and that the build
makes is a target, one a line. The folder must be configured (with Ninja).
"""
import json
import os
import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def named_paths(test):
    """The strings of a test's command and environment that may be paths."""
    yield from test.get("command", [])
    for prop in test.get("properties", []):
        if prop["name"] == "ENVIRONMENT":
            for setting in prop["value"]:
                yield setting.split("=", 1)[-1]


def main():
    build = os.path.realpath(sys.argv[1])
    listing = json.loads(run("ctest", "--test-dir", build, "-L", "threads", "--show-only=json-v1"))
    made = {line.split(": ")[0] for line in run("cmake", "--build", build, "--", "-t", "targets", "all").splitlines()}
    targets = set()
    for test in listing.get("tests", []):
        for text in named_paths(test):
            for part in text.split(":"):
                path = os.path.realpath(part) if os.path.isabs(part) else ""
                relative = os.path.relpath(path, build) if path.startswith(build + os.sep) else ""
                if relative in made:
                    targets.add(relative)
    print("\n".join(sorted(targets)))


if __name__ == "__main__":
    main()
