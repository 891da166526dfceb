"""Small helpers for writing the game's SVG art.

The game rasterises its art with nanosvg, so everything here sticks to what nanosvg draws well:
paths and basic shapes, solid fills and strokes, opacity, and linear or radial gradients given in
user-space coordinates (nanosvg ignores fractional objectBoundingBox gradient coordinates).
No text, filters, masks, patterns or clip paths.
"""

import math


def fmt(v):
    """A short text form of a number: one decimal at most, no trailing zeros."""
    if isinstance(v, str):
        return v
    r = round(v, 1)
    if r == int(r):
        return str(int(r))
    return f"{r:.1f}"


# ---------------------------------------------------------------- colours

def rgb(hexcol):
    h = hexcol.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    """Blend colour a towards colour b by t (0..1)."""
    ca, cb = rgb(a), rgb(b)
    return hexc([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, '#ffffff', t)


def darken(c, t):
    return mix(c, '#000000', t)


def outline_of(c, t=0.55):
    """The outline colour for a fill: the same hue, much darker and a little more saturated."""
    r, g, b = rgb(c)
    m = max(r, g, b)
    boost = [(v - m * 0.25) for v in (r, g, b)]
    return hexc([max(0, v) * (1 - t) for v in boost])


# ---------------------------------------------------------------- geometry

def pts_path(points, closed=True):
    """A path through a list of (x, y) points with straight segments."""
    if not points:
        return ''
    d = ['M' + fmt(points[0][0]) + ' ' + fmt(points[0][1])]
    for x, y in points[1:]:
        d.append('L' + fmt(x) + ' ' + fmt(y))
    if closed:
        d.append('Z')
    return ''.join(d)


def smooth_path(points, closed=True, tension=0.5):
    """A smooth path through points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return pts_path(points, closed)
    d = ['M%s %s' % (fmt(points[0][0]), fmt(points[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        k = tension / 3.0 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        d.append('C%s %s %s %s %s %s' % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]),
                                         fmt(p2[0]), fmt(p2[1])))
    if closed:
        d.append('Z')
    return ''.join(d)


def rot(p, a, c=(0, 0)):
    """Point p turned by a degrees (clockwise on screen) about c."""
    r = math.radians(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(r) - y * math.sin(r), c[1] + x * math.sin(r) + y * math.cos(r))


def star_points(cx, cy, r_out, r_in, n=5, start=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, start=-90, round_k=0.18):
    """A star with softly rounded tips and inner corners."""
    pts = star_points(cx, cy, r_out, r_in, n, start)
    m = len(pts)
    d = []
    for i in range(m):
        p = pts[i]
        a = pts[i - 1]
        b = pts[(i + 1) % m]
        p1 = (p[0] + (a[0] - p[0]) * round_k, p[1] + (a[1] - p[1]) * round_k)
        p2 = (p[0] + (b[0] - p[0]) * round_k, p[1] + (b[1] - p[1]) * round_k)
        d.append(('M' if i == 0 else 'L') + fmt(p1[0]) + ' ' + fmt(p1[1]))
        d.append('Q' + fmt(p[0]) + ' ' + fmt(p[1]) + ' ' + fmt(p2[0]) + ' ' + fmt(p2[1]))
    d.append('Z')
    return ''.join(d)


def blob_points(cx, cy, rx, ry, n=24, wobble=0.0, seed=1, phase=0.0):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        w = 1 + wobble * math.sin(a * 3 + seed * 1.7 + phase) * math.cos(a * 2 + seed)
        pts.append((cx + rx * w * math.cos(a), cy + ry * w * math.sin(a)))
    return pts


# ---------------------------------------------------------------- document

class Svg:
    """One SVG image being written."""

    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw = vw if vw is not None else w
        self.vh = vh if vh is not None else h
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, prefix):
        self._ids += 1
        return '%s%d' % (prefix, self._ids)

    # gradients: stops are (offset, colour) or (offset, colour, opacity)
    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            if len(s) == 2:
                out.append('<stop offset="%s" stop-color="%s"/>' % (fmt(s[0]), s[1]))
            else:
                out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                           % (fmt(s[0]), s[1], fmt2(s[2])))
        return ''.join(out)

    def lin(self, x1, y1, x2, y2, stops):
        gid = self._id('l')
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" '
                         'x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), self._stops(stops)))
        return 'url(#%s)' % gid

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id('r')
        extra = ''
        if fx is not None:
            extra = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" '
                         'r="%s"%s>%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), extra, self._stops(stops)))
        return 'url(#%s)' % gid

    # elements
    @staticmethod
    def _attrs(fill=None, stroke=None, sw=None, op=None, fop=None, sop=None, extra=None,
               join='round', cap='round'):
        a = []
        a.append('fill="%s"' % (fill if fill else 'none'))
        if stroke:
            a.append('stroke="%s" stroke-width="%s"' % (stroke, fmt(sw if sw is not None else 4)))
            a.append('stroke-linejoin="%s" stroke-linecap="%s"' % (join, cap))
        if op is not None and op < 1:
            a.append('opacity="%s"' % fmt2(op))
        if fop is not None and fop < 1:
            a.append('fill-opacity="%s"' % fmt2(fop))
        if sop is not None and sop < 1:
            a.append('stroke-opacity="%s"' % fmt2(sop))
        if extra:
            a.append(extra)
        return ' '.join(a)

    def add(self, raw):
        self.body.append(raw)

    def path(self, d, **kw):
        if d:
            self.body.append('<path d="%s" %s/>' % (d, self._attrs(**kw)))

    def poly(self, points, closed=True, smooth=False, **kw):
        d = smooth_path(points, closed) if smooth else pts_path(points, closed)
        self.path(d, **kw)

    def circle(self, cx, cy, r, **kw):
        self.body.append('<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r),
                                                                  self._attrs(**kw)))

    def ellipse(self, cx, cy, rx, ry, rotate=0, **kw):
        t = ''
        if rotate:
            t = ' transform="rotate(%s %s %s)"' % (fmt(rotate), fmt(cx), fmt(cy))
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>'
                         % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), t, self._attrs(**kw)))

    def rect(self, x, y, w, h, r=0, **kw):
        rr = ' rx="%s" ry="%s"' % (fmt(r), fmt(r)) if r else ''
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>'
                         % (fmt(x), fmt(y), fmt(w), fmt(h), rr, self._attrs(**kw)))

    def line(self, x1, y1, x2, y2, stroke='#000000', sw=4, op=None):
        self.body.append('<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>'
                         % (fmt(x1), fmt(y1), fmt(x2), fmt(y2),
                            self._attrs(fill=None, stroke=stroke, sw=sw, op=op)))

    def group(self, transform=None, op=None):
        """Open a group; close it with end()."""
        a = []
        if transform:
            a.append('transform="%s"' % transform)
        if op is not None and op < 1:
            a.append('opacity="%s"' % fmt2(op))
        self.body.append('<g %s>' % ' '.join(a) if a else '<g>')

    def end(self):
        self.body.append('</g>')

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %s %s">'
                '<defs>%s</defs>%s</svg>\n'
                % (self.w, self.h, fmt(self.vw), fmt(self.vh), ''.join(self.defs), ''.join(self.body)))

    def save(self, path):
        with open(path, 'w', encoding='utf-8') as f:
            f.write(self.text())


def fmt2(v):
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ('%.2f' % r).rstrip('0')
