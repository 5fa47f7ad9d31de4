#!/usr/bin/env python3
"""What a start leaves behind, in figures that hardly depend on how busy the machine is.

  start_footprint.py PROGRAM [BARE]

PROGRAM (and BARE, the yardstick bare_window) runs with the shipped document under a private Xvfb, prepared as
desktop_probe.py prepares it. 10 s after exec: the shared libraries mapped, Private_Clean, Private_Dirty and Pss
from /proc/PID/smaps_rollup, the threads and the open file descriptors. A second run under `strace -f -c`, ended
3 s after its window is mapped, counts the start's system calls: all of them, and openat, connect, mmap and clone
on their own."""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_probe  # noqa: E402

COUNTED = ("openat", "connect", "mmap", "clone3", "clone")


def mapped_libraries(pid):
    names = set()
    with open(f"/proc/{pid}/maps") as f:
        for line in f:
            parts = line.split(maxsplit=5)
            if len(parts) == 6 and re.search(r"\.so(\.|$)", parts[5].strip()):
                names.add(parts[5].strip())
    return names


def rollup_kb(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if parts[0] in ("Pss:", "Private_Clean:", "Private_Dirty:"):
                values[parts[0][:-1]] = int(parts[1])
    return values


def footprint(program, config_xml):
    with desktop_probe.Xvfb() as x, tempfile.TemporaryDirectory() as folder:
        target = desktop_probe.prepare(program, folder, config_xml)
        env = desktop_probe.environment(x.display, folder)
        proc, _ = desktop_probe.time_to_map(target, [], x.display, env)
        time.sleep(desktop_probe.SETTLE_SECONDS)
        libraries = mapped_libraries(proc.pid)
        memory = rollup_kb(proc.pid)
        threads = len(os.listdir(f"/proc/{proc.pid}/task"))
        files = len(os.listdir(f"/proc/{proc.pid}/fd"))
        proc.send_signal(signal.SIGTERM)
        proc.wait()
    return libraries, memory, threads, files


def syscalls(program, config_xml):
    with desktop_probe.Xvfb() as x, tempfile.TemporaryDirectory() as folder:
        target = desktop_probe.prepare(program, folder, config_xml)
        env = desktop_probe.environment(x.display, folder)
        summary = os.path.join(folder, "strace.txt")
        watcher = subprocess.Popen(["xev", "-display", x.display, "-root", "-event", "substructure"],
                                   stdout=subprocess.PIPE, text=True, env=env)
        time.sleep(0.3)
        tracer = subprocess.Popen(["strace", "-f", "-c", "-o", summary, target], env=env,
                                  stderr=subprocess.DEVNULL)
        for line in watcher.stdout:
            if line.startswith("MapNotify"):
                break
        watcher.terminate()
        watcher.wait()
        time.sleep(3)
        with open(f"/proc/{tracer.pid}/task/{tracer.pid}/children") as f:
            child = int(f.read().split()[0])
        os.kill(child, signal.SIGTERM)
        tracer.wait()
        counts, total = {}, 0
        with open(summary) as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 5 and parts[-1] == "total":
                    total = int(parts[3])
                elif len(parts) >= 5 and parts[-1] in COUNTED:
                    counts[parts[-1]] = int(parts[3])
    return total, counts


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    config = desktop_probe.default_config(program)
    runs = [("zentrova", program, config)]
    if len(sys.argv) > 2:
        runs.append(("bare Qt window", os.path.abspath(sys.argv[2]), None))
    for name, path, cfg in runs:
        libraries, memory, threads, files = footprint(path, cfg)
        total, counts = syscalls(path, cfg)
        print(f"{name}: {len(libraries)} libraries mapped, Pss {memory['Pss']} kB, Private_Clean "
              f"{memory['Private_Clean']} kB, Private_Dirty {memory['Private_Dirty']} kB, {threads} threads, "
              f"{files} open files; {total} system calls to 3 s after the window is mapped, "
              + ", ".join(f"{counts.get(c, 0)} {c}" for c in COUNTED))
        if os.environ.get("ZEN_LIST_LIBRARIES"):
            print("\n".join(sorted(libraries)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
