"""Sea creatures that the fish body does not cover: seahorse, jellyfish, squid, manta ray,
sea turtle and the octopus mascot. All face left; the origin is the body centre."""

import math

from svgkit import fmt, mix, lighten, darken, star_points
from fishkit import Canvas, draw_eye, draw_sparkles, draw_pectoral
from fish import add_glow


def tube(centre, widths):
    """Outline of a tapering tube along a centre line (lists of points and half widths)."""
    left, right = [], []
    n = len(centre)
    for i in range(n):
        x, y = centre[i]
        a = centre[max(0, i - 1)]
        b = centre[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = widths[i]
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + list(reversed(right))


# ---------------------------------------------------------------- seahorse

def seahorse(phase, k=1.3):
    cv = Canvas()
    S = lambda x, y: (x * k, y * k + bob)
    bob = 3 * math.sin(phase)
    body_c, belly_c = '#ffab1f', '#ffe27a'
    ol = '#6a3500'

    # tail: a spiral curling forward
    curl = 0.08 * math.sin(phase + 0.5)
    cen, wid = [], []
    for i in range(31):
        u = i / 30
        a = -1.3 + u * (1.75 + curl) * math.pi
        r = 24 * (1 - 0.62 * u)
        cen.append(S(-2 + r * math.cos(a), 84 + r * math.sin(a)))
        wid.append((12 * (1 - u) + 2.5) * k)
    start = [S(6, 40), S(8, 52)]
    wid = [13 * k, 13 * k] + wid
    pts = tube(start + cen, wid)
    cv.shape(pts, fill=cv.lin(0, 40 * k, 0, 110 * k, [(0, body_c), (1, '#ff8a10')]), stroke=ol, sw=4)
    for i in range(3, 27, 4):
        p, q = pts[i], pts[len(pts) - 1 - i]
        cv.line(p[0], p[1], q[0], q[1], stroke=ol, sw=2, op=0.35)

    # dorsal fin on the back, fluttering
    fin = []
    base = [S(22, -14), S(27, 4), S(26, 22)]
    for i in range(9):
        u = i / 8
        y = -16 + u * 40
        x = 26 + 26 * math.sin(math.pi * u) ** 0.8 + 4 * math.sin(phase * 2 + u * 5)
        fin.append(S(x, y))
    cv.shape(fin + list(reversed(base)), fill=cv.lin(22 * k, 0, 54 * k, 0, [(0, '#ffd05a'), (1, '#fff4c4')]),
             stroke=ol, sw=3, op=0.95)
    for i in range(1, 8, 2):
        p = fin[i]
        cv.line(24 * k, p[1] - 2, p[0] - 3, p[1], stroke=ol, sw=1.6, op=0.4)

    # body and head
    outline = [S(-6, -100), S(10, -98), S(20, -86), S(20, -66), S(14, -52), S(24, -36), S(30, -12),
               S(28, 14), S(20, 36), S(8, 52), S(-6, 50), S(-18, 34), S(-24, 8), S(-22, -18),
               S(-14, -40), S(-12, -56), S(-22, -62), S(-58, -66), S(-64, -72), S(-58, -80),
               S(-22, -84), S(-20, -94)]
    g = cv.lin(-30 * k, 0, 30 * k, 0, [(0, belly_c), (0.45, body_c), (1, darken(body_c, 0.12))])
    cv.shape(outline, fill=g, stroke=ol, sw=4.5)
    # belly rings
    for y in range(-30, 48, 11):
        a = S(-22 + abs(y) * 0.05, y)
        b = S(6 + (y + 30) * 0.1, y + 4)
        cv.path('M%s %s Q%s %s %s %s' % (fmt(a[0]), fmt(a[1]), fmt((a[0] + b[0]) / 2), fmt(a[1] + 8 * k),
                                        fmt(b[0]), fmt(b[1])), stroke=ol, sw=2, op=0.35)
    # coronet
    for x, h in ((-10, 14), (-1, 18), (8, 13)):
        p0, p1, p2 = S(x - 5, -96), S(x, -96 - h), S(x + 5, -96)
        cv.shape([p0, p1, p2], smooth=False, fill=body_c, stroke=ol, sw=3)
    cv.shape(outline[:1] + outline[-1:], closed=False)
    # spots and shine
    for x, y, r in ((8, -20, 3.5), (14, 2, 3), (2, 20, 3.5), (16, -70, 3), (-4, -6, 2.5)):
        c = S(x, y)
        cv.disc(c[0], c[1], r * k, fill='#ffffff', op=0.7)
    c = S(-8, -88)
    cv.oval(c[0], c[1], 10 * k, 5 * k, rotate=-20, fill='#ffffff', op=0.35)
    # pectoral fin behind the head
    c = S(10, -46)
    draw_pectoral(cv, c, 20 * k, 8 * k, 20 + 15 * math.sin(phase * 2), '#ffd870', '#fff2c0', ol, sw=2.5)
    # face
    e = S(-6, -76)
    draw_eye(cv, e[0], e[1], 11 * k, outline=ol)
    c = S(-2, -62)
    cv.oval(c[0], c[1], 7 * k, 4 * k, fill='#ff6f91', op=0.4)
    m = S(-62, -73)
    cv.disc(m[0], m[1], 2.5 * k, fill=ol)
    return cv


# ---------------------------------------------------------------- jellyfish (premium)

def jellyfish(phase, k=1.0):
    cv = Canvas()
    pulse = math.sin(phase)
    bw = 78 * (1 + 0.07 * pulse) * k
    bh = 66 * (1 - 0.07 * pulse) * k
    top = -70 * k
    rim = top + bh
    ol = '#6a1a8a'
    glow_at = len(cv.body)

    # tentacles, trailing back (to the right) as it swims left
    for i in range(7):
        x0 = (-bw * 0.8 + i * bw * 1.6 / 6)
        pts = []
        for j in range(14):
            u = j / 13
            pts.append((x0 + u * 40 * k + 8 * k * math.sin(u * 5 + phase + i),
                        rim + 4 + u * (120 + 15 * (i % 3)) * k))
        cv.shape(pts, closed=False, stroke='#ffb8f0', sw=3.2, op=0.8)
    # oral arms, frilly ribbons
    for i, off in enumerate((-0.35, 0.0, 0.35)):
        cen, wid = [], []
        for j in range(16):
            u = j / 15
            cen.append((off * bw + u * 26 * k + 10 * k * math.sin(u * 6 + phase * 1 + i * 2),
                        rim - 4 + u * 112 * k))
            wid.append((9 - 5 * u + 2.2 * math.sin(u * 14 + phase)) * k)
        cv.shape(tube(cen, wid), fill=cv.lin(0, rim, 0, rim + 110 * k, [(0, '#ff9ae6'), (1, '#c07aff', 0.6)]),
                 stroke=ol, sw=2.2, op=0.85)

    # bell
    pts = []
    for i in range(25):
        a = math.pi + math.pi * i / 24
        pts.append((bw * math.cos(a), rim + bh * math.sin(a) * 1.0))
    # scalloped rim
    rimpts = []
    n = 8
    for i in range(n * 2 + 1):
        u = i / (n * 2)
        x = bw - 2 * bw * u
        y = rim + (7 * k if i % 2 else 0) + 3 * k * math.sin(u * math.pi)
        rimpts.append((x, y))
    shape = pts + rimpts[1:-1]
    g = cv.rad(-bw * 0.25, top + bh * 0.35, bw * 1.3,
               [(0, '#fff4ff'), (0.35, '#ffa8ec'), (0.8, '#c06cff'), (1, '#8a4ae6')])
    cv.shape(shape, fill=g, stroke=ol, sw=4, op=0.95)
    # inner bell and its glowing heart
    inner = []
    for i in range(17):
        a = math.pi + math.pi * i / 16
        inner.append((bw * 0.62 * math.cos(a), rim - 6 * k + bh * 0.62 * math.sin(a)))
    cv.shape(inner, fill='#ffffff', op=0.25)
    for j in range(4):
        a = math.radians(-150 + j * 40)
        cx, cy = bw * 0.32 * math.cos(a), rim - 12 * k + bh * 0.4 * math.sin(a)
        cv.oval(cx, cy, 11 * k, 7 * k, rotate=math.degrees(a) + 90, fill='#ffe0fa', op=0.7)
    cv.oval(-bw * 0.35, top + bh * 0.28, bw * 0.22, bh * 0.12, rotate=-25, fill='#ffffff', op=0.6)
    # face
    for ex in (-30 * k, 2 * k):
        cv.oval(ex, rim - 26 * k, 6 * k, 8 * k, fill='#3a0a4a')
        cv.disc(ex - 2 * k, rim - 29 * k, 2.4 * k, fill='#ffffff')
    cv.path('M%s %s Q%s %s %s %s' % (fmt(-20 * k), fmt(rim - 14 * k), fmt(-14 * k), fmt(rim - 8 * k),
                                     fmt(-8 * k), fmt(rim - 14 * k)), stroke='#3a0a4a', sw=2.8)
    cv.oval(-44 * k, rim - 16 * k, 7 * k, 4 * k, fill='#ff5aa8', op=0.5)
    cv.oval(16 * k, rim - 16 * k, 7 * k, 4 * k, fill='#ff5aa8', op=0.5)
    # stars inside the bell
    for x, y, r in ((-20, -50, 6), (26, -40, 5), (46, -18, 4)):
        cv.shape(star_points(x * k, y * k, r * k, r * k * 0.45), smooth=False, fill='#fff6a0', op=0.9)
    add_glow(cv, glow_at, '#e080ff', pad=10)
    draw_sparkles(cv, [(-100, -60, 12, 0), (90, -80, 13, 2), (110, 60, 11, 3.5), (-90, 70, 10, 5),
                       (-60, 140, 8, 1)], phase)
    return cv


# ---------------------------------------------------------------- squid

def squid(phase, k=1.0):
    cv = Canvas()
    bob = 2.5 * math.sin(phase)
    ol = '#7a1020'
    c1, c2 = '#ff5a6a', '#ffc0b0'
    # arms trailing to the right
    for i in range(8):
        y0 = -16 + i * 4.5
        cen, wid = [], []
        ln = 80 + (i % 3) * 12
        for j in range(14):
            u = j / 13
            cen.append((52 + u * ln, bob + y0 + (y0 * 0.6) * u + 9 * math.sin(u * 4 + phase + i * 0.7)))
            wid.append(6.5 * (1 - u) + 1.2)
        cv.shape(tube(cen, wid), fill=mix(c1, c2, 0.25 + 0.05 * i), stroke=ol, sw=2.2)
    for sgn in (-1, 1):
        cen, wid = [], []
        for j in range(16):
            u = j / 15
            cen.append((52 + u * 140, bob + sgn * (6 + 22 * u) + 10 * math.sin(u * 3.5 + phase + sgn)))
            wid.append(4 * (1 - u) + 1.5 + (5 * math.sin((u - 0.8) / 0.2 * math.pi / 2) if u > 0.8 else 0))
        cv.shape(tube(cen, wid), fill=c1, stroke=ol, sw=2.2)
    # fins at the tip of the mantle
    flap = 1 + 0.25 * math.sin(phase)
    for sgn in (-1, 1):
        pts = [(-112, bob + sgn * 6), (-86, bob + sgn * 46 * flap), (-40, bob + sgn * 22), (-70, bob + sgn * 8)]
        cv.shape(pts, fill=cv.lin(0, bob, 0, bob + sgn * 46, [(0, c1), (1, '#ff9aa8')]), stroke=ol, sw=3.5)
    # mantle
    mantle = []
    for i in range(33):
        a = 2 * math.pi * i / 32
        x = math.cos(a)
        # torpedo: pointed at the left, full at the right
        rx = 92 if x < 0 else 38
        ry = 30 * (1 - 0.55 * max(0, -x) ** 1.6)
        mantle.append((-34 + rx * x, bob + ry * math.sin(a) * (1 + 0.05 * math.sin(phase))))
    g = cv.lin(0, bob - 30, 0, bob + 30, [(0, c1), (1, c2)])
    cv.shape(mantle, fill=g, stroke=ol, sw=4.5)
    # head
    cv.oval(40, bob + 2, 20, 24, fill=mix(c1, c2, 0.3), stroke=ol, sw=4)
    for x, y, r in ((-70, -6, 3.5), (-50, 8, 4), (-30, -14, 4.5), (-18, 12, 3.5), (-6, -4, 3), (-88, 4, 2.5)):
        cv.disc(x, bob + y, r, fill='#c8203a', op=0.7)
    cv.shape([(-100, bob - 6), (-60, bob - 20), (-20, bob - 22)], closed=False, stroke='#ffffff', sw=5, op=0.45)
    draw_eye(cv, 10, bob - 2, 15, look=-0.5, outline=ol)
    cv.oval(18, bob + 16, 8, 4.5, fill='#ff3a6a', op=0.35)
    return cv


# ---------------------------------------------------------------- manta ray

def manta(phase, k=1.0):
    cv = Canvas()
    ol = '#0c1a40'
    top_c, edge_c = '#27407e', '#5a82d0'
    span = 1 - 0.3 * (0.5 + 0.5 * math.sin(phase))
    sweep = 14 * math.sin(phase)
    # tail
    cv.shape([(60, -3), (175, 4 * math.sin(phase + 1)), (60, 3)], smooth=False, fill=top_c, stroke=ol, sw=2.5)
    # wings
    def wing(sgn):
        tip = (32 + sweep, sgn * 128 * span)
        return [(-46, sgn * 16), (-30, sgn * 44 * span), (-4 + sweep * 0.3, sgn * 92 * span), tip,
                (40 + sweep * 0.8, sgn * 96 * span), (52, sgn * 52 * span), (66, sgn * 14)]
    outline = [(-74, -18), (-64, -10), (-60, 0), (-64, 10), (-74, 18)]
    lower = wing(1)
    upper = list(reversed(wing(-1)))
    shape = upper + [(72, 0)] + list(reversed(lower))
    shape = [(-60, -14)] + wing(-1) + [(74, 0)] + list(reversed(wing(1))) + [(-60, 14), (-66, 0)]
    g = cv.rad(-10, 0, 140, [(0, lighten(top_c, 0.15)), (0.6, top_c), (1, edge_c)])
    cv.shape(shape, fill=g, stroke=ol, sw=4.5)
    # belly shows at the wing tips
    for sgn in (-1, 1):
        cv.shape([(10 + sweep * 0.6, sgn * 104 * span), (32 + sweep, sgn * 126 * span),
                  (38 + sweep * 0.8, sgn * 98 * span)], fill='#e8f0ff', op=0.8)
    # head lobes (cephalic fins)
    for sgn in (-1, 1):
        pts = [(-58, sgn * 10), (-84, sgn * 14), (-94, sgn * 24), (-82, sgn * 30), (-56, sgn * 26)]
        cv.shape(pts, fill=top_c, stroke=ol, sw=3.5)
    # back pattern and shine
    for x, y, r in ((-10, -40, 6), (10, -60, 5), (-18, 44, 6), (14, 62, 5), (30, -20, 4), (28, 26, 4)):
        cv.disc(x + sweep * 0.2, y * span, r, fill='#dfe8ff', op=0.7)
    cv.oval(-20, -8, 40, 12, fill='#ffffff', op=0.18)
    for sgn in (-1, 1):
        draw_eye(cv, -58, sgn * 24, 8, look=-0.4, outline=ol, sw=2.5)
    cv.path('M-76 -6 Q-80 0 -76 6', stroke=ol, sw=3)
    return cv


# ---------------------------------------------------------------- sea turtle

def turtle(phase, k=1.0):
    cv = Canvas()
    bob = 2.5 * math.sin(phase)
    ol = '#1f4a14'
    skin, skin2 = '#8ccf5a', '#c8ef96'
    shell, shell2 = '#5d8f2e', '#9bd05a'
    swing = math.sin(phase)
    # far flippers (darker, behind)
    draw_pectoral(cv, (-30, bob + 14), 74, 24, 70 - 30 * swing, darken(skin, 0.25), darken(skin2, 0.2), ol)
    draw_pectoral(cv, (70, bob + 18), 36, 14, 40 + 15 * swing, darken(skin, 0.25), darken(skin2, 0.2), ol)
    # head and neck
    neck = [(-60, bob - 14), (-92, bob - 24), (-122, bob - 20), (-134, bob - 6), (-128, bob + 10),
            (-100, bob + 14), (-62, bob + 14)]
    cv.shape(neck, fill=cv.lin(0, bob - 24, 0, bob + 14, [(0, skin), (1, skin2)]), stroke=ol, sw=4.5)
    for x, y, r in ((-104, -14, 4), (-116, -2, 3.5), (-92, -4, 3)):
        cv.disc(x, bob + y, r, fill='#5aa83a', op=0.7)
    draw_eye(cv, -112, bob - 10, 9.5, look=-0.4, outline=ol)
    cv.path('M%s %s Q%s %s %s %s' % (fmt(-133), fmt(bob + 3), fmt(-124), fmt(bob + 9), fmt(-114), fmt(bob + 5)),
            stroke=ol, sw=3)
    cv.oval(-104, bob + 4, 6, 3.5, fill='#ff6f91', op=0.4)
    # shell
    sh = []
    for i in range(25):
        a = math.pi + math.pi * i / 24
        sh.append((8 + 84 * math.cos(a), bob + 12 + 66 * math.sin(a)))
    sh += [(88, bob + 18), (60, bob + 28), (-40, bob + 28), (-76, bob + 16)]
    cv.shape(sh, fill=cv.lin(0, bob - 54, 0, bob + 28, [(0, shell2), (1, shell)]), stroke=ol, sw=4.5)
    # plastron band
    cv.shape([(-74, bob + 14), (-40, bob + 20), (60, bob + 20), (86, bob + 14), (60, bob + 28), (-40, bob + 28)],
             fill='#f2dc8a', stroke=ol, sw=3)
    # scutes
    for cx, cy, r in ((-36, -18, 20), (8, -30, 22), (52, -16, 19), (-14, 6, 14), (30, 4, 14), (-58, 2, 10),
                      (72, 2, 9)):
        pts = [(cx + r * math.cos(math.radians(60 * j + 30)), bob + cy + r * 0.8 * math.sin(math.radians(60 * j + 30)))
               for j in range(6)]
        cv.shape(pts, smooth=False, fill='#b4e070', op=0.55, stroke=darken(shell, 0.3), sw=2.5)
    cv.oval(-6, bob - 40, 40, 9, rotate=-6, fill='#ffffff', op=0.3)
    # near flippers
    draw_pectoral(cv, (-44, bob + 18), 92, 28, 58 + 34 * swing, skin, skin2, ol)
    draw_pectoral(cv, (66, bob + 22), 40, 15, 30 - 18 * swing, skin, skin2, ol)
    return cv


# ---------------------------------------------------------------- octopus mascot

def octopus(phase, k=1.0, colour='#ff7aa8', wave=True):
    cv = Canvas()
    ol = '#7a1a48'
    c2 = lighten(colour, 0.45)
    # arms: a skirt of six curling arms, the last one waving
    for i in range(6):
        side = -1 if i < 3 else 1
        j = i if i < 3 else 5 - i          # 0 outermost .. 2 innermost
        x0 = side * (58 - j * 20)
        cen, wid = [], []
        waving = wave and i == 5
        for m in range(22):
            u = m / 21
            if waving:
                x = x0 + 40 * u + 30 * u * u
                y = 30 - 120 * u + 60 * u * u + 10 * math.sin(phase + u * 3) * u
            else:
                reach = 40 + j * 8
                x = x0 + side * (10 + j * 4) * u + side * 6 * math.sin(phase + j + u * 3) * u
                y = 30 + reach * u * 1.6
                if u > 0.62:
                    # the tip curls outwards and up
                    v = (u - 0.62) / 0.38
                    ang = v * math.pi * 1.2
                    r = 16 * (1 - 0.4 * v)
                    bx = x0 + side * (10 + j * 4) * 0.62
                    by = 30 + reach * 0.62 * 1.6
                    x = bx + side * r * math.sin(ang) + side * 4 * v
                    y = by + r * (1 - math.cos(ang)) * 0.9 + 12 * math.sin(ang * 0.5)
            cen.append((x, y))
            wid.append(17 * (1 - u) ** 0.8 + 3)
        cv.shape(tube(cen, wid), fill=cv.lin(0, 30, 0, 150, [(0, colour), (1, darken(colour, 0.12))]),
                 stroke=ol, sw=4)
        for m in range(3, 14, 3):
            x, y = cen[m]
            cv.disc(x - side * wid[m] * 0.35, y, wid[m] * 0.3, fill=c2, stroke=ol, sw=1.5, op=0.9)
    # head
    head = []
    for i in range(33):
        a = 2 * math.pi * i / 32
        r = 1 + 0.04 * math.sin(a * 3)
        head.append((78 * math.cos(a) * r, -40 + 86 * math.sin(a) * r * (0.92 if math.sin(a) > 0 else 1)))
    cv.shape(head, fill=cv.rad(-20, -80, 140, [(0, lighten(colour, 0.3)), (0.7, colour), (1, darken(colour, 0.12))]),
             stroke=ol, sw=5)
    for x, y, r in ((30, -90, 7), (48, -60, 5), (-40, -100, 5), (56, -30, 4)):
        cv.disc(x, y, r, fill=darken(colour, 0.18), op=0.6)
    cv.oval(-30, -92, 22, 12, rotate=-30, fill='#ffffff', op=0.45)
    draw_eye(cv, -26, -28, 19, look=-0.15, outline=ol)
    draw_eye(cv, 24, -28, 19, look=-0.15, outline=ol)
    cv.path('M-16 4 Q0 20 16 4', stroke=ol, sw=4.5)
    cv.oval(-50, 0, 12, 7, fill='#ff3a7a', op=0.4)
    cv.oval(50, 0, 12, 7, fill='#ff3a7a', op=0.4)
    return cv
