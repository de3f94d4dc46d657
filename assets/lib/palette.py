"""The one colour palette every picture draws from, so screens drawn by
different builders still look like one game: bright flat colours and one
dark outline colour."""

PALETTE = {
    # outlines and text
    "outline": (52, 38, 58),
    "ink": (40, 40, 56),
    "white": (255, 255, 255),
    "cream": (255, 248, 225),
    "shadow": (0, 0, 0),
    # brights
    "red": (236, 72, 64),
    "orange": (250, 146, 40),
    "yellow": (255, 214, 58),
    "gold": (246, 184, 30),
    "lime": (160, 216, 60),
    "green": (76, 180, 72),
    "teal": (38, 178, 170),
    "sky": (120, 200, 245),
    "blue": (58, 128, 222),
    "navy": (40, 64, 140),
    "purple": (150, 92, 200),
    "pink": (246, 130, 176),
    "peach": (255, 196, 150),
    # nature
    "leaf": (88, 178, 64),
    "leaf_dark": (52, 132, 48),
    "grass": (124, 200, 84),
    "bark": (140, 92, 56),
    "wood": (200, 140, 80),
    "wood_dark": (150, 98, 52),
    "sand": (244, 214, 150),
    "sea": (52, 160, 220),
    "cloud": (250, 252, 255),
    # people
    "skin": (255, 214, 176),
    "skin_shade": (240, 180, 140),
    "hair": (86, 56, 40),
    "cheek": (250, 150, 150),
    # greys
    "grey": (160, 164, 176),
    "grey_light": (216, 220, 228),
    "grey_dark": (96, 100, 114),
}
