#!/usr/bin/env python3
"""How the shop's prices play out for an attentive player: minutes to the first purchase, to ten fish, to the
second aquarium and on to the thirteenth. Reads the catalogue files in data/ and follows the game's rules:

- a fish's countdown runs in label seconds, one every 50 frames (1.2 label seconds per real second), and a
  collected fish waits its cool-down less `subTime`;
- every purchase saves the aquarium and closes the shop, and closing reloads the aquarium: a fish that is not
  ready then waits again from the save just made;
- switching aquariums loads the other one: a fish that was not ready counts its wait from that aquarium's last
  save (every collection saves), and one whose whole cool-down has passed is ready;
- falling stars come every 4 to 5 s and pay 1 star each.

The player collects every ready fish at once, and buys the cheapest useful item: while the aquarium on screen
has room, the cheapest fish still below its limit (premium gifts left out); when it is full (or every fish is
at its limit), the next aquarium.
Every `sweep` minutes the player looks into each other aquarium and collects what is ready there.

    python3 tools/economy/simulate.py [--catch 0.5] [--sweep 10] [--hours 400] [--step 1]
"""

import argparse
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
LABEL_SPEED = 60 / 50


def rules():
    """The game's rules from data/rules.ini, as the game reads them: `key = value`, `#` comments."""
    found = {}
    with open(os.path.join(ROOT, 'data', 'rules.ini'), encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith('#') or '=' not in line:
                continue
            key, value = line.split('=', 1)
            found[key.strip()] = value.strip()
    return found


RULES = rules()
PREMIUM = set(RULES['premium.fish'].split())
START_STARS = float(RULES['stars.start'])
CAPACITY = int(RULES['aquarium.fish'])
MAX_AQUARIUMS = int(RULES['aquarium.most'])


def records(name, size):
    with open(os.path.join(ROOT, 'data', name), encoding='utf-8') as f:
        lines = f.read().split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    return [lines[i:i + size] for i in range(0, len(lines), size)]


class Fish:
    def __init__(self, name, rate, span, now, ready=False):
        self.name, self.rate, self.span = name, rate, span
        self.ready = ready
        self.ready_at = now if ready else now + span / LABEL_SPEED


class Aquarium:
    def __init__(self, now):
        self.fish = []
        self.saved = now

    def load(self, now):
        """What loading the file does to the fish that were not ready."""
        elapsed = now - self.saved
        for f in self.fish:
            if f.ready:
                continue
            if int(elapsed) > f.span:
                f.ready = True
            else:
                f.ready_at = now + (f.span - elapsed) / LABEL_SPEED


def simulate(catch, sweep_minutes, hours, step):
    catalogue = [(r[0], float(r[1]), float(r[2]), int(float(r[3])), int(float(r[4])))
                 for r in records('shop_fish.txt', 5) if r[0] not in PREMIUM]
    tanks = [float(r[1]) for r in records('shop_tanks.txt', 2)]
    now = 0.0
    stars = START_STARS
    first = Aquarium(now)
    first.fish.append(Fish('sp_fish_1', 5, 60, now, ready=True))
    aquariums = [first]
    current = 0
    owned = {'sp_fish_1': 1}
    events = {}
    next_sweep = sweep_minutes * 60

    def note(what):
        events.setdefault(what, now / 60)

    def collect(aq):
        nonlocal stars
        for f in aq.fish:
            if f.ready or f.ready_at <= now:
                stars += f.rate
                f.ready = False
                f.ready_at = now + f.span / LABEL_SPEED
                aq.saved = now

    while now < hours * 3600 and 'aquarium %d' % MAX_AQUARIUMS not in events:
        aq = aquariums[current]
        # A fish whose countdown ends while it is shown becomes ready and the aquarium is saved.
        for f in aq.fish:
            if not f.ready and f.ready_at <= now:
                f.ready = True
                aq.saved = now
        collect(aq)
        stars += catch * step / 4.5
        if now >= next_sweep and len(aquariums) > 1:
            for i, other in enumerate(aquariums):
                if i != current:
                    other.load(now)
                    collect(other)
            aq.load(now)
            next_sweep += sweep_minutes * 60
        bought = False
        offers = [c for c in catalogue if owned.get(c[0], 0) < c[4]] if len(aq.fish) < CAPACITY else []
        if offers:
            name, rate, span, cost, _ = min(offers, key=lambda c: c[3])
            if stars >= cost:
                stars -= cost
                aq.fish.append(Fish(name, rate, span, now))
                owned[name] = owned.get(name, 0) + 1
                bought = True
                note('first purchase')
                if sum(len(a.fish) for a in aquariums) >= 10:
                    note('ten fish')
        elif len(aquariums) < MAX_AQUARIUMS and stars >= tanks[len(aquariums)]:
            stars -= tanks[len(aquariums)]
            aquariums.append(Aquarium(now))
            current = len(aquariums) - 1
            note('aquarium %d' % len(aquariums))
            bought = True
        if bought:
            aq.saved = now
            aquariums[current].load(now)  # the shop's reload on closing
        now += step
    return events


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--catch', type=float, default=0.5, help='share of the falling stars caught')
    p.add_argument('--sweep', type=float, default=10, help='minutes between looks into the other aquariums')
    p.add_argument('--hours', type=float, default=400, help='hours of play simulated at most')
    p.add_argument('--step', type=float, default=1, help='seconds between two looks at the aquarium on screen')
    a = p.parse_args()
    events = simulate(a.catch, a.sweep, a.hours, a.step)
    for what in ['first purchase', 'ten fish'] + ['aquarium %d' % n for n in range(2, 14)]:
        if what in events:
            m = events[what]
            print('%-15s %8.1f min  (%.1f h)' % (what, m, m / 60))
        else:
            print('%-15s not within %g h' % (what, a.hours))


if __name__ == '__main__':
    main()
