#!/usr/bin/env python3
"""Writes the game's art: every SVG under data/art/, the manifest data/art/sprites.json and
data/art/README.md. Run from anywhere:  python3 tools/art/build_art.py

The outputs are committed; the game itself never runs this.
"""

import json
import math
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
ART = os.path.join(ROOT, 'data', 'art')

import backgrounds as bgs          # noqa: E402
import ui                          # noqa: E402
import shop                        # noqa: E402
from fish import generic           # noqa: E402
from fishkit import finish         # noqa: E402
from fish_kinds import SPECIES, CUSTOM   # noqa: E402
from creatures import octopus      # noqa: E402
from deco import draw as draw_deco, finish_deco   # noqa: E402

SPRITES = {}
NOTES = {}
ORDER = []

FISH_NAMES = {
    1: 'sunny, the orange starter fish', 2: 'neon tetra', 3: 'guppy with a spotted fan tail', 4: 'clownfish',
    5: 'yellow tang', 6: 'royal betta (premium)', 7: 'blue tang', 8: 'butterflyfish', 9: 'pufferfish',
    10: 'angelfish', 11: 'golden koi (premium)', 12: 'parrotfish', 13: 'discus', 14: 'seahorse',
    15: 'crystal jellyfish (premium)', 16: 'mandarin dragonet', 17: 'moorish idol', 18: 'royal lionfish (premium)',
    19: 'anglerfish with its lantern', 20: 'squid', 21: 'sailfish', 22: 'manta ray', 23: 'sea turtle',
    24: 'crimson dragon arowana (premium)', 25: 'shark', 26: 'neon eel', 27: 'orca',
    28: 'star reef legend, a cosmic fish (premium)',
}

DECO_NAMES = {
    1: 'pebble pile', 2: 'seaweed', 3: 'golden treasure chest (premium)', 4: 'pink branching coral',
    5: 'scallop shell', 6: 'starfish on a rock', 7: 'anchor with rope', 8: 'crystal castle (premium)',
    9: 'brain coral', 10: 'amphora', 11: 'diver helmet', 12: 'bubbling stone', 13: 'sea anemone',
    14: 'giant clam with pearl (premium)', 15: 'tube sponges', 16: 'tall kelp', 17: 'sunken ship hull',
    18: 'Atlantis gate (premium)', 19: 'stone castle', 20: 'Greek ruins', 21: 'purple sea fan', 22: 'old cannon',
    23: 'rock arch', 24: 'aquarium volcano', 25: 'rainbow crystals (premium)', 26: "ship's wheel",
    27: 'tiki head', 28: 'driftwood root', 29: 'conch shell', 30: "ship's bell",
}


def write(rel, text):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def add(name, size, origin, files, what, used_by, bbox=None, section='other'):
    """Register a sprite; files are (relative path, svg text or None when already written)."""
    frames = []
    for rel, text in files:
        if text is not None:
            write(rel, text)
        frames.append(rel)
    entry = {'size': [int(size[0]), int(size[1])], 'origin': [int(origin[0]), int(origin[1])], 'frames': frames}
    if bbox:
        entry['bbox'] = [int(v) for v in bbox]
    SPRITES[name] = entry
    NOTES[name] = (what, used_by, section)
    ORDER.append(name)


def add_svg(name, folder, svgs, origin, what, used_by, bbox=None, section='other', base=None):
    """Register a sprite made of Svg objects (one per frame; the same object may repeat)."""
    base = base or name[3:]
    files = []
    written = {}
    for i, s in enumerate(svgs):
        key = id(s)
        if key in written:
            files.append((written[key], None))
            continue
        rel = '%s/%s%s.svg' % (folder, base, '' if len(svgs) == 1 else '_%d' % i)
        written[key] = rel
        files.append((rel, s.text()))
    w, h = svgs[0].w, svgs[0].h
    if origin == 'centre':
        origin = [w // 2, h // 2]
    add(name, (w, h), origin, files, what, used_by, bbox, section)


# ---------------------------------------------------------------- the sprites

def build_backgrounds():
    frames = []
    for i, (title, _) in enumerate(bgs.THEMES):
        frames.append(('backgrounds/bg_%02d.svg' % i, bgs.background(i).text()))
    names = ', '.join('%d %s' % (i, t) for i, (t, _) in enumerate(bgs.THEMES))
    add('sp_backgrounds', (bgs.W, bgs.H), (0, 0), frames,
        'aquarium backgrounds, one frame per background: ' + names + '. Sand floor from y 1135 down; '
        'decorations stand in y 1180..1490', 'o_controll (frame = `background`), o_globalInit (frame 0), '
        'shop background cards', section='scenes')
    add('sp_title', (bgs.W, bgs.H), (0, 0), [('screens/title.svg', bgs.title(title_guests()).text())],
        'title-screen backdrop with the "Star Reef" logo drawn as shapes (upper third); the play button '
        'goes below the middle, the legal labels along the bottom', 'rm_init (scene backdrop)', section='scenes')
    add('sp_wait', (bgs.W, bgs.H), (0, 0), [('screens/wait.svg', bgs.wait().text())],
        'wait-scene backdrop: a calm night-time aquarium with a moon; centre kept plain for the continue button',
        'rm_wait (scene backdrop)', section='scenes')


def title_guests():
    """A few fish from the shop swimming around the title logo."""
    out = []
    for n, x, y, flip in ((4, 170, 720, True), (7, 1640, 760, False), (1, 1420, 860, False), (9, 430, 900, True),
                          (6, 1560, 1010, False), (2, 560, 690, True)):
        frames = [generic(SPECIES[n], 2 * math.pi * k / 4) for k in range(4)]
        size, origin, bbox, texts = finish(frames)
        out.append((texts[1], x, y, 1.1, flip))
    return out


def build_fish():
    for n in range(1, 29):
        if n in CUSTOM:
            draw = CUSTOM[n]
        else:
            draw = lambda ph, n=n: generic(SPECIES[n], ph)
        frames = [draw(2 * math.pi * k / 4) for k in range(4)]
        size, origin, bbox, texts = finish(frames)
        files = [('fish/fish_%02d_%d.svg' % (n, k), t) for k, t in enumerate(texts)]
        add('sp_fish_%d' % n, size, origin, files, FISH_NAMES[n] + '; faces left, 4 swimming frames',
            'o_fish (picture named by `fishName`), shop fish cards (frame 1), sell dialog', bbox, section='fish')
    frames = [octopus(2 * math.pi * k / 2) for k in range(2)]
    size, origin, bbox, texts = finish(frames)
    add('sp_tintenfisch', size, origin, [('fish/tintenfisch_%d.svg' % k, t) for k, t in enumerate(texts)],
        'the octopus mascot, waving (2 frames)', 'rating prompt panel (bottom left corner, 0.75 size)', bbox,
        section='fish')


def build_deco():
    for n in range(1, 31):
        cv, scale = draw_deco(n)
        size, origin, bbox, text = finish_deco(cv, scale)
        rel = 'deco/deco_%02d.svg' % n
        add('sp_deco_%d' % n, size, origin, [(rel, text), (rel, None)],
            DECO_NAMES[n] + '; origin at the foot (bottom centre); frames 0 and 1 are the same picture '
                            '(the shop card draws frame 1)',
            'o_deco (picture named by `decoName`), shop decoration cards (frame 1), sell dialog', bbox,
            section='decorations')


def build_effects():
    star0 = ui.sp_star(0)
    add_svg('sp_star', 'fx', [star0, star0], 'centre', 'star; frame 0 the counter star, frame 1 the icon star '
            '(same picture)', 'o_points (frame 0 scaled by `star_scale`), shop buy buttons (frame 1), '
            'shop fish cards, quest popup', section='effects')
    add_svg('sp_star_small', 'fx', [ui.sp_star_small()], 'centre', 'small star',
            'o_click_feedback (feedback stars), the fish label box (reward)', section='effects')
    add_svg('sp_sparkle', 'fx', [ui.sp_sparkle(i) for i in range(3)], 'centre',
            'sparkle: 0 four-point twinkle, 1 ray burst, 2 round glint', 'o_sparkle particles', section='effects')
    add_svg('sp_bubble', 'fx', [ui.sp_bubble(i) for i in range(3)], 'centre', 'air bubble, 3 slight variants',
            'o_bubble, o_fallingBubble, o_sparkle particles, quest panel bubbles', section='effects')
    add_svg('sp_click_effect', 'fx', [ui.sp_click_effect()], 'centre', 'burst spark', 'o_click_effect',
            section='effects')
    add_svg('sp_fallingStar', 'fx', [ui.sp_fallingStar(i) for i in range(2)], 'centre',
            'falling bonus star with its glow, 2 twinkle frames', 'o_fallingStar', section='effects')
    add_svg('sp_clock', 'fx', [ui.sp_clock()], 'centre', 'clock icon', 'fish label box (countdown), shop fish cards',
            section='effects')
    add_svg('sp_timeBox', 'hud', [ui.sp_timeBox(0), ui.sp_timeBox(1)], 'centre',
            'label box under a fish: 0 golden, 1 dark glass (the one the fish uses); centre left plain for the text',
            'o_fish label (frame 1)', section='effects')
    add_svg('sp_arrow_info', 'hud', [ui.sp_arrow_info()], 'centre',
            'hint arrow pointing up and right (towards the shop button)', 'o_arrow_info', section='effects')


def build_hud():
    add_svg('sp_changeAqua', 'hud', [ui.sp_changeAqua()], [0, 0],
            'aquarium plate; its middle is plain for the aquarium number', 'o_changeAqua (stands at 125, 10)',
            section='hud')
    for name, direction in (('sp_arrowLeft', -1), ('sp_arrowRight', 1)):
        add_svg(name, 'hud', [ui.arrow_button(direction, 0), ui.arrow_button(direction, 1)], [0, 0],
                'aquarium arrow %s: 0 normal, 1 highlighted' % ('left' if direction < 0 else 'right'),
                'o_arrowLeft' if direction < 0 else 'o_arrowRight', section='hud')
    add_svg('sp_name', 'hud', [ui.sp_name()], [0, 0],
            'name plate; a player badge on the left, the rest plain for the name', 'o_name', section='hud')
    add_svg('sp_points', 'hud', [ui.sp_points()], [24, 0],
            'star counter: a round slot for the star at (64, 56), the number field from x 96 to 436; the origin '
            'sits 24 px in from its left end, so the counter lies right of W/2 and the point 30 px below its '
            'position is well inside it', 'o_points (stands at W/2, 15)', section='hud')
    add_svg('sp_shop', 'hud', [ui.sp_shop(0), ui.sp_shop(1)], 'centre',
            'shop button, round: 0 normal, 1 highlighted (the game draws frame 3 of sp_icons over it)', 'o_shop',
            section='hud')
    add_svg('sp_quest', 'hud', [ui.sp_quest()], [0, 0],
            'quest panel: an icon circle at (82, 84), the rest plain for the texts', 'o_quest', section='hud')
    add_svg('sp_q_icon', 'hud', [ui.sp_q_icon(0), ui.sp_q_icon(1)], 'centre',
            'quest icons: 0 fish quest, 1 star quest', 'o_quest, o_q_popup', section='hud')
    add_svg('sp_q_popup', 'hud', [ui.sp_q_popup()], [0, 0],
            'quest popup panel; the ribbon at the top carries the title', 'o_q_popup', section='hud')
    add_svg('sp_q_isolator', 'hud', [ui.sp_q_isolator()], 'centre', 'separator line', 'o_q_popup', section='hud')
    add_svg('sp_q_status', 'hud', [ui.sp_q_status()], 'centre', 'quest done mark (green tick)', 'o_q_popup',
            section='hud')
    add_svg('sp_info', 'hud', [ui.sp_info(0), ui.sp_info(1)], 'centre',
            'info button, round and plain (the game draws the "i"): 0 normal, 1 highlighted', 'o_info',
            section='hud')


def build_buttons():
    add_svg('sp_button_start', 'ui', [ui.sp_button_start(0), ui.sp_button_start(1)], 'centre',
            'play button, plain face for the text: 0 normal, 1 highlighted', 'o_start; its height places o_pause '
            'and the rating buttons', section='buttons')
    add_svg('sp_pause', 'ui', [ui.sp_pause(0), ui.sp_pause(1)], 'centre',
            'continue button, plain face for the two-line message: 0 normal, 1 highlighted', 'o_pause',
            section='buttons')
    menu = (('sp_construct', '#ff9a1a', '#ffd84a', 'construct mode switch: 0 off, 1 on', 'o_construct'),
            ('sp_sell', '#2fc85a', '#8aff8a', 'sell mode switch: 0 off, 1 on', 'o_sell'),
            ('sp_highscores', '#a05ae8', '#c890ff', 'ranking button: 0 normal, 1 highlighted', 'o_highscores'),
            ('sp_settings', '#5a7ab8', '#8aaae8', 'settings button: 0 normal, 1 highlighted', 'o_settings'))
    for name, c, c2, what, user in menu:
        add_svg(name, 'ui', [ui.side_button(0, c, c2), ui.side_button(1, c, c2)], 'centre',
                what + ' (plain face; the game draws its icon from sp_icons)', user, section='buttons')
    t0, t1 = ui.toggle_button(0), ui.toggle_button(1)
    add_svg('sp_showButtons', 'ui', [t0, t1], 'centre',
            'side menu open toggle, arrow drawn pointing right (the game turns it a quarter turn): 0 normal, '
            '1 highlighted', 'o_showButtons', section='buttons')
    add_svg('sp_hideButtons', 'ui', [ui.toggle_button(0, flip=True)], 'centre',
            'side menu close toggle, arrow drawn pointing left (the game turns it a quarter turn)', 'o_hideButtons',
            section='buttons')
    add_svg('sp_icons', 'ui', [ui.icons(i) for i in range(5)], 'centre',
            'button icons: 0 construct (hammer), 1 settings (gear), 2 ranking (trophy), 3 shop (bag), 4 sell (coin)',
            'o_construct, o_settings, o_highscores, o_shop, o_sell', section='buttons')
    add_svg('sp_mode_construct', 'ui', [ui.sp_mode_construct()], [0, 0],
            'construct-mode overlay over the whole scene: striped border, floor band from y 1170 marked',
            'o_construct while `Mode` is "construct"', section='buttons')
    add_svg('sp_playSound', 'ui', [ui.toggle_icon('sound', 0), ui.toggle_icon('sound', 1)], 'centre',
            'music toggle: 0 on, 1 off', 'o_playSound', section='buttons')
    add_svg('sp_playFX', 'ui', [ui.toggle_icon('fx', 0), ui.toggle_icon('fx', 1)], 'centre',
            'effects toggle: 0 on, 1 off', 'o_playFX', section='buttons')
    add_svg('sp_button_mini', 'ui', [ui.sp_button_mini(0), ui.sp_button_mini(1)], 'centre',
            'frame behind a sound toggle: 0 normal, 1 highlighted', 'o_button_mini', section='buttons')
    add_svg('sp_language', 'ui', [ui.sp_language(0), ui.sp_language(1)], 'centre',
            'language flags: 0 German (de), 1 English (en)', 'o_language', section='buttons')
    add_svg('sp_language_choosen', 'ui', [ui.sp_language(0, True), ui.sp_language(1, True)], 'centre',
            'the same flags, marked as chosen (gold frame, tick)', 'o_language of the current language',
            section='buttons')
    legal = ui.legal_button()
    for name, user in (('sp_agb', 'o_agb'), ('sp_privacy', 'o_privacy'), ('sp_imprint', 'o_imprint')):
        add_svg(name, 'ui', [legal], 'centre', 'legal button, plain face for its label (all three look alike)',
                user + ' (not drawn on the title screen)', section='buttons', base='legal_button')
    add_svg('sp_sortRanking', 'ui', [ui.sort_arrow(0), ui.sort_arrow(1)], 'centre',
            'ranking sort arrow drawn pointing right (the game turns it): 0 normal, 1 selected', 'o_sortRanking',
            section='buttons')
    add_svg('sp_arrow_right', 'ui', [ui.sp_arrow_right()], 'centre', 'arrow pointing right',
            'ranking table, the player\'s own row', section='buttons')
    close = ui.close_button()
    add_svg('sp_popupClose', 'ui', [close], 'centre', 'round close button', 'o_popupClose', section='buttons',
            base='close_button')
    add_svg('sp_shopClose', 'ui', [close], 'centre', 'round close button', 'o_shopClose', section='buttons',
            base='close_button')
    add_svg('sp_sellButton', 'ui', [ui.sp_sellButton(i) for i in range(3)], 'centre',
            'dialog action button, plain face for its label: 0 normal, 1 disabled, 2 highlighted', 'o_sellButton',
            section='buttons')


def build_shop_and_dialogs():
    add_svg('sp_shopWindow', 'shop', [ui.sp_shopWindow()], [0, 0],
            'shop window; room for the tabs above its top edge, a plate for the page label at the bottom centre '
            '(x 700..1100, y 1190..1264)', 'o_shopWindow', section='shop')
    for name, c, user in (('sp_buyFish', '#ff8a1e', 'o_buyFish'), ('sp_buyDeco', '#2fc85a', 'o_buyDeco'),
                          ('sp_buyBackground', '#3a8ee8', 'o_buyBackground'), ('sp_buySale', '#ff4a8a', 'o_buySale')):
        add_svg(name, 'shop', [ui.tab(0, c), ui.tab(1, c)], 'centre', 'shop tab: 0 normal, 1 current category',
                user, section='shop')
    add_svg('sp_shopHeader', 'shop', [ui.header(i) for i in range(4)], 'centre',
            'tab pictures: 0 sale (price tag), 1 decorations (plants), 2 fish, 3 backgrounds (framed picture)',
            'the shop tabs', section='shop')
    for name, d, user in (('sp_shopArrowLeft', -1, 'o_shopArrowLeft'), ('sp_shopArrowRight', 1, 'o_shopArrowRight')):
        add_svg(name, 'shop', [ui.arrow_button(d, 0, 120, 180), ui.arrow_button(d, 1, 120, 180)], 'centre',
                'page arrow: 0 normal, 1 highlighted', user, section='shop')
    add_svg('sp_shop_box', 'shop', [ui.sp_shop_box()], [0, 0],
            'item card; a light picture field at the top (22..358 x 22..272), text below', 'o_shopItem',
            section='shop')
    add_svg('sp_shopBuyButton', 'shop', [shop.sp_shopBuyButton(i) for i in range(3)], 'centre',
            'buy button, plain face: 0 enabled, 1 disabled, 2 highlighted', 'o_shopBuyButton', section='shop')
    add_svg('sp_premium', 'shop', [ui.sp_premium()], 'centre', 'premium badge (golden crown)',
            'o_shopBuyButton of a premium item', section='shop')
    a0 = ui.sp_aqua(True, 0)
    add_svg('sp_aquaPrem', 'shop', [a0, ui.sp_aqua(True, 1)], 'centre',
            'the premium aquarium: a golden tank with a crown', 'sale cards (frame 1)', section='shop')
    c0 = ui.sp_aqua(False, 0)
    add_svg('sp_aquaChange', 'shop', [c0, c0], 'centre', 'an aquarium bought with stars (same picture twice)',
            'sale cards (frame 1)', section='shop')
    add_svg('sp_back_shop', 'dialogs', [ui.sp_back_shop()], [0, 0],
            'dialog background (full size; dialogs scale it to 0.75 or 0.5)', 'o_popup', section='dialogs')
    add_svg('sp_rating', 'dialogs', [ui.sp_rating()], [0, 0], 'rating prompt panel', 'o_rating',
            section='dialogs')
    add_svg('sp_rating_logo', 'dialogs', [ui.sp_rating_logo()], 'centre', 'rating badge: a heart ringed with stars',
            'o_rating (top right corner, 0.75 size, turned 25 degrees)', section='dialogs')
    add_svg('sp_rating_send', 'dialogs', [ui.sp_rating_send(0), ui.sp_rating_send(1)], 'centre',
            'rating yes button, plain face: 0 normal, 1 highlighted', 'o_rating_send (drawn at 0.65)',
            section='dialogs')
    add_svg('sp_rating_close', 'dialogs', [ui.sp_rating_close()], 'centre',
            'press area of the rating no button (all but invisible: the game draws only its label)', 'o_rating_close',
            section='dialogs')
    add_svg('sp_kelvor', 'dialogs', [ui.sp_kelvor()], 'centre', "the maker's emblem (a whale badge, no lettering)",
            'info dialog', section='dialogs')


SECTIONS = [('scenes', 'Scenes and backgrounds'), ('fish', 'Fish'), ('decorations', 'Decorations'),
            ('effects', 'Effects'), ('hud', 'Heads-up display'), ('buttons', 'Buttons and menus'),
            ('shop', 'Shop'), ('dialogs', 'Dialogs and prompts'), ('other', 'Other')]


def write_manifest():
    lines = ['{']
    names = sorted(SPRITES)
    for i, name in enumerate(names):
        lines.append('  %s: %s%s' % (json.dumps(name), json.dumps(SPRITES[name]), ',' if i < len(names) - 1 else ''))
    lines.append('}')
    write('sprites.json', '\n'.join(lines) + '\n')


def write_readme():
    out = ['# Star Reef art', '',
           'Every picture of the game is an SVG in this folder, drawn by the scripts in `tools/art/` '
           '(`python3 tools/art/build_art.py` writes all of them, this file and `sprites.json`; do not edit '
           'the SVGs by hand). The game rasterises each frame once at the size given in `sprites.json`.', '',
           '`sprites.json` maps each sprite name to its `size` (raster size in scene pixels, the scene being '
           '2048 x 1536), its `origin` (the point placed at the entity\'s x, y and the rotation pivot, in pixels '
           'from the top-left), its `frames` (SVG files relative to this folder) and, for fish and decorations, '
           'a `bbox` (left, top, right, bottom) around the creature or object itself for presses.', '',
           'Conventions: every fish faces left and has its origin at the body centre; every decoration has '
           'its origin at its foot (bottom centre); buttons have their origin at their centre; panels and '
           'plates that the game places by their corner have the origin at the top-left. Buttons and '
           'panels that carry a text drawn by the game leave that area plain. Nothing is lettered.', '']
    for key, title in SECTIONS:
        names = [n for n in ORDER if NOTES[n][2] == key]
        if not names:
            continue
        out += ['## ' + title, '', '| sprite | frames | size | origin | what it is | used by |',
                '|---|---|---|---|---|---|']
        for n in names:
            e = SPRITES[n]
            what, user, _ = NOTES[n]
            out.append('| `%s` | %d | %d x %d | %d, %d | %s | %s |' % (n, len(e['frames']), e['size'][0], e['size'][1],
                                                                     e['origin'][0], e['origin'][1], what, user))
        out.append('')
    write('README.md', '\n'.join(out))


def main():
    if os.path.isdir(ART):
        for sub in os.listdir(ART):
            p = os.path.join(ART, sub)
            if os.path.isdir(p):
                shutil.rmtree(p)
    build_backgrounds()
    build_fish()
    build_deco()
    build_effects()
    build_hud()
    build_buttons()
    build_shop_and_dialogs()
    write_manifest()
    write_readme()
    total = sum(len(e['frames']) for e in SPRITES.values())
    print('%d sprites, %d frames written to %s' % (len(SPRITES), total, ART))


if __name__ == '__main__':
    main()
