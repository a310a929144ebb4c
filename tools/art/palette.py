"""The one palette of the game's pictures, warm and friendly on the screens' dark red
(175, 0, 0) and on the cream options background. Families are (light, base, dark).
The hand-drawn SVGs in this folder use the same values."""

SCREEN_RED = "#AF0000"   # the screens' background colour layer
RED = "#E53935"          # bright accent red
INK = "#3A3434"          # the game's caption colour (56, 52, 52), for outlines and glyphs
OUTLINE = "#4A1E14"      # dark warm brown edge of buttons: reads on red and on cream

GOLD = ("#FFE58A", "#FFC83D", "#D98E00")
LEMON = ("#FFF6C2", "#FFDF5E", "#D9A400")
CREAM = ("#FFFDF6", "#FBEBCB", "#D2A86C")
PINK = ("#FFC2D4", "#FF8FB1", "#D9507A")
SKY = ("#B5DDFB", "#4FA3E3", "#2A6FAE")
TEAL = ("#A5EDE4", "#2EC4B6", "#14877D")
LEAF = ("#B9E6A2", "#6DBE55", "#3E8A2C")
PLUM = ("#D7B8F2", "#9B6BD3", "#6A3FA0")
ORANGE = ("#FFD0A1", "#FF9A3C", "#D9650B")
NIGHT = ("#5E6FB8", "#34418A", "#1E2759")

# The light card faces (round and rectangular).
CARD_FACE = "#FFF8EC"
CARD_EDGE = "#F5E4C6"
RIM_LIGHT = "#F8E2B4"
RIM_DARK = "#CF9F5E"
RIM_LINE = "#8A5A2B"
RIM_DOTS = "#F0DDBA"
