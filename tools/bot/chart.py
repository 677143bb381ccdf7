"""Draws the bot's win rate per level as a PNG: chart.py PLAYS.json OUT.png"""
import json
import sys

from PIL import Image, ImageDraw

WIDTH, HEIGHT, MARGIN = 960, 360, 40
HARD = 35  # a level at or below this win rate counts as hard


def main(source, target):
    levels = json.load(open(source))["levels"]
    image = Image.new("RGB", (WIDTH, HEIGHT), "white")
    draw = ImageDraw.Draw(image)
    plot_w, plot_h = WIDTH - 2 * MARGIN, HEIGHT - 2 * MARGIN

    def y_of(rate):
        return MARGIN + plot_h * (1 - rate / 100.0)

    for rate in (0, 25, 50, 75, 100):
        draw.line([(MARGIN, y_of(rate)), (WIDTH - MARGIN, y_of(rate))], fill=(225, 225, 225))
        draw.text((4, y_of(rate) - 6), "%d%%" % rate, fill="black")
    draw.line([(MARGIN, y_of(HARD)), (WIDTH - MARGIN, y_of(HARD))], fill=(240, 170, 170))
    step = plot_w / max(len(levels), 1)
    for i, entry in enumerate(levels):
        rate = 100.0 * entry["wins"] / entry["plays"] if entry["plays"] else 0
        x0 = MARGIN + i * step + 1
        colour = (200, 70, 70) if rate <= HARD else (80, 140, 200)
        draw.rectangle([x0, y_of(rate), x0 + step - 2, y_of(0)], fill=colour)
        if entry["level"] % 5 == 0 or entry["level"] == 1:
            draw.text((x0, HEIGHT - MARGIN + 6), str(entry["level"]), fill="black")
    draw.text((MARGIN, 10), "bot win rate per level (%d plays a level)" % levels[0]["plays"] if levels else "",
              fill="black")
    image.save(target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
