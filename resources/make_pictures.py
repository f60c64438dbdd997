#!/usr/bin/python3
"""Draws Orbivane's pictures and icons and writes them beside this script.

Run with Debian's /usr/bin/python3 and Debian's python3-pil
(apt-get install python3-pil). Both are needed only to regenerate the
files; the build uses the files committed next to this script and needs
no image tools.

Writes:
  emblem.jpg        the emblem at the window's top left, 76 x 61
  satellite.jpg     a navigation satellite above the Earth, 80 x 64
  orbivane.ico      the window icon: 48, 32 and 16 pixels in 4, 8 and
                    32 bits per pixel, and 128 pixels in 32 bits
  orbivane-32.png   the application icon: 32 x 32 in 16 colours

Every picture is drawn by this script, at a multiple of its size and then
reduced, so edges come out smooth. The output is the same, byte for byte,
on every run with the same Pillow and libjpeg: nothing random, no dates.
"""

import io
import math
import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

OUTPUT_FOLDER = Path(__file__).resolve().parent

# Each picture is drawn this many times larger than its final size.
SUPERSAMPLING = 8

EMBLEM_SIZE_PIXELS = (76, 61)
SATELLITE_SIZE_PIXELS = (80, 64)
JPEG_QUALITY_PERCENT = 92
JPEG_DENSITY_PIXELS_PER_INCH = 96

# (size in pixels, bits per pixel), in the order the .ico lists them. For a
# given size the deepest image comes last, which is the one a QIcon built
# in file order prefers.
WINDOW_ICON_IMAGES = [
    (48, 4), (32, 4), (16, 4),
    (48, 8), (32, 8), (16, 8),
    (48, 32), (32, 32), (16, 32),
    (128, 32),
]
APPLICATION_ICON_SIZE_PIXELS = 32
APPLICATION_ICON_COLOURS = 16

# An icon pixel is opaque in the 4- and 8-bit images when its alpha reaches
# this value.
OPAQUE_ALPHA_THRESHOLD = 128

# Colours (red, green, blue).
EMBLEM_BACKGROUND_TOP = (250, 247, 238)
EMBLEM_BACKGROUND_BOTTOM = (226, 232, 240)
EMBLEM_BORDER = (38, 64, 110)
OCEAN_LIGHT = (64, 146, 222)
OCEAN_DARK = (18, 70, 150)
LAND = (70, 158, 92)
GRATICULE = (168, 206, 240)
ORBIT_RING = (236, 138, 30)
ORBIT_RING_SHADE = (176, 92, 14)
SATELLITE_BODY = (222, 176, 62)
SATELLITE_BODY_SHADE = (160, 118, 34)
SOLAR_PANEL = (30, 58, 140)
SOLAR_CELL_LINE = (110, 146, 222)
SATELLITE_METAL = (210, 214, 222)
SPACE_TOP = (2, 3, 12)
SPACE_BOTTOM = (10, 20, 48)
STAR = (255, 255, 240)
ATMOSPHERE = (120, 190, 255)
CLOUD = (236, 242, 250)


def lerp_colour(first, second, fraction):
    return tuple(round(a + (b - a) * fraction) for a, b in zip(first, second))


def vertical_gradient(size, top, bottom):
    width, height = size
    picture = Image.new("RGB", size)
    draw = ImageDraw.Draw(picture)
    for row in range(height):
        draw.line([(0, row), (width, row)], fill=lerp_colour(top, bottom, row / max(height - 1, 1)))
    return picture


def ellipse_points(centre, radii, tilt_degrees, start_angle, end_angle, steps):
    """Points of a tilted ellipse from start_angle to end_angle (radians).
    Angles between 0 and pi give the half nearer the viewer (lower half)."""
    cx, cy = centre
    a, b = radii
    tilt = math.radians(tilt_degrees)
    points = []
    for step in range(steps + 1):
        t = start_angle + (end_angle - start_angle) * step / steps
        x, y = a * math.cos(t), b * math.sin(t)
        points.append((cx + x * math.cos(tilt) - y * math.sin(tilt),
                       cy + x * math.sin(tilt) + y * math.cos(tilt)))
    return points


def draw_globe(layer, centre, radius, outline_width):
    """A shaded globe with a graticule and a few invented land shapes."""
    cx, cy = centre
    size = layer.size
    globe = vertical_gradient(size, OCEAN_LIGHT, OCEAN_DARK)
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).ellipse([cx - radius, cy - radius, cx + radius, cy + radius], fill=255)

    draw = ImageDraw.Draw(globe)
    land = [
        [(-0.55, -0.55), (-0.1, -0.7), (0.05, -0.35), (-0.2, -0.05), (-0.5, -0.15)],
        [(0.15, 0.05), (0.55, -0.2), (0.7, 0.2), (0.4, 0.6), (0.2, 0.4)],
        [(-0.6, 0.3), (-0.3, 0.25), (-0.25, 0.6), (-0.5, 0.7)],
    ]
    for shape in land:
        draw.polygon([(cx + x * radius, cy + y * radius) for x, y in shape], fill=LAND)
    line_width = max(1, round(outline_width * 0.5))
    for latitude in (-0.5, 0.0, 0.5):
        half_width = radius * math.sqrt(1 - latitude * latitude)
        y = cy + latitude * radius
        draw.line([(cx - half_width, y), (cx + half_width, y)], fill=GRATICULE, width=line_width)
    draw.line([(cx, cy - radius), (cx, cy + radius)], fill=GRATICULE, width=line_width)
    for meridian_half_width in (0.5, 0.85):
        half = radius * meridian_half_width
        draw.ellipse([cx - half, cy - radius, cx + half, cy + radius], outline=GRATICULE, width=line_width)

    layer.paste(globe, (0, 0), mask)
    ImageDraw.Draw(layer).ellipse([cx - radius, cy - radius, cx + radius, cy + radius],
                                  outline=OCEAN_DARK, width=outline_width)


def draw_small_satellite(draw, centre, span, angle_degrees):
    """A satellite seen from afar: a body between two panels along a boom."""
    cx, cy = centre
    angle = math.radians(angle_degrees)
    along = (math.cos(angle), math.sin(angle))
    across = (-along[1], along[0])

    def quad(offset_along, half_length, half_width):
        corners = []
        for sign_along, sign_across in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            a = offset_along + sign_along * half_length
            c = sign_across * half_width
            corners.append((cx + a * along[0] + c * across[0], cy + a * along[1] + c * across[1]))
        return corners

    draw.polygon(quad(-span * 0.62, span * 0.34, span * 0.2), fill=SOLAR_PANEL)
    draw.polygon(quad(span * 0.62, span * 0.34, span * 0.2), fill=SOLAR_PANEL)
    draw.polygon(quad(0, span * 0.3, span * 0.04), fill=SATELLITE_METAL)
    draw.polygon(quad(0, span * 0.2, span * 0.2), fill=SATELLITE_BODY)


def emblem():
    width, height = EMBLEM_SIZE_PIXELS
    s = SUPERSAMPLING
    big = (width * s, height * s)
    picture = vertical_gradient(big, EMBLEM_BACKGROUND_TOP, EMBLEM_BACKGROUND_BOTTOM)
    draw = ImageDraw.Draw(picture)

    centre = (38 * s, 31 * s)
    radius = 19 * s
    ring_radii = (33 * s, 10 * s)
    ring_tilt_degrees = -18
    ring_width = round(2.6 * s)

    draw.line(ellipse_points(centre, ring_radii, ring_tilt_degrees, math.pi, 2 * math.pi, 180),
              fill=ORBIT_RING_SHADE, width=ring_width, joint="curve")
    draw_globe(picture, centre, radius, round(1.2 * s))
    draw.line(ellipse_points(centre, ring_radii, ring_tilt_degrees, 0, math.pi, 180),
              fill=ORBIT_RING, width=ring_width, joint="curve")

    # The satellite flies in the free corner above the ring's far end.
    draw_small_satellite(draw, (14 * s, 14 * s), 9 * s, -35)

    border = round(1.0 * s)
    draw.rectangle([0, 0, big[0] - 1, big[1] - 1], outline=EMBLEM_BORDER, width=border)
    return picture.resize(EMBLEM_SIZE_PIXELS, Image.Resampling.BOX)


def satellite_illustration():
    width, height = SATELLITE_SIZE_PIXELS
    s = SUPERSAMPLING
    big = (width * s, height * s)
    picture = vertical_gradient(big, SPACE_TOP, SPACE_BOTTOM)

    # The Earth: a large disc whose top edge crosses the bottom of the view.
    earth_centre = (width * s * 0.45, (height + 150) * s)
    earth_radius = 168 * s
    glow = Image.new("L", big, 0)
    cx, cy = earth_centre
    ImageDraw.Draw(glow).ellipse([cx - earth_radius - 3 * s, cy - earth_radius - 3 * s,
                                  cx + earth_radius + 3 * s, cy + earth_radius + 3 * s], fill=150)
    glow = glow.filter(ImageFilter.GaussianBlur(2.5 * s))
    picture.paste(Image.new("RGB", big, ATMOSPHERE), (0, 0), glow)

    earth = vertical_gradient(big, OCEAN_LIGHT, OCEAN_DARK)
    earth_draw = ImageDraw.Draw(earth)
    for left, top, right, bottom, colour in (
            (-4, 52, 22, 70, LAND), (30, 50, 58, 58, CLOUD), (52, 55, 90, 70, LAND),
            (10, 57, 40, 62, CLOUD), (60, 51, 76, 55, CLOUD)):
        earth_draw.ellipse([left * s, top * s, right * s, bottom * s], fill=colour)
    earth_mask = Image.new("L", big, 0)
    ImageDraw.Draw(earth_mask).ellipse([cx - earth_radius, cy - earth_radius,
                                        cx + earth_radius, cy + earth_radius], fill=255)
    picture.paste(earth, (0, 0), earth_mask)
    ImageDraw.Draw(picture).arc([cx - earth_radius, cy - earth_radius, cx + earth_radius, cy + earth_radius],
                                180, 360, fill=ATMOSPHERE, width=round(0.8 * s))

    # The satellite, drawn upright on its own layer and then tilted.
    layer = Image.new("RGBA", big, (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    sx, sy = 40 * s, 25 * s
    panel_length, panel_height = 21 * s, 8 * s
    body_half_width, body_half_height = 6 * s, 6 * s
    boom_half_height = round(0.6 * s)
    draw.rectangle([sx - body_half_width - panel_length - 2 * s, sy - boom_half_height,
                    sx + body_half_width + panel_length + 2 * s, sy + boom_half_height], fill=SATELLITE_METAL)
    for side in (-1, 1):
        inner = sx + side * (body_half_width + 2 * s)
        outer = inner + side * panel_length
        left, right = min(inner, outer), max(inner, outer)
        draw.rectangle([left, sy - panel_height // 2, right, sy + panel_height // 2],
                       fill=SOLAR_PANEL, outline=SOLAR_CELL_LINE, width=round(0.5 * s))
        for cell in range(1, 4):
            x = left + (right - left) * cell / 4
            draw.line([(x, sy - panel_height // 2), (x, sy + panel_height // 2)],
                      fill=SOLAR_CELL_LINE, width=round(0.4 * s))
        draw.line([(left, sy), (right, sy)], fill=SOLAR_CELL_LINE, width=round(0.4 * s))
    draw.rectangle([sx - body_half_width, sy - body_half_height, sx + body_half_width, sy + body_half_height],
                   fill=SATELLITE_BODY)
    draw.rectangle([sx + body_half_width * 0.2, sy - body_half_height, sx + body_half_width, sy + body_half_height],
                   fill=SATELLITE_BODY_SHADE)
    # Antennas facing the Earth, below the body.
    draw.rectangle([sx - 4 * s, sy + body_half_height, sx + 4 * s, sy + body_half_height + 2 * s],
                   fill=SATELLITE_METAL)
    for offset in (-3, -1, 1, 3):
        draw.line([(sx + offset * s, sy + body_half_height + 2 * s), (sx + offset * s, sy + body_half_height + 4 * s)],
                  fill=SATELLITE_METAL, width=round(0.5 * s))
    layer = layer.rotate(-14, resample=Image.Resampling.BICUBIC, center=(sx, sy))
    picture.paste(layer, (0, 0), layer)

    picture = picture.resize(SATELLITE_SIZE_PIXELS, Image.Resampling.BOX)

    # Stars go in at the final size so that they stay sharp points.
    draw = ImageDraw.Draw(picture)
    for x, y, brightness in ((4, 5, 1.0), (15, 13, 0.6), (27, 3, 0.8), (9, 30, 0.7), (63, 4, 1.0),
                             (74, 15, 0.6), (56, 12, 0.5), (70, 33, 0.8), (3, 44, 0.5), (33, 42, 0.4),
                             (50, 38, 0.6), (20, 22, 0.4), (77, 44, 0.5)):
        base = picture.getpixel((x, y))
        picture.putpixel((x, y), lerp_colour(base, STAR, brightness))
    return picture


def icon_motif(size_pixels):
    """The icon's picture at size_pixels square: a globe ringed by an orbit
    with a satellite, on a transparent background. Strokes keep at least
    about one pixel at the final size so that the small icons stay legible."""
    s = SUPERSAMPLING
    big = size_pixels * s
    unit = big / 128
    layer = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)

    centre = (60 * unit, 68 * unit)
    radius = 42 * unit
    ring_radii = (60 * unit, 19 * unit)
    ring_tilt_degrees = -22
    ring_width = round(max(7 * unit, 1.2 * s))
    outline_width = round(max(2.5 * unit, 0.8 * s))

    draw.line(ellipse_points(centre, ring_radii, ring_tilt_degrees, math.pi, 2 * math.pi, 180),
              fill=ORBIT_RING_SHADE + (255,), width=ring_width, joint="curve")
    globe = Image.new("RGB", (big, big))
    draw_globe(globe, centre, radius, outline_width)
    disc = Image.new("L", (big, big), 0)
    ImageDraw.Draw(disc).ellipse([centre[0] - radius, centre[1] - radius,
                                  centre[0] + radius, centre[1] + radius], fill=255)
    layer.paste(globe, (0, 0), disc)
    draw.line(ellipse_points(centre, ring_radii, ring_tilt_degrees, 0, math.pi, 180),
              fill=ORBIT_RING + (255,), width=ring_width, joint="curve")
    draw_small_satellite(draw, (104 * unit, 24 * unit), max(24 * unit, 5 * s), 35)
    return layer.resize((size_pixels, size_pixels), Image.Resampling.BOX)


def quantised_indices(motif, colours):
    """Palette and per-pixel indices of an RGBA picture in at most `colours`
    colours. Index 0 is black and marks the transparent pixels, which the
    AND mask then lets through."""
    opaque = [alpha >= OPAQUE_ALPHA_THRESHOLD for alpha in motif.getchannel("A").getdata()]
    rgb = motif.convert("RGB")
    # Transparent pixels take an opaque pixel's colour so they spend no
    # palette entry of their own.
    filler = next(colour for colour, is_opaque in zip(rgb.getdata(), opaque) if is_opaque)
    rgb.putdata([colour if is_opaque else filler for colour, is_opaque in zip(rgb.getdata(), opaque)])
    reduced = rgb.quantize(colors=colours - 1, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    used_palette = reduced.getpalette()[: 3 * (colours - 1)]
    palette = [(0, 0, 0)] + [tuple(used_palette[i:i + 3]) for i in range(0, len(used_palette), 3)]
    palette += [(0, 0, 0)] * (colours - len(palette))
    indices = [index + 1 if is_opaque else 0 for index, is_opaque in zip(reduced.getdata(), opaque)]
    return palette, indices, opaque


def padded_row_bytes(width_pixels, bits_per_pixel):
    return (width_pixels * bits_per_pixel + 31) // 32 * 4


def pad(data, row_bytes):
    return data + bytes(row_bytes - len(data))


def and_mask(size, opaque):
    """1 bit per pixel, set where the screen shows through."""
    row_bytes = padded_row_bytes(size, 1)
    rows = []
    for row in reversed(range(size)):
        bits = bytearray(row_bytes)
        for column in range(size):
            if not opaque[row * size + column]:
                bits[column // 8] |= 0x80 >> (column % 8)
        rows.append(bytes(bits))
    return b"".join(rows)


def bitmap_info_header(size, bits_per_pixel, image_bytes, palette_colours):
    # The height counts the colour bits and the AND mask together.
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits_per_pixel, 0,
                       image_bytes, 0, 0, palette_colours, 0)


def icon_bitmap(size, bits_per_pixel):
    motif = icon_motif(size)
    if bits_per_pixel == 32:
        pixels = list(motif.getdata())
        opaque = [alpha > 0 for _, _, _, alpha in pixels]
        colour_bits = b"".join(
            b"".join(struct.pack("<BBBB", b, g, r, a) for r, g, b, a in pixels[row * size:(row + 1) * size])
            for row in reversed(range(size)))
        palette_bytes = b""
        palette_colours = 0
    else:
        colours = 1 << bits_per_pixel
        palette, indices, opaque = quantised_indices(motif, colours)
        row_bytes = padded_row_bytes(size, bits_per_pixel)
        rows = []
        for row in reversed(range(size)):
            line = indices[row * size:(row + 1) * size]
            if bits_per_pixel == 4:
                packed = bytes((line[i] << 4) | line[i + 1] for i in range(0, size, 2))
            else:
                packed = bytes(line)
            rows.append(pad(packed, row_bytes))
        colour_bits = b"".join(rows)
        palette_bytes = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
        palette_colours = colours
    mask = and_mask(size, opaque)
    header = bitmap_info_header(size, bits_per_pixel, len(colour_bits) + len(mask), palette_colours)
    return header + palette_bytes + colour_bits + mask


def window_icon():
    bitmaps = [(size, bits, icon_bitmap(size, bits)) for size, bits in WINDOW_ICON_IMAGES]
    directory = struct.pack("<HHH", 0, 1, len(bitmaps))
    offset = len(directory) + 16 * len(bitmaps)
    entries = b""
    for size, bits, data in bitmaps:
        colour_count = 16 if bits == 4 else 0
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colour_count, 0, 1, bits, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, _, data in bitmaps)


def application_icon():
    size = APPLICATION_ICON_SIZE_PIXELS
    palette, indices, _ = quantised_indices(icon_motif(size), APPLICATION_ICON_COLOURS)
    picture = Image.new("P", (size, size))
    picture.putpalette([channel for colour in palette for channel in colour])
    picture.putdata(indices)
    output = io.BytesIO()
    picture.save(output, "PNG", transparency=0, bits=4)
    return output.getvalue()


def jpeg_bytes(picture):
    output = io.BytesIO()
    picture.save(output, "JPEG", quality=JPEG_QUALITY_PERCENT, subsampling=0, progressive=False,
                 optimize=False, dpi=(JPEG_DENSITY_PIXELS_PER_INCH, JPEG_DENSITY_PIXELS_PER_INCH))
    return output.getvalue()


def check_baseline_jpeg(name, data, size):
    """Walks the markers up to the first scan and fails loudly unless the
    file is a baseline JFIF JPEG of the given size with three 8-bit
    components at the expected density."""
    if data[:2] != b"\xff\xd8":
        sys.exit(f"{name}: no start-of-image marker")
    position = 2
    seen_jfif = seen_frame = False
    while position + 4 <= len(data):
        if data[position] != 0xFF:
            sys.exit(f"{name}: marker expected at byte {position}")
        marker = data[position + 1]
        length = struct.unpack(">H", data[position + 2:position + 4])[0]
        segment = data[position + 4:position + 2 + length]
        if marker == 0xE0 and segment[:5] == b"JFIF\0":
            units, x_density, y_density = struct.unpack(">BHH", segment[7:12])
            if (units, x_density, y_density) != (1, JPEG_DENSITY_PIXELS_PER_INCH, JPEG_DENSITY_PIXELS_PER_INCH):
                sys.exit(f"{name}: JFIF density {units} {x_density}x{y_density}")
            seen_jfif = True
        elif 0xC1 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            sys.exit(f"{name}: frame marker 0x{marker:02X} is not baseline")
        elif marker == 0xC0:
            precision, height, width, components = struct.unpack(">BHHB", segment[:6])
            if (precision, (width, height), components) != (8, size, 3):
                sys.exit(f"{name}: frame {precision} bits {width}x{height} {components} components")
            seen_frame = True
        elif marker == 0xDA:
            break
        position += 2 + length
    if not (seen_jfif and seen_frame):
        sys.exit(f"{name}: JFIF header or baseline frame missing")


def main():
    outputs = {
        "emblem.jpg": jpeg_bytes(emblem()),
        "satellite.jpg": jpeg_bytes(satellite_illustration()),
        "orbivane.ico": window_icon(),
        "orbivane-32.png": application_icon(),
    }
    check_baseline_jpeg("emblem.jpg", outputs["emblem.jpg"], EMBLEM_SIZE_PIXELS)
    check_baseline_jpeg("satellite.jpg", outputs["satellite.jpg"], SATELLITE_SIZE_PIXELS)
    for name, data in outputs.items():
        (OUTPUT_FOLDER / name).write_bytes(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
