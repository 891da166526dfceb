"""Heads-up display, buttons, panels, icons and small effects.

Each function returns an Svg of the sprite's exact size. Where the game draws a text on a
picture, the picture leaves that area plain.
"""

import math

from svgkit import Svg, fmt, mix, lighten, darken, rounded_star_path, rot

INK = '#14234a'          # the outline colour of the interface
GOLD, GOLD_HI, GOLD_OL = '#ffc21a', '#fff27a', '#8a4a00'


# ---------------------------------------------------------------- building blocks

def button_face(svg, x, y, w, h, r, colour, ol=INK, sw=6, depth=8, glow=False, shine=True):
    """A rounded, raised button: shadow, darker bottom edge, gradient face, gloss, outline."""
    svg.rect(x + 2, y + depth + 4, w - 4, h - depth - 2, r=r, fill='#000000', op=0.22)
    svg.rect(x + sw / 2, y + sw / 2 + depth, w - sw, h - sw - depth, r=r, fill=darken(colour, 0.3))
    face_h = h - sw - depth
    g = svg.lin(0, y, 0, y + face_h, [(0, lighten(colour, 0.35)), (0.5, colour), (1, darken(colour, 0.08))])
    svg.rect(x + sw / 2, y + sw / 2, w - sw, face_h, r=r, fill=g)
    if shine:
        svg.rect(x + sw / 2 + r * 0.35, y + sw / 2 + face_h * 0.07, w - sw - r * 0.7, face_h * 0.36,
                 r=min(r, face_h * 0.18), fill='#ffffff', op=0.32)
    svg.rect(x + sw / 2, y + sw / 2, w - sw, h - sw, r=r, stroke=ol, sw=sw)
    if glow:
        svg.rect(x + sw * 1.5, y + sw * 1.5, w - sw * 3, h - sw * 3 - depth, r=max(2, r - sw), stroke='#ffffff',
                 sw=sw * 0.8, op=0.85)


def round_face(svg, cx, cy, r, colour, ol=INK, sw=6, depth=7, glow=False):
    svg.circle(cx + 2, cy + depth, r - 2, fill='#000000', op=0.22)
    svg.circle(cx, cy + depth * 0.6, r - sw / 2, fill=darken(colour, 0.3))
    g = svg.lin(0, cy - r, 0, cy + r, [(0, lighten(colour, 0.4)), (0.55, colour), (1, darken(colour, 0.1))])
    svg.circle(cx, cy - depth * 0.2, r - sw / 2 - depth * 0.3, fill=g)
    svg.ellipse(cx, cy - r * 0.45, r * 0.6, r * 0.3, fill='#ffffff', op=0.33)
    svg.circle(cx, cy, r - sw / 2, stroke=ol, sw=sw)
    if glow:
        svg.circle(cx, cy - depth * 0.2, r - sw * 1.6, stroke='#ffffff', sw=sw * 0.8, op=0.85)


def panel(svg, x, y, w, h, r, colour='#3a8ee8', inner='#eaf6ff', ol=INK, sw=10, border=26):
    """A framed panel: coloured frame with gloss, light inner field."""
    svg.rect(x + 6, y + 14, w - 12, h - 14, r=r, fill='#000000', op=0.25)
    g = svg.lin(0, y, 0, y + h, [(0, lighten(colour, 0.3)), (1, darken(colour, 0.15))])
    svg.rect(x + sw / 2, y + sw / 2, w - sw, h - sw - 6, r=r, fill=g, stroke=ol, sw=sw)
    svg.rect(x + sw / 2 + r * 0.5, y + sw, w - sw - r, border * 0.6, r=border * 0.3, fill='#ffffff', op=0.3)
    ir = max(8, r - border)
    g2 = svg.lin(0, y + border, 0, y + h - border, [(0, '#ffffff'), (1, inner)])
    svg.rect(x + border, y + border, w - 2 * border, h - 2 * border - 6, r=ir, fill=g2, stroke=darken(colour, 0.35),
             sw=sw * 0.5)


def star(svg, cx, cy, r, ol=GOLD_OL, sw=None, glow=False):
    if glow:
        g = svg.rad(cx, cy, r * 1.5, [(0, '#fff6a0', 0.7), (1, '#ffd84a', 0)])
        svg.circle(cx, cy, r * 1.5, fill=g)
    sw = sw if sw is not None else max(2, r * 0.12)
    g = svg.rad(cx - r * 0.25, cy - r * 0.3, r * 1.2, [(0, '#fffbd8'), (0.45, '#ffe04a'), (1, '#ff9e1a')])
    svg.path(rounded_star_path(cx, cy, r, r * 0.5, 5, -90, 0.2), fill=g, stroke=ol, sw=sw)
    svg.ellipse(cx - r * 0.22, cy - r * 0.3, r * 0.2, r * 0.11, rotate=-30, fill='#ffffff', op=0.8)


def sparkle4(svg, cx, cy, r, colour='#ffffff', op=1.0, k=0.2):
    svg.poly([(cx, cy - r), (cx + r * k, cy - r * k), (cx + r, cy), (cx + r * k, cy + r * k), (cx, cy + r),
              (cx - r * k, cy + r * k), (cx - r, cy), (cx - r * k, cy - r * k)], fill=colour, op=op)


def chevron(svg, cx, cy, size, colour='#ffffff', ol=INK, direction=1, sw=None):
    """A thick rounded arrow head pointing right (direction 1) or left (-1)."""
    s = size
    d = 'M%s %s L%s %s L%s %s' % (fmt(cx - direction * s * 0.3), fmt(cy - s * 0.5), fmt(cx + direction * s * 0.3),
                                 fmt(cy), fmt(cx - direction * s * 0.3), fmt(cy + s * 0.5))
    svg.path(d, stroke=ol, sw=(sw or s * 0.34) + 12)
    svg.path(d, stroke=colour, sw=sw or s * 0.34)


def fish_icon(svg, cx, cy, s, colour='#ff8a1e', ol=INK, sw=5):
    body = []
    for i in range(25):
        a = 2 * math.pi * i / 24
        body.append((cx - s * 0.1 + s * 0.42 * math.cos(a), cy + s * 0.28 * math.sin(a)))
    svg.poly([(cx + s * 0.22, cy), (cx + s * 0.5, cy - s * 0.26), (cx + s * 0.5, cy + s * 0.26)], smooth=False,
             fill=lighten(colour, 0.15), stroke=ol, sw=sw)
    g = svg.lin(0, cy - s * 0.3, 0, cy + s * 0.3, [(0, lighten(colour, 0.3)), (1, colour)])
    svg.poly(body, smooth=True, fill=g, stroke=ol, sw=sw)
    svg.circle(cx - s * 0.3, cy - s * 0.05, s * 0.08, fill='#ffffff', stroke=ol, sw=sw * 0.5)
    svg.circle(cx - s * 0.32, cy - s * 0.05, s * 0.04, fill=ol)


def tank_icon(svg, cx, cy, w, h, frame='#3a6ab8', premium=False):
    ol = INK
    fr = GOLD if premium else frame
    svg.rect(cx - w / 2 + 4, cy - h / 2 + 14, w - 8, h - 8, r=18, fill='#000000', op=0.25)
    g = svg.lin(0, cy - h / 2, 0, cy + h / 2, [(0, '#bff4ff'), (0.3, '#5ad0f4'), (1, '#1e7ac8')])
    svg.rect(cx - w / 2, cy - h / 2 + 14, w, h - 28, r=16, fill=g, stroke=ol, sw=6)
    svg.rect(cx - w / 2 + 6, cy + h / 2 - 60, w - 12, 34, r=8, fill='#f4d8a0')
    for i in range(3):
        x = cx - w / 2 + 30 + i * 40
        svg.path('M%s %s q-10 -30 4 -60' % (fmt(x), fmt(cy + h / 2 - 34)), stroke='#3ab84a', sw=8)
    fish_icon(svg, cx + w * 0.12, cy - h * 0.06, w * 0.38, '#ff8a1e', sw=4)
    fish_icon(svg, cx - w * 0.2, cy - h * 0.24, w * 0.22, '#ffd21e', sw=3)
    for x, y, r in ((cx - w * 0.32, cy + h * 0.05, 8), (cx - w * 0.28, cy - h * 0.06, 5)):
        svg.circle(x, y, r, fill='#ffffff', op=0.7, stroke='#ffffff', sw=2)
    svg.rect(cx - w / 2 - 10, cy - h / 2, w + 20, 26, r=10, fill=fr, stroke=GOLD_OL if premium else ol, sw=5)
    svg.rect(cx - w / 2 - 10, cy + h / 2 - 26, w + 20, 26, r=10, fill=fr, stroke=GOLD_OL if premium else ol, sw=5)
    svg.rect(cx - w / 2 + 14, cy - h / 2 + 32, 18, h * 0.4, r=9, fill='#ffffff', op=0.35)
    if premium:
        c = [(cx - 44, cy - h / 2 + 4), (cx - 50, cy - h / 2 - 40), (cx - 22, cy - h / 2 - 18), (cx, cy - h / 2 - 50),
             (cx + 22, cy - h / 2 - 18), (cx + 50, cy - h / 2 - 40), (cx + 44, cy - h / 2 + 4)]
        svg.poly(c, smooth=False, fill=svg.lin(0, cy - h / 2 - 50, 0, cy - h / 2, [(0, GOLD_HI), (1, GOLD)]),
                 stroke=GOLD_OL, sw=5)
        for x, y, col in ((cx, cy - h / 2 - 50, '#ff4f8b'), (cx - 50, cy - h / 2 - 40, '#3ad0ff'),
                          (cx + 50, cy - h / 2 - 40, '#6aff6a')):
            svg.circle(x, y, 7, fill=col, stroke=GOLD_OL, sw=2.5)


# ---------------------------------------------------------------- effects

def sp_star(frame):
    s = Svg(100, 100)
    star(s, 50, 52, 44, sw=5)
    return s


def sp_star_small():
    s = Svg(56, 56)
    star(s, 28, 29, 24, sw=3.5)
    return s


def sp_sparkle(frame):
    s = Svg(80, 80)
    g = s.rad(40, 40, 40, [(0, '#ffffff', 0.9), (0.3, '#fff4a0', 0.45), (1, '#ffd84a', 0)])
    if frame == 0:
        s.circle(40, 40, 30, fill=g)
        sparkle4(s, 40, 40, 38, '#fff6c0')
        sparkle4(s, 40, 40, 22, '#ffffff')
    elif frame == 1:
        s.circle(40, 40, 34, fill=g)
        for a in range(0, 360, 45):
            r = 38 if a % 90 == 0 else 24
            p = rot((0, -r), a)
            s.poly([(40 + p[0], 40 + p[1]), (40 + rot((4, 0), a)[0], 40 + rot((4, 0), a)[1]),
                    (40 + rot((-4, 0), a)[0], 40 + rot((-4, 0), a)[1])], smooth=False, fill='#fff6c0')
        s.circle(40, 40, 9, fill='#ffffff')
    else:
        s.circle(40, 40, 38, fill=g)
        s.circle(40, 40, 14, fill='#ffffff', op=0.9)
        s.circle(40, 40, 22, stroke='#fff6c0', sw=3, op=0.8)
    return s


def sp_bubble(frame):
    s = Svg(48, 48)
    r = 20
    g = s.rad(18, 18, 28, [(0, '#ffffff', 0.55), (0.55, '#c8f4ff', 0.25), (1, '#7fd8ff', 0.45)])
    s.circle(24, 24, r, fill=g, stroke='#ffffff', sw=3, op=0.95)
    hx, hy = [(16, 15), (15, 17), (18, 14)][frame]
    s.ellipse(hx, hy, 6, 4, rotate=-35, fill='#ffffff', op=0.95)
    s.circle(31, 31, [3, 2.4, 2][frame], fill='#ffffff', op=0.8)
    return s


def sp_click_effect():
    s = Svg(48, 48)
    g = s.rad(24, 24, 24, [(0, '#ffffff', 1), (0.35, '#fff09a', 0.8), (1, '#ffb21a', 0)])
    s.circle(24, 24, 24, fill=g)
    sparkle4(s, 24, 24, 20, '#ffffff')
    return s


def sp_fallingStar(frame):
    s = Svg(180, 180)
    g = s.rad(90, 90, 90, [(0, '#fffbe0', 0.8), (0.4, '#ffe46a', 0.35), (1, '#ffc21a', 0)])
    s.circle(90, 90, 88 if frame == 0 else 80, fill=g)
    star(s, 90, 92, 52, sw=6)
    for x, y, r, f in ((36, 40, 14, 0), (146, 58, 11, 1), (132, 146, 13, 0), (40, 138, 10, 1)):
        if f == frame:
            sparkle4(s, x, y, r, '#ffffff')
        else:
            sparkle4(s, x, y, r * 0.55, '#fff6c0', op=0.8)
    return s


def sp_clock():
    s = Svg(60, 60)
    s.circle(30, 32, 25, fill='#000000', op=0.2)
    g = s.lin(0, 4, 0, 56, [(0, '#ffffff'), (1, '#d8e8ff')])
    s.circle(30, 30, 25, fill=g, stroke=INK, sw=4.5)
    s.circle(30, 30, 25, stroke='#3a8ee8', sw=2)
    for a in range(0, 360, 90):
        p = rot((0, -19), a)
        s.circle(30 + p[0], 30 + p[1], 2.2, fill=INK)
    s.line(30, 30, 30, 15, stroke=INK, sw=4)
    s.line(30, 30, 40, 33, stroke='#e83a3a', sw=3.5)
    s.circle(30, 30, 3.5, fill=INK)
    s.rect(25, 0, 10, 6, r=2, fill=INK)
    return s


def sp_timeBox(frame):
    s = Svg(220, 72)
    if frame == 0:
        g = s.lin(0, 0, 0, 72, [(0, '#ffd84a'), (1, '#ff9e1a')])
        s.rect(4, 6, 212, 62, r=31, fill='#000000', op=0.25)
        s.rect(4, 2, 212, 62, r=31, fill=g, stroke='#7a3a00', sw=4)
    else:
        s.rect(4, 8, 212, 60, r=30, fill='#000000', op=0.2)
        s.rect(4, 4, 212, 60, r=30, fill='#0c2452', op=0.72, stroke='#ffffff', sw=3.5)
    s.rect(24, 9, 172, 14, r=7, fill='#ffffff', op=0.18)
    return s


def sp_arrow_info():
    """The hint arrow: a bold arrow pointing up and to the right (at the shop button)."""
    s = Svg(180, 180)
    pts = [(-20, -26), (-20, -62), (62, 0), (-20, 62), (-20, 26), (-78, 26), (-78, -26)]
    pts = [rot(p, -45) for p in pts]
    pts = [(90 + x, 90 + y) for x, y in pts]
    shadow = [(x + 4, y + 8) for x, y in pts]
    s.poly(shadow, smooth=False, fill='#000000', op=0.25)
    g = s.lin(40, 140, 140, 40, [(0, '#ff3a5a'), (1, '#ffb03a')])
    s.poly(pts, smooth=False, fill=g, stroke='#ffffff', sw=14)
    s.poly(pts, smooth=False, fill=g, stroke=INK, sw=6)
    return s


# ---------------------------------------------------------------- heads-up display

def sp_changeAqua():
    """The aquarium plate: the game writes the aquarium number in its middle."""
    s = Svg(260, 160)
    panel(s, 0, 0, 260, 160, 42, colour='#2f7fe0', inner='#e8f6ff', sw=8, border=20)
    for x in (32, 228):
        s.circle(x, 76, 8, fill='#ffd84a', stroke=INK, sw=3)
    # little waves along the bottom of the field
    s.path('M44 122 q18 -11 36 0 t36 0 t36 0 t36 0 t36 0', stroke='#9ad4ff', sw=5, op=0.8)
    return s


def arrow_button(direction, frame, w=104, h=140):
    s = Svg(w, h)
    colour = '#ffb21a' if frame == 0 else '#ffd84a'
    button_face(s, 2, 2, w - 4, h - 4, 30, colour, sw=6, glow=frame == 1)
    chevron(s, w / 2, h / 2 - 6, 56, direction=direction)
    return s


def sp_name():
    s = Svg(440, 110)
    button_face(s, 0, 0, 440, 110, 42, '#3a8ee8', sw=6, depth=8, shine=False)
    s.rect(24, 12, 392, 78, r=32, fill='#0c2a6a', op=0.35)
    s.circle(54, 52, 26, fill='#ffffff', op=0.9, stroke=INK, sw=4)
    s.circle(54, 44, 9, fill='#3a8ee8')
    s.path('M38 66 q16 -20 32 0', fill='#3a8ee8')
    return s


def sp_points():
    """The star counter: a slot for the star on the left, the number in the middle."""
    s = Svg(460, 124)
    button_face(s, 0, 0, 460, 124, 50, '#1f4fb8', sw=6, depth=8, shine=False)
    s.rect(96, 16, 340, 78, r=36, fill='#081a4a', op=0.5)
    s.circle(64, 56, 48, fill=s.rad(64, 56, 48, [(0, '#fff6c0'), (1, '#ffb21a')]), stroke=INK, sw=5)
    s.circle(64, 56, 38, fill='#ffd84a', op=0.5)
    s.rect(110, 20, 300, 16, r=8, fill='#ffffff', op=0.15)
    return s


def sp_shop(frame):
    s = Svg(200, 200)
    round_face(s, 100, 96, 92, '#2fc85a' if frame == 0 else '#5ae87a', sw=7, glow=frame == 1)
    return s


def sp_quest():
    """The quest panel: icon on the left, text beside it, progress below."""
    s = Svg(440, 220)
    panel(s, 0, 0, 440, 220, 40, colour='#8a4ae0', inner='#f6eeff', sw=8, border=18)
    s.circle(82, 84, 56, fill='#e6d8ff', stroke='#b89aff', sw=4)
    return s


def sp_q_icon(frame):
    s = Svg(120, 120)
    if frame == 0:
        s.circle(60, 62, 54, fill='#bfe8ff', stroke=INK, sw=5)
        fish_icon(s, 60, 62, 88, '#ff8a1e')
    else:
        s.circle(60, 62, 54, fill='#fff0c0', stroke=INK, sw=5)
        star(s, 60, 64, 40, sw=5)
    return s


def sp_q_popup():
    s = Svg(1000, 860)
    panel(s, 0, 0, 1000, 860, 70, colour='#8a4ae0', inner='#fbf6ff', sw=12, border=34)
    # ribbon behind the title
    s.rect(180, 40, 640, 110, r=40, fill='#ffb21a', stroke=INK, sw=8)
    s.rect(210, 52, 580, 34, r=17, fill='#ffffff', op=0.35)
    for x in (40, 960):
        star(s, x, 60, 34, sw=4)
    return s


def sp_q_isolator():
    s = Svg(760, 24)
    g = s.lin(0, 0, 760, 0, [(0, '#b89aff', 0), (0.15, '#b89aff'), (0.85, '#b89aff'), (1, '#b89aff', 0)])
    s.rect(0, 8, 760, 8, r=4, fill=g)
    s.circle(380, 12, 10, fill='#ffd84a', stroke=INK, sw=3)
    return s


def sp_q_status():
    s = Svg(110, 110)
    s.circle(57, 60, 48, fill='#000000', op=0.2)
    g = s.lin(0, 6, 0, 106, [(0, '#8aff8a'), (1, '#1fb84a')])
    s.circle(55, 55, 48, fill=g, stroke=INK, sw=6)
    s.path('M30 56 L48 74 L82 36', stroke='#ffffff', sw=14)
    return s


# ---------------------------------------------------------------- buttons and menus

def big_button(frame, w, h, colour, hi):
    s = Svg(w, h)
    button_face(s, 4, 4, w - 8, h - 8, min(90, h * 0.42), colour if frame == 0 else hi, sw=8, depth=14,
                glow=frame == 1)
    return s


def sp_button_start(frame):
    return big_button(frame, 560, 220, '#ff9a1a', '#ffc23a')


def sp_pause(frame):
    return big_button(frame, 640, 260, '#1fb8c8', '#4ae0e8')


def sp_rating_send(frame):
    return big_button(frame, 560, 220, '#2fc85a', '#5ae87a')


def sp_rating_close():
    s = Svg(400, 110)
    s.rect(4, 4, 392, 102, r=50, fill='#ffffff', op=0.01)
    return s


def side_button(frame, colour, on_colour):
    s = Svg(165, 165)
    button_face(s, 3, 3, 159, 159, 40, colour if frame == 0 else on_colour, sw=6, depth=10, glow=frame == 1)
    return s


def toggle_button(frame, flip=False):
    s = Svg(140, 140)
    round_face(s, 70, 66, 62, '#ffb21a' if frame == 0 else '#ffd84a', sw=6, glow=frame == 1)
    chevron(s, 70, 62, 52, direction=-1 if flip else 1)
    return s


def sp_info(frame):
    s = Svg(200, 200)
    round_face(s, 100, 96, 92, '#3a8ee8' if frame == 0 else '#6ab0ff', sw=7, glow=frame == 1)
    return s


def sp_mode_construct():
    """The construct-mode overlay over the whole scene: a striped border and the floor band marked."""
    s = Svg(2048, 1536)
    band = 34
    # diagonal yellow and black stripes along the edges, as polygons clipped by hand
    def stripes(x0, y0, x1, y1):
        s.rect(x0, y0, x1 - x0, y1 - y0, fill='#ffc21a', op=0.85)
        step = 60
        horizontal = (x1 - x0) > (y1 - y0)
        if horizontal:
            x = x0 - (y1 - y0)
            while x < x1:
                pts = [(max(x0, x), y1), (max(x0, min(x1, x + 30)), y1),
                       (max(x0, min(x1, x + 30 + (y1 - y0))), y0), (max(x0, min(x1, x + (y1 - y0))), y0)]
                s.poly(pts, smooth=False, fill='#1a1a24', op=0.85)
                x += step
        else:
            y = y0 - (x1 - x0)
            while y < y1:
                pts = [(x0, max(y0, y)), (x0, max(y0, min(y1, y + 30))),
                       (x1, max(y0, min(y1, y + 30 + (x1 - x0)))), (x1, max(y0, min(y1, y + (x1 - x0))))]
                s.poly(pts, smooth=False, fill='#1a1a24', op=0.85)
                y += step
    stripes(0, 1536 - band, 2048, 1536)
    stripes(0, 0, band, 1536 - band)
    stripes(2048 - band, 0, 2048, 1536 - band)
    # the floor band where decorations can stand
    s.rect(band, 1170, 2048 - 2 * band, 1536 - band - 1170, fill='#ffffff', op=0.1)
    s.path('M%d 1170 L%d 1170' % (band + 10, 2048 - band - 10), stroke='#ffffff', sw=6, op=0.8,
           extra='stroke-dasharray="40 24"')
    for x in range(band + 90, 2048 - band, 160):
        s.line(x, 1190, x, 1500, stroke='#ffffff', sw=2, op=0.25)
    for y in (1250, 1330, 1410, 1490):
        s.line(band + 10, y, 2048 - band - 10, y, stroke='#ffffff', sw=2, op=0.25)
    return s


def toggle_icon(kind, frame):
    """Music (a note) and effects (a speaker) toggles: 0 on, 1 off."""
    s = Svg(150, 150)
    round_face(s, 75, 72, 66, '#2fc85a' if frame == 0 else '#a0a8b8', sw=6)
    if kind == 'fx':
        # a speaker: the sound effects
        s.poly([(38, 58), (58, 58), (84, 36), (84, 108), (58, 86), (38, 86)], smooth=False, fill='#ffffff',
               stroke=INK, sw=5)
        if frame == 0:
            s.path('M96 52 q14 20 0 40', stroke='#ffffff', sw=8)
            s.path('M106 40 q26 32 0 64', stroke='#ffffff', sw=7)
    else:
        # a musical note with a sparkle: the music
        s.path('M56 98 L56 44 L104 34 L104 88', stroke=INK, sw=14)
        s.path('M56 98 L56 44 L104 34 L104 88', stroke='#ffffff', sw=7)
        s.ellipse(46, 100, 16, 12, rotate=-20, fill='#ffffff', stroke=INK, sw=5)
        s.ellipse(94, 90, 16, 12, rotate=-20, fill='#ffffff', stroke=INK, sw=5)
        if frame == 0:
            sparkle4(s, 118, 46, 14, '#fff6a0')
    if frame == 1:
        s.line(34, 112, 116, 32, stroke=INK, sw=16)
        s.line(34, 112, 116, 32, stroke='#ff4a4a', sw=9)
    return s


def sp_button_mini(frame):
    s = Svg(190, 190)
    s.rect(8, 14, 174, 170, r=48, fill='#000000', op=0.2)
    s.rect(6, 6, 178, 178, r=48, fill='#dff0ff' if frame == 0 else '#ffffff', stroke=INK, sw=6)
    s.rect(20, 20, 150, 150, r=38, stroke='#9ad0ff' if frame == 0 else '#ffd84a', sw=6)
    return s


def flag(s, frame, x, y, w, h):
    if frame == 0:   # German
        for i, c in enumerate(('#1a1a1a', '#dd1f1f', '#ffcc00')):
            s.rect(x, y + i * h / 3, w, h / 3 + 0.5, fill=c)
    else:            # English
        s.rect(x, y, w, h, fill='#1f3f9a')
        for t, c in ((h * 0.15, '#ffffff'), (h * 0.06, '#dd1f2f')):
            # the two diagonals, kept inside the flag
            s.poly([(x, y), (x + t * 1.4, y), (x + w, y + h - t), (x + w, y + h), (x + w - t * 1.4, y + h),
                    (x, y + t)], smooth=False, fill=c)
            s.poly([(x + w, y), (x + w, y + t), (x + t * 1.4, y + h), (x, y + h), (x, y + h - t),
                    (x + w - t * 1.4, y)], smooth=False, fill=c)
        s.rect(x, y + h * 0.34, w, h * 0.32, fill='#ffffff')
        s.rect(x + w / 2 - h * 0.16, y, h * 0.32, h, fill='#ffffff')
        s.rect(x, y + h * 0.4, w, h * 0.2, fill='#dd1f2f')
        s.rect(x + w / 2 - h * 0.1, y, h * 0.2, h, fill='#dd1f2f')


def sp_language(frame, chosen=False):
    s = Svg(200, 140)
    if chosen:
        s.rect(2, 2, 196, 136, r=30, fill=GOLD, stroke=GOLD_OL, sw=5)
    s.rect(18, 22, 168, 112, r=20, fill='#000000', op=0.25)
    # the flag with rounded corners: drawn inside, then framed
    flag(s, frame, 18, 16, 164, 108)
    s.rect(18, 16, 164, 108, r=18, stroke='#ffffff' if chosen else INK, sw=8)
    s.rect(10, 8, 180, 124, r=26, stroke=INK if not chosen else GOLD_OL, sw=5 if not chosen else 4)
    s.rect(30, 24, 140, 24, r=12, fill='#ffffff', op=0.25)
    if chosen:
        s.circle(170, 116, 22, fill='#2fc85a', stroke=INK, sw=4)
        s.path('M159 116 L167 124 L181 108', stroke='#ffffff', sw=7)
    return s


def legal_button():
    s = Svg(420, 110)
    button_face(s, 2, 2, 416, 106, 44, '#3a8ee8', sw=6, depth=10)
    return s


def sort_arrow(frame):
    s = Svg(90, 90)
    colour = '#a0b0c8' if frame == 0 else '#ffb21a'
    s.poly([(22, 14), (76, 45), (22, 76)], smooth=True, fill=colour, stroke=INK, sw=7)
    s.poly([(30, 26), (56, 42), (30, 44)], smooth=True, fill='#ffffff', op=0.45)
    return s


def sp_arrow_right():
    s = Svg(200, 140)
    pts = [(10, 44), (110, 44), (110, 10), (190, 70), (110, 130), (110, 96), (10, 96)]
    s.poly([(x + 3, y + 6) for x, y in pts], smooth=False, fill='#000000', op=0.25)
    s.poly(pts, smooth=False, fill=s.lin(0, 10, 0, 130, [(0, '#ff8a5a'), (1, '#e8283a')]), stroke=INK, sw=7)
    s.rect(20, 52, 90, 12, r=6, fill='#ffffff', op=0.4)
    return s


def close_button():
    s = Svg(130, 130)
    round_face(s, 65, 62, 58, '#ff4a4a', sw=6)
    s.path('M44 40 L86 82 M86 40 L44 82', stroke=INK, sw=24)
    s.path('M44 40 L86 82 M86 40 L44 82', stroke='#ffffff', sw=13)
    return s


def sp_shopWindow():
    s = Svg(1800, 1300)
    panel(s, 0, 0, 1800, 1300, 90, colour='#1f7fd8', inner='#e6f4ff', sw=12, border=40)
    # light bubbles in the frame
    for x, y, r in ((70, 300, 12), (56, 560, 8), (1740, 420, 12), (1746, 900, 8), (80, 1000, 10)):
        s.circle(x, y, r, fill='#ffffff', op=0.5, stroke='#ffffff', sw=2)
    # page label plate near the bottom edge
    s.rect(700, 1190, 400, 74, r=37, fill='#ffffff', stroke='#5aa0e0', sw=5)
    return s


def tab(frame, colour):
    s = Svg(300, 150)
    c = colour if frame == 1 else mix(colour, '#8a9ab8', 0.55)
    d = 'M10 146 L10 50 Q10 8 52 8 L248 8 Q290 8 290 50 L290 146 Z'
    s.path('M14 150 L14 58 Q14 16 56 16 L252 16 Q294 16 294 58 L294 150 Z', fill='#000000', op=0.22)
    s.path(d, fill=s.lin(0, 8, 0, 146, [(0, lighten(c, 0.35)), (1, c)]), stroke=INK, sw=6)
    s.rect(40, 20, 220, 26, r=13, fill='#ffffff', op=0.32)
    if frame == 1:
        s.path('M22 146 L22 54 Q22 20 56 20 L244 20 Q278 20 278 54 L278 146', stroke='#ffffff', sw=5, op=0.8)
    return s


def header(frame):
    """The picture over each shop tab: 0 sale, 1 decorations, 2 fish, 3 backgrounds."""
    s = Svg(150, 110)
    if frame == 0:
        s.poly([(20, 40), (56, 14), (128, 14), (128, 96), (56, 96)], smooth=False, fill='#ff4a6a', stroke=INK, sw=6)
        s.circle(48, 55, 9, fill='#ffffff', stroke=INK, sw=4)
        s.line(78, 78, 112, 32, stroke='#ffffff', sw=9)
        s.circle(80, 38, 9, fill='#ffffff')
        s.circle(110, 74, 9, fill='#ffffff')
    elif frame == 1:
        for x, h in ((40, 70), (75, 90), (110, 60)):
            s.path('M%d 100 q-14 -%d 4 -%d' % (x, h // 2, h), stroke=INK, sw=18)
            s.path('M%d 100 q-14 -%d 4 -%d' % (x, h // 2, h), stroke='#4ac24a', sw=10)
        s.ellipse(75, 98, 60, 12, fill='#a08a70', stroke=INK, sw=5)
    elif frame == 2:
        fish_icon(s, 75, 56, 120, '#ff8a1e', sw=6)
    else:
        s.rect(16, 14, 118, 84, r=10, fill='#ffd84a', stroke=INK, sw=6)
        s.rect(30, 26, 90, 60, r=6, fill=s.lin(0, 26, 0, 86, [(0, '#8ae8ff'), (1, '#1e7ac8')]))
        s.path('M30 86 L30 72 Q75 56 120 72 L120 86 Z', fill='#f4d8a0')
        s.circle(96, 44, 8, fill='#ffffff', op=0.8)
    return s


def sp_shop_box():
    s = Svg(380, 470)
    s.rect(6, 14, 368, 452, r=44, fill='#000000', op=0.2)
    g = s.lin(0, 6, 0, 460, [(0, '#ffffff'), (1, '#dcefff')])
    s.rect(6, 6, 368, 452, r=44, fill=g, stroke=INK, sw=6)
    s.rect(22, 22, 336, 250, r=32, fill=s.rad(190, 130, 220, [(0, '#ffffff'), (1, '#bfe4ff')]), stroke='#9ad0ff', sw=4)
    return s


def sp_shopBuyButton(frame):
    s = Svg(300, 100)
    colour = {0: '#2fc85a', 1: '#a8b0bc', 2: '#5ae87a'}[frame]
    button_face(s, 2, 2, 296, 96, 40, colour, sw=6, depth=9, glow=frame == 2)
    return s


def sp_premium():
    s = Svg(96, 96)
    g = s.rad(48, 40, 52, [(0, '#fff6c0'), (1, '#ffb21a')])
    s.circle(48, 52, 42, fill='#000000', op=0.2)
    s.circle(48, 48, 42, fill=g, stroke=GOLD_OL, sw=5)
    s.poly([(24, 64), (20, 30), (36, 44), (48, 24), (60, 44), (76, 30), (72, 64)], smooth=False, fill='#ffffff',
           stroke=GOLD_OL, sw=4)
    s.circle(48, 24, 5, fill='#ff4f8b', stroke=GOLD_OL, sw=2)
    return s


def coral(svg, x, y, h, colour, lean=0):
    """A branching coral growing up from (x, y): a trunk and four arms, round-ended."""
    ol = darken(colour, 0.45)
    arms = [(0, 1.0, lean), (-0.34, 0.62, -0.5 + lean), (0.34, 0.7, 0.55 + lean), (-0.18, 0.38, -0.9 + lean),
            (0.2, 0.42, 0.95 + lean)]
    for width, colour_ in ((h * 0.16, ol), (h * 0.11, colour)):
        for start, length, bend in arms:
            sy = y - h * (0.25 + 0.3 * abs(start))
            sx = x + h * start * 0.2
            ex, ey = sx + bend * h * 0.35, sy - h * length * 0.7
            svg.path(f'M{fmt(x)} {fmt(y)} Q{fmt(sx)} {fmt(sy)} {fmt(ex)} {fmt(ey)}', stroke=colour_, sw=width)
    svg.circle(x - h * 0.05, y - h * 0.55, h * 0.03, fill='#ffffff', op=0.6)


def sp_back_shop():
    """The dialog background: a framed panel over a soft watery field, with corals, shells and bubbles
    along its edges, so that even a large dialog with little in it looks like a part of the reef."""
    s = Svg(1800, 1320)
    panel(s, 0, 0, 1800, 1320, 100, colour='#2f8ee8', inner='#e3f3ff', sw=14, border=44)
    # light rippling across the field, faint enough for text to stay clear on it
    for i, y in enumerate(range(150, 1180, 110)):
        shift = 60 if i % 2 else 0
        d = f'M{70 + shift} {y} ' + ' '.join(f'q55 -{18} 110 0 t110 0' for _ in range(7))
        s.path(d, stroke='#9fd2f5', sw=7, op=0.28)
    # the sandy floor along the foot
    s.path('M48 1190 C300 1150 520 1215 800 1185 C1100 1150 1400 1215 1752 1180 L1752 1262 L48 1262 Z',
           fill=s.lin(0, 1150, 0, 1262, [(0, '#ffe6a8'), (1, '#f2c878')]), op=0.85)
    for x, y, r in ((210, 1222, 9), (470, 1234, 6), (980, 1228, 8), (1320, 1240, 6), (1560, 1220, 9)):
        s.ellipse(x, y, r * 1.6, r, fill='#d9a85a', op=0.7)
    # corals in both lower corners, a shell and a starfish between them
    coral(s, 120, 1230, 330, '#ff7a8a', lean=0.15)
    coral(s, 250, 1240, 220, '#ffb04a', lean=-0.2)
    coral(s, 1680, 1230, 320, '#b07aff', lean=-0.15)
    coral(s, 1555, 1245, 210, '#ff7a8a', lean=0.25)
    s.path('M880 1236 C880 1196 940 1196 940 1236 Z', fill='#ffd8e4', stroke='#b0546e', sw=5)
    for k in range(4):
        s.line(890 + k * 14, 1234, 904 + k * 8, 1204, stroke='#b0546e', sw=3, op=0.7)
    star(s, 1160, 1222, 30, sw=4)
    # rising bubbles by the side walls
    for x, y, r in ((110, 760, 16), (150, 660, 10), (96, 560, 22), (1700, 820, 18), (1660, 700, 11),
                    (1712, 600, 24), (1670, 470, 9)):
        s.circle(x, y, r, fill='#ffffff', op=0.35, stroke='#7ec4f0', sw=3)
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill='#ffffff', op=0.9)
    return s


def sp_sellButton(frame):
    s = Svg(400, 130)
    colour = {0: '#ff8a1a', 1: '#a8b0bc', 2: '#ffb23a'}[frame]
    button_face(s, 2, 2, 396, 126, 50, colour, sw=6, depth=11, glow=frame == 2)
    return s


def sp_rating():
    s = Svg(1240, 820)
    panel(s, 0, 0, 1240, 820, 80, colour='#ff7aa8', inner='#fff6fa', sw=12, border=34)
    for x, y in ((140, 110), (1100, 700), (1000, 120)):
        star(s, x, y, 22, sw=3)
    return s


def sp_rating_logo():
    s = Svg(320, 320)
    g = s.rad(140, 120, 180, [(0, '#fff6c0'), (1, '#ffb21a')])
    s.circle(164, 168, 146, fill='#000000', op=0.2)
    s.circle(160, 160, 146, fill=g, stroke=GOLD_OL, sw=8)
    s.circle(160, 160, 120, stroke='#ffffff', sw=6, op=0.7)
    # a heart with five stars around it
    s.path('M160 230 C60 170 80 90 130 96 C150 98 160 116 160 126 C160 116 170 98 190 96 C240 90 260 170 160 230 Z',
           fill=s.lin(0, 90, 0, 230, [(0, '#ff8ab0'), (1, '#e8284a')]), stroke='#7a0a2a', sw=7)
    s.ellipse(128, 124, 16, 9, rotate=-30, fill='#ffffff', op=0.7)
    for i in range(5):
        a = math.radians(-150 + i * 30)
        star(s, 160 + 106 * math.cos(a), 166 + 106 * math.sin(a), 20, sw=3)
    return s


def sp_kelvor():
    """The maker's emblem: a round badge with a leaping whale and waves (no lettering)."""
    s = Svg(520, 300)
    s.ellipse(264, 158, 240, 132, fill='#000000', op=0.2)
    s.ellipse(260, 150, 240, 132, fill=s.lin(0, 18, 0, 282, [(0, '#6ad8ff'), (1, '#1e5ac8')]), stroke=INK, sw=8)
    s.ellipse(260, 150, 212, 106, stroke='#ffffff', sw=5, op=0.6)
    s.path('M70 200 q40 -26 80 0 t80 0 t80 0 t80 0 t80 0', stroke='#ffffff', sw=10, op=0.9)
    s.path('M96 236 q40 -22 80 0 t80 0 t80 0 t80 0', stroke='#bfeaff', sw=8, op=0.8)
    # the whale
    s.path('M160 170 C160 100 250 70 320 96 C360 110 372 140 360 168 C352 186 300 190 240 186 C200 184 170 190 160 170 Z',
           fill=s.lin(0, 80, 0, 190, [(0, '#2a3a8a'), (1, '#4a6ad8')]), stroke=INK, sw=6)
    s.path('M360 150 C390 130 400 100 392 80 C410 96 430 92 440 80 C436 110 410 140 362 166 Z', fill='#2a3a8a',
           stroke=INK, sw=6)
    s.path('M180 176 C220 170 300 172 350 160', stroke='#bfd8ff', sw=6, op=0.8)
    s.circle(208, 130, 9, fill='#ffffff', stroke=INK, sw=3)
    s.circle(206, 130, 4, fill=INK)
    s.path('M240 70 q-6 -30 -24 -40 M240 70 q6 -34 26 -42', stroke='#ffffff', sw=8)
    star(s, 400, 56, 24, sw=3)
    return s


def sp_aqua(premium, frame):
    s = Svg(300, 260)
    if premium:
        g = s.rad(150, 140, 150, [(0, '#fff6a0', 0.8), (1, '#ffd84a', 0)])
        s.circle(150, 140, 150, fill=g)
    tank_icon(s, 150, 150, 230, 170, premium=premium)
    if premium:
        for x, y, r in ((28, 70, 14), (272, 96, 12), (260, 236, 10), (40, 230, 9)):
            sparkle4(s, x, y, r * (1.2 if frame == 1 else 1), '#ffffff')
    return s


def icons(frame):
    """Icons drawn over buttons: 0 construct, 1 settings, 2 ranking, 3 shop, 4 sell."""
    s = Svg(120, 120)
    W_, O = '#ffffff', INK
    if frame == 0:   # hammer
        s.group('rotate(-40 60 60)')
        s.rect(52, 40, 16, 74, r=7, fill='#d8a060', stroke=O, sw=5)
        s.rect(24, 14, 72, 34, r=9, fill=W_, stroke=O, sw=5)
        s.rect(30, 20, 30, 10, r=5, fill='#c8d8f0')
        s.end()
    elif frame == 1:  # gear
        pts = []
        for i in range(32):
            a = 2 * math.pi * i / 32
            r = 50 if (i // 2) % 2 == 0 else 38
            pts.append((60 + r * math.cos(a + 0.1), 60 + r * math.sin(a + 0.1)))
        s.poly(pts, smooth=False, fill=W_, stroke=O, sw=5)
        s.circle(60, 60, 16, fill='#7a8aa8', stroke=O, sw=5)
    elif frame == 2:  # trophy
        s.path('M30 18 L90 18 L86 52 Q82 78 60 80 Q38 78 34 52 Z', fill='#ffd84a', stroke=O, sw=5)
        s.path('M32 26 Q10 26 14 44 Q18 58 36 60', stroke=O, sw=5)
        s.path('M88 26 Q110 26 106 44 Q102 58 84 60', stroke=O, sw=5)
        s.rect(52, 78, 16, 16, fill='#ffd84a', stroke=O, sw=5)
        s.rect(34, 92, 52, 16, r=5, fill=W_, stroke=O, sw=5)
        s.rect(42, 26, 10, 30, r=5, fill='#ffffff', op=0.6)
    elif frame == 3:  # shopping bag
        s.path('M40 46 Q40 14 60 14 Q80 14 80 46', stroke=O, sw=8)
        s.rect(20, 40, 80, 68, r=12, fill=W_, stroke=O, sw=5)
        star(s, 60, 76, 20, ol=O, sw=3)
    else:             # sell: a coin with a star, and an arrow out
        s.circle(54, 64, 40, fill='#ffd84a', stroke=O, sw=5)
        s.circle(54, 64, 30, stroke=GOLD_OL, sw=3, op=0.6)
        s.path(rounded_star_path(54, 64, 20, 10), fill='#ffffff', stroke=GOLD_OL, sw=2.5)
        s.poly([(86, 10), (112, 10), (112, 36), (104, 28), (90, 42), (80, 32), (94, 18)], smooth=False,
               fill='#2fc85a', stroke=O, sw=4)
    return s
