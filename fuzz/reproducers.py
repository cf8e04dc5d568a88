#!/usr/bin/env python3
"""Writes the hand-made hostile inputs of fuzz/corpus/<target>/repro-*: every input that once crashed,
froze or overflowed a reader, plus near relatives. The Ogg ones are cut from a sound of the build
(--build), so run this after a build; the files are committed, this only documents and remakes them."""
import argparse
import json
import pathlib
import struct
import zipfile
import io
import zlib

HUGE_DOUBLE = "1e400"  # beyond a double: the JSON reader refuses it
HUGE_INT = "2.2e25"  # a double, far beyond an int


def write(out: pathlib.Path, target: str, name: str, data):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"repro-{name}").write_bytes(data.encode() if isinstance(data, str) else data)


def json_files(out):
    rigid = '{"type": "RigidBody2D", "mass": %s}'
    camera = '{"type": "UICamera", "eventReceiverMask": %s}'
    for label, value in (("1e400", HUGE_DOUBLE), ("2.2e25", HUGE_INT), ("-2.2e25", "-" + HUGE_INT)):
        obj = '{"name": "Rock", "components": [%s, %s]}' % (rigid % value, camera % value)
        write(out, "template", f"fields-{label}.prefab.json", obj)
        write(out, "scene", f"fields-{label}.scene.json", '{"objects": [%s]}' % obj)
        write(out, "scene", f"gravity-{label}.scene.json", '{"gravity": [0, %s], "objects": []}' % value)
        write(out, "scene", f"override-{label}.scene.json",
              '{"objects": [{"template": "Prefabs/Ad/AdSpace", "overrides": {"UICamera": '
              '{"eventReceiverMask": %s}}, "set": {"": {"position": [%s, 0]}}}]}' % (value, value))
        write(out, "clip", f"event-time-{label}.anim.json",
              '{"length": 1, "events": [{"time": %s, "method": "Land"}]}' % value)
        write(out, "clip", f"length-{label}.anim.json", '{"length": %s}' % value)
        write(out, "controller", f"speed-{label}.controller.json",
              '{"states": {"Idle": {"clip": "Animations/idle", "speed": %s}}}' % value)
        write(out, "sprite", f"ppu-{label}.sprite.json",
              '{"texture": "Textures/forest/apple", "pixelsPerUnit": %s, "rect": [0, 0, %s, 1]}' % (value, value))
        write(out, "atlas", f"rect-{label}.atlas.json",
              '{"texture": "Textures/forest/apple", "sprites": {"a": [0, 0, %s, %s], "b": [%s, 0, 1, 1]}}' % (value, value, value))
        write(out, "promo", f"maxnum-{label}.json",
              '{"Type": 1, "GoogleMaxNum": %s, "AppMaxNum": %s, "ADItemMessages": []}' % (value, value))
    deep = "[" * 5000 + "]" * 5000
    for target in ("scene", "template", "clip", "controller", "sprite", "atlas", "promo"):
        write(out, target, "deep-nesting.json", deep)
    items = [{"AppID": i, "Name": f"app{i}", "GoogleAdd": f"https://example.invalid/{i}", "Type": 1}
             for i in range(1, 6)]
    write(out, "promo", "maxnum-two-billion.json",
          json.dumps({"Type": 1, "GoogleMaxNum": 2000000000, "AmazonMaxNum": 2000000000,
                      "HuaWeiMaxNum": 2000000000, "AppMaxNum": 2000000000, "ADItemMessages": items}))


def png_claiming(width, height):
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I4sII5B", 13, b"IHDR", width, height, 8, 6, 0, 0, 0) + b"\0" * 4


def jpeg_claiming(width, height):
    jpg = b"\xff\xd8" + b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0"
    jpg += b"\xff\xc0" + struct.pack(">HBHH", 17, 8, height, width)
    return jpg + b"\x33" * 200


def image_files(out):
    write(out, "image", "png-60000x60000.png", png_claiming(60000, 60000))
    write(out, "image", "png-5000x1.png", png_claiming(5000, 1))
    write(out, "image", "png-0x10.png", png_claiming(0, 10))
    write(out, "image", "png-4294967295-square.png", png_claiming(0xFFFFFFFF, 0xFFFFFFFF))
    write(out, "image", "jpeg-60000x60000.jpg", jpeg_claiming(60000, 60000))
    # A JPEG frame header claiming 272x272, then an SVG asking for 60000x60000: only the JPEG decoder
    # may read it (a decoder choosing by content once drew the SVG).
    write(out, "image", "svg-behind-jpeg-header.jpg",
          b"\xff\xd8\xff\xc0\x01\x11\x08\x01\x10\x01\x10"
          b'<svg xmlns="http://www.w3.org/2000/svg" width="60000" height="60000"></svg>')


def crc_ogg(data: bytes) -> int:
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def pages(data: bytes):
    """(offset, length) of each Ogg page."""
    at, found = 0, []
    while at + 27 <= len(data) and data[at:at + 4] == b"OggS":
        segments = data[at + 26]
        length = 27 + segments + sum(data[at + 27:at + 27 + segments])
        found.append((at, length))
        at += length
    return found


def rechecksum(data: bytearray):
    for at, length in pages(data):
        data[at + 22:at + 26] = b"\0\0\0\0"
        data[at + 22:at + 26] = struct.pack("<I", crc_ogg(bytes(data[at:at + length])))


def ogg_files(out, good: bytes):
    comment = good.find(b"\x03vorbis")
    vendor = struct.unpack_from("<I", good, comment + 7)[0]
    raw = bytearray(good)
    raw[comment + 7 + 3] ^= 0x40  # the comment header's vendor length, checksum left stale
    write(out, "audio", "comment-length-changed.ogg", bytes(raw))
    rechecked = bytearray(raw)
    rechecksum(rechecked)
    write(out, "audio", "comment-length-changed-checksum-redone.ogg", bytes(rechecked))
    count = bytearray(good)
    count[comment + 7 + 4 + vendor + 3] = 0xFF  # the comment count made huge
    rechecksum(count)
    write(out, "audio", "comment-count-huge.ogg", bytes(count))
    last_at, _ = pages(good)[-1]
    length = bytearray(good)
    length[last_at + 6:last_at + 14] = struct.pack("<q", 1 << 40)  # the stream claims years
    rechecksum(length)
    write(out, "audio", "granule-huge.ogg", bytes(length))
    write(out, "audio", "truncated-half.ogg", good[:len(good) // 2])
    write(out, "audio", "cut-in-headers.ogg", good[:60])
    x, garbage = 12345, bytearray(b"OggS")
    while len(garbage) < 4096:
        x = (x * 1103515245 + 12345) & 0xFFFFFFFF
        garbage.append((x >> 24) & 0xFF)
    write(out, "audio", "garbage.ogg", bytes(garbage))
    return bytes(rechecked)


def zip_of(files):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in files:
            info = zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    return buffer.getvalue()


def entries_of(files):
    return b"".join(name.encode() + b"\n" + struct.pack("<I", len(data)) + data for name, data in files)


def bundle_files(out, damaged_ogg: bytes):
    def manifest(kind, main, entries):
        return json.dumps({"format": "dino-bundle", "formatVersion": 1, "kind": kind, "main": main,
                           "name": main.rsplit("/", 1)[-1],
                           "entries": [{"file": f, "name": p.rsplit("/", 1)[-1], "path": p, "type": t}
                                       for f, p, t in entries]}).encode()
    scene = b'{"objects": [{"name": "a", "components": [{"type": "RigidBody2D", "mass": 1e400}]}]}'
    cases = {
        "scene-1e400": [("manifest.json", manifest("scene", "Scenes/fuzz", [
            ("Scenes/fuzz.scene.json", "Scenes/fuzz", "Scene")])), ("Scenes/fuzz.scene.json", scene)],
        "template-2.2e25": [("manifest.json", manifest("template", "Prefabs/rock", [
            ("Prefabs/rock.prefab.json", "Prefabs/rock", "Template")])),
            ("Prefabs/rock.prefab.json",
             b'{"name": "rock", "components": [{"type": "UICamera", "eventReceiverMask": 2.2e25}]}')],
        "damaged-ogg": [("manifest.json", manifest("template", "Prefabs/noise", [
            ("Prefabs/noise.prefab.json", "Prefabs/noise", "Template"),
            ("Audios/noise.ogg", "Audios/noise", "AudioClip")])),
            ("Prefabs/noise.prefab.json", b'{"name": "noise"}'), ("Audios/noise.ogg", damaged_ogg)],
        "huge-png": [("manifest.json", manifest("template", "Prefabs/pic", [
            ("Prefabs/pic.prefab.json", "Prefabs/pic", "Template"),
            ("Textures/pic.png", "Textures/pic", "Texture")])),
            ("Prefabs/pic.prefab.json", b'{"name": "pic"}'), ("Textures/pic.png", png_claiming(60000, 60000))],
    }
    for name, files in cases.items():
        write(out, "bundle", f"{name}.dinobnd", zip_of(files))
        write(out, "bundle_contents", f"{name}.entries", entries_of(files))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--build", type=pathlib.Path, required=True)
    ap.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).parent / "corpus")
    args = ap.parse_args()
    json_files(args.out)
    image_files(args.out)
    damaged = ogg_files(args.out, (args.build / "Resources/Audios/bubble-pop.ogg").read_bytes())
    bundle_files(args.out, damaged)


if __name__ == "__main__":
    main()
