#!/usr/bin/env python3
"""The label fonts of the packaged game, cut down to the characters it can show.

    subset_fonts.py gather --root SRC --out CHARS.txt
    subset_fonts.py build  --chars CHARS.txt --latin DejaVuSans.ttf --cjk NotoSansCJK-Regular.ttc \
                           --cjk-face 2 --out-dir Resources/Fonts
    subset_fonts.py check  --root SRC --fonts Resources/Fonts

The characters come from the source tree, so a caption added to a data file is covered at the next
build without a list to keep up by hand:
  - every string value of the JSON data files under assets/ and tours/ (comments are skipped),
  - every string literal of the C++ code under src/ (texts the code sets on labels, the console);
    comments of either are skipped.
Chinese promotion texts come from the promotion service and are not known at build time, so the
Chinese face also keeps the common simplified set: GB2312 levels 1 and 2 (rows 16-87, 6,763
characters) and its punctuation and full-width rows (1 and 3). The Latin face keeps Latin-1, Latin
Extended-A and the general punctuation block besides what the texts use.

`gather` rewrites its output only when the set changes, so an edit elsewhere in the tree does not
subset the fonts again. `build` stops with one line naming the file when a text of the data files
has a character neither source font draws, and leaves the previous fonts in place. `check` (a test)
reads the built fonts and fails when a text's character, or one of the fixed sets, is not in one of
them. Needs fontTools (Debian: fonttools).
"""

import argparse
import json
import logging
import os
import sys
import tempfile
from pathlib import Path

LATIN_FILE = "DejaVuSans.ttf"
CJK_FILE = "NotoSansCJKsc-Regular.otf"  # face 2 (simplified Chinese) of the Noto CJK collection, alone

# Ranges every packaged face keeps whatever the texts say: printable ASCII, Latin-1, Latin Extended-A
# and the general punctuation block (dashes, quotes, ellipsis) for the Latin face; the Chinese face
# keeps ASCII and Latin-1 too, since a label that mixes scripts is drawn whole in it.
LATIN_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x2000, 0x206F)]
# Of those, what DejaVu draws whole (it has no glyphs for the invisible isolates U+2065-2069).
LATIN_CHECKED = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x2000, 0x2064)]
CJK_RANGES = [(0x20, 0x7E), (0xA0, 0xFF)]
# Control characters are laid out, not drawn.
NO_GLYPH = set(range(0x20)) | {0x7F}

DATA_DIRS = ["assets", "tours"]
CODE_DIRS = ["src"]
CODE_SUFFIXES = {".cpp", ".h"}


def fail(message):
    print("fonts: " + message, file=sys.stderr)
    sys.exit(1)


def strings_of(text, code):
    """Every string (JSON: values and keys; C++: literals) of a text, skipping // and /* */ comments
    (which data files may carry too). In code, character literals are stepped over."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"' and not (code and text[j] == "\n"):
                j += 2 if text[j] == "\\" else 1
            try:
                out.append(json.loads(text[i : j + 1]))
            except ValueError:  # a C++ escape JSON does not know ("\x41", "\0"): taken as written
                out.append(text[i + 1 : j])
            i = j + 1
        elif code and c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        else:
            i += 1
    return out


def text_files(root):
    """(path, is_data) of every file the texts are gathered from, in a stable order."""
    files = []
    for d in DATA_DIRS:
        files += [(p, True) for p in sorted((root / d).rglob("*.json"))]
    for d in CODE_DIRS:
        files += [(p, False) for p in sorted((root / d).rglob("*")) if p.suffix in CODE_SUFFIXES]
    return files


def gather(root):
    """{character: first file using it} of the data files and of the code."""
    seen = {}
    for path, is_data in text_files(root):
        try:
            text = path.read_text(encoding="utf-8")
        except (OSError, UnicodeDecodeError) as e:
            fail(f"{path}: cannot read as UTF-8: {e}")
        for s in strings_of(text, not is_data):
            for ch in s:
                if ord(ch) not in NO_GLYPH:
                    seen.setdefault(ch, (path, is_data))
    return seen


def gb2312_common():
    """The hanzi of GB2312 levels 1 and 2 and its punctuation and full-width rows, as the codec gives."""
    out = set()
    for row in [1, 3] + list(range(16, 88)):
        for cell in range(1, 95):
            try:
                out.add(bytes([0xA0 + row, 0xA0 + cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # unassigned cells (the end of row 55, gaps in the symbol rows)
    return out


def expand(ranges):
    return {chr(c) for lo, hi in ranges for c in range(lo, hi + 1)}


def write_if_changed(path, content):
    path = Path(path)
    if path.exists() and path.read_text(encoding="utf-8") == content:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_suffix(path.suffix + ".tmp")
    tmp.write_text(content, encoding="utf-8")
    os.replace(tmp, path)


def cmd_gather(args):
    chars = gather(Path(args.root))
    data = "".join(sorted(c for c, (_, is_data) in chars.items() if is_data))
    code = "".join(sorted(c for c, (_, is_data) in chars.items() if not is_data))
    # Line 1: every character; line 2: those of the data files, which the build insists on.
    write_if_changed(args.out, "".join(sorted(set(data) | set(code))) + "\n" + data + "\n")


def open_font(path, face=0):
    from fontTools.ttLib import TTFont

    try:
        return TTFont(str(path), fontNumber=face, recalcTimestamp=False, lazy=False)
    except Exception as e:  # fontTools raises several kinds for a bad file
        fail(f"{path} (face {face}): cannot be read: {e}")


def cmap_of(font):
    return {chr(c) for c in font.getBestCmap()}


def subset(font, chars, hinting, out_path):
    from fontTools import subset as ftsubset

    options = ftsubset.Options()
    options.hinting = hinting
    options.notdef_outline = True  # a character the face lacks draws as a box, as in the full face
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.drop_tables += ["vhea", "vmtx", "VORG"]  # labels are laid out horizontally only
    sub = ftsubset.Subsetter(options)
    sub.populate(unicodes=sorted(ord(c) for c in chars))
    sub.subset(font)
    fd, tmp = tempfile.mkstemp(dir=out_path.parent, prefix=out_path.name + ".")
    os.close(fd)
    font.save(tmp)
    os.chmod(tmp, 0o644)
    os.replace(tmp, out_path)


def cmd_build(args):
    lines = Path(args.chars).read_text(encoding="utf-8").split("\n")
    texts, data = set(lines[0]), set(lines[1] if len(lines) > 1 else "")
    latin = open_font(args.latin)
    cjk = open_font(args.cjk, args.cjk_face)
    latin_has, cjk_has = cmap_of(latin), cmap_of(cjk)
    lacking = sorted(c for c in data if c not in latin_has and c not in cjk_has)
    if lacking:
        where = gather(Path(args.root)) if args.root else {}
        c = lacking[0]
        place = f" in {where[c][0]}" if c in where else ""
        fail(f"no font has U+{ord(c):04X} '{c}'{place}" + (f" (and {len(lacking) - 1} more)" if len(lacking) > 1 else ""))
    out = Path(args.out_dir)
    out.mkdir(parents=True, exist_ok=True)
    # The folder is this step's alone: a font an older build put there (the whole collection) goes.
    for old in out.iterdir():
        if old.name not in (LATIN_FILE, CJK_FILE) and old.is_file():
            old.unlink()
    # Hints are kept for the Latin face (small sizes, TrueType bytecode, 10 % of its size) and dropped
    # for the Chinese one (large captions only; 15 % of its size).
    subset(latin, expand(LATIN_RANGES) | texts, True, out / LATIN_FILE)
    subset(cjk, expand(CJK_RANGES) | gb2312_common() | texts, False, out / CJK_FILE)


def cmd_check(args):
    root, folder = Path(args.root), Path(args.fonts)
    fonts = {name: cmap_of(open_font(folder / name)) for name in (LATIN_FILE, CJK_FILE) if (folder / name).exists()}
    problems = [f"{folder / n} is not built" for n in (LATIN_FILE, CJK_FILE) if n not in fonts]
    if not problems:
        latin, cjk = fonts[LATIN_FILE], fonts[CJK_FILE]
        for c, (path, is_data) in sorted(gather(root).items()):
            if c in latin or c in cjk:
                continue
            line = f"U+{ord(c):04X} '{c}' of {path.relative_to(root)} is in no packaged font"
            if is_data:
                problems.append(line)
            else:  # a literal of the code may be a log line's or a comment's: reported, not refused
                print("fonts: warning: " + line, file=sys.stderr)
        for name, has, want in [(LATIN_FILE, latin, expand(LATIN_CHECKED)), (CJK_FILE, cjk, gb2312_common())]:
            missing = sorted(want - has)
            if missing:
                problems.append(f"{name} misses {len(missing)} of its fixed set, first U+{ord(missing[0]):04X}")
    for p in problems:
        print("fonts: " + p, file=sys.stderr)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    g = sub.add_parser("gather")
    g.add_argument("--root", required=True)
    g.add_argument("--out", required=True)
    b = sub.add_parser("build")
    b.add_argument("--chars", required=True)
    b.add_argument("--latin", required=True)
    b.add_argument("--cjk", required=True)
    b.add_argument("--cjk-face", type=int, default=0)
    b.add_argument("--out-dir", required=True)
    b.add_argument("--root", help="the source tree, to name the file of a character no font has")
    c = sub.add_parser("check")
    c.add_argument("--root", required=True)
    c.add_argument("--fonts", required=True)
    args = parser.parse_args()
    try:
        import fontTools  # noqa: F401
    except ImportError:
        fail("fontTools is not installed (Debian: fonttools; ./dino setup installs it)")
    # fontTools names each table it drops (a font editor's timestamp table); only errors matter here.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    if args.command == "gather":
        return cmd_gather(args) or 0
    if args.command == "build":
        return cmd_build(args) or 0
    return cmd_check(args)


if __name__ == "__main__":
    sys.exit(main())
