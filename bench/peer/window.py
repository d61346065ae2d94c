"""Drives the windowed game under an X server (measure.py runs it with xvfb-run)
as a first-time player would: closes each app-open ad and the welcome panel with
xdotool clicks, then reads the --stats lines of the main menu. Prints one JSON
object: the first-frame time, the median work per frame, draws and shaded
fragments per pixel of the menu and of the ad before it, and the peak memory.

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
# Where to click, in pixels from the top left of the window.
CLOSE_AD = (470, 592)  # the app-open ad's Close button
THANKS = (640, 510)  # the welcome panel's button, in a gap between the menu's buttons
MENU_SECONDS = 6  # --stats lines of the bare menu to read
DRAWING = re.compile(r"stats: ([0-9.]+) draws, ([0-9.]+) fragments per pixel")
TIMING = re.compile(r"stats: [0-9.]+ fps, ([0-9.]+) ms per frame")


def click(at):
    subprocess.run(["xdotool", "mousemove", str(at[0]), str(at[1]), "click", "1"], check=True)


def drive():
    result = {"ad": None, "menu": [], "frame_ms": []}
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen(
            [HOMEDAY, "--data-dir", data, "--stats", "--window", "%dx%d" % SIZE, "--seconds", "90"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        ad_open, menu_at, welcomed, menu_from = False, None, False, None
        for line in game.stderr:
            now = time.monotonic()
            if m := re.search(r"first frame after ([0-9.]+) ms", line):
                result["first_frame_ms"] = float(m.group(1))
            elif m := TIMING.search(line):
                result["frame_ms"].append(float(m.group(1)))
            elif "App open ad full screen content opened." in line:
                ad_open = True
                time.sleep(1)
            elif "App open ad full screen content closed." in line:
                ad_open = False
            elif 'scene "MainMenu" loaded' in line:
                menu_at = now
            elif m := DRAWING.search(line):
                figures = (float(m.group(1)), float(m.group(2)))
                if ad_open:
                    result["ad"] = figures
                    click(CLOSE_AD)
                elif menu_from is not None and now >= menu_from:
                    result["menu"].append(figures)
                    if len(result["menu"]) >= MENU_SECONDS:
                        break
                elif menu_at is not None and not welcomed and now - menu_at > 1:
                    click(THANKS)
                    welcomed = True
                    menu_from = now + 2
        game.terminate()
        game.wait()
    result["peak_mib"] = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    return result


json.dump(drive(), sys.stdout)
