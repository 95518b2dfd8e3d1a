#!/usr/bin/env python3
"""How far apart the seven ball colours are for colour-blind players, with and without symbols.

  python3 tools/cvd_symbols.py [--mean] [RESOURCES]   (default: resources/ of this tree)

Reads the balls at rest from imagelist2.png and imagelist2_symbols.png. For normal vision,
protanopia, deuteranopia and tritanopia (the Machado, Oliveira and Fernandes 2009 matrices at full
severity, applied in linear RGB, as the cvd-look tool does) and greyscale (the luminance alone),
each ball's body colour is its face, the most common colour of its pixels (the light tone of its
dithered shading), or with --mean the mean of all its pixels in linear RGB; two colours differ by
their CIEDE2000 distance in CIELAB (D65) after the simulation.

With symbols the body colours are the same, so their distance is too; the second cue is the
shape, which no colour vision changes. For it the table gives, for the closest pair of colours,
the number of pixels in which their two symbols' white insides differ when the balls are laid
one over the other (the symmetric difference of the two masks) against the pixels either covers,
and the smallest CIEDE2000 distance between a symbol's white inside or black edge and the body
of any ball, and, on the ball where it is weakest, the better of the two: how well the symbol
stands out on every ball in that vision (the edge carries it on the light balls, the inside on
the dark ones). Plain Python 3, no packages needed.
"""
import itertools
import math
import os
import struct
import sys
import zlib

COLOURS = ['magenta', 'blue', 'yellow', 'green', 'dark red', 'red', 'cyan']
SPRITE_W, SPRITE_H = 35, 25

MACHADO = {
    'protanopia': [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    'deuteranopia': [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    'tritanopia': [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}
VISIONS = ['normal', 'protanopia', 'deuteranopia', 'tritanopia', 'greyscale']


def read_png(path):
    """Pixels of an 8-bit PNG (grey, RGB, palette or RGBA, not interlaced) as rows of RGBA tuples."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit('%s: not a PNG file' % path)
    pos, idat, palette, alpha = 8, b'', None, None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour_type, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b'tRNS':
            alpha = list(body)
        elif kind == b'IDAT':
            idat += body
    channels = {0: 1, 2: 3, 3: 1, 6: 4}.get(colour_type)
    if depth != 8 or interlace or channels is None:
        sys.exit('%s: only 8-bit, non-interlaced grey, RGB, palette or RGBA files are read' % path)
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        row = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if colour_type == 0:
                row.append((px[0], px[0], px[0], 255))
            elif colour_type == 2:
                row.append((px[0], px[1], px[2], 255))
            elif colour_type == 3:
                a = alpha[px[0]] if alpha and px[0] < len(alpha) else 255
                row.append(palette[px[0]] + (a,))
            else:
                row.append(tuple(px))
        rows.append(row)
    return rows


def sprite(rows, index):
    return [row[index * SPRITE_W:(index + 1) * SPRITE_W] for row in rows]


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(linear, vision):
    """A linear RGB colour as seen in that vision, still linear."""
    if vision == 'normal':
        return linear
    if vision == 'greyscale':
        y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
        return (y, y, y)
    m = MACHADO[vision]
    return tuple(min(max(sum(m[i][j] * linear[j] for j in range(3)), 0.0), 1.0) for i in range(3))


def lab(linear):
    """CIELAB (D65) of a linear RGB colour, through sRGB's own primaries."""
    r, g, b = (to_linear(to_srgb(c) * 255.0) for c in linear)
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29
    fx, fy, fz = f(x), f(y), f(z)
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def ciede2000(lab1, lab2):
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    cm = (c1 + c2) / 2
    g = 0.5 * (1 - math.sqrt(cm ** 7 / (cm ** 7 + 25 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dl, dc = l2 - l1, c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    else:
        dh = h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360
    dhh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    lm, cmp_ = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    else:
        hm = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm)) +
         0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    dtheta = 30 * math.exp(-(((hm - 275) / 25) ** 2))
    rc = 2 * math.sqrt(cmp_ ** 7 / (cmp_ ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (lm - 50) ** 2 / math.sqrt(20 + (lm - 50) ** 2)
    sc, sh = 1 + 0.045 * cmp_, 1 + 0.015 * cmp_ * t
    rt = -math.sin(math.radians(2 * dtheta)) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 + rt * (dc / sc) * (dhh / sh))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    body = 'mean' if '--mean' in args else 'face'
    args = [a for a in args if a != '--mean']
    folder = args[0] if args else os.path.join(here, '..', 'resources')
    plain = read_png(os.path.join(folder, 'imagelist2.png'))
    symbols = read_png(os.path.join(folder, 'imagelist2_symbols.png'))
    cell = sprite(read_png(os.path.join(folder, 'imagelist1.png')), 0)

    bodies, masks, centres = [], [], []
    for colour in range(7):
        design, marked = sprite(plain, colour), sprite(symbols, colour)
        ball = [(x, y) for y in range(SPRITE_H) for x in range(SPRITE_W) if design[y][x][:3] != cell[y][x][:3]]
        if body == 'mean':
            linear = [tuple(to_linear(c) for c in design[y][x][:3]) for x, y in ball]
            bodies.append(tuple(sum(p[i] for p in linear) / len(linear) for i in range(3)))
        else:
            # The ball's face: its most common pixel colour, the light tone of its dithered shading.
            counts = {}
            for x, y in ball:
                counts[design[y][x][:3]] = counts.get(design[y][x][:3], 0) + 1
            face = max(counts, key=counts.get)
            bodies.append(tuple(to_linear(c) for c in face))
        drawn = [(x, y) for x, y in ball if marked[y][x][:3] != design[y][x][:3]]
        xs, ys = [x for x, _ in drawn], [y for _, y in drawn]
        centre = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)
        centres.append(centre)
        # The white inside, placed relative to the ball's own centre.
        masks.append({(x - centre[0], y - centre[1]) for x, y in drawn if marked[y][x][:3] == (255, 255, 255)})

    white, black = (1.0, 1.0, 1.0), (0.0, 0.0, 0.0)
    print('| Vision | Closest pairs of body colours (CIEDE2000) | Closest pair with symbols: '
          'its symbols differ in | Symbol on the body: least CIEDE2000 of white / black over the seven '
          'balls; on the ball where the better of the two is weakest |')
    print('|---|---|---|---|')
    for vision in VISIONS:
        seen = [lab(simulate(body, vision)) for body in bodies]
        pairs = sorted((ciede2000(seen[a], seen[b]), a, b) for a, b in itertools.combinations(range(7), 2))
        closest = ', '.join('%s / %s %.1f' % (COLOURS[a], COLOURS[b], d) for d, a, b in pairs[:3])
        d, a, b = pairs[0]
        differ = len(masks[a] ^ masks[b])
        covered = len(masks[a] | masks[b])
        fills = [ciede2000(lab(simulate(white, vision)), s) for s in seen]
        edges = [ciede2000(lab(simulate(black, vision)), s) for s in seen]
        better = min(range(7), key=lambda c: max(fills[c], edges[c]))
        print('| %s | %s | %s / %s: %d of %d pixels | %.1f / %.1f; the better of the two %.1f (%s) |' %
              (vision, closest, COLOURS[a], COLOURS[b], differ, covered, min(fills), min(edges),
               max(fills[better], edges[better]), COLOURS[better]))
    least = min((len(masks[a] ^ masks[b]), a, b) for a, b in itertools.combinations(range(7), 2))
    print()
    print('Most alike symbols of any pair: %s / %s, differing in %d pixels of their insides '
          '(sizes %s).' % (COLOURS[least[1]], COLOURS[least[2]], least[0], ', '.join(
              '%s %d' % (COLOURS[c], len(masks[c])) for c in range(7))))


if __name__ == '__main__':
    main()
