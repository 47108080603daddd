#!/usr/bin/python3
"""Writes the template drawing of the general tables, data/Lib/GnTable.dxf
(Lib\\GnTable.dwg of the install tree). The library opens the drawing that
the registry value KPLIBTABLE names, by default C:\\Table.dwg; point it
here to use these bands. (Lib\\table.dwg is the frame tool's library.)

An A4-form table takes its header band from the block "BT<style>" and its
bottom band from "BD<style>" when the template has them, <style> being the
style's name. The table places "BT" with its origin at the left end of the
line under the header band, so the band's drawing rises from y = 0 to the
header height; it places "BD" with its origin at the left end of the last
body row's lower edge, so the band hangs down from y = 0 to the sheet's
lower margin. The table draws the line under the header band, the left
edge of the bottom band and everything between; a band draws the rest of
its frame: its top, left and right edges (BT) or its bottom and right
edges (BD), 0.30 mm wide like the table's other outer lines.

Two styles have bands here, each for the sheet and sizes given:

  A4横向设备表  A4 landscape (paper 4, direction 1, 297 x 210): header 15,
               titles 10, body rows 8, so 20 rows a page and a bottom band
               of 15; the bands are 297 - 30 = 267 wide.
  A4竖向材料表  A4 portrait (paper 4, direction 0, 210 x 297): header 20,
               titles 10, body rows 8, so 30 rows a page and a bottom band
               of 17; the bands are 210 - 30 = 180 wide.

A style of another name, or a template without the blocks, gets bands of
plain lines with the style's header text. Everything lies on layer 0: the
lines in colour 3 like the table's own lines, the texts by layer. Model
space shows the four bands one under the other, for looking at the
template.

Usage: write_table_template.py [OUT.dxf]   (python3-ezdxf)
"""
import sys

import ezdxf

OUTER = 30  # lineweight 0.30 mm
TEXT = "HZ"


def line(block, a, b, outer=False):
    attribs = {"color": 3}
    if outer:
        attribs["lineweight"] = OUTER
    block.add_line(a, b, dxfattribs=attribs)


def text(block, value, at, height, width=0.75):
    t = block.add_text(value, dxfattribs={"height": height, "width": width, "style": TEXT})
    t.set_pos(at, align="MIDDLE_CENTER")


def header_band(doc, style, width, height, title, project):
    """Top, left and right edges; the title in the middle, the project
    name and the sheet field at the left and right ends."""
    block = doc.blocks.new("BT" + style, base_point=(0, 0))
    line(block, (0, height), (width, height), True)
    line(block, (0, 0), (0, height), True)
    line(block, (width, 0), (width, height), True)
    # Two fields split off the ends: project at the left, sheet at the right.
    field = min(60.0, width / 4)
    line(block, (field, 0), (field, height))
    line(block, (width - field, 0), (width - field, height))
    text(block, title, (width / 2, height / 2), height * 0.45)
    text(block, project, (field / 2, height / 2), min(3.5, height * 0.3))
    text(block, "第    页  共    页", (width - field / 2, height / 2), min(3.5, height * 0.3))
    return block


def bottom_band(doc, style, width, height):
    """Bottom and right edges; the signature fields of the sheet."""
    block = doc.blocks.new("BD" + style, base_point=(0, 0))
    line(block, (0, -height), (width, -height), True)
    line(block, (width, 0), (width, -height), True)
    labels = ["设计", "", "校对", "", "审核", "", "日期", ""]
    cell = width / len(labels)
    for i, label in enumerate(labels):
        x = i * cell
        if i:
            line(block, (x, 0), (x, -height))
        if label:
            text(block, label, (x + cell / 2, -height / 2), min(3.5, height * 0.3))
    return block


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/Lib/GnTable.dxf"
    doc = ezdxf.new("R2007", setup=False)
    doc.header["$INSUNITS"] = 4  # millimetres
    doc.header["$MEASUREMENT"] = 1
    doc.header["$LWDISPLAY"] = 1
    if TEXT not in doc.styles:
        doc.styles.new(TEXT, dxfattribs={"font": "txt.shx", "bigfont": "gbcbig.shx"})
    bands = [
        header_band(doc, "A4横向设备表", 267, 15, "设备表", "工程名称"),
        bottom_band(doc, "A4横向设备表", 267, 15),
        header_band(doc, "A4竖向材料表", 180, 20, "材料表", "工程名称"),
        bottom_band(doc, "A4竖向材料表", 180, 17),
    ]
    msp = doc.modelspace()
    y = 0.0
    for block in bands:
        msp.add_blockref(block.name, (0, y))
        msp.add_text(block.name, dxfattribs={"height": 2.5, "insert": (0, y + 22), "style": TEXT})
        y -= 50.0
    doc.saveas(out, encoding="utf-8")


if __name__ == "__main__":
    main()
