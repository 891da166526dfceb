"""The aquarium decorations sp_deco_1 .. sp_deco_30.

Each is drawn with (0, 0) at the point where it stands on the floor (the sprite origin, bottom
centre), y growing downwards, so the drawing lies at negative y.
"""

import math
import random

from svgkit import fmt, fmt2, mix, lighten, darken, outline_of, rot, star_points, rounded_star_path
from fishkit import Canvas, draw_sparkles
from creatures import tube
from fish import add_glow

GOLD, GOLD2, GOLD_OL = '#ffd23f', '#fff1a0', '#8a5a00'


def shadow(cv, w):
    cv.oval(0, -2, w * 0.55, 12, fill='#0a2a40', op=0.3, core=False)


def rock(cv, cx, cy, rx, ry, colour, seed=1, ol=None, spots=True):
    ol = ol or outline_of(colour, 0.5)
    rnd = random.Random(seed)
    pts = []
    n = 14
    for i in range(n):
        a = math.pi * 2 * i / n
        k = 1 + rnd.uniform(-0.08, 0.08)
        y = cy + ry * math.sin(a) * k
        pts.append((cx + rx * math.cos(a) * k, min(y, cy + ry * 0.55)))
    g = cv.lin(0, cy - ry, 0, cy + ry * 0.6, [(0, lighten(colour, 0.25)), (1, darken(colour, 0.15))])
    cv.shape(pts, fill=g, stroke=ol, sw=4)
    cv.oval(cx - rx * 0.3, cy - ry * 0.45, rx * 0.35, ry * 0.16, rotate=-12, fill='#ffffff', op=0.3)
    if spots:
        for _ in range(3):
            cv.disc(cx + rnd.uniform(-0.5, 0.5) * rx, cy + rnd.uniform(-0.3, 0.3) * ry, rnd.uniform(2, 4.5),
                    fill=darken(colour, 0.25), op=0.5)


def branch(cv, pts, w0, w1, colour, ol, sw=3.5):
    n = len(pts)
    cen = []
    # resample into a smooth centre line
    for i in range(n - 1):
        for j in range(6):
            u = j / 6
            cen.append((pts[i][0] + (pts[i + 1][0] - pts[i][0]) * u, pts[i][1] + (pts[i + 1][1] - pts[i][1]) * u))
    cen.append(pts[-1])
    wid = [w0 + (w1 - w0) * i / (len(cen) - 1) for i in range(len(cen))]
    cv.shape(tube(cen, wid), fill=colour, stroke=ol, sw=sw)
    cv.disc(pts[-1][0], pts[-1][1], w1, fill=colour, stroke=ol, sw=sw)
    cv.disc(pts[-1][0], pts[-1][1], w1 - sw / 2 - 0.5, fill=colour)


def bubbles(cv, spots, ol='#2a6a9a'):
    for x, y, r in spots:
        g = cv.rad(x - r * 0.35, y - r * 0.35, r * 1.2, [(0, '#ffffff', 0.9), (0.6, '#bfefff', 0.45), (1, '#7fd8ff', 0.3)])
        cv.disc(x, y, r, fill=g, stroke='#ffffff', sw=2.2, op=0.95)
        cv.disc(x - r * 0.35, y - r * 0.35, r * 0.25, fill='#ffffff')


def premium(cv, at, colour='#ffe27a', spots=None, phase=0.0):
    add_glow(cv, at, colour, pad=22, op=0.55)
    if spots:
        draw_sparkles(cv, spots, phase)


# ---------------------------------------------------------------- the decorations

def d1(cv):  # pebble pile
    shadow(cv, 200)
    for cx, cy, rx, ry, c, s in ((-60, -26, 44, 30, '#8c96a8', 1), (52, -24, 46, 28, '#a89a86', 2),
                                  (-8, -52, 46, 36, '#7f8fa6', 3), (-36, -18, 30, 20, '#b8a88c', 4),
                                  (24, -16, 30, 18, '#6f8aa6', 5), (72, -12, 22, 14, '#c0b2a0', 6),
                                  (-84, -10, 20, 12, '#9aa8b8', 7)):
        rock(cv, cx, cy, rx, ry, c, s)


def seaweed_leaf(cv, x0, h, lean, w, colour, ol, phase=0.0):
    cen, wid = [], []
    for i in range(20):
        u = i / 19
        cen.append((x0 + lean * u + 12 * math.sin(u * 6 + phase) * u, -u * h))
        wid.append(w * (0.5 + 0.7 * math.sin(math.pi * min(1, u * 1.15)) ** 0.7) * (1 - u * 0.6) + 1.5)
    cv.shape(tube(cen, wid), fill=cv.lin(0, 0, 0, -h, [(0, darken(colour, 0.2)), (1, lighten(colour, 0.25))]),
             stroke=ol, sw=3.5)
    cv.shape(cen[2:-2], closed=False, stroke=lighten(colour, 0.45), sw=2.5, op=0.6)


def d2(cv):  # seaweed
    shadow(cv, 160)
    ol = '#144a1a'
    for x0, h, lean, w, c, ph in ((-40, 230, -30, 14, '#3fae3a', 0.5), (30, 260, 40, 15, '#4cc24a', 2.0),
                                  (-5, 300, 10, 16, '#5fd35a', 4.0), (50, 170, 50, 12, '#3a9e3a', 1.0),
                                  (-60, 160, -50, 12, '#46b848', 3.0)):
        seaweed_leaf(cv, x0, h, lean, w, c, ol, ph)
    rock(cv, 0, -14, 60, 18, '#8f8a7a', 11)


def d3(cv):  # premium golden treasure chest
    at = len(cv.body)
    shadow(cv, 260)
    ol = '#5a2a08'
    wood, wood2 = '#b8682a', '#e09048'
    # open lid behind
    lid = [(-110, -120), (-100, -190), (-60, -215), (60, -215), (100, -190), (110, -120)]
    cv.shape(lid, smooth=False, fill=cv.lin(0, -215, 0, -120, [(0, wood2), (1, wood)]), stroke=ol, sw=5)
    cv.shape([(-96, -128), (-88, -182), (88, -182), (96, -128)], smooth=False, fill='#6a2a10', stroke=ol, sw=3)
    # treasure heap
    cv.shape([(-104, -112), (-80, -150), (-40, -170), (0, -178), (40, -170), (84, -148), (104, -112)],
             fill=cv.lin(0, -178, 0, -110, [(0, GOLD2), (1, '#f0a010')]), stroke=GOLD_OL, sw=4)
    rnd = random.Random(3)
    for i in range(16):
        x = rnd.uniform(-86, 86)
        y = -120 - (60 - abs(x) * 0.5) * rnd.uniform(0.3, 1)
        cv.oval(x, y, 11, 5, fill=GOLD, stroke=GOLD_OL, sw=2)
    for x, y, c in ((-40, -150, '#ff3a6a'), (30, -162, '#3ad0ff'), (60, -136, '#6aff6a'), (-70, -128, '#c05aff')):
        cv.shape([(x, y - 14), (x + 12, y), (x, y + 12), (x - 12, y)], smooth=False, fill=c, stroke=darken(c, 0.5), sw=2.5)
        cv.shape([(x, y - 14), (x + 5, y - 2), (x - 5, y - 2)], smooth=False, fill='#ffffff', op=0.6)
    # box
    box = [(-120, -120), (120, -120), (112, -10), (-112, -10)]
    cv.shape(box, smooth=False, fill=cv.lin(0, -120, 0, -10, [(0, wood2), (1, wood)]), stroke=ol, sw=5)
    for y in (-84, -48):
        cv.line(-116, y, 116, y, stroke=darken(wood, 0.3), sw=3, op=0.6)
    for x in (-96, 96):
        cv.shape([(x - 12, -122), (x + 12, -122), (x + 11, -10), (x - 11, -10)], smooth=False,
                 fill=cv.lin(0, -120, 0, -10, [(0, GOLD2), (1, GOLD)]), stroke=GOLD_OL, sw=3)
    cv.shape([(-124, -126), (124, -126), (124, -108), (-124, -108)], smooth=False, fill=GOLD, stroke=GOLD_OL, sw=3)
    cv.rect(-20, -100, 40, 44, r=8, fill=GOLD, stroke=GOLD_OL, sw=3)
    cv.disc(0, -84, 6, fill=GOLD_OL)
    cv.rect(-3, -84, 6, 16, fill=GOLD_OL)
    premium(cv, at, '#ffe066', [(-130, -190, 14, 0), (120, -220, 16, 2), (140, -100, 12, 4), (-40, -240, 11, 5),
                                (60, -195, 9, 1)])


def d4(cv):  # pink branching coral
    shadow(cv, 200)
    ol = '#8a1a4a'
    c = '#ff6fa8'
    tips = []

    def grow(x, y, ang, ln, w, depth, seed):
        rnd = random.Random(seed)
        pts = [(x, y)]
        for i in range(3):
            ang += rnd.uniform(-12, 12)
            x += ln / 3 * math.sin(math.radians(ang))
            y -= ln / 3 * math.cos(math.radians(ang))
            pts.append((x, y))
        branch(cv, pts, w, w * 0.75, mix(c, '#ffb0d0', 0.15 * (3 - depth)), ol)
        if depth > 0:
            grow(x, y, ang - 28, ln * 0.72, w * 0.72, depth - 1, seed * 3 + 1)
            grow(x, y, ang + 26, ln * 0.7, w * 0.72, depth - 1, seed * 3 + 2)
        else:
            tips.append((x, y, w * 0.75))

    grow(-20, -4, -12, 100, 20, 2, 1)
    grow(26, -4, 18, 90, 18, 2, 7)
    for x, y, r in tips:
        cv.disc(x - r * 0.3, y - r * 0.3, r * 0.35, fill='#ffffff', op=0.6)
    rock(cv, 0, -10, 54, 16, '#a08e80', 3, spots=False)


def d5(cv):  # scallop shell
    shadow(cv, 190)
    ol = '#8a3a20'
    pts = [(-24, -8)]
    ribs = 11
    for i in range(ribs * 2 + 1):
        a = math.radians(-160 + 140 * i / (ribs * 2))
        r = 150 if i % 2 == 0 else 142
        pts.append((r * 0.72 * math.cos(a) * 1.1, -14 + r * math.sin(a)))
    pts.append((24, -8))
    cv.shape(pts, fill=cv.rad(0, -20, 160, [(0, '#fff0e0'), (0.6, '#ffb890'), (1, '#ff8a70')]), stroke=ol, sw=4.5)
    for i in range(1, ribs * 2, 2):
        a = math.radians(-160 + 140 * i / (ribs * 2))
        cv.line(0, -12, 140 * 0.72 * math.cos(a) * 1.1 * 0.96, -14 + 140 * math.sin(a) * 0.96, stroke=ol, sw=2.5, op=0.45)
    cv.shape([(-40, 0), (-30, -26), (30, -26), (40, 0)], smooth=False, fill='#ffb890', stroke=ol, sw=4)
    cv.oval(-30, -110, 24, 10, rotate=-35, fill='#ffffff', op=0.45)


def starfish(cv, cx, cy, r, colour, angle=-90):
    ol = outline_of(colour, 0.5)
    cv.path(rounded_star_path(cx, cy, r, r * 0.45, 5, angle, 0.22),
            fill=cv.rad(cx, cy, r, [(0, lighten(colour, 0.35)), (1, colour)]), stroke=ol, sw=4)
    cv.note([(cx - r, cy - r), (cx + r, cy + r)])
    for i in range(5):
        a = math.radians(angle + i * 72)
        for j in (0.3, 0.5, 0.7):
            cv.disc(cx + r * j * math.cos(a), cy + r * j * math.sin(a), 3.2, fill='#fff2d0', op=0.9)


def d6(cv):  # starfish on a rock
    shadow(cv, 220)
    rock(cv, 0, -44, 104, 50, '#8696aa', 5)
    starfish(cv, 6, -88, 52, '#ff7a2a', -80)


def d7(cv):  # anchor
    shadow(cv, 200)
    ol = '#1e2a3a'
    m, m2 = '#7a8aa0', '#c4d0de'
    g = cv.lin(-20, 0, 20, 0, [(0, m2), (1, m)])
    cv.group('rotate(-10)')
    cv.shape([(-9, -20), (-9, -250), (9, -250), (9, -20)], smooth=False, fill=g, stroke=ol, sw=4)
    cv.rect(-56, -232, 112, 18, r=9, fill=g, stroke=ol, sw=4)
    cv.disc(0, -268, 22, fill='none', stroke=ol, sw=14)
    cv.disc(0, -268, 22, fill='none', stroke=m, sw=8)
    arc = []
    for i in range(21):
        a = math.radians(180 * i / 20)
        arc.append((-92 * math.cos(a), -74 + 64 * math.sin(a)))
    pts = tube(arc, [9] * len(arc))
    cv.shape(pts, fill=g, stroke=ol, sw=4)
    for sgn in (-1, 1):
        cv.shape([(sgn * 92, -90), (sgn * 110, -62), (sgn * 82, -68)], smooth=False, fill=m, stroke=ol, sw=4)
    cv.end()
    cv.note([(-130, -300), (130, 0)])
    # rope
    rope = [(-6, -290), (-40, -250), (-30, -180), (20, -150), (36, -90), (60, -30), (90, -8)]
    cv.shape(rope, closed=False, stroke='#5a3a18', sw=11)
    cv.shape(rope, closed=False, stroke='#d8a860', sw=6)


def d8(cv):  # premium crystal castle
    at = len(cv.body)
    shadow(cv, 320)
    ol = '#4a2a7a'
    wall, wall2 = '#d8c8ff', '#fff4ff'

    def tower(x, w, h, roof):
        cv.shape([(x - w / 2, -10), (x - w / 2, -h), (x + w / 2, -h), (x + w / 2, -10)], smooth=False,
                 fill=cv.lin(x - w / 2, 0, x + w / 2, 0, [(0, wall2), (1, wall)]), stroke=ol, sw=4)
        cv.shape([(x - w / 2 - 8, -h), (x, -h - roof), (x + w / 2 + 8, -h)], smooth=False,
                 fill=cv.lin(x, -h - roof, x, -h, [(0, GOLD2), (1, '#ffb020')]), stroke=GOLD_OL, sw=3.5)
        cv.disc(x, -h - roof - 6, 6, fill='#ff6fd0', stroke=GOLD_OL, sw=2)
        for wy in range(int(-h + 30), -50, 56):
            cv.rect(x - 9, wy, 18, 26, r=9, fill='#7ff0ff', stroke=ol, sw=2.5)
            cv.rect(x - 5, wy + 4, 5, 8, r=2, fill='#ffffff', op=0.8)
    tower(-110, 52, 220, 70)
    tower(110, 52, 220, 70)
    tower(-56, 62, 280, 80)
    tower(56, 62, 280, 80)
    tower(0, 78, 330, 96)
    cv.shape([(-150, -10), (-150, -120), (150, -120), (150, -10)], smooth=False,
             fill=cv.lin(0, -120, 0, 0, [(0, wall2), (1, wall)]), stroke=ol, sw=4)
    for x in range(-140, 150, 28):
        cv.rect(x, -136, 18, 18, r=3, fill=wall2, stroke=ol, sw=3)
    cv.path('M-30 -10 L-30 -64 Q0 -96 30 -64 L30 -10 Z', fill='#3a1a6a', stroke=GOLD_OL, sw=4)
    cv.path('M-30 -64 Q0 -96 30 -64', stroke=GOLD, sw=5)
    for x, y in ((-90, -80), (90, -80)):
        cv.shape([(x, y - 16), (x + 10, y), (x, y + 14), (x - 10, y)], smooth=False, fill='#7ff0ff', stroke=ol, sw=2.5)
    premium(cv, at, '#e6a8ff', [(-160, -260, 14, 0), (150, -300, 16, 2.2), (0, -470, 14, 4), (-100, -380, 10, 1.2),
                                (120, -180, 11, 3.3)])


def d9(cv):  # brain coral
    shadow(cv, 240)
    ol = '#6a4a10'
    c = '#f0c05a'
    dome = []
    for i in range(25):
        a = math.pi + math.pi * i / 24
        dome.append((118 * math.cos(a), -12 + 110 * math.sin(a)))
    cv.shape(dome + [(110, -2), (-110, -2)], fill=cv.rad(-30, -90, 160, [(0, '#fff0b0'), (0.6, c), (1, '#c89030')]),
             stroke=ol, sw=4.5)
    rnd = random.Random(9)
    for j in range(6):
        y = -24 - j * 15
        half = math.sqrt(max(0, 1 - ((y + 12) / 110) ** 2)) * 112 - 8
        pts = []
        x = -half
        while x <= half:
            pts.append((x, y + 6 * math.sin(x * 0.12 + j * 1.7) + rnd.uniform(-1.5, 1.5)))
            x += 8
        if len(pts) > 2:
            cv.shape(pts, closed=False, stroke='#a06a18', sw=3.5, op=0.75)
    cv.oval(-40, -92, 30, 12, rotate=-20, fill='#ffffff', op=0.35)


def d10(cv):  # amphora
    shadow(cv, 180)
    ol = '#5a2208'
    c, c2 = '#d8743a', '#ffb070'
    body = [(-16, -6), (-40, -40), (-70, -110), (-66, -170), (-30, -206), (-24, -240), (-34, -252), (34, -252),
            (24, -240), (30, -206), (66, -170), (70, -110), (40, -40), (16, -6)]
    cv.shape(body, fill=cv.lin(-70, 0, 70, 0, [(0, c2), (0.55, c), (1, '#a04a1a')]), stroke=ol, sw=4.5)
    for sgn in (-1, 1):
        cv.path('M%d -236 Q%d -236 %d -196' % (sgn * 24, sgn * 74, sgn * 56), stroke=ol, sw=13)
        cv.path('M%d -236 Q%d -236 %d -196' % (sgn * 24, sgn * 74, sgn * 56), stroke=c, sw=7)
    # the pattern band
    cv.shape([(-68, -150), (68, -150), (70, -120), (-70, -120)], smooth=False, fill='#2a1408', op=0.85)
    for x in range(-60, 61, 20):
        cv.path('M%d -124 L%d -144 L%d -144 L%d -132 L%d -132' % (x - 6, x - 6, x + 6, x + 6, x), stroke=c2, sw=2.5)
    cv.shape([(-66, -100), (66, -100), (60, -84), (-60, -84)], smooth=False, fill='#2a1408', op=0.85)
    cv.oval(-38, -150, 10, 40, rotate=10, fill='#ffffff', op=0.3)


def d11(cv):  # diver helmet
    shadow(cv, 240)
    ol = '#5a3400'
    brass, brass2 = '#d89a2a', '#ffe08a'
    cv.shape([(-110, -10), (-100, -70), (100, -70), (110, -10)], smooth=False,
             fill=cv.lin(0, -70, 0, -10, [(0, brass2), (1, brass)]), stroke=ol, sw=4.5)
    for x in range(-90, 100, 30):
        cv.disc(x, -40, 5, fill='#8a5a10')
    dome = []
    for i in range(29):
        a = math.pi + math.pi * i / 28
        dome.append((96 * math.cos(a), -80 + 116 * math.sin(a) * 1.0))
    cv.shape(dome + [(96, -76), (-96, -76)], fill=cv.rad(-30, -150, 170, [(0, brass2), (0.6, brass), (1, '#a0640a')]),
             stroke=ol, sw=4.5)
    # windows
    for cx, cy, r in ((0, -118, 40), (-72, -108, 18), (72, -108, 18)):
        cv.disc(cx, cy, r + 10, fill=brass2, stroke=ol, sw=4)
        cv.disc(cx, cy, r, fill=cv.rad(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, '#bff4ff'), (1, '#2a6a9a')]),
                stroke=ol, sw=3)
        cv.oval(cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.18, rotate=-30, fill='#ffffff', op=0.8)
    for a in range(0, 360, 45):
        x, y = 0 + 50 * math.cos(math.radians(a)), -118 + 50 * math.sin(math.radians(a))
        cv.disc(x, y, 4.5, fill='#8a5a10')
    cv.rect(-8, -204, 16, 14, r=3, fill=brass, stroke=ol, sw=3)
    bubbles(cv, [(10, -226, 8), (-6, -252, 6), (8, -274, 4.5)])


def d12(cv):  # bubbler stone
    shadow(cv, 180)
    rock(cv, 0, -30, 80, 36, '#7a8aa6', 12)
    cv.oval(0, -58, 22, 8, fill='#3a4a66')
    rnd = random.Random(4)
    spots = []
    y = -76
    r = 9
    while y > -360:
        spots.append((rnd.uniform(-16, 16) + 8 * math.sin(y * 0.05), y, r))
        y -= r * 2.4 + rnd.uniform(2, 10)
        r = min(20, r + rnd.uniform(0.5, 2.2))
    bubbles(cv, spots)


def d13(cv):  # sea anemone
    shadow(cv, 220)
    ol = '#6a1a3a'
    cv.shape([(-50, -6), (-60, -70), (-40, -96), (40, -96), (60, -70), (50, -6)],
             fill=cv.lin(0, -96, 0, 0, [(0, '#ff9a5a'), (1, '#d85a2a')]), stroke=ol, sw=4)
    for i in range(17):
        u = i / 16
        a = math.radians(-160 + 140 * u)
        ln = 80 + 20 * math.sin(u * 7)
        x0 = (u - 0.5) * 90
        cen = []
        for j in range(10):
            v = j / 9
            cen.append((x0 + ln * v * math.cos(a) * 0.9 + 8 * math.sin(v * 4 + i),
                        -94 + ln * v * math.sin(a) * 1.1))
        wid = [9 - 4 * j / 9 for j in range(10)]
        cv.shape(tube(cen, wid), fill=cv.lin(0, -94, 0, -190, [(0, '#ff5a9a'), (1, '#ffb0e0')]), stroke=ol, sw=2.5)
        cv.disc(cen[-1][0], cen[-1][1], 5, fill='#fff0fa', stroke=ol, sw=2)
    for x in (-30, 0, 30):
        cv.oval(x, -50, 6, 20, fill='#ffffff', op=0.25)


def d14(cv):  # premium giant clam with its pearl
    at = len(cv.body)
    shadow(cv, 280)
    ol = '#3a1a6a'

    lower = [(-130, -60)] + [(-130 + 260 * i / 12, -40 + 8 * abs(math.sin(i / 12 * math.pi * 6)) - 30 * math.sin(math.pi * i / 12) * -1 - 20)
                             for i in range(13)] + [(130, -60), (90, -10), (-90, -10)]
    cv.shape(lower, fill=cv.lin(0, -90, 0, -10, [(0, '#c8a8ff'), (1, '#7a4ad8')]), stroke=ol, sw=4.5)
    # mantle inside
    cv.shape([(-116, -70), (-60, -92), (0, -98), (60, -92), (116, -70), (60, -60), (-60, -60)],
             fill='#2ad0c8', stroke=ol, sw=3)
    # the pearl
    g = cv.rad(-10, -124, 40, [(0, '#ffffff'), (0.5, '#ffe8fa'), (1, '#d8b0e8')])
    cv.disc(0, -108, 30, fill=g, stroke='#8a5aa8', sw=3)
    cv.disc(-10, -120, 8, fill='#ffffff')
    # open upper shell
    up = []
    for i in range(13):
        u = i / 12
        x = -126 + 252 * u
        up.append((x, -150 - 70 * math.sin(math.pi * u) + 10 * abs(math.sin(u * math.pi * 6))))
    up += [(126, -146), (-126, -146)]
    cv.shape(up, fill=cv.lin(0, -230, 0, -140, [(0, '#e6d0ff'), (1, '#9a6ae8')]), stroke=ol, sw=4.5)
    for i in range(1, 12, 2):
        u = i / 12
        cv.line(0, -148, -126 + 252 * u, -150 - 64 * math.sin(math.pi * u), stroke=ol, sw=2.5, op=0.4)
    for sgn in (-1, 1):
        cv.line(sgn * 120, -146, sgn * 124, -66, stroke=ol, sw=5)
    premium(cv, at, '#fff0ff', [(-150, -200, 13, 0), (140, -230, 15, 2), (40, -150, 9, 4), (-60, -250, 10, 1),
                                (150, -80, 10, 3)])


def d15(cv):  # tube sponges
    shadow(cv, 220)
    ol = '#7a3a08'
    for x, h, w, c in ((-60, 150, 30, '#ff9a2a'), (50, 190, 34, '#ffb43a'), (-10, 250, 38, '#ff8a1a'),
                       (90, 120, 26, '#ffc85a'), (-95, 100, 24, '#ffa84a')):
        g = cv.lin(x - w, 0, x + w, 0, [(0, lighten(c, 0.3)), (1, darken(c, 0.15))])
        cv.shape([(x - w * 0.75, -6), (x - w, -h), (x + w, -h), (x + w * 0.75, -6)], fill=g, stroke=ol, sw=4)
        cv.oval(x, -h, w, w * 0.35, fill=darken(c, 0.45), stroke=ol, sw=4)
        cv.oval(x - w * 0.45, -h * 0.55, w * 0.16, h * 0.25, fill='#ffffff', op=0.3)
        for k in range(3):
            cv.disc(x + (k - 1) * w * 0.4, -h * (0.3 + 0.2 * k), 3, fill=darken(c, 0.3), op=0.5)


def d16(cv):  # tall kelp
    shadow(cv, 200)
    ol = '#3a3008'
    for x0, h, lean, ph in ((-30, 400, -40, 0.3), (30, 350, 50, 2.0), (0, 300, 5, 4.1)):
        cen = []
        for i in range(24):
            u = i / 23
            cen.append((x0 + lean * u + 14 * math.sin(u * 7 + ph), -u * h))
        cv.shape(cen, closed=False, stroke='#6a5a1a', sw=7)
        for i in range(3, 23, 3):
            x, y = cen[i]
            s = 1 if i % 2 else -1
            leaf = [(x, y), (x + s * 26, y - 30), (x + s * 60, y - 40), (x + s * 40, y - 18)]
            cv.shape(leaf, fill=cv.lin(x, y, x + s * 60, y - 40, [(0, '#8a9a22'), (1, '#c8d84a')]), stroke=ol, sw=3)
            cv.disc(x + s * 6, y - 4, 6, fill='#c8a83a', stroke=ol, sw=2)
    rock(cv, 0, -12, 50, 16, '#8a8070', 16)


def d17(cv):  # sunken ship part
    shadow(cv, 400)
    ol = '#3a1e08'
    wood, wood2 = '#8a5228', '#c88a50'
    # broken mast
    cv.shape([(40, -150), (52, -300), (68, -292), (62, -150)], smooth=False, fill='#a06a38', stroke=ol, sw=4)
    cv.shape([(20, -270), (110, -250), (108, -240), (18, -258)], smooth=False, fill='#a06a38', stroke=ol, sw=3)
    cv.shape([(30, -256), (100, -244), (90, -190), (40, -200)], fill='#e8dcc0', stroke=ol, sw=3, op=0.85)
    # hull
    hull = [(-200, -120), (-150, -190), (140, -170), (200, -150), (190, -60), (150, -10), (-150, -10), (-190, -60)]
    cv.shape(hull, fill=cv.lin(0, -190, 0, -10, [(0, wood2), (1, wood)]), stroke=ol, sw=5)
    for y in (-150, -116, -82, -48):
        cv.path('M-190 %d Q0 %d 194 %d' % (y, y + 6, y - 6), stroke=darken(wood, 0.35), sw=3, op=0.7)
    # broken hole
    cv.shape([(60, -120), (90, -140), (120, -112), (108, -70), (76, -64), (56, -90)], smooth=False,
             fill='#2a1408', stroke=ol, sw=3)
    for x in (-120, -50, 20):
        cv.disc(x, -110, 18, fill='#d8a040', stroke=ol, sw=3)
        cv.disc(x, -110, 11, fill='#20405a')
        cv.disc(x - 4, -114, 3.5, fill='#ffffff', op=0.7)
    cv.shape([(-150, -190), (-200, -120), (-214, -150), (-180, -206)], smooth=False, fill=wood2, stroke=ol, sw=4)
    # weed on the wreck
    for x0 in (-170, 160):
        for k in range(3):
            cv.path('M%d -10 q%d -40 %d -%d' % (x0 + k * 10, 14 - k * 10, -4 + k * 6, 60 + k * 16), stroke='#3fa83a', sw=6)


def d18(cv):  # premium atlantis gate
    at = len(cv.body)
    shadow(cv, 320)
    ol = '#2a2a4a'
    stone, stone2 = '#b8c0d8', '#eef2ff'
    # portal glow
    cv.path('M-80 -10 L-80 -200 Q0 -300 80 -200 L80 -10 Z',
            fill=cv.rad(0, -150, 150, [(0, '#ffffff'), (0.35, '#8af8ff'), (0.8, '#7a5aff'), (1, '#3a1a9a')]))
    for r, op in ((40, 0.5), (70, 0.35), (100, 0.25)):
        cv.path('M%d -120 A%d %d 0 1 1 %d -119.9' % (-r * 0.6, r * 0.6, r, -r * 0.6), stroke='#ffffff', sw=3, op=op)
    # columns
    for x in (-110, 110):
        cv.shape([(x - 28, -10), (x - 24, -260), (x + 24, -260), (x + 28, -10)], smooth=False,
                 fill=cv.lin(x - 28, 0, x + 28, 0, [(0, stone2), (1, stone)]), stroke=ol, sw=4)
        for k in (-12, 0, 12):
            cv.line(x + k, -24, x + k, -246, stroke=ol, sw=2, op=0.35)
        cv.rect(x - 36, -34, 72, 24, r=4, fill=stone, stroke=ol, sw=4)
        cv.rect(x - 36, -276, 72, 22, r=4, fill=stone, stroke=ol, sw=4)
    # arch
    cv.path('M-146 -270 Q0 -400 146 -270 L120 -250 Q0 -360 -120 -250 Z',
            fill=cv.lin(0, -400, 0, -250, [(0, stone2), (1, stone)]), stroke=ol, sw=4)
    cv.note([(-146, -400), (146, -250)])
    cv.path('M-130 -262 Q0 -382 130 -262', stroke=GOLD, sw=5)
    cv.shape(star_points(0, -330, 22, 10), smooth=False, fill=GOLD, stroke=GOLD_OL, sw=3)
    for x, c in ((-110, '#3ad0ff'), (110, '#ff5ad0')):
        cv.shape([(x, -300), (x + 12, -286), (x, -272), (x - 12, -286)], smooth=False, fill=c, stroke=ol, sw=2.5)
    premium(cv, at, '#9af0ff', [(-170, -330, 14, 0), (170, -360, 16, 2.1), (0, -200, 12, 4.0), (-40, -90, 9, 1.2),
                                (60, -140, 10, 3.2)])


def d19(cv):  # stone castle
    shadow(cv, 300)
    ol = '#2a2e3a'
    st, st2 = '#8a94a8', '#c8d0e0'

    def tower(x, w, h):
        cv.shape([(x - w / 2, -10), (x - w / 2, -h), (x + w / 2, -h), (x + w / 2, -10)], smooth=False,
                 fill=cv.lin(x - w / 2, 0, x + w / 2, 0, [(0, st2), (1, st)]), stroke=ol, sw=4)
        for k in range(int(w // 22)):
            cv.rect(x - w / 2 + 2 + k * 22, -h - 18, 14, 20, r=2, fill=st2, stroke=ol, sw=3)
        cv.path('M%s %s L%s %s Q%s %s %s %s L%s %s Z' % (fmt(x - 8), fmt(-h + 70), fmt(x - 8), fmt(-h + 44), fmt(x),
                                                          fmt(-h + 32), fmt(x + 8), fmt(-h + 44), fmt(x + 8), fmt(-h + 70)),
                fill='#1a1e2a')
    tower(-100, 70, 240)
    tower(100, 70, 240)
    tower(0, 90, 320)
    cv.shape([(-140, -10), (-140, -150), (140, -150), (140, -10)], smooth=False,
             fill=cv.lin(0, -150, 0, 0, [(0, st2), (1, st)]), stroke=ol, sw=4)
    for k in range(12):
        cv.rect(-140 + k * 24, -166, 14, 18, r=2, fill=st2, stroke=ol, sw=3)
    cv.path('M-36 -10 L-36 -70 Q0 -110 36 -70 L36 -10 Z', fill='#1a1e2a', stroke=ol, sw=4)
    rnd = random.Random(19)
    for _ in range(14):
        x, y = rnd.uniform(-130, 130), rnd.uniform(-140, -20)
        if abs(x) > 44:
            cv.rect(x, y, 18, 9, r=2, fill=darken(st, 0.15), op=0.6)
    for x0 in (-150, 146):
        cv.path('M%d -10 q-10 -60 10 -110' % x0, stroke='#3fa83a', sw=6)
    cv.shape([(8, -330), (8, -390), (50, -378), (8, -366)], smooth=False, fill='#ff4a4a', stroke=ol, sw=3)
    cv.line(8, -330, 8, -392, stroke=ol, sw=4)


def d20(cv):  # greek ruins
    shadow(cv, 300)
    ol = '#4a3a2a'
    m, m2 = '#e0d4bc', '#fffaf0'

    def column(x, h, broken=False):
        pts = [(x - 26, -22), (x - 22, -h), (x + 22, -h), (x + 26, -22)]
        if broken:
            pts = [(x - 26, -22), (x - 22, -h + 14), (x - 8, -h), (x + 4, -h + 18), (x + 22, -h + 4), (x + 26, -22)]
        cv.shape(pts, smooth=False, fill=cv.lin(x - 26, 0, x + 26, 0, [(0, m2), (1, m)]), stroke=ol, sw=4)
        for k in (-10, 2, 14):
            cv.line(x + k - 2, -30, x + k - 2, -h + (24 if broken else 6), stroke=ol, sw=2, op=0.35)
        cv.rect(x - 36, -30, 72, 22, r=4, fill=m, stroke=ol, sw=4)
        if not broken:
            cv.rect(x - 34, -h - 18, 68, 20, r=5, fill=m, stroke=ol, sw=4)
    column(-90, 250)
    column(90, 170, broken=True)
    cv.group('rotate(14 60 -30)')
    cv.rect(-10, -52, 140, 40, r=6, fill=cv.lin(0, -52, 0, -12, [(0, m2), (1, m)]), stroke=ol, sw=4)
    cv.end()
    cv.note([(-10, -90), (160, -10)])
    cv.shape([(-150, -268), (-30, -268), (-20, -240), (-160, -240)], smooth=False, fill=m, stroke=ol, sw=4)
    for x0, h in ((-130, 60), (10, 40), (130, 70)):
        cv.path('M%d -10 q-8 -30 6 -%d' % (x0, h), stroke='#3fa83a', sw=6)


def d21(cv):  # purple sea fan
    shadow(cv, 260)
    ol = '#4a1a6a'
    c = '#b25aff'
    fan = []
    for i in range(21):
        a = math.radians(-168 + 156 * i / 20)
        r = 150 + 12 * math.sin(i * 1.3)
        fan.append((r * math.cos(a) * 0.95, -36 + r * math.sin(a) * 1.25))
    cv.shape([(-12, -30)] + fan + [(12, -30)],
             fill=cv.rad(0, -120, 190, [(0, '#f0c8ff'), (0.7, '#c880ff'), (1, '#9a4ae8')]),
             stroke=ol, sw=4, op=0.9)
    rnd = random.Random(21)

    def grow(x, y, ang, ln, w, depth):
        x2 = x + ln * math.cos(math.radians(ang)) * 0.95
        y2 = y + ln * math.sin(math.radians(ang)) * 1.25
        cv.line(x, y, x2, y2, stroke='#6a2a9a', sw=w)
        cv.note([(x2, y2)])
        if depth:
            grow(x2, y2, ang - 20 + rnd.uniform(-5, 5), ln * 0.8, max(2.5, w * 0.72), depth - 1)
            grow(x2, y2, ang + 20 + rnd.uniform(-5, 5), ln * 0.8, max(2.5, w * 0.72), depth - 1)
    grow(0, -20, -90, 36, 12, 5)
    grow(0, -40, -140, 40, 8, 4)
    grow(0, -40, -40, 40, 8, 4)
    # little polyps dotted over the fan
    for _ in range(40):
        a = rnd.uniform(-2.9, -0.25)
        r = rnd.uniform(30, 140)
        cv.disc(r * math.cos(a) * 0.95, -36 + r * math.sin(a) * 1.25, rnd.uniform(2.5, 4.5), fill='#ffffff', op=0.75)
    rock(cv, 0, -14, 50, 16, '#8a8aa6', 21, spots=False)


def d22(cv):  # old cannon
    shadow(cv, 320)
    ol = '#1a1e28'
    iron, iron2 = '#4a5266', '#8a94aa'
    wood = '#8a5228'
    cv.shape([(-110, -10), (-100, -60), (80, -60), (100, -10)], smooth=False, fill=wood, stroke='#3a1e08', sw=4)
    for x in (-70, 50):
        cv.disc(x, -36, 30, fill='#a06a38', stroke='#3a1e08', sw=4)
        cv.disc(x, -36, 8, fill='#3a1e08')
    barrel = [(-130, -110), (150, -84), (156, -90), (166, -90), (166, -40), (156, -40), (150, -46), (-130, -50),
              (-150, -62), (-150, -98)]
    cv.shape(barrel, smooth=False, fill=cv.lin(0, -110, 0, -40, [(0, iron2), (1, iron)]), stroke=ol, sw=4.5)
    for x in (-70, 20, 110):
        cv.line(x, -106 + (x + 130) * 0.09, x, -48, stroke=ol, sw=4, op=0.6)
    cv.disc(-160, -80, 12, fill=iron, stroke=ol, sw=4)
    cv.oval(-40, -94, 70, 6, rotate=5, fill='#ffffff', op=0.3)
    for x, y in ((130, -18), (154, -18), (142, -38)):
        cv.disc(x, y, 13, fill=cv.rad(x - 4, y - 4, 16, [(0, iron2), (1, iron)]), stroke=ol, sw=3)


def d23(cv):  # rock arch
    shadow(cv, 380)
    ol = '#2a2a3a'
    c = '#8a8aa6'
    arch = [(-190, -10), (-180, -120), (-140, -200), (-60, -246), (40, -250), (130, -210), (180, -130), (190, -10),
            (110, -10), (110, -100), (70, -150), (0, -166), (-70, -150), (-110, -100), (-110, -10)]
    cv.shape(arch, fill=cv.lin(0, -250, 0, 0, [(0, '#b8b8d0'), (0.6, c), (1, '#5a5a7a')]), stroke=ol, sw=5)
    rnd = random.Random(23)
    for _ in range(16):
        a = rnd.uniform(0.1, 3.0)
        r = rnd.uniform(170, 200)
        x, y = math.cos(a) * -r * 0.82, -10 - math.sin(a) * r * 1.1
        cv.oval(x, y + 25, rnd.uniform(8, 16), rnd.uniform(4, 8), fill='#5a5a7a', op=0.5)
    cv.path('M-150 -170 Q-60 -236 40 -236', stroke='#ffffff', sw=8, op=0.25)
    for x0, c2 in ((-150, '#ff6fa8'), (150, '#ffb43a'), (-40, '#6fe07a')):
        cv.disc(x0, -230 if x0 == -40 else -150, 12, fill=c2, stroke=ol, sw=3)
    for x0 in (-180, -120, 120, 170):
        cv.path('M%d -10 q-10 -40 8 -70' % x0, stroke='#3fa83a', sw=6)


def d24(cv):  # aquarium volcano
    shadow(cv, 300)
    ol = '#2a1010'
    cone = [(-150, -8), (-90, -120), (-50, -220), (-26, -240), (26, -240), (50, -220), (90, -120), (150, -8)]
    cv.shape(cone, fill=cv.lin(0, -240, 0, 0, [(0, '#7a5a5a'), (1, '#3a2a30')]), stroke=ol, sw=5)
    lava = [(-26, -238), (-34, -200), (-56, -150), (-40, -120), (-20, -160), (-6, -110), (10, -170), (30, -130),
            (40, -190), (26, -238)]
    cv.shape(lava, fill=cv.lin(0, -240, 0, -110, [(0, '#ffe05a'), (0.5, '#ff8a1a'), (1, '#ff3a1a')]), stroke='#8a1a08', sw=3)
    cv.oval(0, -240, 28, 8, fill='#ffef9a', stroke='#8a1a08', sw=3)
    g = cv.rad(0, -250, 70, [(0, '#ffb040', 0.6), (1, '#ff6a1a', 0)])
    cv.disc(0, -250, 70, fill=g, core=False)
    bubbles(cv, [(6, -270, 9), (-10, -300, 7), (14, -326, 11), (0, -362, 8)])
    for x, y in ((-80, -60), (70, -40), (-30, -40), (40, -90)):
        cv.oval(x, y, 16, 7, fill='#5a4040', op=0.7)


def d25(cv):  # premium rainbow crystals
    at = len(cv.body)
    shadow(cv, 260)
    ol = '#2a1a4a'
    rock(cv, 0, -20, 110, 26, '#6a6a8a', 25, spots=False)
    for x, h, w, ang, c in ((-70, 170, 30, -24, '#5ad8ff'), (64, 190, 32, 22, '#ff6fd8'), (-20, 280, 40, -6, '#b48aff'),
                            (24, 220, 34, 10, '#6affc8'), (-100, 110, 22, -40, '#ffe05a'), (104, 120, 24, 40, '#ffa05a')):
        pts = [(-w, 0), (-w, -h * 0.78), (0, -h), (w, -h * 0.78), (w, 0)]
        pts = [rot(p, ang) for p in pts]
        pts = [(x + px, -24 + py) for px, py in pts]
        cv.shape(pts, smooth=False, fill=cv.lin(pts[0][0], 0, pts[-1][0], 0,
                                                  [(0, lighten(c, 0.55)), (0.5, c), (1, darken(c, 0.25))]),
                 stroke=ol, sw=4)
        mid = [rot(p, ang) for p in ((0, 0), (0, -h))]
        cv.line(x + mid[0][0], -24 + mid[0][1], x + mid[1][0], -24 + mid[1][1], stroke='#ffffff', sw=3, op=0.5)
    premium(cv, at, '#d8b0ff', [(-120, -200, 14, 0), (120, -230, 16, 2), (-10, -330, 14, 4), (60, -110, 10, 1),
                                (-60, -260, 10, 3)])


def d26(cv):  # ship's wheel
    shadow(cv, 260)
    ol = '#3a1e08'
    wood, wood2 = '#a0602a', '#e0a060'
    cx, cy = 0, -130
    for i in range(8):
        a = math.radians(i * 45 + 10)
        x1, y1 = cx + 150 * math.cos(a), cy + 150 * math.sin(a)
        if y1 > -14:
            continue
        cv.line(cx, cy, x1, y1, stroke=ol, sw=18)
        cv.line(cx, cy, x1, y1, stroke=wood, sw=11)
        cv.disc(x1, y1, 12, fill=wood2, stroke=ol, sw=3.5)
        cv.note([(x1 - 12, y1 - 12), (x1 + 12, y1 + 12)])
    cv.disc(cx, cy, 104, fill='none', stroke=ol, sw=26)
    cv.disc(cx, cy, 104, fill='none', stroke=wood, sw=18)
    cv.disc(cx, cy, 104, fill='none', stroke=wood2, sw=4, op=0.6)
    cv.disc(cx, cy, 30, fill=wood2, stroke=ol, sw=4)
    cv.disc(cx, cy, 10, fill='#d8a040', stroke=ol, sw=3)
    cv.shape([(-140, -6), (-90, -30), (0, -38), (90, -30), (140, -6)], fill='#e8d49a', stroke='#8a6a3a', sw=3)


def d27(cv):  # tiki head
    shadow(cv, 200)
    ol = '#2a2a20'
    st, st2 = '#8a9a7a', '#c8d4b0'
    head = [(-80, -10), (-90, -200), (-70, -262), (0, -280), (70, -262), (90, -200), (80, -10)]
    cv.shape(head, fill=cv.lin(-90, 0, 90, 0, [(0, st2), (1, st)]), stroke=ol, sw=5)
    cv.rect(-84, -236, 168, 22, r=8, fill=darken(st, 0.15), stroke=ol, sw=3)
    for sgn in (-1, 1):
        cv.oval(sgn * 34, -180, 26, 18, fill='#2a2a20', stroke=ol, sw=3)
        cv.disc(sgn * 34, -180, 8, fill='#7fffd0')
        cv.disc(sgn * 31, -184, 3, fill='#ffffff')
        cv.path('M%d -204 Q%d -216 %d -204' % (sgn * 62, sgn * 36, sgn * 10), stroke=ol, sw=5)
    cv.shape([(-14, -170), (-24, -120), (24, -120), (14, -170)], fill=darken(st, 0.1), stroke=ol, sw=3)
    cv.path('M-58 -104 Q0 -112 58 -104 Q50 -50 0 -46 Q-50 -50 -58 -104 Z', fill='#2a2a20', stroke=ol, sw=3)
    cv.path('M-50 -100 Q0 -106 50 -100 L46 -88 Q0 -94 -46 -88 Z', fill='#f4f0e0')
    cv.path('M-24 -60 Q0 -48 24 -60 Q0 -70 -24 -60 Z', fill='#ff7a8a')
    cv.path('M-70 -40 L70 -40', stroke=ol, sw=3, op=0.5)
    cv.oval(-50, -250, 20, 8, rotate=-10, fill='#ffffff', op=0.3)
    for x0 in (-90, 84):
        cv.path('M%d -10 q-12 -50 8 -90' % x0, stroke='#3fa83a', sw=6)


def d28(cv):  # driftwood root
    shadow(cv, 380)
    ol = '#3a2208'
    wood = '#b07a48'
    branch(cv, [(-190, -20), (-100, -50), (0, -60), (100, -40), (180, -20)], 30, 18, wood, ol, 4)
    branch(cv, [(-60, -56), (-90, -120), (-80, -190), (-110, -230)], 18, 8, wood, ol, 4)
    branch(cv, [(40, -56), (70, -110), (120, -150)], 16, 8, wood, ol, 4)
    branch(cv, [(-90, -130), (-40, -170), (-20, -200)], 10, 6, wood, ol, 3.5)
    for x, y in ((-150, -30), (-20, -60), (110, -40)):
        cv.oval(x, y - 16, 30, 10, fill='#5aa83a', stroke='#1e4a14', sw=2.5)
    cv.path('M-170 -30 Q0 -76 170 -30', stroke='#ffffff', sw=5, op=0.25)
    for x, y in ((-60, -40), (60, -30)):
        cv.oval(x, y, 8, 5, fill='#3a2208', op=0.6)


def d29(cv):  # conch shell
    shadow(cv, 240)
    ol = '#8a3a20'
    body = [(-120, -30), (-90, -80), (-20, -118), (60, -116), (110, -80), (130, -40), (110, -16), (40, -8),
            (-60, -10)]
    cv.shape(body, fill=cv.lin(0, -118, 0, -8, [(0, '#fff0d8'), (0.6, '#ffc8a0'), (1, '#e8906a')]), stroke=ol, sw=4.5)
    # spiral spire
    pts = []
    for i in range(40):
        a = i / 39 * math.pi * 4
        r = 52 * (1 - i / 46)
        pts.append((80 + r * math.cos(a) * 0.8, -70 + r * math.sin(a) * 0.6))
    cv.shape(pts, closed=False, stroke=ol, sw=3, op=0.6)
    for x in (-70, -20, 30):
        cv.shape([(x, -100), (x + 10, -128), (x + 20, -104)], smooth=False, fill='#ffe0c0', stroke=ol, sw=3)
    cv.shape([(-120, -30), (-80, -50), (-20, -40), (20, -16), (-60, -10)], fill='#ff8aa0', stroke=ol, sw=3)
    cv.oval(-10, -96, 40, 10, rotate=-10, fill='#ffffff', op=0.45)


def d30(cv):  # ship's bell
    shadow(cv, 220)
    ol = '#3a2208'
    wood = '#9a6230'
    for x in (-80, 80):
        cv.shape([(x - 12, -6), (x - 10, -290), (x + 10, -290), (x + 12, -6)], smooth=False, fill=wood, stroke=ol, sw=4)
    cv.rect(-100, -306, 200, 24, r=8, fill=wood, stroke=ol, sw=4)
    cv.line(0, -282, 0, -250, stroke=ol, sw=6)
    bell = [(-22, -250), (22, -250), (36, -220), (44, -150), (66, -110), (-66, -110), (-44, -150), (-36, -220)]
    cv.shape(bell, fill=cv.lin(-66, 0, 66, 0, [(0, '#ffe08a'), (0.5, '#e0a030'), (1, '#a0640a')]), stroke='#5a3400', sw=4.5)
    cv.rect(-70, -116, 140, 14, r=7, fill='#c88a20', stroke='#5a3400', sw=3)
    cv.disc(0, -96, 12, fill='#a0640a', stroke='#5a3400', sw=3)
    cv.oval(-20, -190, 8, 30, rotate=8, fill='#ffffff', op=0.4)
    cv.path('M0 -96 Q30 -60 20 -10', stroke='#d8c8a0', sw=6)


DECOS = {i: globals()['d%d' % i] for i in range(1, 31)}
PREMIUM_DECOS = {3, 8, 14, 18, 25}


def draw(n):
    cv = Canvas()
    DECOS[n](cv)
    return cv, SCALE.get(n, 1.0)


SCALE = {8: 0.82, 17: 0.88, 18: 0.9, 23: 0.9, 25: 0.9, 28: 0.9}


def finish_deco(cv, scale=1.0, margin=6):
    """Fit the image around the drawing, with the origin at the bottom centre (x symmetric)."""
    b = cv.box
    half = max(-b.x0, b.x1) * scale + margin
    top = -b.y0 * scale + margin
    bottom = max(0, b.y1) * scale + margin
    w = int(math.ceil(half * 2))
    h = int(math.ceil(top + bottom))
    ox, oy = w // 2, int(math.ceil(top))
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs><g transform="translate(%d %d) scale(%s)">%s</g></svg>\n'
            % (w, h, w, h, ''.join(cv.defs), ox, oy, fmt2(scale), ''.join(cv.body)))
    c = cv.core
    bbox = [max(0, int(c.x0 * scale + ox)), max(0, int(c.y0 * scale + oy)),
            min(w, int(math.ceil(c.x1 * scale + ox))), min(h, int(math.ceil(c.y1 * scale + oy)))]
    return [w, h], [ox, oy], bbox, text
