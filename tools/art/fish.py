"""The 28 fish of the shop (sp_fish_1 .. sp_fish_28), the octopus mascot (sp_tintenfisch).

Most fish are drawn by one parametric body (profiles, fins, tail, patterns); the seahorse,
jellyfish, squid, manta ray, sea turtle and octopus have their own drawing.
All face left; the origin is the body centre.
"""

import math
import random

from svgkit import fmt, mix, lighten, darken, outline_of, rot, star_points
from fishkit import Canvas, Body, draw_fin, draw_tail, draw_pectoral, draw_eye, draw_sparkles, glow

STD_TOP = [(0, 0.0), (0.03, 0.42), (0.1, 0.72), (0.3, 0.97), (0.45, 1.0), (0.7, 0.74), (0.9, 0.4),
           (1, 0.27)]
STD_BOT = [(0, 0.0), (0.03, 0.38), (0.1, 0.64), (0.3, 0.88), (0.5, 0.86), (0.75, 0.56), (0.9, 0.32),
           (1, 0.27)]
DISC = [(0, 0.0), (0.04, 0.36), (0.12, 0.66), (0.3, 0.95), (0.5, 1.0), (0.7, 0.9), (0.88, 0.55),
        (1, 0.2)]
SNOUT = [(0, 0.0), (0.05, 0.16), (0.14, 0.45), (0.32, 0.9), (0.5, 1.0), (0.72, 0.78), (0.9, 0.42),
         (1, 0.2)]
ROUND = [(0, 0.0), (0.03, 0.5), (0.12, 0.84), (0.4, 1.0), (0.7, 0.86), (0.9, 0.5), (1, 0.22)]
LONG = [(0, 0.0), (0.03, 0.45), (0.12, 0.8), (0.3, 1.0), (0.6, 0.85), (0.85, 0.5), (1, 0.3)]
SHARK_TOP = [(0, 0.0), (0.04, 0.3), (0.14, 0.66), (0.35, 1.0), (0.6, 0.8), (0.85, 0.38),
             (1, 0.22)]
SHARK_BOT = [(0, 0.0), (0.05, 0.32), (0.14, 0.62), (0.35, 0.8), (0.6, 0.6), (0.85, 0.3), (1, 0.2)]


# ---------------------------------------------------------------- generic fish

def generic(look, phase):
    cv = Canvas()
    L, H = look['L'], look['H']
    bob = look.get('bob', 2.5) * math.cos(phase)
    body = Body(L, H, look.get('top', STD_TOP), look.get('bot', STD_BOT), bob=bob,
                bend=look.get('bend', 3.0) * math.sin(phase + 0.6),
                wave=look.get('wave', 0.0), wave_phase=phase)
    back, belly = look['back'], look['belly']
    fin, fin_edge = look.get('fin', back), look.get('fin_edge', lighten(back, 0.4))
    ol = look.get('outline', outline_of(back))
    sw = look.get('sw', 4.5)

    glow_at = len(cv.body)

    for name in look.get('behind', []):
        EXTRAS[name](cv, body, look, phase, ol)

    # fins behind the body
    for fd in look.get('dorsal', []):
        t1, t2, hgt, shape = fd[:4]
        opts = dict(fd[4]) if len(fd) > 4 else {}
        sweep = opts.pop('sweep', 10) + look.get('fin_sway', 4) * math.sin(phase + 0.8)
        draw_fin(cv, body, 1, t1, t2, hgt, shape, opts.pop('fill', fin), opts.pop('edge', fin_edge),
                 ol, sweep=sweep, phase=phase, **opts)
    for fd in look.get('anal', []):
        t1, t2, hgt, shape = fd[:4]
        opts = dict(fd[4]) if len(fd) > 4 else {}
        sweep = opts.pop('sweep', 10) + look.get('fin_sway', 4) * math.sin(phase + 1.4)
        draw_fin(cv, body, -1, t1, t2, hgt, shape, opts.pop('fill', fin), opts.pop('edge', fin_edge),
                 ol, sweep=sweep, phase=phase, **opts)
    if look.get('pelvic'):
        t, ln, wd = look['pelvic'][:3]
        x, y = body.p(t, -0.8)
        ang = 70 + 8 * math.sin(phase + 2)
        draw_pectoral(cv, (x, y), ln, wd, ang, fin, fin_edge, ol, sw=3, op=0.95)

    tail = look['tail']
    tkind, tlen, tspread = tail[:3]
    topts = tail[3] if len(tail) > 3 else {}
    draw_tail(cv, body, tkind, tlen, tspread, topts.get('fill', fin), topts.get('edge', fin_edge), ol,
              phase, swing=topts.get('swing', 11), flex=topts.get('flex', 0.28),
              wavy=topts.get('wavy', 0.0), rays=topts.get('rays', True))
    for name in look.get('after_tail', []):
        EXTRAS[name](cv, body, look, phase, ol)

    # the body
    outline = body.outline()
    g = cv.lin(0, -H, 0, H, [(0, back), (0.55, mix(back, belly, 0.55)), (1, belly)])
    cv.open_shape(outline, fill=g)
    for pat in look.get('patterns', []):
        PATTERNS[pat[0]](cv, body, look, phase, ol, *pat[1:])
    # soft light on the back
    cv.shape(body.stripe(0.12, 0.7, 0.5, 0.86, taper=0.7), fill='#ffffff', op=look.get('shine', 0.28))
    cv.path(body.outline_path(), stroke=ol, sw=sw)

    # face
    et, es, er = look['eye']
    ex, ey = body.p(et, es)
    gill_t = look.get('gill', et + 0.13)
    if gill_t:
        pts = [body.p(gill_t - 0.035 * (1 - s * s) * -1, s) for s in (-0.55, -0.2, 0.2, 0.55)]
        cv.shape(pts, closed=False, stroke=ol, sw=3, op=0.45)
    mouth = look.get('mouth', 'smile')
    draw_mouth(cv, body, mouth, ol, look)
    if look.get('blush', True):
        bx, by = body.p(et + 0.05, es - 0.55)
        cv.oval(bx, by, er * 0.75, er * 0.42, fill='#ff6f91', op=0.35)
    draw_eye(cv, ex, ey, er, iris=look.get('iris', '#2a1c14'), outline=ol, lid=look.get('lid'))

    for name in look.get('front', []):
        EXTRAS[name](cv, body, look, phase, ol)

    if look.get('pectoral'):
        t, s, ln, wd = look['pectoral'][:4]
        x, y = body.p(t, s)
        ang = look['pectoral'][4] if len(look['pectoral']) > 4 else 35
        ang += 16 * math.sin(phase + 1.6)
        draw_pectoral(cv, (x, y), ln, wd, ang, look.get('pec_fill', lighten(fin, 0.1)),
                      look.get('pec_edge', fin_edge), ol)

    if look.get('premium'):
        add_glow(cv, glow_at, look['premium'])
    if look.get('sparkles'):
        draw_sparkles(cv, look['sparkles'], phase * 1.0, look.get('sparkle_colour', '#fff3b0'))
    return cv


def add_glow(cv, at, colour, pad=16, op=0.5):
    """Put a soft halo around what has been drawn so far, behind everything from index 'at' on."""
    b = cv.core
    cx, cy = (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2
    rx, ry = (b.x1 - b.x0) / 2 + pad, (b.y1 - b.y0) / 2 + pad
    rest = cv.body[at:]
    del cv.body[at:]
    glow(cv, cx, cy, rx, ry, colour, op)
    cv.body.extend(rest)


def draw_mouth(cv, body, kind, ol, look):
    nx, ny = body.p(0, 0)
    if kind == 'smile':
        pts = [(nx + 5, ny - 1), (nx + 11, ny + 4), (nx + 18, ny + 3)]
        cv.shape(pts, closed=False, stroke=ol, sw=3)
    elif kind == 'o':
        cv.oval(nx + 7, ny + 2, 4.5, 5.5, fill=darken(look['belly'], 0.45), stroke=ol, sw=2.5)
    elif kind == 'beak':
        c = look.get('beak', '#f4f0e0')
        pts = [(nx - 6, ny - 2), (nx + 4, ny - 11), (nx + 16, ny - 6), (nx + 16, ny + 6),
               (nx + 4, ny + 10), (nx - 5, ny + 3)]
        cv.shape(pts, fill=c, stroke=ol, sw=3)
        cv.line(nx - 4, ny + 1, nx + 14, ny + 0, stroke=ol, sw=2.5)
    elif kind == 'teeth':
        w = look.get('mouth_w', 40)
        h = look.get('mouth_h', 18)
        pts = [(nx - 2, ny - 6), (nx + w * 0.5, ny + 2), (nx + w, ny - 2), (nx + w * 0.8, ny + h * 0.6),
               (nx + w * 0.35, ny + h), (nx + 2, ny + h * 0.45)]
        cv.shape(pts, fill='#2a0a1e', stroke=ol, sw=3)
        for i in range(5):
            x = nx + 4 + i * (w * 0.8 / 5)
            cv.shape([(x, ny - 3 + i * 0.6), (x + 4, ny + 6), (x + 8, ny - 2 + i * 0.8)], smooth=False,
                     fill='#ffffff', stroke=ol, sw=1.2)
    elif kind == 'shark':
        pts = [(nx + 22, ny + 9), (nx + 34, ny + 15), (nx + 50, ny + 12)]
        cv.shape(pts, closed=False, stroke=ol, sw=3.5)


# ---------------------------------------------------------------- patterns

def pat_band(cv, body, look, phase, ol, t1, t2, curve, colour, edge=None, edge_w=4):
    pts = body.band(t1, t2, curve)
    cv.shape(pts, smooth=True, fill=colour, stroke=edge, sw=edge_w)


def pat_stripe(cv, body, look, phase, ol, t1, t2, s1, s2, colour, op=1.0, taper=0.5, edge=None):
    cv.shape(body.stripe(t1, t2, s1, s2, taper=taper), fill=colour, op=op, stroke=edge, sw=2.5)


def pat_region(cv, body, look, phase, ol, t1, t2, s1, s2, colour, op=1.0):
    cv.shape(body.region(t1, t2, s1, s2), fill=colour, op=op)


def pat_spots(cv, body, look, phase, ol, spots, colour, op=1.0, ring=None):
    for t, s, r in spots:
        x, y = body.p(t, s)
        cv.disc(x, y, r, fill=colour, op=op, stroke=ring, sw=2.5)


def pat_wavy(cv, body, look, phase, ol, t1, t2, s, width, colour, waves=3, amp=0.08, edge=None, op=1.0):
    n = 24
    top, low = [], []
    for i in range(n + 1):
        u = i / n
        t = t1 + (t2 - t1) * u
        k = math.sin(math.pi * u) ** 0.5
        sc = s + amp * math.sin(u * math.pi * 2 * waves)
        top.append(body.p(t, sc + width / 2 * k))
        low.append(body.p(t, sc - width / 2 * k))
    cv.shape(top + list(reversed(low))[1:-1], fill=colour, stroke=edge, sw=2.5, op=op)


def pat_scales(cv, body, look, phase, ol, colour, op=0.35, size=9, t1=0.3, t2=0.95, sw=2):
    rows = []
    s_vals = [-0.6, -0.2, 0.2, 0.6]
    for j, s in enumerate(s_vals):
        t = t1 + (0.03 if j % 2 else 0)
        while t < t2:
            x, y = body.p(t, s)
            hx = body.ht(t) if s > 0 else body.hb(t)
            if hx * (1 - abs(s)) > size * 0.8:
                d = 'M%s %s Q%s %s %s %s' % (fmt(x), fmt(y - size), fmt(x + size * 0.9), fmt(y),
                                            fmt(x), fmt(y + size))
                cv.path(d, stroke=colour, sw=sw, op=op)
            t += size * 1.6 / body.L


def pat_stars(cv, body, look, phase, ol, spots, colour, op=1.0):
    for t, s, r, a in spots:
        x, y = body.p(t, s)
        cv.shape(star_points(x, y, r, r * 0.45, 5, -90 + a), smooth=False, fill=colour, op=op)


def pat_dots(cv, body, look, phase, ol, colour, n, r, seed, op=1.0, s_max=0.8):
    rnd = random.Random(seed)
    for _ in range(n):
        t = rnd.uniform(0.12, 0.92)
        s = rnd.uniform(-s_max, s_max)
        x, y = body.p(t, s)
        cv.disc(x, y, r * rnd.uniform(0.6, 1.2), fill=colour, op=op)


PATTERNS = {
    'band': pat_band, 'stripe': pat_stripe, 'region': pat_region, 'spots': pat_spots,
    'wavy': pat_wavy, 'scales': pat_scales, 'stars': pat_stars, 'dots': pat_dots,
}


# ---------------------------------------------------------------- extras

def ex_spikes(cv, body, look, phase, ol):
    for i in range(22):
        t = 0.12 + 0.78 * (i % 11) / 10
        s = 1 if i < 11 else -1
        x, y = body.p(t, s)
        d = -1 if s > 0 else 1
        ln = 14 + 4 * math.sin(i * 2.3)
        lean = 6
        cv.shape([(x - 6, y + d * 6), (x + lean, y + d * ln), (x + 6, y + d * 6)], smooth=False,
                 fill=lighten(look['back'], 0.35), stroke=ol, sw=2.5)


def ex_whiskers(cv, body, look, phase, ol):
    nx, ny = body.p(0.02, -0.1)
    for k, ln in ((1, 34), (-1, 26)):
        w = 5 * math.sin(phase + k)
        pts = [(nx + 4, ny + 2), (nx - 8, ny + 12 + k * 3 + w), (nx - 4, ny + 24 + k * 6 + w * 1.5),
               (nx + 6, ny + 20 + ln * 0.6 + w)]
        cv.shape(pts, closed=False, stroke=look.get('whisker', ol), sw=3.5)


def ex_bill(cv, body, look, phase, ol):
    nx, ny = body.p(0.0, 0.0)
    ln = look.get('bill', 60)
    pts = [(nx + 8, ny - 7), (nx - ln, ny - 1), (nx - ln - 2, ny + 1), (nx + 8, ny + 6)]
    cv.shape(pts, smooth=False, fill=look.get('bill_fill', darken(look['back'], 0.2)), stroke=ol, sw=3)


def ex_lure(cv, body, look, phase, ol):
    bx, by = body.p(0.22, 1)
    sway = 5 * math.sin(phase)
    tip = (body.x(0) - 26 + sway, by - 30 + 3 * math.cos(phase))
    ctrl = (bx - 10, by - 52)
    d = 'M%s %s Q%s %s %s %s' % (fmt(bx), fmt(by + 4), fmt(ctrl[0]), fmt(ctrl[1]), fmt(tip[0]), fmt(tip[1]))
    cv.note([ctrl, tip])
    cv.path(d, stroke=ol, sw=4.5)
    cv.path(d, stroke=lighten(look['back'], 0.3), sw=2)
    k = 0.75 + 0.25 * math.sin(phase * 2)
    g = cv.rad(tip[0], tip[1], 34, [(0, '#fffbd0', 0.9), (0.35, '#ffe66a', 0.5), (1, '#7affea', 0)])
    cv.disc(tip[0], tip[1], 34 * k, fill=g, core=False)
    cv.disc(tip[0], tip[1], 9, fill='#fff7b0', stroke=ol, sw=2.5)
    cv.disc(tip[0] - 3, tip[1] - 3, 3, fill='#ffffff')


def ex_photophores(cv, body, look, phase, ol):
    for i in range(9):
        t = 0.2 + i * 0.08
        x, y = body.p(t, -0.62)
        k = 0.6 + 0.4 * math.sin(phase + i * 0.8)
        cv.disc(x, y, 7 * k + 2, fill='#8ffcff', op=0.35, core=False)
        cv.disc(x, y, 3.2, fill='#e8ffff')


def ex_gills3(cv, body, look, phase, ol):
    for i in range(3):
        t = 0.24 + i * 0.035
        pts = [body.p(t - 0.01, 0.35), body.p(t + 0.008, 0.0), body.p(t - 0.005, -0.35)]
        cv.shape(pts, closed=False, stroke=ol, sw=3, op=0.6)


def ex_tail_spots(cv, body, look, phase, ol):
    bx, by = body.x(1), body.yc(1)
    ang = 11 * math.sin(phase)
    for (u, v, r) in ((0.35, -0.35, 6), (0.55, 0.2, 7), (0.7, -0.5, 5), (0.75, 0.55, 6), (0.4, 0.45, 5),
                      (0.85, 0.0, 6)):
        x, y = rot((u * look['tail'][1] * (1 - 0.25 * abs(math.sin(phase))), v * look['tail'][2]), ang)
        cv.disc(bx + x, by + y, r, fill=look.get('tail_spot', '#1f3fa8'), op=0.85)


def ex_eyespot(cv, body, look, phase, ol):
    x, y = body.p(0.8, 0.52)
    cv.disc(x, y, 9, fill='#1a1a2a', stroke='#ffffff', sw=3)


def ex_tail_spine(cv, body, look, phase, ol):
    x, y = body.p(0.93, 0.0)
    cv.oval(x, y, 8, 3.5, fill='#ffffff', stroke=ol, sw=2)


def ex_sail_spots(cv, body, look, phase, ol):
    for i in range(7):
        t = 0.18 + i * 0.06
        x, y = body.p(t, 1)
        cv.disc(x + 6, y - 26 - (i % 3) * 14 - 10 * math.sin(i), 5, fill='#0b1e66', op=0.7)


def ex_orca_patch(cv, body, look, phase, ol):
    x, y = body.p(0.22, 0.3)
    cv.oval(x + 18, y + 2, 17, 8, rotate=-8, fill='#ffffff')
    x2, y2 = body.p(0.68, 0.55)
    cv.oval(x2, y2, 22, 7, rotate=8, fill='#9aa6b4', op=0.8)


def ex_crown(cv, body, look, phase, ol):
    """A little golden crest on the head of the splendid fish."""
    x, y = body.p(0.18, 1)
    pts = [(x - 16, y + 4), (x - 14, y - 16), (x - 6, y - 6), (x, y - 22), (x + 6, y - 6), (x + 14, y - 16),
           (x + 16, y + 4)]
    cv.shape(pts, smooth=False, fill='#ffd23f', stroke='#8a5a00', sw=2.5)
    cv.disc(x, y - 22, 3.5, fill='#ff4f8b', stroke='#8a5a00', sw=1.5)


def ex_bolts(cv, body, look, phase, ol):
    for i in range(4):
        t = 0.28 + i * 0.17
        x, y = body.p(t, 0.1)
        k = 1 if (i + int(phase * 2)) % 2 == 0 else 0.6
        pts = [(x - 9, y - 17), (x + 4, y - 4), (x - 3, y - 2), (x + 9, y + 17), (x - 4, y + 3), (x + 3, y)]
        cv.disc(x, y, 16, fill='#fff36a', op=0.25 * k, core=False)
        cv.shape(pts, smooth=False, fill='#fff36a', stroke='#8a6a00', sw=2, op=k)


EXTRAS = {
    'spikes': ex_spikes, 'whiskers': ex_whiskers, 'bill': ex_bill, 'lure': ex_lure,
    'photophores': ex_photophores, 'gills3': ex_gills3, 'tail_spots': ex_tail_spots,
    'eyespot': ex_eyespot, 'tail_spine': ex_tail_spine, 'sail_spots': ex_sail_spots,
    'orca_patch': ex_orca_patch, 'crown': ex_crown, 'bolts': ex_bolts,
}
