#!/usr/bin/env python3
"""Start-up, memory and idle cost of the real program under a private Xvfb.

  desktop_probe.py startup PROGRAM [BARE]   time from exec to the main window being mapped, and RSS/PSS 10 s
                                            later; median of 5 runs
  desktop_probe.py idle PROGRAM [BARE]      CPU time and context switches per second over 60 s each: the
                                            window taken off the screen, shown on the Work Timer page, and
                                            shown on the Time Sync page (whose clocks tick every 100 ms)

PROGRAM is the built zentrova; it is copied with the default Config.xml beside it into a temporary folder and
runs with its own HOME. BARE, when given, is measured the same way as a yardstick. Prints figures only."""

import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5
IDLE_SECONDS = 60
SETTLE_SECONDS = 10


class Xvfb:
    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.display = ":" + f.readline().strip()
        return self

    def __exit__(self, *exc):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait()


def prepare(program, folder, config_xml):
    target = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, target)
    if config_xml:
        with open(os.path.join(folder, "Config.xml"), "wb") as f:
            f.write(config_xml)
    for name in ("LCD.ttf",):
        source = os.path.join(os.path.dirname(program), name)
        if os.path.exists(source):
            shutil.copy2(source, folder)
    return target


def environment(display, home):
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env.update(DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=runtime)
    return env


def memory_kb(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if parts[0] in ("Rss:", "Pss:"):
                values[parts[0][:-1]] = int(parts[1])
    return values


def time_to_map(program, arguments, display, env):
    """Seconds from exec to the first window mapped on the otherwise empty display."""
    watcher = subprocess.Popen(["xev", "-display", display, "-root", "-event", "substructure"],
                               stdout=subprocess.PIPE, text=True, env=env)
    time.sleep(0.3)  # xev selects the events before the program starts
    start = time.monotonic()
    proc = subprocess.Popen([program] + arguments, env=env, stderr=subprocess.DEVNULL)
    mapped = None
    for line in watcher.stdout:
        if line.startswith("MapNotify"):
            mapped = time.monotonic() - start
            break
    watcher.terminate()
    watcher.wait()
    return proc, mapped


def startup(program, config_xml, arguments):
    maps, rss, pss = [], [], []
    for _ in range(RUNS):
        with Xvfb() as x, tempfile.TemporaryDirectory() as folder:
            target = prepare(program, folder, config_xml)
            env = environment(x.display, folder)
            proc, mapped = time_to_map(target, arguments, x.display, env)
            time.sleep(SETTLE_SECONDS)
            mem = memory_kb(proc.pid)
            proc.send_signal(signal.SIGTERM)
            proc.wait()
            maps.append(mapped * 1000)
            rss.append(mem["Rss"] / 1024)
            pss.append(mem["Pss"] / 1024)
    return statistics.median(maps), statistics.median(rss), statistics.median(pss)


def cpu_and_switches(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime + stime
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    switches += int(line.split()[1])
    return ticks / os.sysconf("SC_CLK_TCK"), switches


def idle(program, config_xml, title, hide):
    with Xvfb() as x, tempfile.TemporaryDirectory() as folder:
        target = prepare(program, folder, config_xml)
        env = environment(x.display, folder)
        proc = subprocess.Popen([target], env=env, stderr=subprocess.DEVNULL)
        time.sleep(SETTLE_SECONDS)
        if hide:
            # Without a window manager nothing can minimize it; taking the window off the screen is what the
            # tray does to it.
            subprocess.run(["xdotool", "search", "--name", f"^{title}$", "windowunmap"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
        cpu0, sw0 = cpu_and_switches(proc.pid)
        time.sleep(IDLE_SECONDS)
        cpu1, sw1 = cpu_and_switches(proc.pid)
        proc.send_signal(signal.SIGTERM)
        proc.wait()
    return 100.0 * (cpu1 - cpu0) / IDLE_SECONDS, (sw1 - sw0) / IDLE_SECONDS


def on_page(config_xml, page):
    """The document with the window opening on a page: LastActivePage, remembered by StoreLastActive."""
    for name, value in (("LastActivePage", page), ("StoreLastActive", 1)):
        config_xml = re.sub(rb"<%s>[^<]*</%s>" % (name.encode(), name.encode()),
                            b"<%s>%d</%s>" % (name.encode(), value, name.encode()), config_xml)
    return config_xml


def default_config(program):
    path = os.path.join(os.path.dirname(program), "Config.xml")
    shipped = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Config.xml")
    with open(path if os.path.exists(path) else shipped, "rb") as f:
        return f.read()


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("startup", "idle"):
        print(__doc__)
        return 2
    mode, program = sys.argv[1], os.path.abspath(sys.argv[2])
    bare = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    config = default_config(program)
    if mode == "startup":
        for name, path, cfg in (("zentrova", program, config), ("bare Qt window", bare, None)):
            if path:
                mapped, rss, pss = startup(path, cfg, [])
                print(f"{name}: window mapped {mapped:.0f} ms, RSS {rss:.1f} MB, PSS {pss:.1f} MB "
                      f"(median of {RUNS})")
    else:
        cases = [("zentrova, hidden", program, on_page(config, 0), "Zentrova", True),
                 ("zentrova, shown on Work Timer", program, on_page(config, 0), "Zentrova", False),
                 ("zentrova, shown on Time Sync", program, on_page(config, 4), "Zentrova", False)]
        if bare:
            cases += [("bare Qt window, hidden", bare, None, "Bare", True),
                      ("bare Qt window, shown", bare, None, "Bare", False)]
        for name, path, cfg, title, hide in cases:
            cpu, switches = idle(path, cfg, title, hide)
            print(f"{name}: CPU {cpu:.3f} % of a core, {switches:.2f} context switches/s over {IDLE_SECONDS} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
