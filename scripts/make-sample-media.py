#!/usr/bin/env python3
"""Writes the pictures and rings of the sample root under resource/.

Small generated files stand in for the phone's artwork: a plain-coloured PNG
for every theme icon the phone shell's tables name and every menu icon the
menu files name, the XML-browser icons, the default pictures (contact
picture, wallpaper) and two short ring tones. Run it again after a table or
a menu file names a new icon; it rewrites every file it owns and nothing
else.

    python3 scripts/make-sample-media.py
"""
import math
import os
import re
import struct
import sys
import wave
import zlib

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.join(TOP, "resource")
THEME = "phone/resource/theme/MarloImage/"
XML_PICTURES = "phone/resource/xml_pic/"
ICON_TABLES = os.path.join(TOP, "src/app/phoneshell/src/ShellIcons.cpp")
MENU_FOLDER = os.path.join(ROOT, "config/menu")


def colour_of(name):
    """A steady colour per file name, so the icons can be told apart."""
    h = zlib.crc32(name.encode())
    return (64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F))


def png(width, height, rgb):
    """A plain RGB PNG with a one-pixel darker frame."""
    dark = tuple(c // 2 for c in rgb)
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            edge = x in (0, width - 1) or y in (0, height - 1)
            rows.extend(dark if edge else rgb)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)  # byte stuffing
                self.acc = 0
                self.count = 0

    def flush(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.out)


def jpeg(width, height, grey):
    """A baseline greyscale JPEG of one flat grey: every 8x8 block holds
    only its DC coefficient, with two tiny Huffman tables of our own."""
    dc = (grey - 128) * 8
    category = abs(dc).bit_length()
    blocks = ((width + 7) // 8) * ((height + 7) // 8)

    def segment(marker, data):
        return struct.pack(">BBH", 0xFF, marker, len(data) + 2) + data

    quant = segment(0xDB, b"\x00" + b"\x01" * 64)
    frame = segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    # DC table: category 0 -> "00", the flat grey's category -> "01".
    dc_counts = bytes([0, 2] + [0] * 14)
    dc_table = segment(0xC4, b"\x00" + dc_counts + bytes([0, category]))
    # AC table: only end-of-block, code "0".
    ac_counts = bytes([1] + [0] * 15)
    ac_table = segment(0xC4, b"\x10" + ac_counts + b"\x00")
    scan = segment(0xDA, b"\x01\x01\x00\x00\x3F\x00")
    bits = BitWriter()
    previous = 0
    for _ in range(blocks):
        diff = dc - previous
        previous = dc
        if diff == 0:
            bits.put(0b00, 2)
        else:
            bits.put(0b01, 2)
            value = diff if diff > 0 else diff + (1 << category) - 1
            bits.put(value, category)
        bits.put(0, 1)  # end of block
    jfif = segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    return (b"\xFF\xD8" + jfif + quant + frame + dc_table + ac_table + scan + bits.flush() +
            b"\xFF\xD9")


def ring(path, tones, seconds):
    """A short two-tone ring: 8 kHz, 16-bit mono PCM."""
    rate = 8000
    frames = bytearray()
    for n in range(int(rate * seconds)):
        t = n / rate
        on = (t % 1.0) < 0.6
        level = sum(math.sin(2 * math.pi * f * t) for f in tones) / len(tones) if on else 0.0
        frames.extend(struct.pack("<h", int(level * 9000)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def icon_names():
    """Theme icons of the shell's tables and of the menu files, and the XML
    browser icons, as paths under the sample root."""
    with open(ICON_TABLES, encoding="utf-8") as f:
        tables = f.read()
    names = set(THEME + n for n in re.findall(r'"(common/[A-Za-z0-9_/]+\.png)"', tables))
    names.update(XML_PICTURES + n for n in re.findall(r'"([A-Za-z0-9_-]+\.png)"', tables))
    for menu in sorted(os.listdir(MENU_FOLDER)):
        with open(os.path.join(MENU_FOLDER, menu), encoding="utf-8") as f:
            text = f.read()
        names.update(THEME + "common/menu/" + n
                     for n in re.findall(r'icon_name="([A-Za-z0-9_.-]+\.png)"', text))
    return sorted(names)


def main():
    names = icon_names()
    if not names:
        sys.exit("make-sample-media: no icon names found")
    for name in names:
        write(name, png(24, 24, colour_of(os.path.basename(name))))
    # Contact pictures: the system's own and the file-system default.
    write("phone/resource/sysdata/contact-image/contact_default.png", png(48, 48, (90, 120, 160)))
    write("phone/resource/sysdata/contact-image/contact_green.png", png(48, 48, (80, 150, 90)))
    write("phone/resource/default/contact_default.png", png(48, 48, (90, 120, 160)))
    # Wallpapers and photos: the fixed default and one of the system's own.
    write("phone/resource/sys-res/image/Default.jpg", jpeg(64, 48, 96))
    write("phone/resource/sysdata/wallpaper/Wallpaper1.jpg", jpeg(64, 48, 160))
    write("phone/resource/sysdata/ePhoto/Photo1.jpg", jpeg(64, 48, 128))
    for name, tones in (("Ring1.wav", (440, 480)), ("Ring2.wav", (620, 760))):
        path = os.path.join(ROOT, "phone/resource/sysdata/sound", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        ring(path, tones, 2.0)
    print("make-sample-media: %d icons, 3 contact pictures, 3 JPEGs, 2 rings" % len(names))


if __name__ == "__main__":
    main()
