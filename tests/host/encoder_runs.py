"""What the tests of the program's encoder share: laying out a game, running
the encoder over it (as "nobody" where permissions matter and the test runs
as root, who may search and write any folder), holding the locks of the
temporary files it would write so that a test acts at a known point, and
matching what it prints line for line.

A known point: the test locks a temporary file before the encoder starts,
waits until the encoder waits for that lock (/proc/locks), acts (moves a
folder, changes its mode) and lets go; the encoder then goes on from where
it was stopped."""

import fcntl
import os
import pwd
import re
import resource
import subprocess
import tempfile
import time
from pathlib import Path

AS_ROOT = os.geteuid() == 0
NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
# The command run in a user namespace of its own that allows no inotify
# watch, so that the encoder watches no folder it enters.
NO_WATCHES = ["unshare", "--user", "--map-root-user", "sh", "-c",
              'echo 0 > /proc/sys/user/max_inotify_watches && exec "$@"', "no-watches"]


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def script(path):
    write(path, f'log("{path.name}");\n')


def runs(prefix):
    """Whether the encoder can be started under the command prefix here."""
    return subprocess.run(prefix + ["true"], capture_output=True).returncode == 0


def nobody_can_run(encoder):
    if not AS_ROOT:
        return True
    return subprocess.run(NOBODY + [encoder], capture_output=True).returncode == 2


def lock_waits(pid):
    """The inodes of the files whose locks the process waits for."""
    inodes = set()
    with open("/proc/locks") as locks:
        for line in locks:
            fields = line.split()
            if len(fields) > 6 and fields[1] == "->" and fields[5] == str(pid):
                inodes.add(int(fields[6].split(":")[2]))
    return inodes


class HeldLocks:
    """Temporary files of the encoder, made (owned by `owner`, a user name,
    when given) and locked before it starts."""

    def __init__(self, paths, owner=None):
        self.fds = {}
        for path in paths:
            fd = os.open(path, os.O_WRONLY | os.O_CREAT, 0o600)
            if owner:
                os.fchown(fd, *owner_ids(owner))
            fcntl.flock(fd, fcntl.LOCK_EX)
            self.fds[path] = fd

    def waited_for(self, encoder, seconds=60):
        """The held file the encoder waits for, once it does; None when it
        ends (or the time runs out) first."""
        inodes = {os.fstat(fd).st_ino: path for path, fd in self.fds.items()}
        deadline = time.monotonic() + seconds
        while encoder.poll() is None and time.monotonic() < deadline:
            waited = [inodes[inode] for inode in lock_waits(encoder.pid) if inode in inodes]
            if waited:
                return waited[0]
            time.sleep(0.01)
        return None

    def release(self, path):
        os.close(self.fds.pop(path))

    def release_all(self):
        for path in list(self.fds):
            self.release(path)


def owner_ids(name):
    entry = pwd.getpwnam(name)
    return entry.pw_uid, entry.pw_gid


def run_encoder(command, work, files=None, drive=None):
    """Runs the command (the encoder and its folder, behind any prefix),
    with the open-files limit `files` when given; `drive`, when given, is
    called with the running process. The exit code (or "a timeout") and the
    lines of standard output and of standard error."""

    def limit():
        if files:
            resource.setrlimit(resource.RLIMIT_NOFILE, (files, files))

    out_path, err_path = work / "out.txt", work / "err.txt"
    with open(out_path, "w") as out, open(err_path, "w") as err:
        encoder = subprocess.Popen(command, stdout=out, stderr=err, preexec_fn=limit)
        if drive:
            drive(encoder)
        try:
            code = encoder.wait(timeout=240)
        except subprocess.TimeoutExpired:
            encoder.kill()
            encoder.wait()
            code = "a timeout"
    return code, out_path.read_text().splitlines(), err_path.read_text().splitlines()


def unmatched(expected, lines):
    """Matches each expected line (a string or a pattern) with a line of its
    own; the expected lines not found and the lines left over."""
    left = list(lines)
    missing = []
    for want in expected:
        hit = next((line for line in left if (want.fullmatch(line) if isinstance(want, re.Pattern) else line == want)),
                   None)
        if hit is None:
            missing.append(want.pattern if isinstance(want, re.Pattern) else want)
        else:
            left.remove(hit)
    return missing, left


def shorten(text):
    return re.sub(r"(d/){4,}", lambda m: f"(d/)x{len(m.group(0)) // 2}", text)


def line_failures(what, expected, lines):
    """What differs between the lines printed and those expected, both
    whole and line for line, for a failure report."""
    missing, besides = unmatched(expected, lines)
    return ([f"not {what}: {shorten(line)}" for line in missing] +
            [f"{what} besides: {shorten(line)}" for line in besides[:10]])


def remove(work):
    # Deeper than Python's own walk goes: rm walks it without recursion.
    subprocess.run(["chmod", "-R", "u+rwX", str(work)], stderr=subprocess.DEVNULL)
    subprocess.run(["rm", "-rf", str(work)], check=True)


def run_table(cases, run_case):
    """Runs each case in a folder of its own (run_case(case, work) answers
    its failures), skipping the cases that cannot be set up here; 1 when any
    failed, else 0."""
    failed = 0
    for case in cases:
        skip = case.get("skip")
        reason = skip() if skip else None
        if reason:
            print(f"{case['name']}: skipped ({reason})")
            continue
        work = Path(tempfile.mkdtemp())
        try:
            failures = run_case(case, work)
        finally:
            remove(work)
        if failures:
            failed += 1
            print(f"{case['name']}: FAILED")
            for failure in failures:
                print(f"    {failure}")
        else:
            print(f"{case['name']}: ok")
    return 1 if failed else 0
