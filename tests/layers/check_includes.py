#!/usr/bin/env python3
"""Checks that every #include of the program points down its layers.

The layers, lowest first: platform/, form/, quiz/, app/. A file may include its own
layer and the layers below it, and assets/ (the compiled-in pictures, which include
nothing of the program). The headers of Qt, libjpeg, giflib and Xlib are included in
platform/ only, directly or through a platform header that includes them.

Inside platform/ the folders keep an order of their own, lowest first: text/; pictures/
and x11/ beside each other; controls/; accessibility/; forms/. A folder may include its
own files and those of the folders below it.

    check_includes.py [ROOT]     checks the tree at ROOT (default: the repository)
    check_includes.py --self-test  checks the checker on small trees made for it
"""
import os
import re
import sys
import tempfile

LAYERS = ["platform", "form", "quiz", "app"]
PLATFORM_FOLDERS = {"text": 0, "pictures": 1, "x11": 1, "controls": 2, "accessibility": 3, "forms": 4}
SIDE_LIBRARIES = {"assets"}
# Headers of the libraries that only the platform layer links.
PLATFORM_ONLY = re.compile(r"^(Q[A-Za-z]*|Qt[A-Za-z]*/.*|jpeglib\.h|jerror\.h|gif_lib\.h|X11/.*|xcb/.*)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def includes_of(root):
    """Maps each source file (relative to root, with "/") to its includes, as
    (line number, bracket, target)."""
    files = {}
    for layer in LAYERS + sorted(SIDE_LIBRARIES):
        for folder, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8") as f:
                    files[rel] = [(n, m.group(1), m.group(2)) for n, line in enumerate(f, 1) if (m := INCLUDE.match(line))]
    return files


def platform_only_headers(files):
    """Maps each platform header that includes a platform-only library header, itself or
    through other platform headers, to one such library header."""
    exposed = {}
    changed = True
    while changed:
        changed = False
        for path, includes in files.items():
            if not path.startswith("platform/") or not path.endswith((".h", ".hpp")) or path in exposed:
                continue
            for _, bracket, target in includes:
                if bracket == "<":
                    via = target if PLATFORM_ONLY.match(target) else None
                else:
                    via = exposed.get(target)
                if via:
                    exposed[path] = via
                    changed = True
                    break
    return exposed


def violations(root):
    """Returns one line per include that breaks the rule, as "file:line: reason"."""
    files = includes_of(root)
    exposed = platform_only_headers(files)
    found = []
    for path in sorted(files):
        layer = path.split("/", 1)[0]
        for number, bracket, target in files[path]:
            reason = judge(layer, bracket, target, exposed)
            if not reason and layer == "platform" and bracket == '"' and target.startswith("platform/") \
                    and path.count("/") >= 2 and target.count("/") >= 2:
                reason = judge_platform_folder(path, target)
            if reason:
                found.append(f"{path}:{number}: {reason}")
    return found


def judge(layer, bracket, target, exposed):
    """Why `layer` may not include `target`, or None when it may."""
    if bracket == "<":
        if PLATFORM_ONLY.match(target) and layer != "platform":
            return f"<{target}> belongs to a library that only platform/ links"
        return None
    if layer != "platform" and target in exposed:
        return f'"{target}" includes <{exposed[target]}>, which only platform/ may use'
    first = target.split("/", 1)[0]
    if layer in SIDE_LIBRARIES:
        if first in LAYERS:
            return f'"{target}": {layer}/ includes nothing of the program\'s layers'
        return None
    if first in SIDE_LIBRARIES or first not in LAYERS:
        return None
    if LAYERS.index(first) > LAYERS.index(layer):
        return f'"{target}": {layer}/ may not include the layer above it ({first}/)'
    return None


def judge_platform_folder(path, target):
    """Why a platform file at `path` may not include the platform header `target`."""
    own, theirs = path.split("/")[1], target.split("/")[1]
    if own == theirs or own not in PLATFORM_FOLDERS or theirs not in PLATFORM_FOLDERS:
        return None
    if PLATFORM_FOLDERS[theirs] >= PLATFORM_FOLDERS[own]:
        return f'"{target}": platform/{own}/ may not include platform/{theirs}/, which is not below it'
    return None


def self_test():
    cases = [
        # (file, its text, the part of the expected complaint; None: no complaint)
        ("quiz/Bad.cpp", '#include "app/Unit1.h"\n', "quiz/ may not include the layer above it (app/)"),
        ("platform/x/Bad.h", '#include "form/Layout.h"\n', "platform/ may not include the layer above it (form/)"),
        ("form/Bad.h", '  #  include "quiz/ChoiceTask.h"\n', "form/ may not include the layer above it (quiz/)"),
        ("app/Bad.cpp", "#include <QWidget>\n", "<QWidget> belongs to a library that only platform/ links"),
        ("quiz/Bad2.cpp", "#include <QtCore/QString>\n", "<QtCore/QString>"),
        ("form/Bad2.h", "#include <X11/Xlib.h>\n", "<X11/Xlib.h>"),
        ("app/Bad2.cpp", "#include <jpeglib.h>\n", "<jpeglib.h>"),
        ("assets/Bad.h", '#include "platform/text/SysUtils.h"\n', "assets/ includes nothing"),
        ("app/Bad3.cpp", '#include "platform/x/Session.h"\n', '"platform/x/Session.h" includes <X11/Xlib.h>'),
        ("app/Good.cpp", '#include "quiz/ChoiceTask.h"\n#include "platform/forms/Form.h"\n#include <vector>\n', None),
        ("quiz/Good.cpp", '#include "form/Texts.h"\n#include "assets/Assets.h"\n// #include "app/Unit1.h"\n', None),
        ("form/Good.h", '#include "platform/x/Plain.h"\n', None),
        ("platform/x/Good.cpp", '#include <QWidget>\n#include <X11/Xlib.h>\n#include "assets/Assets.h"\n', None),
        # The order inside platform/.
        ("platform/controls/Bad.cpp", '#include "platform/forms/Application.h"\n',
         "platform/controls/ may not include platform/forms/"),
        ("platform/controls/Bad2.cpp", '#include "platform/accessibility/Accessibility.h"\n',
         "platform/controls/ may not include platform/accessibility/"),
        ("platform/accessibility/Bad.cpp", '#include "platform/forms/Form.h"\n',
         "platform/accessibility/ may not include platform/forms/"),
        ("platform/pictures/Bad.cpp", '#include "platform/x11/WinApi.h"\n', "platform/pictures/ may not include platform/x11/"),
        ("platform/forms/Good.cpp", '#include "platform/accessibility/Accessibility.h"\n#include "platform/x11/WinApi.h"\n'
         '#include "platform/controls/Controls.h"\n#include "platform/text/SysUtils.h"\n', None),
    ]
    failures = 0
    # Platform headers that the cases include: one reaches Xlib through another.
    platform = {
        "platform/x/Session.h": '#include "platform/x/Xlib.h"\n',
        "platform/x/Xlib.h": "#include <X11/Xlib.h>\n",
        "platform/x/Plain.h": "#include <cstdint>\n",
    }
    for path, text, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for name, content in {**platform, path: text}.items():
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                    f.write(content)
            found = [line for line in violations(root) if not line.startswith(tuple(platform))]
        if expected is None:
            ok = not found
        else:
            ok = len(found) == 1 and found[0].startswith(path + ":1: ") and expected in found[0]
        if not ok:
            failures += 1
            print(f"self-test {path}: expected {expected!r}, got {found}")
    print(f"self-test: {len(cases) - failures} of {len(cases)} cases as expected")
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layers")
        return 1
    print("every include points down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
