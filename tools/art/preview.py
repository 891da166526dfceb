#!/usr/bin/env python3
"""Look at the art through the game's own rasteriser (nanosvg in SDL2_image).

    cc tools/svg_preview/svg_preview.c $(pkg-config --cflags --libs SDL2_image sdl2) -o /tmp/svg_preview
    python3 tools/art/preview.py [OUT_DIR] [--tool /tmp/svg_preview]

Writes one PNG per frame, a contact sheet per group of sprites (ImageMagick's montage) and a
mock screenshot of the aquarium scene (background frame 1 with fish, decorations and the
heads-up display at their places), all into OUT_DIR (default /tmp/art_preview).
"""

import json
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.abspath(os.path.join(HERE, '..', '..', 'data', 'art'))


def main():
    args = [a for a in sys.argv[1:]]
    tool = '/tmp/svg_preview'
    if '--tool' in args:
        i = args.index('--tool')
        tool = args[i + 1]
        del args[i:i + 2]
    out = args[0] if args else '/tmp/art_preview'
    os.makedirs(out, exist_ok=True)
    sprites = json.load(open(os.path.join(ART, 'sprites.json')))

    groups = {}
    for name, e in sprites.items():
        w, h = e['size']
        pngs = []
        for i, rel in enumerate(e['frames']):
            png = os.path.join(out, '%s_%d.png' % (name, i))
            subprocess.run([tool, os.path.join(ART, rel), str(w), str(h), png], check=True)
            pngs.append(png)
        if name.startswith('sp_fish') or name == 'sp_tintenfisch':
            key = 'fish'
        elif name.startswith('sp_deco'):
            key = 'deco'
        elif w >= 2048:
            key = 'scenes'
        else:
            key = 'ui'
        groups.setdefault(key, []).append((name, pngs))

    def sheet(key, files, tile, geometry, bg):
        subprocess.run(['montage'] + files + ['-tile', tile, '-geometry', geometry, '-background', bg,
                                              os.path.join(out, 'sheet_%s.png' % key)], check=True)

    fish = sorted(groups['fish'], key=lambda t: (len(t[0]), t[0]))
    sheet('fish', [p for _, ps in fish for p in ps], '8x', '+4+4', '#2f6fa8')
    deco = sorted(groups['deco'], key=lambda t: (len(t[0]), t[0]))
    sheet('deco', [ps[0] for _, ps in deco], '6x', '+6+6', '#2f6fa8')
    sheet('scenes', [p for _, ps in groups['scenes'] for p in ps], '4x', '512x384+4+4', '#000000')
    sheet('ui', [p for _, ps in sorted(groups['ui']) for p in ps], '10x', '200x200>+4+4', '#6a7a90')

    mock(sprites, tool, os.path.join(out, 'mock_aquarium.png'))
    print('previews in', out)


def mock(sprites, tool, png):
    """Background 1 with a few fish, decorations and the heads-up display where the game puts them."""
    rnd = random.Random(5)
    lines = []

    def put(name, x, y, frame=0, scale=1.0, flip=False, alpha=1.0):
        e = sprites[name]
        w, h = e['size']
        ox, oy = e['origin']
        if flip:
            ox = w - ox
        lines.append('%s %d %d %.1f %.1f %.3f %d %.2f' % (os.path.join(ART, e['frames'][frame]), w, h,
                                                         x - ox * scale, y - oy * scale, scale, 1 if flip else 0,
                                                         alpha))

    put('sp_backgrounds', 0, 0, frame=1)
    for _ in range(14):
        put('sp_bubble', rnd.uniform(0, 2048), rnd.uniform(200, 1500), frame=rnd.randint(0, 2),
            scale=rnd.uniform(0.5, 1.6), alpha=0.6)
    decos = [(5, 300, 1230), (19, 1650, 1200), (2, 980, 1260), (3, 620, 1420), (13, 1300, 1380), (7, 1880, 1460),
             (24, 180, 1480)]
    for n, x, y in sorted(decos, key=lambda d: d[2]):
        put('sp_deco_%d' % n, x, y, scale=(y - 490) / 900)
    fish = [(1, 420, 520, False), (4, 760, 380, True), (6, 1250, 600, False), (9, 1580, 420, True),
            (14, 330, 880, False), (18, 1050, 900, True), (25, 1500, 1000, False), (15, 1750, 700, False),
            (28, 700, 700, True), (22, 1250, 300, False)]
    for n, x, y, flip in fish:
        put('sp_fish_%d' % n, x, y, frame=rnd.randint(0, 3), flip=flip)
        bh = sprites['sp_fish_%d' % n]['size'][1]
        put('sp_timeBox', x, y + bh / 2 + 10, frame=1, scale=0.8)
    put('sp_changeAqua', 125, 10)
    put('sp_arrowRight', 125 + 260 + 15, 25)
    put('sp_name', 1024 - 440, 15)
    put('sp_points', 1024, 15)
    put('sp_star', 1024 - 24 + 64, 15 + 56)
    put('sp_shop', 1900, 130)
    put('sp_icons', 1900, 126, frame=3)
    put('sp_quest', 20, 260)
    put('sp_q_icon', 102, 344, frame=1)
    put('sp_showButtons', 1940, 330)
    put('sp_info', 1990, 1480, scale=0.5)
    put('sp_fallingStar', 1400, 180)
    put('sp_arrow_info', 1800, 300)
    list_file = png + '.txt'
    with open(list_file, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    with open(list_file) as f:
        subprocess.run([tool, '--compose', png, '2048', '1536'], stdin=f, check=True)


if __name__ == '__main__':
    main()
