"""The shop's own pictures that follow the card layout of the game: the buy button, sized to sit under two
lines of card text, with room at its left end for the star or the premium badge that the game draws."""

from svgkit import Svg
from ui import button_face

BUY_W, BUY_H = 300, 76


def sp_shopBuyButton(frame):
    s = Svg(BUY_W, BUY_H)
    colour = {0: '#2fc85a', 1: '#a8b0bc', 2: '#5ae87a'}[frame]
    button_face(s, 2, 2, BUY_W - 4, BUY_H - 4, 32, colour, sw=6, depth=7, glow=frame == 2)
    return s
