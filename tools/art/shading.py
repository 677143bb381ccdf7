"""SVG building blocks for the common look: lit from the top left, soft gradient,
clean darker outline, a glossy highlight and a soft shadow to the bottom right."""

from artkit import lighten, outline_of

_uid = [0]


def uid(prefix="g"):
    _uid[0] += 1
    return f"{prefix}{_uid[0]}"


def reset_ids():
    # Ids restart per picture so every SVG text, and so every picture, is reproducible.
    _uid[0] = 0


def lit_gradient(colour, gid, light=0.55, dark=-0.35):
    return (
        f'<radialGradient id="{gid}" cx="0.36" cy="0.30" r="0.80" fx="0.28" fy="0.20">'
        f'<stop offset="0" stop-color="{lighten(colour, light)}"/>'
        f'<stop offset="0.45" stop-color="{lighten(colour, 0.05)}"/>'
        f'<stop offset="1" stop-color="{lighten(colour, dark)}"/></radialGradient>'
    )


def linear_gradient(gid, stops, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def blur_filter(fid, std):
    return (
        f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
        f'<feGaussianBlur stdDeviation="{std}"/></filter>'
    )


def blurred(shape, colour, std, opacity, width=0.0, dx=0.0, dy=0.0):
    """A blurred, flat-coloured copy of a shape: shadows and glows."""
    fid = uid("bl")
    body = (
        f'<g transform="translate({dx},{dy})" filter="url(#{fid})" opacity="{opacity}">'
        f'<g fill="{colour}" stroke="{colour}" stroke-width="{width}" stroke-linejoin="round">{shape}</g></g>'
    )
    return blur_filter(fid, std), body


def shadow(shape, dx=1.6, dy=2.4, std=1.6, opacity=0.28):
    """A soft drop shadow to the bottom right, away from the light."""
    return blurred(shape, "#2a1533", std, opacity, 1.0, dx, dy)


def lit(shape, colour, outline_width=2.4, highlight=None, with_shadow=True, light=0.55, dark=-0.35,
        outline=None):
    """shape: an SVG element without paint (path, circle, ...).
    highlight: (cx, cy, rx, ry, angle) of the gloss, clipped to the shape."""
    gid, cid = uid("lg"), uid("cl")
    defs = lit_gradient(colour, gid, light, dark) + f'<clipPath id="{cid}">{shape}</clipPath>'
    body = ""
    if with_shadow:
        d, b = shadow(shape)
        defs += d
        body += b
    if outline_width:
        # the outline goes behind the fill at twice the width: only its outer half shows,
        # so shapes built from overlapping parts get one clean outline around the whole
        body += (
            f'<g fill="none" stroke="{outline or outline_of(colour)}" stroke-width="{outline_width * 2}" '
            f'stroke-linejoin="round" stroke-linecap="round">{shape}</g>'
        )
    body += f'<g fill="url(#{gid})" stroke="none">{shape}</g>'
    if highlight:
        cx, cy, rx, ry, ang = highlight
        hid, fid = uid("hl"), uid("hb")
        defs += linear_gradient(hid, [(0, "#ffffff", 0.85), (1, "#ffffff", 0.0)], x2=0.3, y2=1)
        defs += blur_filter(fid, 0.6)
        body += (
            f'<g clip-path="url(#{cid})"><ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" '
            f'transform="rotate({ang} {cx} {cy})" fill="url(#{hid})" filter="url(#{fid})"/></g>'
        )
    return defs, body


def glow(shape, colour, std=3.0, opacity=0.9, width=6):
    return blurred(shape, colour, std, opacity, width)


def sparkle(cx, cy, r, colour="#ffffff", opacity=1.0):
    """A four-pointed twinkle."""
    k = r * 0.22
    d = (
        f"M{cx},{cy - r} Q{cx + k},{cy - k} {cx + r},{cy} Q{cx + k},{cy + k} {cx},{cy + r} "
        f"Q{cx - k},{cy + k} {cx - r},{cy} Q{cx - k},{cy - k} {cx},{cy - r}Z"
    )
    return f'<path d="{d}" fill="{colour}" opacity="{opacity}"/>'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math

    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_polygon(pts, radius):
    """Path through the polygon with every corner rounded by a quadratic curve."""
    import math

    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        out.append((a, p1, b))
    d = f"M{out[0][0][0]:.2f},{out[0][0][1]:.2f}"
    for i, (a, p, b) in enumerate(out):
        if i:
            d += f" L{a[0]:.2f},{a[1]:.2f}"
        d += f" Q{p[0]:.2f},{p[1]:.2f} {b[0]:.2f},{b[1]:.2f}"
    return d + "Z"
