#!/usr/bin/env python3
# Writes a tiny TrueType font for the font fuzzer to start from: the tables FreeType reads for a
# label (head, hhea, maxp, hmtx, cmap format 4, loca, glyf with a simple and a composite glyph, kern,
# name, post, OS/2), a few hundred bytes that the fuzzer can change in every field.
#   fuzz/make-font-seed.py OUT
import struct, sys

def box(x0, y0, x1, y1):
    # One contour of four on-curve points.
    flags = bytes([1, 1, 1, 1])
    xs = [x0, x1 - x0, 0, x0 - x1]
    ys = [y0, 0, y1 - y0, 0]
    data = struct.pack('>hhhhh', 1, x0, y0, x1, y1) + struct.pack('>HH', 3, 0) + flags
    data += b''.join(struct.pack('>h', v) for v in xs) + b''.join(struct.pack('>h', v) for v in ys)
    return data

def composite(glyph, dx, dy):
    return struct.pack('>hhhhh', -1, 0, 0, 600, 700) + struct.pack('>HHhh', 0x0001 | 0x0002, glyph, dx, dy)

glyphs = [b'', box(50, 0, 550, 700), box(40, 0, 560, 500), composite(1, 20, 0)]
glyphs = [g + b'\0' * (-len(g) % 4) for g in glyphs]
glyf = b''.join(glyphs)
offsets = [0]
for g in glyphs:
    offsets.append(offsets[-1] + len(g))
loca = b''.join(struct.pack('>I', o) for o in offsets)
n = len(glyphs)
head = struct.pack('>IIIIHHQQhhhhHHhhh', 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                   0, -200, 600, 800, 0, 8, 2, 1, 0)
hhea = struct.pack('>IhhhHhhhhhhhhhhhH', 0x00010000, 800, -200, 0, 600, 0, 0, 600, 1, 0, 0, 0, 0, 0, 0, 0, n)
maxp = struct.pack('>IHHHHHHHHHHHHHH', 0x00010000, n, 8, 1, 8, 1, 2, 0, 0, 0, 0, 0, 0, 1, 1)
hmtx = b''.join(struct.pack('>Hh', 600, 40) for _ in range(n))
# cmap format 4: '0' -> 3, 'A' -> 1, 'a' -> 2, then the end segment.
segments = [(0x30, 0x30, 3), (0x41, 0x41, 1), (0x61, 0x61, 2), (0xFFFF, 0xFFFF, 0)]
seg = len(segments)
sub = struct.pack('>HHHHHHH', 4, 0, 0, seg * 2, 2 * (1 << (seg.bit_length() - 1)), seg.bit_length() - 1,
                  2 * seg - 2 * (1 << (seg.bit_length() - 1)))
sub += b''.join(struct.pack('>H', e) for _, e, _ in segments) + b'\0\0'
sub += b''.join(struct.pack('>H', s) for s, _, _ in segments)
sub += b''.join(struct.pack('>h', (g - s) if g else 1) for s, _, g in segments)
sub += b''.join(struct.pack('>H', 0) for _ in segments)
sub = sub[:2] + struct.pack('>H', len(sub)) + sub[4:]
cmap = struct.pack('>HHHHI', 0, 1, 3, 1, 12) + sub
kern = struct.pack('>HHHHHHHHHHHh', 0, 1, 0, 20, 0x0001, 1, 6, 0, 0, 1, 2, -50)
name = struct.pack('>HHH', 0, 1, 6 + 12) + struct.pack('>HHHHHH', 3, 1, 0x409, 1, 4, 0) + 'Ab'.encode('utf-16-be')
post = struct.pack('>IIhhIIIII', 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
os2 = struct.pack('>HhHHHhhhhhhhhhhh', 1, 500, 400, 5, 0, 650, 700, 0, 140, 650, 700, 0, 480, 50, 250, 0)
os2 += b'\0' * 10 + b'\0' * 16 + b'VTRL' + struct.pack('>HHHhhhHH', 0x40, 0x30, 0x61, 800, -200, 0, 800, 200)
os2 += b'\0' * 8
tables = {b'OS/2': os2, b'cmap': cmap, b'glyf': glyf, b'head': head, b'hhea': hhea, b'hmtx': hmtx,
          b'kern': kern, b'loca': loca, b'maxp': maxp, b'name': name, b'post': post}
count = len(tables)
entry = 1 << (count.bit_length() - 1)
out = struct.pack('>IHHHH', 0x00010000, count, entry * 16, entry.bit_length() - 1, count * 16 - entry * 16)
offset = 12 + 16 * count
body = b''
for tag in sorted(tables):
    data = tables[tag]
    checksum = sum(struct.unpack('>%dI' % ((len(data) + 3) // 4), data + b'\0' * (-len(data) % 4))) & 0xFFFFFFFF
    out += struct.pack('>4sIII', tag, checksum, offset + len(body), len(data))
    body += data + b'\0' * (-len(data) % 4)
open(sys.argv[1], 'wb').write(out + body)
