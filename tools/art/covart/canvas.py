"""A supersampled RGBA canvas: everything is drawn at `ss` times the output size in
output-pixel coordinates and box-filtered down at the end, which gives clean
anti-aliased edges from Pillow's aliased primitives."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

_fonts = {}


def font(px):
    px = max(1, int(round(px)))
    if px not in _fonts:
        _fonts[px] = ImageFont.truetype(FONT_PATH, px, index=0)
    return _fonts[px]


def pick_supersample(w, h, wanted=None):
    if wanted:
        return wanted
    area = w * h
    if area <= 700 * 700:
        return 4
    if area <= 1400 * 1400:
        return 2
    return 1


class Canvas:
    def __init__(self, w, h, ss):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
        self.under = None  # output-size layer kept beneath everything (drop shadows)

    # --- coordinates -------------------------------------------------------
    def s(self, v):
        return v * self.ss

    def sbox(self, box):
        x0, y0, x1, y1 = box
        s = self.ss
        return (x0 * s, y0 * s, x1 * s - 1, y1 * s - 1)

    # --- masks ---------------------------------------------------------------
    def mask(self):
        return Image.new("L", self.img.size, 0)

    def rrect_mask(self, box, radius):
        m = self.mask()
        x0, y0, x1, y1 = box
        if x1 <= x0 or y1 <= y0:
            return m
        r = max(0.0, min(radius, (x1 - x0) / 2.0, (y1 - y0) / 2.0))
        d = ImageDraw.Draw(m)
        if r <= 0:
            d.rectangle(self.sbox(box), fill=255)
        else:
            d.rounded_rectangle(self.sbox(box), radius=self.s(r), fill=255)
        return m

    def ellipse_mask(self, box):
        m = self.mask()
        if box[2] > box[0] and box[3] > box[1]:
            ImageDraw.Draw(m).ellipse(self.sbox(box), fill=255)
        return m

    # --- painting ------------------------------------------------------------
    def paint(self, mask, paint):
        """Composites a colour tuple or a full-canvas RGBA image through `mask`."""
        if isinstance(paint, tuple):
            layer = Image.new("RGBA", self.img.size, paint)
        else:
            layer = paint.copy()
        layer.putalpha(ImageChops.multiply(layer.getchannel("A"), mask))
        self.img.alpha_composite(layer)

    def vertical_gradient(self, box, stops):
        """A full-canvas image whose rows run through `stops` [(t, colour), ...] over box's height."""
        top, bottom = box[1] * self.ss, box[3] * self.ss
        return _gradient_image(self.img.size, stops, lambda x, y: (y - top) / max(1.0, bottom - top))

    def drop_shadow(self, mask, blur, dx, dy, colour):
        """Keeps a blurred copy of `mask` beneath the canvas, at output size (it is soft anyway)."""
        if blur <= 0 and dx == 0 and dy == 0:
            return
        small = mask.resize((self.w, self.h), Image.BOX)
        if blur > 0:
            # Gaussian radius is a standard deviation; about half the visible spread.
            small = small.filter(ImageFilter.GaussianBlur(blur / 2.0))
        shifted = Image.new("L", small.size, 0)
        shifted.paste(small, (int(round(dx)), int(round(dy))))
        shadow = Image.new("RGBA", small.size, colour[:3] + (255,))
        shadow.putalpha(shifted.point(lambda v: v * colour[3] // 255))
        if self.under is None:
            self.under = shadow
        else:
            self.under.alpha_composite(shadow)

    def finish(self):
        out = self.img
        if self.ss > 1:
            out = out.convert("RGBa").resize((self.w, self.h), Image.BOX).convert("RGBA")
        if self.under is not None:
            base = self.under.copy()
            base.alpha_composite(out)
            out = base
        return out


def _gradient_image(size, stops, t_of):
    w, h = size
    column = Image.new("RGBA", (1, h))
    column.putdata([sample(stops, t_of(0, y + 0.5)) for y in range(h)])
    return column.resize((w, h), Image.NEAREST)


def sample(stops, t):
    t = max(0.0, min(1.0, t))
    for i in range(1, len(stops)):
        t0, c0 = stops[i - 1]
        t1, c1 = stops[i]
        if t <= t1:
            f = 0.0 if t1 <= t0 else (t - t0) / (t1 - t0)
            return tuple(int(round(c0[k] + (c1[k] - c0[k]) * f)) for k in range(4))
    return stops[-1][1]


def even_stops(colours):
    if len(colours) == 1:
        return [(0.0, colours[0]), (1.0, colours[0])]
    n = len(colours) - 1
    return [(i / n, c) for i, c in enumerate(colours)]


# --- text ----------------------------------------------------------------------

def text_ink_size(text, px, stroke=0):
    f = font(px)
    lines = text.split("\n")
    widths, heights = [], []
    for line in lines:
        b = f.getbbox(line or " ", stroke_width=stroke)
        widths.append(b[2] - b[0])
        heights.append(b[3] - b[1])
    return max(widths), sum(heights) + (len(lines) - 1) * px * 0.15


def fit_text_size(text, px, max_w, max_h, stroke_ratio):
    """Largest size up to `px` whose ink fits the box (outline included)."""
    size = px
    while size > 8:
        w, h = text_ink_size(text, size, int(size * stroke_ratio))
        if w <= max_w and h <= max_h:
            break
        size = max(8, int(size * 0.94))
    return size


def draw_text(cv, text, cx, cy, px, colour, outline=None, outline_w=0.0, bold=0.0,
              shadow=None, shadow_dy=0.0, rotate=0.0):
    """Draws (multi-line) text with its ink centred on (cx, cy).

    Bold is faked with a stroke of the text colour; the outline is a wider stroke
    drawn first, and the shadow a darker copy of the outline shape below it."""
    ss = cv.ss
    f = font(px * ss)
    bold_s = int(round(bold * ss))
    out_s = int(round((bold + outline_w) * ss)) if outline is not None and outline_w > 0 else bold_s
    lines = text.split("\n")
    gap = px * ss * 0.15
    boxes = [f.getbbox(line or " ", stroke_width=out_s) for line in lines]
    total_h = sum(b[3] - b[1] for b in boxes) + gap * (len(lines) - 1)
    layer = Image.new("RGBA", cv.img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    passes = []
    if shadow is not None and shadow_dy:
        passes.append((shadow, out_s, shadow_dy * ss))
    if out_s > bold_s:
        passes.append((outline, out_s, 0))
    passes.append((colour, bold_s, 0))
    for col, stroke, dy in passes:
        y = cy * ss - total_h / 2.0
        for line, b in zip(lines, boxes):
            lw = b[2] - b[0]
            x = cx * ss - lw / 2.0 - b[0]
            d.text((x, y - b[1] + dy), line, font=f, fill=col, stroke_width=stroke, stroke_fill=col)
            y += (b[3] - b[1]) + gap
    if rotate:
        layer = layer.rotate(rotate, resample=Image.BICUBIC, center=(cx * ss, cy * ss))
    cv.img.alpha_composite(layer)


def rotate_point(x, y, deg):
    if not deg:
        return x, y
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return x * c - y * s, x * s + y * c
