#!/usr/bin/env python3
"""Prints the build targets that the tests labelled "threads" need.

Usage: threads-targets.py BUILD_FOLDER

Every file of the build folder that such a test's command or environment
names (the test program, the client, the pixel checker) and that the build
makes is a target, one a line. The folder must be configured (with Ninja);
its programs need not be built: the commands are read from the test files
that CMake writes (ctest leaves out the command of a program not built yet).
"""
import json
import os
import re
import subprocess
import sys

ADD_TEST = re.compile(r'^add_test\(\[=\[(.*?)\]=\] (.*)\)$')


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def commands(build):
    """Each test's command line as CMake wrote it, by test name."""
    found = {}
    for folder, _, files in os.walk(build):
        if "CTestTestfile.cmake" in files:
            with open(os.path.join(folder, "CTestTestfile.cmake"), encoding="utf-8") as listing:
                for line in listing:
                    match = ADD_TEST.match(line.strip())
                    if match:
                        found[match.group(1)] = re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(2))
    return found


def named_paths(test, command):
    """The strings of a test's command and environment that may be paths."""
    yield from command
    for prop in test.get("properties", []):
        if prop["name"] == "ENVIRONMENT":
            for setting in prop["value"]:
                yield setting.split("=", 1)[-1]


def main():
    build = os.path.realpath(sys.argv[1])
    listing = json.loads(run("ctest", "--test-dir", build, "-L", "threads", "--show-only=json-v1"))
    made = {line.split(": ")[0] for line in run("cmake", "--build", build, "--", "-t", "targets", "all").splitlines()}
    lines = commands(build)
    targets = set()
    for test in listing.get("tests", []):
        for text in named_paths(test, lines.get(test["name"], [])):
            for part in text.split(":"):
                path = os.path.realpath(part) if os.path.isabs(part) else ""
                relative = os.path.relpath(path, build) if path.startswith(build + os.sep) else ""
                if relative in made:
                    targets.add(relative)
    print("\n".join(sorted(targets)))


if __name__ == "__main__":
    main()
