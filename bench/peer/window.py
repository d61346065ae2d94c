"""Drives the windowed game under an X server (measure.py runs it with xvfb-run)
as a first-time player would: once the main menu is loaded, closes the app-open
ad over it and the welcome panel with xdotool clicks, then reads the --stats
lines of the bare menu. Prints one JSON object: the first-frame time, the median
work per frame, draws and shaded fragments per pixel of the menu and of the
last second before it (the start-up screens), and the peak memory.

    python3 window.py HOMEDAY
"""

import json
import re
import resource
import statistics
import subprocess
import sys
import tempfile
import time

HOMEDAY = sys.argv[1]
SIZE = (1280, 720)
# Where to click, in pixels from the top left of the window: on the ad's Close
# button and the welcome panel's button, each where the menu has no button, so
# a click that finds neither does nothing.
CLOSE_AD = (500, 610)
THANKS = (640, 510)
CLICKING_SECONDS = 5  # after the menu is loaded
MENU_SECONDS = 6  # --stats lines of the bare menu to read
DRAWING = re.compile(r"stats: ([0-9.]+) draws, ([0-9.]+) fragments per pixel")
TIMING = re.compile(r"stats: [0-9.]+ fps, ([0-9.]+) ms per frame")


def click(at):
    subprocess.run(["xdotool", "mousemove", str(at[0]), str(at[1]), "click", "1"], check=True)


def drive():
    result = {"start": None, "menu": [], "frame_ms": []}
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen(
            [HOMEDAY, "--data-dir", data, "--stats", "--window", "%dx%d" % SIZE, "--seconds", "90"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        menu_at, menu_from = None, None
        for line in game.stderr:
            now = time.monotonic()
            if m := re.search(r"first frame after ([0-9.]+) ms", line):
                result["first_frame_ms"] = float(m.group(1))
            elif 'scene "MainMenu" loaded' in line:
                menu_at = now
            elif m := DRAWING.search(line):  # follows its second's timing line
                figures = (float(m.group(1)), float(m.group(2)))
                if menu_at is None:
                    result["start"] = figures
                elif menu_from is not None and now >= menu_from:
                    result["menu"].append(figures)
                    if len(result["menu"]) >= MENU_SECONDS:
                        break
            elif m := TIMING.search(line):  # once a second
                result["frame_ms"].append(float(m.group(1)))
                if menu_at is not None and now - menu_at < CLICKING_SECONDS:
                    click(CLOSE_AD)
                    click(THANKS)
                    menu_from = now + 2
        game.terminate()
        game.wait()
    result["peak_mib"] = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    return result


json.dump(drive(), sys.stdout)
