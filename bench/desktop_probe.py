#!/usr/bin/env python3
"""Start-up, memory and idle cost of the real program under a private Xvfb.

  desktop_probe.py startup PROGRAM [BARE|-]
      time from exec to the main window being mapped, and RSS/PSS 10 s later; median of 5 runs
  desktop_probe.py idle PROGRAM [BARE|-] [WORD...]
      CPU time and wake-ups per second over 60 s each: in the tray (shown, then minimized to the tray under
      openbox), with the stop watch running and shown, with it closed while running and the window in the
      tray, started hidden in the tray ("minimize" with MinimizeOnStartup set, trayer running; BARE with "hidden"), the same with a heavy
      user's large document (its alarms moved so that none is due during the case), shown on the Work Timer page, and shown on the Time Sync page; with WORDs only the
      cases whose names hold one of them

  desktop_probe.py table PROGRAM BARE [--rounds N] [--seconds S]
      one table for the shipped document: exec to window mapped, PSS 10 s later, and CPU and wake-ups shown
      on every page and hidden in the tray, each beside BARE (shown, and started hidden) and as a ratio to it;
      every run under Xvfb + openbox + trayer, the rounds interleaved (default 4 rounds of 60 s), medians

PROGRAM is the built zentrova; it is copied with the default Config.xml beside it (or the document given with
--config FILE, for example one written by write_large_document) into a temporary folder and runs with its own
HOME, with its sound module and "Sound" folder and SDL's dummy audio driver. BARE, when given, is measured the
same way as a yardstick. With --theme N the document's Theme is set to N first (0 the desktop's style, 3 the
heaviest sheet). Prints figures only; start-up also tells whether SDL was mapped.

The large document (200 timers with 200 sessions each, 1000 alarms, 500 world clocks) is the one the
write_large_document tool beside PROGRAM writes (a build with benchmarks has it), or the file given with
--large FILE; without either its case is left out.

Wake-ups are the context switches, voluntary and not, of all the program's threads. Every thread's switches
and CPU time (schedstat, in nanoseconds) are read each second and a thread that ends keeps its last figures,
so the totals only grow; what is missed is a thread's last second before it ends, or a thread shorter than
a second."""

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
    """A private X server; with window_manager, openbox runs on it, so that minimizing works as on a desktop;
    with tray, trayer too, where a tray icon shows."""

    def __init__(self, window_manager=False, tray=False):
        self.window_manager = window_manager or tray
        self.tray = tray
        self.wm = None
        self.tray_proc = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.display = ":" + f.readline().strip()
        if self.window_manager:
            env = dict(os.environ, DISPLAY=self.display)
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            for _ in range(500):
                probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST"],
                                       env=env, capture_output=True, text=True)
                if "_NET_SUPPORTING_WM_CHECK(WINDOW)" in probe.stdout and "_NET_CLIENT_LIST(WINDOW)" in probe.stdout:
                    break
                time.sleep(0.02)
        if self.tray:
            self.tray_proc = subprocess.Popen(["trayer", "--SetDockType", "false"], env=env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL)
            for _ in range(500):
                probe = subprocess.run(["xdotool", "search", "--classname", "trayer"], env=env,
                                       capture_output=True)
                if probe.returncode == 0:
                    break
                time.sleep(0.02)
        return self

    def __exit__(self, *exc):
        for proc in (self.tray_proc, self.wm, self.proc):
            if proc:
                proc.send_signal(signal.SIGTERM)
                proc.wait()


def prepare(program, folder, config_xml):
    target = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, target)
    if config_xml:
        with open(os.path.join(folder, "Config.xml"), "wb") as f:
            f.write(config_xml)
    for name in ("LCD.ttf", "zen_sound_sdl.so"):
        source = os.path.join(os.path.dirname(program), name)
        if os.path.exists(source):
            shutil.copy2(source, folder)
    sounds = os.path.join(os.path.dirname(program), "Sound")
    if os.path.isdir(sounds):
        shutil.copytree(sounds, os.path.join(folder, "Sound"))
    return target


def environment(display, home):
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env.update(DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=runtime,
               SDL_AUDIODRIVER="dummy")
    return env


def sdl_mapped(pid):
    with open(f"/proc/{pid}/maps") as f:
        return "libSDL2" in f.read()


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
    maps, rss, pss, sdl = [], [], [], False
    for _ in range(RUNS):
        with Xvfb() as x, tempfile.TemporaryDirectory() as folder:
            target = prepare(program, folder, config_xml)
            env = environment(x.display, folder)
            proc, mapped = time_to_map(target, arguments, x.display, env)
            time.sleep(SETTLE_SECONDS)
            mem = memory_kb(proc.pid)
            sdl = sdl or sdl_mapped(proc.pid)
            proc.send_signal(signal.SIGTERM)
            proc.wait()
            maps.append(mapped * 1000)
            rss.append(mem["Rss"] / 1024)
            pss.append(mem["Pss"] / 1024)
    return statistics.median(maps), statistics.median(rss), statistics.median(pss), sdl


class ThreadCounters:
    """CPU seconds and context switches of a process, summed over every thread seen since the first poll()."""

    def __init__(self, pid):
        self.pid = pid
        self.last = {}  # thread id: (CPU ns, context switches) as last read
        self.retired = [0, 0]  # what earlier threads had under a thread id since reused

    def poll(self):
        for tid in os.listdir(f"/proc/{self.pid}/task"):
            try:
                with open(f"/proc/{self.pid}/task/{tid}/schedstat") as f:
                    cpu = int(f.read().split()[0])
                switches = 0
                with open(f"/proc/{self.pid}/task/{tid}/status") as f:
                    for line in f:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            switches += int(line.split()[1])
            except (FileNotFoundError, ProcessLookupError):
                continue  # ended while being read; its last figures stand
            previous = self.last.get(tid)
            if previous and (cpu < previous[0] or switches < previous[1]):
                self.retired[0] += previous[0]
                self.retired[1] += previous[1]
            self.last[tid] = (cpu, switches)
        cpu = self.retired[0] + sum(c for c, _ in self.last.values())
        switches = self.retired[1] + sum(s for _, s in self.last.values())
        return cpu / 1e9, switches


def minimize_to_tray(env):
    """Minimizes the shown main window through the window manager; with MinimizeToTray it leaves the screen."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zentrova$", "windowminimize"],
                   env=env, check=True, capture_output=True, timeout=30)
    time.sleep(1)
    shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zentrova$"], env=env,
                           capture_output=True)
    if shown.returncode == 0:
        raise RuntimeError("the main window is still on the screen after minimizing it")


def keys(env, *strokes):
    for stroke in strokes:
        subprocess.run(["xdotool", "key", "--delay", "200", stroke], env=env, check=True, timeout=30)
        time.sleep(0.5)


def start_stopwatch(env):
    """Opens the stop watch from the menu (Extras, Stop Watch) and starts it."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zentrova$", "windowactivate",
                    "--sync"], env=env, check=True, capture_output=True, timeout=30)
    keys(env, "alt+e", "s")
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Stop Watch$", "windowactivate",
                    "--sync"], env=env, check=True, capture_output=True, timeout=30)
    keys(env, "alt+s")


def close_stopwatch(env):
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Stop Watch$", "windowactivate", "--sync"],
                   env=env, check=True, capture_output=True, timeout=30)
    keys(env, "alt+F4")


# What is done after the start, before settling: the window manager is needed for all of these.
SETUPS = {
    "tray": [minimize_to_tray],
    "stopwatch": [start_stopwatch],
    "stopwatch closed": [start_stopwatch, close_stopwatch, minimize_to_tray],
}


def idle(program, config_xml, arguments, setup=None):
    # A start hidden in the tray needs a tray: without one the program keeps looking for a tray that appears late.
    hidden = "minimize" in arguments or "hidden" in arguments
    with Xvfb(window_manager=setup is not None, tray=hidden) as x, tempfile.TemporaryDirectory() as folder:
        target = prepare(program, folder, config_xml)
        env = environment(x.display, folder)
        proc = subprocess.Popen([target] + arguments, env=env, stderr=subprocess.DEVNULL)
        if setup:
            time.sleep(3)
            for step in SETUPS[setup]:
                step(env)
        time.sleep(SETTLE_SECONDS)
        counters = ThreadCounters(proc.pid)
        start = time.monotonic()
        cpu0, sw0 = counters.poll()
        for second in range(1, IDLE_SECONDS + 1):
            time.sleep(max(0.0, start + second - time.monotonic()))
            if proc.poll() is not None:
                raise RuntimeError(f"{program} ended during the idle window")
            cpu1, sw1 = counters.poll()
        elapsed = time.monotonic() - start
        proc.send_signal(signal.SIGTERM)
        proc.wait()
    return 100.0 * (cpu1 - cpu0) / elapsed, (sw1 - sw0) / elapsed


def on_page(config_xml, page):
    """The document with the window opening on a page (LastActivePage, remembered by StoreLastActive) and
    MinimizeOnStartup set, so that the argument "minimize" starts it in the tray."""
    for name, value in (("LastActivePage", page), ("StoreLastActive", 1), ("MinimizeOnStartup", 1)):
        config_xml, found = re.subn(rb"<%s>[^<]*</%s>" % (name.encode(), name.encode()),
                                    b"<%s>%d</%s>" % (name.encode(), value, name.encode()), config_xml)
        if not found:
            raise RuntimeError(f"no {name} in the configuration document")
    return config_xml


def with_ticks(config_xml):
    """The document with the classic clock's tick every second."""
    config_xml, found = re.subn(rb"<TickEverySecond>[^<]*</TickEverySecond>", b"<TickEverySecond>1</TickEverySecond>",
                                config_xml)
    if not found:
        raise RuntimeError("no TickEverySecond in the configuration document")
    return config_xml


def default_config(program):
    path = os.path.join(os.path.dirname(program), "Config.xml")
    shipped = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Config.xml")
    with open(path if os.path.exists(path) else shipped, "rb") as f:
        return f.read()


def large_config(program, large_file):
    """The large document: the file given, else what write_large_document beside the program writes; None
    when there is neither."""
    if large_file:
        with open(large_file, "rb") as f:
            return f.read()
    tool = os.path.join(os.path.dirname(program), "write_large_document")
    if not os.path.exists(tool):
        return None
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "Config.xml")
        subprocess.run([tool, path], check=True)
        with open(path, "rb") as f:
            return f.read()


def quiet_alarms(config_xml):
    """The document with every alarm's time of day moved by the same amount, so that the first is due an hour
    from now and the last (the large document's span 16.65 h later) well before this time tomorrow: no alarm
    rings during a case, which measures what the document costs while nothing is due. Dates, kinds and days
    stay as they were."""
    now = time.localtime()
    today = (now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec) / 86400.0
    fractions = [float(v) % 1.0 for v in re.findall(rb"<Time>([^<]*)</Time>", config_xml)]
    first = min(fractions, default=0.0)

    def moved(match):
        value = float(match.group(1))
        day = value - value % 1.0
        return b"<Time>%r</Time>" % (day + (today + 1 / 24 + value % 1.0 - first) % 1.0)

    return re.sub(rb"<Time>([^<]*)</Time>", moved, config_xml)


def with_theme(config_xml, theme):
    return re.sub(rb"<Theme>[^<]*</Theme>", b"<Theme>%d</Theme>" % theme, config_xml, count=1)


def measured_run(program, config_xml, arguments, seconds):
    """One start under Xvfb + openbox + trayer: time to the first window mapped (None when started hidden), PSS
    after settling, then CPU and wake-ups per second over the given seconds."""
    with Xvfb(tray=True) as x, tempfile.TemporaryDirectory() as folder:
        target = prepare(program, folder, config_xml)
        env = environment(x.display, folder)
        if "hidden" in arguments or "minimize" in arguments:
            proc, mapped = subprocess.Popen([target] + arguments, env=env, stderr=subprocess.DEVNULL), None
        else:
            proc, mapped = time_to_map(target, arguments, x.display, env)
        time.sleep(SETTLE_SECONDS)
        pss = memory_kb(proc.pid)["Pss"] / 1024
        counters = ThreadCounters(proc.pid)
        start = time.monotonic()
        cpu0, sw0 = counters.poll()
        for second in range(1, seconds + 1):
            time.sleep(max(0.0, start + second - time.monotonic()))
            if proc.poll() is not None:
                raise RuntimeError(f"{program} ended during the idle window")
            cpu1, sw1 = counters.poll()
        elapsed = time.monotonic() - start
        proc.send_signal(signal.SIGTERM)
        proc.wait()
    return {"mapped": None if mapped is None else mapped * 1000, "pss": pss,
            "cpu": 100.0 * (cpu1 - cpu0) / elapsed, "wakeups": (sw1 - sw0) / elapsed}


PAGES = ("Work Timer", "Alarms", "World Time", "Classic Sounds", "Time Sync")


def table(program, bare, config, rounds, seconds):
    """The shipped document on every page and hidden, beside the bare window shown and hidden."""
    cases = [("bare Qt window, shown", bare, None, [], None),
             ("bare Qt window, hidden", bare, None, ["hidden"], None)]
    cases += [(f"shown, {page}", program, on_page(config, index), [], "bare Qt window, shown")
              for index, page in enumerate(PAGES)]
    cases += [("hidden in the tray", program, on_page(config, 0), ["minimize"], "bare Qt window, hidden")]
    results = {name: [] for name, *_ in cases}
    for round_ in range(rounds):
        for name, path, cfg, arguments, _ in cases:
            results[name].append(measured_run(path, cfg, arguments, seconds))
            print(f"round {round_ + 1}, {name}: {results[name][-1]}", file=sys.stderr, flush=True)

    def median(name, key):
        values = [r[key] for r in results[name] if r[key] is not None]
        return statistics.median(values) if values else None

    print(f"| medians of {rounds} rounds of {seconds} s | exec → mapped | PSS | CPU | wake-ups/s "
          f"| ratio: start / PSS / CPU / wake-ups |")
    print("|---|---|---|---|---|---|")
    for name, _, _, _, yardstick in cases:
        figures = [median(name, key) for key in ("mapped", "pss", "cpu", "wakeups")]
        shown = [f"{figures[0]:.0f} ms" if figures[0] is not None else "–", f"{figures[1]:.1f} MiB",
                 f"{figures[2]:.3f} %", f"{figures[3]:.2f}"]
        ratio = "–"
        if yardstick:
            base = [median(yardstick, key) for key in ("mapped", "pss", "cpu", "wakeups")]
            ratio = " / ".join("–" if a is None or b is None or b == 0 else f"{a / b:.2f}"
                               for a, b in zip(figures, base))
        print(f"| {name} | " + " | ".join(shown) + f" | {ratio} |")


def main():
    config_file = None
    theme = None
    if "--config" in sys.argv:
        at = sys.argv.index("--config")
        config_file = sys.argv[at + 1]
        del sys.argv[at:at + 2]
    large_file = None
    if "--large" in sys.argv:
        at = sys.argv.index("--large")
        large_file = sys.argv[at + 1]
        del sys.argv[at:at + 2]
    if "--theme" in sys.argv:
        at = sys.argv.index("--theme")
        theme = int(sys.argv[at + 1])
        del sys.argv[at:at + 2]
    rounds, seconds = 4, IDLE_SECONDS
    for option in ("--rounds", "--seconds"):
        if option in sys.argv:
            at = sys.argv.index(option)
            if option == "--rounds":
                rounds = int(sys.argv[at + 1])
            else:
                seconds = int(sys.argv[at + 1])
            del sys.argv[at:at + 2]
    if len(sys.argv) < 3 or sys.argv[1] not in ("startup", "idle", "table"):
        print(__doc__)
        return 2
    mode, program = sys.argv[1], os.path.abspath(sys.argv[2])
    bare = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] != "-" else None
    if config_file:
        with open(config_file, "rb") as f:
            config = f.read()
    else:
        config = default_config(program)
    if theme is not None:
        config = with_theme(config, theme)
    if mode == "table":
        if not bare:
            print("table needs BARE")
            return 2
        table(program, bare, config, rounds, seconds)
    elif mode == "startup":
        for name, path, cfg in (("zentrova", program, config), ("bare Qt window", bare, None)):
            if path:
                mapped, rss, pss, sdl = startup(path, cfg, [])
                print(f"{name}: window mapped {mapped:.0f} ms, RSS {rss:.1f} MB, PSS {pss:.1f} MB "
                      f"(median of {RUNS}), SDL {'mapped' if sdl else 'not mapped'}")
    else:
        cases = [("zentrova, minimized to the tray", program, on_page(config, 0), [], "tray"),
                 ("zentrova, stopwatch running", program, on_page(config, 0), [], "stopwatch"),
                 ("zentrova, stopwatch closed while running, in the tray", program, on_page(config, 0), [],
                  "stopwatch closed"),
                 ("zentrova, started hidden", program, on_page(config, 0), ["minimize"]),
                 ("zentrova, large document, started hidden", program, None, ["minimize"]),
                 ("zentrova, shown on Work Timer", program, on_page(config, 0), []),
                 ("zentrova, shown on Time Sync", program, on_page(config, 4), []),
                 ("zentrova, ticking every second, in the tray", program, with_ticks(on_page(config, 0)), [],
                  "tray")]
        if bare:
            cases += [("bare Qt window, hidden", bare, None, ["hidden"]),
                      ("bare Qt window, shown", bare, None, [])]
        only = sys.argv[4:]  # names of cases to run, by a word they contain; all when none are given
        large = None
        for name, path, cfg, arguments, *setup in cases:
            if only and not any(word in name for word in only):
                continue
            if "large document" in name:
                large = large or large_config(program, large_file)
                if not large:
                    print(f"{name}: left out, no write_large_document beside {program} and no --large FILE")
                    continue
                cfg = on_page(quiet_alarms(with_theme(large, theme) if theme is not None else large), 0)
            cpu, wakeups = idle(path, cfg, arguments, *setup)
            print(f"{name}: CPU {cpu:.3f} % of a core, {wakeups:.2f} wake-ups/s (context switches of all "
                  f"threads) over {IDLE_SECONDS} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
