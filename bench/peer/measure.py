"""Runs the peer workloads (Godot 3 and the Homeday twins) and the whole-game
figures, and prints both tables with the machine they were measured on.

Called by bench/peer/run.sh with the repository root and the build folder.
"""

import json
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT, BUILD = sys.argv[1], sys.argv[2]
GODOT_DIR = os.path.join(ROOT, "bench", "peer", "godot")
HOMEDAY = os.path.join(BUILD, "app", "homeday")


# Both sides are run several times and the best run is kept: the machine is
# shared, and the best run is the one least disturbed by others.
RUNS = 3


def godot(script, fps):
    """The RESULT lines of one Godot script, best of RUNS: {(workload, name): value}."""
    results = {}
    for _ in range(RUNS):
        out = subprocess.run(
            ["godot3-server", "--path", GODOT_DIR, "--fixed-fps", str(fps), "-s", script],
            capture_output=True, text=True, timeout=600).stdout
        found = False
        for line in out.splitlines():
            parts = line.split()
            if len(parts) == 4 and parts[0] == "RESULT":
                key, value = (parts[1], parts[2]), float(parts[3])
                # Times are kept at their best; the counts describe the run.
                best = parts[2].startswith(("ns_", "ms_", "us_"))
                results[key] = min(results.get(key, value), value) if best else value
                found = True
        if not found:
            sys.exit("godot3-server printed no result for " + script + ":\n" + out)
    return results


def benchmark(suite, names):
    """Google Benchmark results by name, best of RUNS repetitions: (real time in ns, run).
    Each benchmark runs in a process of its own, as each Godot workload does, so
    none inherits the heap and the object table another one left behind."""
    exe = os.path.join(BUILD, "bench", suite.split("_")[1], suite)
    results = {}
    for name in names:
        out = subprocess.run(
            [exe, "--benchmark_filter=^" + re.escape(name) + "$", "--benchmark_format=json",
             "--benchmark_min_time=0.5", "--benchmark_repetitions=%d" % RUNS],
            capture_output=True, text=True, check=True).stdout
        for b in json.loads(out)["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            if name not in results or b["real_time"] * scale < results[name][0]:
                results[name] = (b["real_time"] * scale, b)
        if name not in results:
            sys.exit(suite + " has no benchmark " + name)
    return results


def wall(args, runs=1, fresh_store=False):
    """Median wall seconds of `runs` runs and the peak RSS in MiB. The runs
    share a data folder whose store the first (unmeasured) run creates, as on
    a player's device, unless `fresh_store`."""
    times = []
    with tempfile.TemporaryDirectory() as data:
        def run(folder):
            start = time.perf_counter()
            done = subprocess.run([HOMEDAY, "--data-dir", folder] + args, capture_output=True,
                                  text=True)
            if done.returncode != 0:
                sys.exit(" ".join(args) + " failed:\n" + done.stderr[-2000:])
            return time.perf_counter() - start
        if not fresh_store:
            run(data)
        for i in range(runs):
            if fresh_store:
                folder = os.path.join(data, str(i))
                os.mkdir(folder)
                times.append(run(folder))
            else:
                times.append(run(data))
        done = subprocess.run(["/usr/bin/time", "-f", "%M", HOMEDAY, "--data-dir", data] + args,
                              capture_output=True, text=True)
        peak = int(done.stderr.strip().splitlines()[-1]) / 1024
    return statistics.median(times), peak


def scenario(lines, seconds_of_play):
    """Game seconds per wall second of a scenario that plays that long."""
    with tempfile.NamedTemporaryFile("w", suffix=".scenario", delete=False) as f:
        f.write(lines)
        path = f.name
    try:
        seconds, peak = wall(["--headless", "--scenario", path], runs=RUNS)
    finally:
        os.unlink(path)
    return seconds_of_play / seconds, peak


def windowed():
    """The windowed game driven through its start-up ads and welcome panel to the
    main menu by window.py under xvfb: first-frame time, median work per frame,
    peak RSS, and the draws and shaded fragments per pixel of the menu and of the
    last second before it."""
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "python3",
           os.path.join(ROOT, "bench", "peer", "window.py"), HOMEDAY]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=300).stdout
    w = json.loads(out)
    return (w.get("first_frame_ms", float("nan")),
            statistics.median(w["frame_ms"][1:] or [float("nan")]),
            w["peak_mib"],
            tuple(w["menu"][-1]) if w["menu"] else None,
            tuple(w["start"]) if w["start"] else None)


def machine():
    cpu = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    return "%s, %d cores, %s, load %.1f" % (cpu, os.cpu_count(), platform.platform(),
                                             os.getloadavg()[0])


def row(name, peer, ours, unit, lower_is_better=True):
    ratio = peer / ours if lower_is_better else ours / peer
    print("| %s | %.4g %s | %.4g %s | %.1f× |" % (name, peer, unit, ours, unit, ratio))


LOAD_SIZES = (2000, 10000, 50000)
FAMILY_LEVELS = range(7)
TRAFFIC_CARS = (0, 3, 15, 63)


def family_script(level, seconds):
    """A family level chosen as the level menu chooses it, past its intro
    panel, then `seconds` of play with the player idle."""
    return ("set static LevelSelectionHandler.Level_No %d\nscene GamePlayChnageovu\n"
            "until active ObjectivePanel == true max 60\ntap StartButton\nwait %d\n" %
            (level, seconds))


def peer_table(peer, core, physics):
    update = core["BM_Update10000/10000"][1]["ns_per_update"] * 1e9
    timers_ns, timers = core["BM_TimedSequences10000/10000"]
    step_ns, pitch = physics["BM_ThirtySpheresOnAPitch"]
    print("| workload | Godot 3 | Homeday | ratio |")
    print("|---|---|---|---|")
    row("10,000 objects updating each frame (per update)", peer[("update", "ns_per_update")],
        update, "ns")
    row("10,000 waiting 0.1 s timed sequences (per frame)", peer[("timers", "ms_per_frame")],
        timers_ns / 1e6, "ms")
    row("  the same, per resume", peer[("timers", "ns_per_resume")],
        timers["ns_per_resume"] * 1e9, "ns")
    row("2,000-object scene load + instance (1,000 with a child)",
        peer[("load", "ms_hierarchy")], core["BM_LoadScene/objects:2000/hierarchy:1"][0] / 1e6,
        "ms")
    for n in LOAD_SIZES:
        row("%s-object scene load + instance (flat)" % format(n, ","),
            peer[("load", "ms_flat_%d" % n)],
            core["BM_LoadScene/objects:%d/hierarchy:0" % n][0] / 1e6, "ms")
    row("30 balls on a walled pitch (per step, no contact callbacks)",
        peer[("physics", "us_per_step")], step_ns / 1e3, "µs")
    print("\nThe balls' mean height: Godot %.2f, Homeday %.2f (0.5 = rolling on the pitch)." % (
        peer[("physics", "mean_height")], pitch["mean_height"]))

    print("\n| scene load, flat | Godot 3 per object | Homeday per object |")
    print("|---|---|---|")
    for n in LOAD_SIZES:
        print("| %s objects | %.2f µs | %.2f µs |" % (
            format(n, ","), peer[("load", "ms_flat_%d" % n)] * 1e3 / n,
            core["BM_LoadScene/objects:%d/hierarchy:0" % n][0] / 1e3 / n))


def family_table(game):
    print("\n| family level | steady frame | game s per wall s (steady) | "
          "game s per wall s (3,600 s played, start-up included) | allocations per frame "
          "(malloc) | peak memory |")
    print("|---|---|---|---|---|---|")
    rss = []
    for level in FAMILY_LEVELS:
        ns, b = game["BM_FamilyLevelFrame/level:%d" % level]
        played, peak = scenario(family_script(level, 3600), 3600)
        rss.append(peak)
        print("| %d | %.2f µs | %.0f | %.0f | %.4f | %.1f MiB |" % (
            level, ns / 1e3, b["game_s_per_s"], played, b["allocs_per_frame"], peak))
    return max(rss)


def traffic_table(traffic):
    empty = traffic["BM_TrafficFrame/cars:0"][0]
    print("\n| traffic (280 fixed colliders) | frame | per car |")
    print("|---|---|---|")
    for cars in TRAFFIC_CARS:
        ns = traffic["BM_TrafficFrame/cars:%d" % cars][0]
        per_car = "%.2f µs" % ((ns - empty) / 1e3 / cars) if cars else "-"
        print("| %d cars | %.2f µs | %s |" % (cars, ns / 1e3, per_car))


def main():
    print("Measured on: " + machine() + "\n")
    print("Running the Godot 3 workloads...", file=sys.stderr)
    peer = {}
    peer.update(godot("update.gd", 60))
    peer.update(godot("timers.gd", 60))
    peer.update(godot("scene_load.gd", 60))
    peer.update(godot("pitch.gd", 50))
    print("Running the Homeday twins...", file=sys.stderr)
    core = benchmark("bench_core", [
        "BM_Update10000/10000", "BM_UpdateReadingFrameTime10000", "BM_TimedSequences10000/10000",
        "BM_LoadScene/objects:2000/hierarchy:1"] +
        ["BM_LoadScene/objects:%d/hierarchy:0" % n for n in LOAD_SIZES] +
        ["BM_TeardownWaitingSequences/100000", "BM_WaitingSequences10000"])
    physics = benchmark("bench_physics", ["BM_ThirtySpheresOnAPitch"])
    game = benchmark("bench_game", ["BM_MainMenuFrame", "BM_ArenaFrame"] +
                     ["BM_FamilyLevelFrame/level:%d" % level for level in FAMILY_LEVELS])
    traffic = benchmark("bench_traffic", ["BM_TrafficFrame/cars:%d" % n for n in TRAFFIC_CARS])

    peer_table(peer, core, physics)
    print("\nRunning the whole game...", file=sys.stderr)
    family_rss = family_table(game)
    traffic_table(traffic)

    startup, startup_rss = wall(["--headless", "--frames", "1"], runs=21)
    first_run, _ = wall(["--headless", "--frames", "1"], runs=5, fresh_store=True)
    menu, menu_rss = scenario("scene MainMenu\nwait 3600\n", 3600)
    arena_levels = 10
    arena_s, arena_rss = wall(["--headless", "--autoplay", "arena", str(arena_levels)],
                              runs=RUNS)
    _, check_rss = wall(["--arena-check", "1", "200", "--seeds", "20"])
    first_frame, frame_ms, window_rss, menu_drawing, start_drawing = windowed()
    teardown = core["BM_TeardownWaitingSequences/100000"][0] / 1e6
    waiting = core["BM_WaitingSequences10000"][0] / 1e3
    timed_update = core["BM_UpdateReadingFrameTime10000"][1]["ns_per_update"] * 1e9

    print("\n| whole game | measured |")
    print("|---|---|")
    print("| headless start-up (`--headless --frames 1`, median of 21) | %.1f ms |" %
          (startup * 1e3))
    print("| the same, first run (the store is created) | %.1f ms |" % (first_run * 1e3))
    print("| main menu, game seconds per wall second (3,600 s played, start-up included) "
          "| %.0f |" % menu)
    print("| arena levels per wall second (`--autoplay arena %d`) | %.1f |" %
          (arena_levels, arena_levels / arena_s))
    print("| an Update reading the frame time, 10,000 objects (per update) | %.2f ns |" %
          timed_update)
    print("| peak memory, headless (start-up, menu, arena bot) | %.1f MiB |" %
          max(startup_rss, menu_rss, arena_rss))
    print("| peak memory, headless family levels (the largest) | %.1f MiB |" % family_rss)
    print("| peak memory, `--arena-check 1 200 --seeds 20` | %.1f MiB |" % check_rss)
    print("| windowed start-up to the first frame (xvfb, llvmpipe) | %.0f ms |" % first_frame)
    print("| windowed frame time (work per frame, median of the --stats seconds) | %.2f ms |" %
          frame_ms)
    for label, drawing in (("main menu", menu_drawing),
                           ("the last second before the menu", start_drawing)):
        if drawing:
            print("| %s, windowed: draws per frame, shaded fragments per pixel | %.0f, %.2f |" %
                  ((label,) + drawing))
    print("| peak memory, windowed (start-up, ads, welcome panel, menu) | %.1f MiB |" %
          window_rss)
    print("| 100,000 waiting sequences torn down (scene unload + frame) | %.1f ms |" % teardown)
    print("| a frame with 10,000 sequences waiting, none due | %.2f µs |" % waiting)
    for name, label in (("BM_MainMenuFrame", "main menu"), ("BM_ArenaFrame", "arena level")):
        ns, b = game[name]
        print("| steady-state frame, %s: time, allocations (malloc) | %.2f µs, %.4f |" %
              (label, ns / 1e3, b["allocs_per_frame"]))


main()
