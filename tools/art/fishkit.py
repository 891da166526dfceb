"""Drawing of fish and other sea creatures.

Every creature faces left. It is drawn in its own coordinates with the body centre at (0, 0);
the frame of the final image is fitted around what all of its animation frames draw, so that the
sprite's origin is the body centre in every frame.
"""

import math

from svgkit import Svg, fmt, fmt2, lighten, darken, smooth_path, rot


# ---------------------------------------------------------------- bounding boxes

class Box:
    def __init__(self):
        self.x0 = self.y0 = 1e9
        self.x1 = self.y1 = -1e9

    def add(self, pts):
        for x, y in pts:
            self.x0 = min(self.x0, x)
            self.y0 = min(self.y0, y)
            self.x1 = max(self.x1, x)
            self.y1 = max(self.y1, y)

    def add_circle(self, cx, cy, r):
        self.add([(cx - r, cy - r), (cx + r, cy + r)])

    def union(self, other):
        if other.x0 < 1e8:
            self.add([(other.x0, other.y0), (other.x1, other.y1)])


class Canvas(Svg):
    """An Svg that remembers the extent of what is drawn on it (in creature coordinates)."""

    def __init__(self):
        super().__init__(1, 1)
        self.box = Box()      # everything
        self.core = Box()     # the creature itself (press box), without glow and sparkles
        self.track_core = True

    def open_shape(self, pts, core=True, **kw):
        """A smooth shape whose closing edge (last point back to the first) stays straight."""
        self.note(pts, core)
        self.path(smooth_path(pts, closed=False) + 'Z', **kw)

    def note(self, pts, core=True):
        self.box.add(pts)
        if core and self.track_core:
            self.core.add(pts)

    def shape(self, pts, smooth=True, closed=True, core=True, **kw):
        self.note(pts, core)
        self.poly(pts, closed=closed, smooth=smooth, **kw)

    def disc(self, cx, cy, r, core=True, **kw):
        self.note([(cx - r, cy - r), (cx + r, cy + r)], core)
        self.circle(cx, cy, r, **kw)

    def oval(self, cx, cy, rx, ry, rotate=0, core=True, **kw):
        bx, by = (max(rx, ry), max(rx, ry)) if rotate else (rx, ry)
        self.note([(cx - bx, cy - by), (cx + bx, cy + by)], core)
        self.ellipse(cx, cy, rx, ry, rotate=rotate, **kw)


def finish(frames, margin=8):
    """Fit one frame size around all frames; return (size, origin, bbox, [svg texts])."""
    box = Box()
    core = Box()
    for c in frames:
        box.union(c.box)
        core.union(c.core)
    ox = math.ceil(-box.x0 + margin)
    oy = math.ceil(-box.y0 + margin)
    w = int(math.ceil(box.x1 - box.x0 + 2 * margin))
    h = int(math.ceil(box.y1 - box.y0 + 2 * margin))
    texts = []
    for c in frames:
        texts.append('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                     '<defs>%s</defs><g transform="translate(%d %d)">%s</g></svg>\n'
                     % (w, h, w, h, ''.join(c.defs), ox, oy, ''.join(c.body)))
    bbox = [max(0, int(core.x0 + ox)), max(0, int(core.y0 + oy)),
            min(w, int(math.ceil(core.x1 + ox))), min(h, int(math.ceil(core.y1 + oy)))]
    return [w, h], [ox, oy], bbox, texts


# ---------------------------------------------------------------- profile curves

def interp(points, t):
    """Smooth (Catmull-Rom) interpolation through (t, v) control points, t ascending."""
    if t <= points[0][0]:
        return points[0][1]
    if t >= points[-1][0]:
        return points[-1][1]
    for i in range(len(points) - 1):
        if points[i][0] <= t <= points[i + 1][0]:
            break
    p0 = points[max(0, i - 1)]
    p1 = points[i]
    p2 = points[i + 1]
    p3 = points[min(len(points) - 1, i + 2)]
    u = (t - p1[0]) / (p2[0] - p1[0])
    # tangents scaled for uneven spacing
    m1 = (p2[1] - p0[1]) / (p2[0] - p0[0]) * (p2[0] - p1[0]) if p2[0] != p0[0] else 0
    m2 = (p3[1] - p1[1]) / (p3[0] - p1[0]) * (p2[0] - p1[0]) if p3[0] != p1[0] else 0
    u2, u3 = u * u, u * u * u
    v = ((2 * u3 - 3 * u2 + 1) * p1[1] + (u3 - 2 * u2 + u) * m1
         + (-2 * u3 + 3 * u2) * p2[1] + (u3 - u2) * m2)
    return max(0.0, v)


def spread(n):
    """n+1 parameters from 0 to 1, denser near both ends."""
    return [(1 - math.cos(math.pi * i / n)) / 2 for i in range(n + 1)]


# ---------------------------------------------------------------- the body

class Body:
    """A fish body: length L, half-height H, back and belly profiles, a centre line that can bend."""

    def __init__(self, L, H, top, bot, bob=0.0, bend=0.0, wave=0.0, wave_phase=0.0):
        self.L, self.H = L, H
        self.top, self.bot = top, bot
        self.bob, self.bend = bob, bend
        self.wave, self.wave_phase = wave, wave_phase

    def x(self, t):
        return -self.L / 2 + t * self.L

    def yc(self, t):
        y = self.bob
        if t > 0.45:
            y += self.bend * ((t - 0.45) / 0.55) ** 2
        if self.wave:
            y += self.wave * math.sin(t * 2 * math.pi * 1.2 - self.wave_phase) * t
        return y

    def ht(self, t):
        return self.H * interp(self.top, t)

    def hb(self, t):
        return self.H * interp(self.bot, t)

    def p(self, t, s):
        """Point at body parameter t (0 nose .. 1 tail base) and height s (-1 belly .. 1 back)."""
        if s >= 0:
            return (self.x(t), self.yc(t) - s * self.ht(t))
        return (self.x(t), self.yc(t) - s * self.hb(t))

    def outline(self, n=44):
        """The contour from the top of the tail base over the nose to the bottom of the tail base."""
        ts = spread(n)
        up = [self.p(t, 1) for t in reversed(ts)]
        down = [self.p(t, -1) for t in ts]
        return up + down[1:]

    def outline_path(self, n=44):
        return smooth_path(self.outline(n), closed=False) + 'Z'

    def region(self, t1, t2, s1, s2, n=16):
        """Area between heights s1 < s2 over t1..t2 (follows the contour)."""
        ts = [t1 + (t2 - t1) * u for u in spread(n)]
        return [self.p(t, s2) for t in ts] + [self.p(t, s1) for t in reversed(ts)]

    def band(self, t1, t2, curve=0.0, n=12):
        """A band across the body from t1 to t2; its edges bow toward the nose by curve (in t)."""
        ss = [-1 + 2 * i / n for i in range(n + 1)]
        left = [self.p(t1 - curve * (1 - s * s), s) for s in ss]
        right = [self.p(t2 - curve * (1 - s * s), s) for s in reversed(ss)]
        top = [self.p(t1 + (t2 - t1) * u, 1) for u in (0.33, 0.66)]
        bottom = [self.p(t2 - (t2 - t1) * u, -1) for u in (0.33, 0.66)]
        return left + top + right + bottom

    def stripe(self, t1, t2, s1, s2, n=16, taper=0.5):
        """A lengthwise stripe between heights s1 and s2 whose ends taper to a point."""
        mid = (s1 + s2) / 2
        top, low = [], []
        for i in range(n + 1):
            u = i / n
            k = math.sin(math.pi * u) ** taper
            t = t1 + (t2 - t1) * u
            top.append(self.p(t, mid + (s2 - mid) * k))
            low.append(self.p(t, mid + (s1 - mid) * k))
        return top + list(reversed(low))[1:-1]


# ---------------------------------------------------------------- fins

def fin_edge(shape, n, u):
    """Height profile (0..1) of a fin along its base (u 0 front .. 1 back)."""
    if shape == 'round':
        return math.sin(math.pi * u) ** 0.7
    if shape == 'low':
        return math.sin(math.pi * u) ** 0.5 * (0.6 + 0.4 * u)
    if shape == 'tri':
        # leading edge rises to a tip at 40 %, trailing edge falls steeply
        return (u / 0.4) ** 0.8 if u < 0.4 else max(0.0, 1 - ((u - 0.4) / 0.6) ** 0.6)
    if shape == 'sail':
        return math.sin(math.pi * min(1, u * 1.1)) ** 0.35 * (0.55 + 0.45 * u) if u < 0.98 else 0.0
    if shape == 'back':
        return math.sin(math.pi * u) ** 0.5 * (0.3 + 0.7 * u)
    return math.sin(math.pi * u)


def draw_fin(cv, body, side, t1, t2, height, shape, fill, edge, outline, sweep=0.0, sw=3.5,
             rays=True, op=1.0, spines=0, trail=0.0, wavy=0.0, phase=0.0, inset=10):
    """A fin along the back (side 1) or the belly (side -1) of the body between t1 and t2."""
    n = 18
    base = []
    outer = []
    for i in range(n + 1):
        u = i / n
        t = t1 + (t2 - t1) * u
        x, y = body.p(t, side)
        base.append((x, y + side * inset))
        h = height * fin_edge(shape, n, u)
        if wavy:
            h *= 1 + wavy * math.sin(u * 9 + phase)
        dx = sweep * fin_edge(shape, n, u) * (0.3 + u) + trail * u ** 3
        outer.append((x + dx, y - side * h))
    if spines:
        # spiny fin: membrane dips between spine tips
        out2 = []
        for i, p in enumerate(outer):
            if i % max(1, n // spines) == 0:
                out2.append(p)
            else:
                b = base[i]
                out2.append((b[0] + (p[0] - b[0]) * 0.62, b[1] + (p[1] - b[1]) * 0.62))
        outer_draw = out2
    else:
        outer_draw = outer
    pts = outer_draw + list(reversed(base))
    g = cv.lin(0, base[n // 2][1], 0, outer[n // 2][1] if outer[n // 2][1] != base[n // 2][1]
               else base[n // 2][1] + 1, [(0, fill), (1, edge)])
    cv.shape(pts, smooth=not spines, fill=g, stroke=outline, sw=sw, op=op)
    if rays or spines:
        step = 3 if not spines else max(1, n // spines)
        for i in range(step, n, step):
            b, o = base[i], outer[i]
            k = 0.9 if not spines else 1.12
            cv.line(b[0], b[1], b[0] + (o[0] - b[0]) * k, b[1] + (o[1] - b[1]) * k,
                    stroke=outline if spines else darken(edge, 0.25), sw=2.2 if spines else 2,
                    op=0.8 if spines else 0.35)
            if spines:
                cv.note([(b[0] + (o[0] - b[0]) * k, b[1] + (o[1] - b[1]) * k)])


TAILS = {
    'fork': [(-6, -1), (0.6, -0.8), (1.0, -1.0), (0.8, -0.45), (0.55, 0), (0.8, 0.45), (1.0, 1.0),
             (0.6, 0.8), (-6, 1)],
    'round': [(-6, -1), (0.45, -0.9), (0.85, -0.75), (1.0, -0.2), (1.0, 0.2), (0.85, 0.75),
              (0.45, 0.9), (-6, 1)],
    'truncate': [(-6, -1), (0.7, -1.0), (1.0, -0.95), (0.9, 0), (1.0, 0.95), (0.7, 1.0), (-6, 1)],
    'lunate': [(-6, -1), (0.5, -0.55), (1.0, -1.0), (0.85, -0.65), (0.45, 0), (0.85, 0.65),
               (1.0, 1.0), (0.5, 0.55), (-6, 1)],
    'shark': [(-6, -1), (0.55, -0.7), (1.05, -1.15), (0.85, -0.72), (0.38, 0), (0.65, 0.45),
              (0.72, 0.68), (0.42, 0.55), (-6, 1)],
    'heart': [(-6, -1), (0.5, -0.95), (0.95, -0.9), (1.0, -0.4), (0.72, 0), (1.0, 0.4),
              (0.95, 0.9), (0.5, 0.95), (-6, 1)],
    'veil': [(-6, -1), (0.35, -0.95), (0.75, -1.05), (1.0, -0.75), (1.08, -0.1), (1.0, 0.5),
             (0.82, 1.12), (0.4, 0.95), (-6, 1)],
    'point': [(-6, -1), (0.6, -0.55), (1.0, 0), (0.6, 0.55), (-6, 1)],
}


def draw_tail(cv, body, kind, length, spread_, fill, edge, outline, phase, swing=11.0, flex=0.28,
              sw=3.5, rays=True, wavy=0.0, op=1.0):
    t = 1.0
    bx, by = body.x(t), body.yc(t)
    p = max(body.ht(t), body.hb(t), 4)
    ang = swing * math.sin(phase)
    sx = 1 - flex * abs(math.sin(phase))
    key = TAILS[kind]
    pts = []
    for i, (u, v) in enumerate(key):
        if u == -6:
            x, y = -6, v * p
        else:
            x = u * length * sx
            y = v * spread_
            if wavy and 0 < i < len(key) - 1:
                y += wavy * spread_ * math.sin(i * 1.9 + phase)
                x += wavy * length * 0.5 * math.cos(i * 1.3 + phase)
        pts.append(rot((x, y), ang))
    pts = [(bx + x, by + y) for x, y in pts]
    g = cv.lin(bx, by, bx + length, by, [(0, fill), (1, edge)])
    cv.note(pts)
    cv.path(smooth_path(pts, closed=False) + 'Z', fill=g, stroke=outline, sw=sw, op=op)
    if rays:
        for i in range(1, len(pts) - 1):
            q = pts[i]
            cv.line(bx + 4, by, bx + (q[0] - bx) * 0.85, by + (q[1] - by) * 0.85,
                    stroke=darken(edge, 0.3), sw=2, op=0.3)
    return pts


def draw_pectoral(cv, at, length, width, angle, fill, edge, outline, sw=3.0, op=0.92):
    """A paddle-shaped side fin hinged at 'at', pointing backwards (to the right) and down."""
    x0, y0 = at
    pts = []
    for i in range(17):
        a = math.pi * i / 16
        # teardrop: narrow at the hinge, round at the far end
        r = math.sin(a)
        px = length * (1 - math.cos(a)) / 2
        py = width * r * (0.35 + 0.65 * (1 - math.cos(a)) / 2)
        pts.append((px, -py))
    pts = pts + [(x, -y) for x, y in reversed(pts[1:-1])]
    pts = [rot(p, angle) for p in pts]
    pts = [(x0 + x, y0 + y) for x, y in pts]
    g = cv.lin(x0, y0, x0 + length * math.cos(math.radians(angle)),
               y0 + length * math.sin(math.radians(angle)), [(0, fill), (1, edge)])
    cv.shape(pts, smooth=True, fill=g, stroke=outline, sw=sw, op=op)
    for k in (-0.4, 0, 0.4):
        e = rot((length * 0.8, width * k * 0.6), angle)
        cv.line(x0 + 3, y0, x0 + e[0], y0 + e[1], stroke=darken(edge, 0.3), sw=1.8, op=0.35)


def draw_eye(cv, x, y, r, iris='#1c1c2e', look=-0.2, lid=None, outline='#1a1a2a', sw=3.0):
    cv.disc(x, y, r, fill='#ffffff', stroke=outline, sw=sw)
    pr = r * 0.62
    px, py = x + look * r * 0.45, y + r * 0.05
    g = cv.rad(px - pr * 0.3, py - pr * 0.3, pr * 1.3, [(0, lighten(iris, 0.35)), (1, iris)])
    cv.disc(px, py, pr, fill=g)
    cv.disc(px, py, pr * 0.55, fill='#0a0a14')
    cv.disc(px - pr * 0.35, py - pr * 0.38, pr * 0.34, fill='#ffffff')
    cv.disc(px + pr * 0.35, py + pr * 0.3, pr * 0.16, fill='#ffffff', op=0.85)
    if lid:
        # a soft lid over the top of the eye
        pts = [(x - r * 1.05, y - r * 0.25)]
        for i in range(13):
            a = math.pi + math.pi * i / 12
            pts.append((x + r * 1.02 * math.cos(a), y + r * 1.02 * math.sin(a)))
        pts.append((x + r * 1.05, y - r * 0.25))
        cv.shape(pts, smooth=True, fill=lid, stroke=outline, sw=sw * 0.8)


def sparkle_path(cx, cy, r, k=0.22):
    pts = [(cx, cy - r), (cx + r * k, cy - r * k), (cx + r, cy), (cx + r * k, cy + r * k),
           (cx, cy + r), (cx - r * k, cy + r * k), (cx - r, cy), (cx - r * k, cy - r * k)]
    return pts


def draw_sparkles(cv, spots, phase, colour='#fff6c8'):
    """Twinkling four-point sparkles; each spot is (x, y, r, offset)."""
    for x, y, r, off in spots:
        k = 0.5 + 0.5 * math.sin(phase + off)
        rr = r * (0.35 + 0.75 * k)
        cv.shape(sparkle_path(x, y, rr), smooth=False, core=False, fill=colour, op=0.55 + 0.45 * k)
        cv.disc(x, y, rr * 0.28, core=False, fill='#ffffff', op=0.9)


def glow(cv, cx, cy, rx, ry, colour, op=0.55):
    """A soft halo behind a creature (drawn as a scaled circle so the fade stays round)."""
    g = cv.rad(0, 0, rx, [(0, colour, op), (0.55, colour, op * 0.45), (1, colour, 0)])
    cv.note([(cx - rx, cy - ry), (cx + rx, cy + ry)], core=False)
    cv.add('<g transform="translate(%s %s) scale(1 %s)">' % (fmt(cx), fmt(cy), fmt2(ry / rx)))
    cv.circle(0, 0, rx, fill=g)
    cv.add('</g>')
