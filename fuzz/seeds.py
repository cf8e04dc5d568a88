#!/usr/bin/env python3
"""Derives the fuzz targets' seeds from the game's own files: the data files under assets/ and what the
build made in its Resources folder and bundle stage. Writes <out>/<target>/ afresh, a bounded number of
the smallest files per target (small seeds fuzz fastest), and the bundles' files in the flat form the
bundle_contents target reads (fuzz/BundleEntries.h). Nothing here is committed; see fuzz/corpus/."""
import argparse
import pathlib
import shutil
import struct
import zipfile

# target: (roots relative to the source (src:) or build (build:) folder, file suffixes, how many at most)
TARGETS = {
    "scene": (["src:assets/Scenes"], [".scene.json"], 40),
    "template": (["build:Resources"], [".prefab.json"], 60),
    "clip": (["build:Resources"], [".anim.json"], 60),
    "controller": (["build:Resources"], [".controller.json"], 40),
    "sprite": (["build:Resources"], [".sprite.json"], 40),
    "atlas": (["build:Resources"], [".atlas.json"], 20),
    "image": (["build:Resources"], [".png", ".jpg"], 30),
    "audio": (["build:Resources"], [".ogg", ".wav"], 12),
    "promo": (["src:assets/promo", "build:promo"], [".json"], 10),
    "bundle": (["build:tools/streaming/stage"], [".dinobnd"], 20),
    "bundle_contents": (["build:tools/streaming/stage"], [".dinobnd"], 20),
}


def entries_of(bundle: pathlib.Path) -> bytes:
    out = bytearray()
    with zipfile.ZipFile(bundle) as z:
        for info in z.infolist():
            data = z.read(info)
            out += info.filename.encode() + b"\n" + struct.pack("<I", len(data)) + data
    return bytes(out)


def candidates(roots, suffixes, source: pathlib.Path, build: pathlib.Path):
    files = []
    for root in roots:
        base, rel = root.split(":", 1)
        folder = (source if base == "src" else build) / rel
        if folder.is_dir():
            files += [f for f in folder.rglob("*") if f.is_file() and f.name.endswith(tuple(suffixes))]
    return sorted(set(files), key=lambda f: (f.stat().st_size, str(f)))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--source", type=pathlib.Path, required=True)
    ap.add_argument("--build", type=pathlib.Path, required=True)
    ap.add_argument("--out", type=pathlib.Path, required=True)
    args = ap.parse_args()
    for target, (roots, suffixes, most) in TARGETS.items():
        folder = args.out / target
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        files = candidates(roots, suffixes, args.source, args.build)[:most]
        for i, f in enumerate(files):
            dest = folder / f"{i:03d}-{f.name}"
            if target == "bundle_contents":
                dest.write_bytes(entries_of(f))
            else:
                shutil.copyfile(f, dest)
        print(f"seeds: {target}: {len(files)} files")
        if not files:
            raise SystemExit(f"seeds: no {'/'.join(suffixes)} file found for {target} under {roots}")


if __name__ == "__main__":
    main()
