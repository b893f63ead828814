#!/usr/bin/env python3
"""Writes a PNG of each page of the trainer, cropped to its window:
start.png, ellipse.png, law1.png, law2.png, law3.png.

    tools/screenshots.py [--binary build/kepler] [--wm] [FOLDER]    (default out/screenshots)

Runs the program on a private Xvfb at 1152x864, the size the trainer asks for, presses
"старт" and the section buttons for real, and waits for each page to be painted."""

import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import xsession  # noqa: E402
from xsession import SECTION_BUTTONS, START_BUTTON, XSession, centre, lit_bars, wait_for  # noqa: E402

PAGES = [("ellipse.png", "эллипс"), ("law1.png", "I закон"), ("law2.png", "II закон"), ("law3.png", "III закон")]


def settled(x, window, ready):
    """Waits until ready(picture) holds on two screenshots in a row that are equal."""
    last = [None]

    def same():
        shot = x.shot(window)
        done = ready(shot) and last[0] is not None and shot.data == last[0].data
        last[0] = shot
        return done
    wait_for(same, "the page to be painted", interval=0.2)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default=os.path.join("out", "screenshots"))
    parser.add_argument("--binary", default=os.environ.get("KEPLER_BINARY", os.path.join("build", "kepler")))
    parser.add_argument("--wm", action="store_true", help="run under openbox and keep its frame")
    args = parser.parse_args()
    os.environ["KEPLER_BINARY"] = os.path.abspath(args.binary)
    os.environ.setdefault("KEPLER_REQUIRE_E2E", "1")  # a missing tool is an error here
    xsession.require("import", *(["openbox"] if args.wm else []))
    os.makedirs(args.folder, exist_ok=True)

    with XSession(1152, 864, wm=args.wm) as x:
        app = x.start_program()
        window = app.window
        outer = x.frame(window)

        def save(name):
            path = os.path.join(args.folder, name)
            x.save_png(path, *x.geometry(outer))
            print(path)

        settled(x, window, xsession.start_button_painted)
        save("start.png")
        x.click(window, *centre(START_BUTTON))
        for name, button in PAGES:
            if name != "ellipse.png":
                x.click(window, *centre(SECTION_BUTTONS[button]))
            settled(x, window, lambda p, b=button: lit_bars(p) == [b])
            save(name)
        x.focus(window)
        x.key("Escape")
        status = app.wait_exit()
        if status != 0:
            sys.exit(f"screenshots: the trainer ended with status {status}")


if __name__ == "__main__":
    main()
