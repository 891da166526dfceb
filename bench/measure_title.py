#!/usr/bin/env python3
"""How soon Star Reef shows its title: from launch to the window's appearing and to the first drawn title
frame, in a 1024 x 768 window under Xvfb, read off the screen's pixels every millisecond or so.

    bench/measure_title.py [--game EXE] [--runs N] [--display :N]

Xvfb's root window is white here: the game's window appearing black shows as black pixels, its title as
neither white nor black. A first launch warms the file cache and is not counted; then N launches, each
with a new player's save folder, medians printed.
"""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class X11:
    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.dpy = None
        deadline = time.monotonic() + 10
        while not self.dpy and time.monotonic() < deadline:
            self.dpy = self.x.XOpenDisplay(display.encode())
            if not self.dpy:
                time.sleep(0.05)
        if not self.dpy:
            sys.exit(f"cannot open display {display}")
        self.root = self.x.XDefaultRootWindow(self.dpy)

    def pixels(self, points):
        """The colours (0xRRGGBB) of the screen at each point."""
        out = []
        for x, y in points:
            image = self.x.XGetImage(self.dpy, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
            out.append(self.x.XGetPixel(image, 0, 0) & 0xFFFFFF if image else 0xFFFFFF)
            if image:
                self.x.XDestroyImage(image)
        return out


def launch(game, display_x, points):
    data = tempfile.mkdtemp(prefix="starreef_title_")
    start = time.monotonic()
    proc = subprocess.Popen([game, "--data-dir", data, "--assets", os.path.join(ROOT, "data")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = drawn = None
    try:
        while time.monotonic() - start < 10:
            colours = display_x.pixels(points)
            now = (time.monotonic() - start) * 1000
            if shown is None and any(c != 0xFFFFFF for c in colours):
                shown = now
            if sum(c not in (0xFFFFFF, 0) for c in colours) >= 3:
                drawn = now
                if shown is None:
                    shown = now
                break
            time.sleep(0.0005)
    finally:
        proc.terminate()
        proc.wait()
        shutil.rmtree(data, ignore_errors=True)
    return shown, drawn


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "starreef"))
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--display", default=":58")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f"no game at {args.game}")
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x1024x24", "-wr", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        os.environ["DISPLAY"] = args.display
        x = X11(args.display)
        # The window, 1024 x 768, is centred on the 1280 x 1024 screen: points spread over it.
        points = [(128 + 1024 * i // 6, 128 + 768 * j // 4) for i in range(1, 6) for j in range(1, 4)]
        launch(args.game, x, points)  # warms the file cache
        shown, drawn = [], []
        for _ in range(args.runs):
            s, d = launch(args.game, x, points)
            if d is None:
                sys.exit("the title was not drawn within 10 s")
            shown.append(s)
            drawn.append(d)
        print("window shown, ms:      " + " ".join(f"{v:.0f}" for v in shown) + f"  median {statistics.median(shown):.0f}")
        print("title drawn, ms:       " + " ".join(f"{v:.0f}" for v in drawn) + f"  median {statistics.median(drawn):.0f}")
        black = [d - s for s, d in zip(shown, drawn)]
        print("black in between, ms:  " + " ".join(f"{v:.0f}" for v in black) + f"  median {statistics.median(black):.0f}")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
