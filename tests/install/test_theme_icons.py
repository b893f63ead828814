"""The theme icons are the drawing program's output: a fresh run gives the committed
files, the 32x32 PNG has the embedded icon's pixels, and every other size is a rendering
of the same drawing at that size (close to the SVG drawn at that size by librsvg), not
the 32x32 icon scaled."""

import os
import re
import subprocess
import tempfile
import unittest

import install_check
from install_check import APP_ID, DATA, ICON_SIZES, SOURCE

THEME = os.path.join(DATA, "icons", "hicolor")
SVG = os.path.join(THEME, "scalable", "apps", f"{APP_ID}.svg")


def png(size, theme=THEME):
    return os.path.join(theme, f"{size}x{size}", "apps", f"{APP_ID}.png")


def pixels(path):
    """RGBA bytes, with the colour of fully transparent pixels cleared."""
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True, timeout=60).stdout
    cleared = bytearray()
    for i in range(0, len(raw), 4):
        cleared += raw[i:i + 4] if raw[i + 3] else b"\0\0\0\0"
    return bytes(cleared)


def rmse(a, b):
    """ImageMagick's normalised root-mean-square difference of two pictures, 0 to 1."""
    _, _, err = install_check.run("compare", "-metric", "RMSE", a, b, "null:", check=False)
    match = re.search(r"\(([0-9.e+-]+)\)", err)
    if not match:
        raise AssertionError(f"compare gave no measure: {err}")
    return float(match.group(1))


class ThemeIcons(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        install_check.require_tools("convert", "compare", "rsvg-convert")
        cls.tmp = tempfile.TemporaryDirectory()
        assets = os.path.join(cls.tmp.name, "assets")
        cls.fresh = os.path.join(cls.tmp.name, "hicolor")
        install_check.run(install_check.setting("KEPLER_DRAW_PICTURES"), assets, cls.fresh, env={"QT_QPA_PLATFORM": "offscreen"})
        cls.svg_at = {}
        for size in ICON_SIZES:
            cls.svg_at[size] = os.path.join(cls.tmp.name, f"svg{size}.png")
            install_check.run("rsvg-convert", "-w", str(size), "-h", str(size), SVG, "-o", cls.svg_at[size])

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_a_fresh_run_gives_the_committed_icons(self):
        self.assertEqual(install_check.files_under(self.fresh), install_check.files_under(THEME))
        with open(SVG, "rb") as committed, open(os.path.join(self.fresh, "scalable", "apps", f"{APP_ID}.svg"), "rb") as f:
            self.assertEqual(f.read(), committed.read())
        for size in ICON_SIZES:
            with self.subTest(size=size):
                self.assertEqual(install_check.png_size(png(size)), (size, size))
                self.assertEqual(pixels(png(size, self.fresh)), pixels(png(size)),
                                 "run tools/regenerate-assets.sh")

    def test_32_is_the_embedded_icon(self):
        self.assertEqual(pixels(png(32)), pixels(os.path.join(SOURCE, "assets", "MAINICON.ico")))

    def test_every_size_is_the_drawing_of_the_svg(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                # 32x32 is drawn without antialiasing, so its edges differ most.
                self.assertLess(rmse(png(size), self.svg_at[size]), 0.15 if size == 32 else 0.06)

    def test_large_sizes_are_drawn_not_scaled(self):
        upscaled = os.path.join(self.tmp.name, "upscaled.png")
        install_check.run("convert", png(32), "-scale", "256x256", upscaled)
        drawn, scaled = rmse(png(256), self.svg_at[256]), rmse(upscaled, self.svg_at[256])
        self.assertLess(drawn * 3, scaled)


if __name__ == "__main__":
    install_check.main()
