#!/usr/bin/python3
"""Writes the annotation module's block library, data/Lib/RovaDad.dxf (the
module opens it as Lib\\RovaDad.dwg).

Block ARROW: the arrowhead the arrow command puts on lines, a filled
triangle with its tip at the insertion point and its base 3 along +y, so
that it points along -y; 1 wide along x, so that a reference scaled by
(scale ratio x arrow length / 1) is as wide as the palette's arrow length
on paper. The command turns the block's y axis along the line, from the
side the arrows are to point to, towards the site: the tip lands on the
site and points to the side the user chose, and an arrow at a line's end
lies on the line with its tip at the end, pointing out of it. The proportion 1 : 3 is the usual one of the closed filled arrowhead of
technical drawings (ISO 129-1, ISO 128-22: a filled arrowhead with an
included angle of about 15 to 30 degrees; 2 x atan(0.5 / 3) is about 19).

The block's entities lie on layer 0 with colour by block, so that an arrow
takes the layer and colour of its reference. Model space holds a sample of
the block with its name, for looking at the library.

Usage: write_rovadad_library.py [OUT.dxf]   (python3-ezdxf)
"""
import sys

import ezdxf

WIDTH = 1.0
LENGTH = 3.0


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "RovaDad.dxf"
    doc = ezdxf.new("R2007")
    doc.header["$INSUNITS"] = 4
    block = doc.blocks.new(name="ARROW", base_point=(0, 0))
    tip, left, right = (0, 0), (-WIDTH / 2, LENGTH), (WIDTH / 2, LENGTH)
    block.add_solid([tip, left, right, right], dxfattribs={"layer": "0", "color": 0})
    block.add_lwpolyline([tip, left, right], close=True, dxfattribs={"layer": "0", "color": 0})
    msp = doc.modelspace()
    msp.add_blockref("ARROW", (0, 0), dxfattribs={"xscale": 5, "yscale": 5})
    msp.add_text("ARROW", dxfattribs={"height": 2.5, "insert": (5, -10)})
    doc.saveas(out)


if __name__ == "__main__":
    main()
