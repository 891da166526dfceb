"""Aquarium backgrounds (sp_backgrounds), the title backdrop (sp_title) and the wait backdrop (sp_wait).

The scene is 2048 x 1536. The sand floor on which decorations stand spans y 1180 .. 1490; its back
edge lies a little above 1180. The top corners and the top centre carry the heads-up display, so
they stay calm: no bright detail there.
"""

import math
import random

from svgkit import Svg, fmt, mix, lighten, darken, smooth_path, rounded_star_path

W, H = 2048, 1536
FLOOR = 1135          # back edge of the sand


def hills(svg, base, amp, colour, seed, op=1.0, n=9, bottom=H, stroke=None, jag=0.0):
    rnd = random.Random(seed)
    pts = [(-40, bottom)]
    for i in range(n + 1):
        x = -40 + (W + 80) * i / n
        y = base - amp * (0.4 + 0.6 * rnd.random()) + (rnd.uniform(-jag, jag) if jag else 0)
        pts.append((x, y))
    pts.append((W + 40, bottom))
    d = smooth_path(pts[1:-1], closed=False)
    d = 'M-40 %d L%s %s' % (bottom, fmt(pts[1][0]), fmt(pts[1][1])) + d[d.index('C'):] + ' L%d %d Z' % (W + 40, bottom)
    svg.path(d, fill=colour, op=op, stroke=stroke, sw=3)


def rays(svg, n, colour, op, seed, spread=1.0, top_shift=0):
    rnd = random.Random(seed)
    for i in range(n):
        x = 200 + (W - 400) * (i + rnd.uniform(0.1, 0.9)) / n
        w0 = rnd.uniform(40, 110)
        w1 = w0 * rnd.uniform(2.5, 4.0)
        lean = rnd.uniform(-260, 260) * spread
        ln = rnd.uniform(900, 1250)
        g = svg.lin(0, 0, 0, ln, [(0, colour, op), (0.6, colour, op * 0.5), (1, colour, 0)])
        svg.poly([(x - w0 / 2 + top_shift, -10), (x + w0 / 2 + top_shift, -10), (x + lean + w1 / 2, ln),
                  (x + lean - w1 / 2, ln)], fill=g)


def sand(svg, top, c_back, c_front, seed, ripple, pebbles, wavy=18):
    rnd = random.Random(seed)
    pts = []
    for i in range(13):
        x = -40 + (W + 80) * i / 12
        pts.append((x, top + rnd.uniform(-wavy, wavy)))
    d = smooth_path(pts, closed=False)
    d += ' L%d %d L-40 %d Z' % (W + 40, H + 10, H + 10)
    g = svg.lin(0, top - 20, 0, H, [(0, c_back), (0.55, mix(c_back, c_front, 0.6)), (1, c_front)])
    svg.path(d, fill=g)
    # a soft light edge along the back of the sand
    svg.path(smooth_path([(x, y + 6) for x, y in pts], closed=False), stroke=lighten(c_back, 0.35), sw=10, op=0.45)
    # ripples
    for j in range(26):
        y = top + 50 + (H - top - 60) * (j / 26) ** 0.9 + rnd.uniform(-10, 10)
        x = rnd.uniform(-100, W - 200)
        ln = rnd.uniform(180, 420) * (0.7 + 0.6 * (y - top) / (H - top))
        amp = rnd.uniform(6, 14)
        d = 'M%s %s q%s %s %s 0 t%s 0' % (fmt(x), fmt(y), fmt(ln / 4), fmt(-amp), fmt(ln / 2), fmt(ln / 2))
        svg.path(d, stroke=ripple, sw=4 + 3 * (y - top) / (H - top), op=0.5)
    # the front edge of the floor: a darker lip with larger stones
    lip = []
    for i in range(17):
        x = -40 + (W + 80) * i / 16
        lip.append((x, 1500 + rnd.uniform(-8, 8)))
    d = smooth_path(lip, closed=False) + ' L%d %d L-40 %d Z' % (W + 40, H + 10, H + 10)
    svg.path(d, fill=darken(c_front, 0.12), op=0.7)
    svg.path(smooth_path(lip, closed=False), stroke=darken(c_front, 0.3), sw=4, op=0.5)
    for _ in range(22):
        x, y = rnd.uniform(0, W), rnd.uniform(1512, 1540)
        c = mix(rnd.choice(['#a8a2b8', '#c8b8a0', '#8aa0b8', '#b89a88']), c_front, 0.35)
        rx = rnd.uniform(18, 34)
        svg.ellipse(x, y, rx, rx * 0.55, fill=c, stroke=darken(c, 0.4), sw=3)
        svg.ellipse(x - rx * 0.3, y - rx * 0.2, rx * 0.35, rx * 0.14, fill='#ffffff', op=0.4)
    # pebbles
    for _ in range(pebbles):
        y = rnd.uniform(top + 40, 1490)
        k = 0.5 + (y - top) / (H - top)
        x = rnd.uniform(0, W)
        c = rnd.choice(['#a8a2b8', '#c8b8a0', '#8aa0b8', '#d8c8b0', '#b89a88'])
        c = mix(c, c_back, 0.3)
        rx, ry = rnd.uniform(8, 18) * k, rnd.uniform(5, 10) * k
        svg.ellipse(x, y, rx, ry, fill=c, stroke=darken(c, 0.35), sw=2)
        svg.ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.25, fill='#ffffff', op=0.45)


def caustics(svg, top, colour, op, seed, n=40):
    rnd = random.Random(seed)
    for _ in range(n):
        y = rnd.uniform(top + 30, H - 40)
        x = rnd.uniform(0, W)
        rx = rnd.uniform(40, 110) * (0.6 + (y - top) / (H - top))
        svg.ellipse(x, y, rx, rx * 0.22, fill=colour, op=op)


def weed(svg, x0, base, h, lean, w, colour, op=1.0, ol=None, phase=0.0):
    n = 16
    left, right = [], []
    for i in range(n + 1):
        u = i / n
        x = x0 + lean * u + 16 * math.sin(u * 5 + phase) * u
        y = base - h * u
        ww = w * (1 - u * 0.85)
        left.append((x - ww, y))
        right.append((x + ww, y))
    pts = left + list(reversed(right))
    svg.poly(pts, smooth=True, fill=colour, op=op, stroke=ol, sw=3)


def weed_clump(svg, x, base, h, colour, seed, op=1.0, ol=None, count=5, w=14):
    rnd = random.Random(seed)
    for i in range(count):
        weed(svg, x + rnd.uniform(-40, 40), base + rnd.uniform(0, 10), h * rnd.uniform(0.55, 1.0),
             rnd.uniform(-90, 90), w * rnd.uniform(0.7, 1.2), mix(colour, '#ffffff', rnd.uniform(0, 0.15)),
             op, ol, rnd.uniform(0, 6))


def coral_sil(svg, x, base, h, colour, seed, op=1.0):
    rnd = random.Random(seed)

    def grow(x, y, ang, ln, w, depth):
        x2 = x + ln * math.sin(math.radians(ang))
        y2 = y - ln * math.cos(math.radians(ang))
        svg.line(x, y, x2, y2, stroke=colour, sw=w, op=op)
        if depth:
            grow(x2, y2, ang - rnd.uniform(18, 34), ln * 0.75, w * 0.75, depth - 1)
            grow(x2, y2, ang + rnd.uniform(18, 34), ln * 0.75, w * 0.75, depth - 1)
        else:
            svg.circle(x2, y2, w * 0.5, fill=colour, op=op)
    grow(x, base, rnd.uniform(-10, 10), h * 0.36, h * 0.12, 3)


def fan_sil(svg, x, base, h, colour, seed, op=1.0):
    pts = [(x, base)]
    for i in range(15):
        a = math.radians(-165 + 150 * i / 14)
        pts.append((x + h * 0.7 * math.cos(a), base - 20 + h * math.sin(a)))
    svg.poly(pts, smooth=True, fill=colour, op=op * 0.45)
    rnd = random.Random(seed)

    def grow(x0, y0, ang, ln, w, depth):
        x1 = x0 + ln * math.cos(math.radians(ang)) * 0.7
        y1 = y0 + ln * math.sin(math.radians(ang))
        svg.line(x0, y0, x1, y1, stroke=colour, sw=w, op=op)
        if depth:
            grow(x1, y1, ang - 22 + rnd.uniform(-6, 6), ln * 0.78, max(3, w * 0.7), depth - 1)
            grow(x1, y1, ang + 22 + rnd.uniform(-6, 6), ln * 0.78, max(3, w * 0.7), depth - 1)
    grow(x, base, -90, h * 0.3, 12, 3)


def rock_sil(svg, x, base, w, h, colour, seed, op=1.0, stroke=None):
    rnd = random.Random(seed)
    pts = []
    for i in range(11):
        u = i / 10
        pts.append((x - w / 2 + w * u, base - h * math.sin(math.pi * u) ** 0.6 * rnd.uniform(0.8, 1.1)))
    pts.append((x + w / 2, base + 20))
    pts.append((x - w / 2, base + 20))
    svg.poly(pts, smooth=True, fill=colour, op=op, stroke=stroke, sw=4)


def particles(svg, n, colour, seed, op=0.6, rmax=5, ymin=120, ymax=1150):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(ymin, ymax)
        r = rnd.uniform(1.5, rmax)
        svg.circle(x, y, r * 2.6, fill=colour, op=op * 0.18)
        svg.circle(x, y, r, fill=colour, op=op)


def vignette(svg, colour, op=0.35):
    g = svg.rad(W / 2, H * 0.45, W * 0.75, [(0, colour, 0), (0.7, colour, 0), (1, colour, op)])
    svg.rect(0, 0, W, H, fill=g)


def water(svg, top, mid, bottom):
    g = svg.lin(0, 0, 0, H, [(0, top), (0.55, mid), (1, bottom)])
    svg.rect(0, 0, W, H, fill=g)
    # a soft surface glow at the top
    g = svg.lin(0, 0, 0, 260, [(0, '#ffffff', 0.22), (1, '#ffffff', 0)])
    svg.rect(0, 0, W, 260, fill=g)


def side_plants(svg, colour, ol, seed, h=460):
    weed_clump(svg, 60, FLOOR + 130, h, colour, seed, ol=ol, count=7, w=22)
    weed_clump(svg, 170, FLOOR + 150, h * 0.6, lighten(colour, 0.15), seed + 2, ol=ol, count=4, w=18)
    weed_clump(svg, W - 70, FLOOR + 120, h * 0.9, colour, seed + 1, ol=ol, count=7, w=22)
    weed_clump(svg, W - 190, FLOOR + 150, h * 0.55, lighten(colour, 0.15), seed + 3, ol=ol, count=4, w=18)


# ---------------------------------------------------------------- themes

def bg_starter(svg):
    water(svg, '#8fe0ff', '#4ab8ec', '#2a8ed0')
    rays(svg, 5, '#ffffff', 0.14, 1)
    hills(svg, FLOOR + 10, 60, '#5ab0e0', 2, op=0.6)
    sand(svg, FLOOR, '#ffe6a8', '#f0c070', 3, '#d8a860', 22)
    caustics(svg, FLOOR, '#ffffff', 0.12, 4, 20)
    rock_sil(svg, 300, FLOOR + 60, 220, 110, '#9aa8c0', 5, stroke='#4a5a78')
    rock_sil(svg, 1760, FLOOR + 50, 260, 130, '#a8b0c4', 6, stroke='#4a5a78')
    weed_clump(svg, 240, FLOOR + 70, 260, '#5ccf5a', 7, ol='#2a7a2a', count=3, w=14)
    weed_clump(svg, 1840, FLOOR + 60, 300, '#4cc24a', 8, ol='#2a7a2a', count=4, w=14)


def bg_default(svg):
    water(svg, '#6fd0f4', '#2f98d8', '#1a64a8')
    rays(svg, 7, '#ffffff', 0.12, 11)
    hills(svg, FLOOR - 40, 140, '#3a8cc8', 12, op=0.55, n=7)
    hills(svg, FLOOR + 10, 80, '#4aa0d4', 13, op=0.6)
    for x, s in ((520, 14), (1500, 15), (1100, 16)):
        weed_clump(svg, x, FLOOR + 20, 300, '#3a9ab8', s, op=0.6, count=4)
    sand(svg, FLOOR, '#f4dca0', '#d8a868', 17, '#c8965a', 40)
    caustics(svg, FLOOR, '#ffffff', 0.1, 18, 30)
    rock_sil(svg, 200, FLOOR + 80, 300, 150, '#8a96b0', 19, stroke='#3a4660')
    rock_sil(svg, 1880, FLOOR + 70, 320, 170, '#98a2b8', 20, stroke='#3a4660')
    side_plants(svg, '#4ac24a', '#1e6a24', 21)
    vignette(svg, '#0a2a50', 0.3)


def bg_reef(svg):
    water(svg, '#7ff0f0', '#2ac0d8', '#1890b8')
    rays(svg, 8, '#ffffff', 0.13, 31)
    hills(svg, FLOOR - 30, 120, '#40b0cc', 32, op=0.6, n=8)
    rnd = random.Random(33)
    for i in range(14):
        x = 80 + i * 145 + rnd.uniform(-30, 30)
        c = rnd.choice(['#ff8ab8', '#ffa86a', '#c890ff', '#ff6f9a', '#ffd06a'])
        c = mix(c, '#40b0cc', 0.45)
        if i % 3 == 0:
            fan_sil(svg, x, FLOOR + 30, rnd.uniform(150, 230), c, i, op=0.85)
        else:
            coral_sil(svg, x, FLOOR + 30, rnd.uniform(180, 280), c, i, op=0.85)
    sand(svg, FLOOR, '#fff4d8', '#f0d8a8', 34, '#dcc094', 30)
    caustics(svg, FLOOR, '#ffffff', 0.14, 35, 40)
    for x, c, s in ((120, '#ff6f9a', 36), (1930, '#ffa040', 37)):
        coral_sil(svg, x, FLOOR + 140, 380, c, s)
    weed_clump(svg, 330, FLOOR + 90, 240, '#3fcf7a', 38, ol='#1a7a4a', count=3)
    weed_clump(svg, 1700, FLOOR + 90, 260, '#3fcf7a', 39, ol='#1a7a4a', count=3)
    vignette(svg, '#0a4060', 0.25)


def bg_deep(svg):
    water(svg, '#1a3a7a', '#0e2050', '#060c26')
    rays(svg, 4, '#6ab0ff', 0.06, 41)
    hills(svg, FLOOR - 60, 180, '#0c1a44', 42, op=0.9, n=6)
    hills(svg, FLOOR, 90, '#112456', 43, op=0.9)
    particles(svg, 90, '#7ff8ff', 44, op=0.7, rmax=4)
    particles(svg, 30, '#ff9af0', 45, op=0.6, rmax=3)
    sand(svg, FLOOR, '#3a4a7a', '#1a2246', 46, '#24305a', 30)
    rnd = random.Random(47)
    for x in (180, 420, 1620, 1880):
        for k in range(5):
            px, h = x + rnd.uniform(-50, 50), rnd.uniform(120, 260)
            svg.line(px, FLOOR + 90, px + rnd.uniform(-30, 30), FLOOR + 90 - h, stroke='#2a5a8a', sw=6)
            svg.circle(px, FLOOR + 90 - h, 28, fill='#7ff8ff', op=0.2)
            svg.circle(px, FLOOR + 90 - h, 9, fill='#c8ffff', op=0.9)
    vignette(svg, '#000010', 0.5)


def bg_wreck(svg):
    water(svg, '#7ad8d0', '#2a9aa8', '#16607a')
    rays(svg, 6, '#ffffff', 0.1, 51)
    hills(svg, FLOOR - 20, 100, '#3a98a8', 52, op=0.6)
    # the wreck in the haze
    c = '#3a7a8a'
    svg.path('M980 1190 L1060 840 L1600 760 L1900 820 L1980 1010 L1880 1190 Z', fill=c, op=0.85)
    svg.path('M1180 820 L1200 360 L1228 360 L1220 812 Z', fill=c, op=0.85)
    svg.path('M1520 770 L1560 470 L1590 480 L1560 770 Z', fill=c, op=0.85)
    svg.path('M1080 470 L1360 430 L1360 446 L1080 488 Z', fill=c, op=0.85)
    svg.path('M1228 380 Q1300 470 1250 620', stroke=c, sw=5, op=0.7)
    for x in (1240, 1400, 1560, 1720):
        svg.circle(x, 930 + (x - 1240) * -0.05, 26, fill='#2a5a6a', op=0.9)
    svg.path('M1640 900 L1720 880 L1760 960 L1680 1000 Z', fill='#1e4a5a')
    sand(svg, FLOOR, '#e8d8a8', '#bfa070', 53, '#a88a5a', 40)
    caustics(svg, FLOOR, '#ffffff', 0.1, 54, 26)
    rock_sil(svg, 260, FLOOR + 90, 360, 160, '#6a8088', 55, stroke='#2a3a40')
    side_plants(svg, '#5aa83a', '#24501a', 56, h=380)
    vignette(svg, '#062a30', 0.35)


def bg_kelp(svg):
    water(svg, '#a8e8a0', '#4aa888', '#1e6a5a')
    rays(svg, 8, '#fffff0', 0.12, 61)
    rnd = random.Random(62)
    for layer, (c, op, w) in enumerate((('#5aa88a', 0.55, 10), ('#4a9a6a', 0.75, 14))):
        for i in range(9):
            x = 60 + i * 240 + rnd.uniform(-60, 60) + layer * 110
            h = rnd.uniform(640, 860)
            pts = [(x + 30 * math.sin(u * 5 + i) + u * rnd.uniform(-60, 60), FLOOR + 60 - h * u)
                   for u in [k / 12 for k in range(13)]]
            svg.path(smooth_path(pts, closed=False), stroke=c, sw=w, op=op)
            for k in range(2, 12):
                px, py = pts[k]
                s = 1 if k % 2 else -1
                svg.poly([(px, py), (px + s * 40, py - 40), (px + s * 90, py - 50), (px + s * 50, py - 16)],
                         smooth=True, fill=c, op=op)
    hills(svg, FLOOR + 20, 70, '#4a8a6a', 63, op=0.7)
    sand(svg, FLOOR, '#d8d0a0', '#a09868', 64, '#8a8458', 60)
    for x, s in ((220, 65), (900, 66), (1500, 67), (1900, 68)):
        rock_sil(svg, x, FLOOR + 100, 240, 110, '#7a8a78', s, stroke='#2a3a2a')
    weed_clump(svg, 60, FLOOR + 110, 520, '#8aa832', 69, ol='#3a4a10', count=4, w=16)
    weed_clump(svg, W - 60, FLOOR + 110, 480, '#8aa832', 70, ol='#3a4a10', count=4, w=16)
    vignette(svg, '#0a3020', 0.3)


def bg_lagoon(svg):
    water(svg, '#b8fff8', '#4ae0e8', '#18b0d0')
    # the surface shimmer
    rnd = random.Random(71)
    for _ in range(24):
        x, y = rnd.uniform(0, W), rnd.uniform(10, 120)
        svg.ellipse(x, y, rnd.uniform(60, 160), 6, fill='#ffffff', op=0.25)
    rays(svg, 10, '#ffffff', 0.17, 72, spread=0.6)
    hills(svg, FLOOR, 60, '#7ae8ec', 73, op=0.6)
    sand(svg, FLOOR + 20, '#fffaf0', '#ffe8c0', 74, '#f0d4a0', 30, wavy=10)
    caustics(svg, FLOOR, '#ffffff', 0.2, 75, 60)
    for x, c, s in ((300, '#ffd060', 76), (1650, '#ff8ab8', 77)):
        coral_sil(svg, x, FLOOR + 120, 260, c, s)
    starlist = [(520, FLOOR + 260, 30, '#ff8a4a'), (1380, FLOOR + 300, 26, '#ff5a8a')]
    for x, y, r, c in starlist:
        svg.path(rounded_star_path(x, y, r, r * 0.45), fill=c, stroke=darken(c, 0.4), sw=3)
    weed_clump(svg, 120, FLOOR + 120, 300, '#4ade7a', 78, ol='#1a8a4a', count=3)
    weed_clump(svg, 1900, FLOOR + 120, 320, '#4ade7a', 79, ol='#1a8a4a', count=3)


def bg_ice(svg):
    water(svg, '#e8fbff', '#a8e0f4', '#6ab0dc')
    rays(svg, 6, '#ffffff', 0.18, 81)
    # ice spires in the haze
    rnd = random.Random(82)
    for i in range(12):
        x = 60 + i * 180 + rnd.uniform(-40, 40)
        h = rnd.uniform(200, 520)
        w = rnd.uniform(90, 170)
        svg.poly([(x - w / 2, FLOOR + 40), (x - w * 0.15, FLOOR + 40 - h), (x + w * 0.1, FLOOR + 40 - h * 0.92),
                  (x + w / 2, FLOOR + 40)], fill='#c8ecfa', op=0.75, stroke='#ffffff', sw=4)
    sand(svg, FLOOR, '#ffffff', '#d8eef8', 83, '#b8d8ec', 20, wavy=12)
    for x, s in ((250, 84), (1800, 85)):
        for k in range(4):
            px = x + k * 60 - 90
            h = 180 + 60 * math.sin(k * 2 + s)
            svg.poly([(px - 30, FLOOR + 110), (px, FLOOR + 110 - h), (px + 30, FLOOR + 110)], smooth=False,
                     fill=svg.lin(px - 30, 0, px + 30, 0, [(0, '#ffffff'), (1, '#9ad8f4')]), stroke='#5aa8d8', sw=4)
    particles(svg, 70, '#ffffff', 86, op=0.8, rmax=4)
    vignette(svg, '#4a8ac0', 0.25)


def bg_volcano(svg):
    water(svg, '#6a3a6a', '#3a1a3a', '#1a0a1a')
    # the volcano in the haze with its glow
    g = svg.rad(1024, 560, 600, [(0, '#ff8a3a', 0.55), (1, '#ff3a1a', 0)])
    svg.rect(0, 0, W, H, fill=g)
    svg.path('M380 1190 L860 640 L960 600 L1090 600 L1190 650 L1680 1190 Z', fill='#2a1020', op=0.95)
    svg.path('M960 604 L930 760 L990 700 L1010 840 L1060 720 L1100 780 L1090 604 Z', fill='#ff6a1a', op=0.9)
    svg.ellipse(1025, 604, 70, 14, fill='#ffd06a')
    for i in range(6):
        svg.circle(1000 + i * 18 - 40, 540 - i * 60, 14 + i * 8, fill='#4a2a3a', op=0.5)
    hills(svg, FLOOR, 80, '#2a1424', 91, op=0.95)
    sand(svg, FLOOR, '#4a3040', '#24141e', 92, '#34202c', 40)
    rnd = random.Random(93)
    for _ in range(9):
        x, y = rnd.uniform(100, W - 100), rnd.uniform(FLOOR + 80, H - 40)
        pts = [(x, y)]
        for k in range(4):
            x += rnd.uniform(20, 60)
            y += rnd.uniform(-14, 14)
            pts.append((x, y))
        svg.path(smooth_path(pts, closed=False), stroke='#ff7a2a', sw=9, op=0.35)
        svg.path(smooth_path(pts, closed=False), stroke='#ffd06a', sw=3, op=0.9)
    particles(svg, 50, '#ffb06a', 94, op=0.7, rmax=3.5)
    for x in (180, 1880):
        rock_sil(svg, x, FLOOR + 90, 340, 170, '#3a2030', x, stroke='#12060e')
    vignette(svg, '#0a0008', 0.45)


def bg_crystal(svg):
    water(svg, '#a890f0', '#5a48b8', '#2a1a6a')
    rays(svg, 5, '#ffe8ff', 0.1, 101)
    hills(svg, FLOOR - 40, 160, '#4a3a9a', 102, op=0.7, n=7)
    rnd = random.Random(103)
    for i in range(16):
        x = 60 + i * 125 + rnd.uniform(-30, 30)
        h = rnd.uniform(120, 340)
        w = rnd.uniform(30, 60)
        c = rnd.choice(['#9af0ff', '#ffa8f0', '#c8a8ff', '#a8ffd8'])
        ang = rnd.uniform(-20, 20)
        svg.group('rotate(%s %s %s)' % (fmt(ang), fmt(x), fmt(FLOOR + 40)))
        svg.poly([(x - w, FLOOR + 40), (x - w, FLOOR + 40 - h * 0.8), (x, FLOOR + 40 - h), (x + w, FLOOR + 40 - h * 0.8),
                  (x + w, FLOOR + 40)], fill=mix(c, '#4a3a9a', 0.35), op=0.85, stroke=lighten(c, 0.4), sw=3)
        svg.end()
        svg.circle(x, FLOOR + 40 - h * 0.6, 60, fill=c, op=0.12)
    sand(svg, FLOOR, '#8a7ac8', '#4a3a8a', 104, '#6a5aaa', 30)
    particles(svg, 60, '#fff0ff', 105, op=0.8, rmax=3)
    vignette(svg, '#100830', 0.4)


THEMES = [
    ('starter tank', bg_starter),
    ('classic aquarium', bg_default),
    ('coral reef', bg_reef),
    ('deep sea', bg_deep),
    ('sunken ship', bg_wreck),
    ('kelp forest', bg_kelp),
    ('tropical lagoon', bg_lagoon),
    ('ice', bg_ice),
    ('volcano', bg_volcano),
    ('crystal cave', bg_crystal),
]


def background(i):
    svg = Svg(W, H)
    THEMES[i][1](svg)
    return svg


# ---------------------------------------------------------------- title and wait backdrops

def letter_strokes(ch):
    """Centre lines of chunky capital letters in a 100 x 140 box (y down)."""
    if ch == 'S':
        return ['M88 26 C74 2 14 0 14 38 C14 70 86 62 86 100 C86 142 22 142 10 114']
    if ch == 'T':
        return ['M8 10 L92 10', 'M50 10 L50 132']
    if ch == 'A':
        return ['M6 132 L44 14 Q50 0 56 14 L94 132', 'M24 90 L76 90']
    if ch == 'R':
        return ['M14 132 L14 12 L54 12 C96 12 96 72 54 72 L14 72', 'M54 72 L90 132']
    if ch == 'E':
        return ['M84 12 L14 12 L14 130 L86 130', 'M14 70 L70 70']
    if ch == 'F':
        return ['M86 12 L14 12 L14 132', 'M14 70 L72 70']
    return []


def logo(svg, x, y, scale):
    """The "Star Reef" logo drawn as shapes: chunky outlined letters and a big star."""
    word1, word2 = 'STAR', 'REEF'
    adv = 118
    letters = []
    for i, ch in enumerate(word1):
        letters.append((ch, x + i * adv * scale, y))
    for i, ch in enumerate(word2):
        letters.append((ch, x + (len(word1) * adv + 70 + i * adv) * scale, y))
    total = (len(word1) * adv + 70 + len(word2) * adv) * scale
    # plate behind the logo
    svg.rect(x - 80 * scale, y - 70 * scale, total + 140 * scale, 300 * scale, r=120 * scale,
             fill='#0a3a7a', op=0.35)
    layers = [(58, '#07257f', 1.0, 10), (40, None, 1.0, 0), (10, '#ffffff', 0.55, -7)]
    gold = svg.lin(0, 0, 0, 140, [(0, '#fff27a'), (0.5, '#ffc21a'), (1, '#ff7a1a')])
    for sw, colour, op, dy in layers:
        for ch, lx, ly in letters:
            fill = colour or gold
            d_list = letter_strokes(ch)
            for d in d_list:
                tr = 'translate(%s %s) scale(%s)' % (fmt(lx), fmt(ly + (dy * 0.3 if dy < 0 else 0) * scale),
                                                     fmt(scale))
                svg.add('<path d="%s" transform="%s" fill="none" stroke="%s" stroke-width="%s" '
                        'stroke-linecap="round" stroke-linejoin="round" opacity="%s"/>'
                        % (d, tr, fill, fmt(sw), fmt(op) if op < 1 else '1'))
    # the big star over the A
    sx, sy = x + (2 * adv + 50) * scale, y - 40 * scale
    for r, c in ((86, '#07257f'), (72, None)):
        fill = c or svg.rad(sx - 20 * scale, sy - 20 * scale, 90 * scale, [(0, '#fffbd0'), (0.5, '#ffe04a'), (1, '#ffa01a')])
        svg.path(rounded_star_path(sx, sy, r * scale, r * 0.48 * scale, 5, -90, 0.2), fill=fill)
    svg.ellipse(sx - 18 * scale, sy - 22 * scale, 16 * scale, 9 * scale, rotate=-30, fill='#ffffff', op=0.7)
    return total


def embed(svg, text, prefix, x, y, scale=1.0, flip=False):
    """Place another of the game's SVG images inside this one (its ids renamed so they stay apart)."""
    import re
    text = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), text)
    text = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (prefix, m.group(1)), text)
    defs = re.search(r'<defs>(.*?)</defs>', text, re.S)
    if defs:
        svg.defs.append(defs.group(1))
    inner = re.search(r'</defs>(.*)</svg>', text, re.S).group(1)
    w = int(re.search(r'width="(\d+)"', text).group(1))
    flip_t = ' translate(%d 0) scale(-1 1)' % w if flip else ''
    svg.add('<g transform="translate(%s %s) scale(%s)%s">%s</g>' % (fmt(x), fmt(y), fmt(scale), flip_t, inner))


def title(guests=()):
    """The title backdrop; guests are (svg text, x, y, scale, flip) of fish swimming about the logo."""
    svg = Svg(W, H)
    bg_reef(svg)
    for i, (text, x, y, scale, flip) in enumerate(guests):
        embed(svg, text, 'g%d' % i, x, y, scale, flip)
    # deepen the middle a little so the logo and button stand out
    g = svg.rad(W / 2, 560, 900, [(0, '#ffffff', 0.22), (1, '#ffffff', 0)])
    svg.rect(0, 0, W, H, fill=g)
    scale = 1.55
    total = (8 * 118 + 70) * scale
    logo(svg, (W - total) / 2 + 40 * scale, 300, scale)
    # sparkles around the logo
    for x, y, r in ((250, 250, 26), (1800, 300, 30), (1650, 140, 18), (420, 640, 20), (1560, 660, 22)):
        svg.poly([(x, y - r), (x + r * 0.22, y - r * 0.22), (x + r, y), (x + r * 0.22, y + r * 0.22), (x, y + r),
                  (x - r * 0.22, y + r * 0.22), (x - r, y), (x - r * 0.22, y - r * 0.22)], fill='#fffbe0', op=0.9)
    return svg


def wait():
    svg = Svg(W, H)
    water(svg, '#3a5aa8', '#22367a', '#121c4a')
    rays(svg, 5, '#c8d8ff', 0.08, 121)
    hills(svg, FLOOR - 40, 140, '#1c2c66', 122, op=0.8, n=7)
    sand(svg, FLOOR, '#5a6498', '#2a305a', 123, '#3a4272', 30)
    # the moon seen through the water
    g = svg.rad(1024, 230, 260, [(0, '#fffbe0', 0.5), (0.4, '#fff4c0', 0.2), (1, '#fff4c0', 0)])
    svg.circle(1024, 230, 260, fill=g)
    svg.circle(1024, 230, 90, fill='#fff8d8', op=0.75)
    svg.circle(1060, 210, 70, fill='#3a5aa8', op=0.55)
    particles(svg, 60, '#ffffff', 124, op=0.6, rmax=3, ymin=350)
    weed_clump(svg, 120, FLOOR + 110, 420, '#2a6a6a', 125, ol='#123a3a', count=5, w=16)
    weed_clump(svg, W - 120, FLOOR + 110, 400, '#2a6a6a', 126, ol='#123a3a', count=5, w=16)
    # sleeping "z"s rising from the plants
    for x, y, s in ((320, 700, 1.0), (380, 600, 0.75), (1720, 680, 1.0), (1660, 580, 0.75)):
        svg.path('M%s %s l%s 0 l%s %s l%s 0' % (fmt(x), fmt(y), fmt(40 * s), fmt(-40 * s), fmt(44 * s), fmt(40 * s)),
                 stroke='#ffffff', sw=9 * s, op=0.6)
    vignette(svg, '#050818', 0.45)
    return svg
