"""A contact sheet: every rendered image on a neutral background with its name."""

from PIL import Image, ImageDraw

from . import canvas as cvs

BACKGROUND = (0x8E, 0x96, 0x9E, 255)
CELL_BG = (0xA3, 0xAA, 0xB1, 255)
LABEL = (0x1E, 0x22, 0x26, 255)


def make(items, width=2400, max_cell=300):
    """items: [(name, RGBA image)], laid out in rows in list order. Images larger than
    max_cell are shown scaled down; the rest at their real size."""
    f = cvs.font(13)
    probe = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
    gap, label_h = 12, 26
    cells = []
    for name, img in items:
        w, h = img.size
        k = min(1.0, max_cell / float(max(w, h)))
        if k < 1.0:
            img = img.convert("RGBa").resize((max(1, int(w * k)), max(1, int(h * k))), Image.LANCZOS).convert("RGBA")
        cw = max(img.size[0], int(probe.textlength(name, font=f)) + 8, 64) + 16
        cells.append((name, img, cw, img.size[1] + label_h + 16))
    rows, row, x = [], [], gap
    for c in cells:
        if row and x + c[2] + gap > width:
            rows.append(row)
            row, x = [], gap
        row.append(c)
        x += c[2] + gap
    if row:
        rows.append(row)
    height = gap + sum(max(c[3] for c in r) + gap for r in rows)
    sheet = Image.new("RGBA", (width, max(height, 64)), BACKGROUND)
    d = ImageDraw.Draw(sheet)
    y = gap
    for r in rows:
        rh = max(c[3] for c in r)
        x = gap
        for name, img, cw, _ in r:
            d.rounded_rectangle((x, y, x + cw, y + rh), radius=8, fill=CELL_BG)
            sheet.alpha_composite(img, (x + (cw - img.size[0]) // 2, y + 8 + (rh - label_h - 16 - img.size[1]) // 2))
            d.text((x + cw / 2, y + rh - label_h / 2 - 2), name, font=f, fill=LABEL, anchor="mm")
            x += cw + gap
        y += rh + gap
    return sheet
