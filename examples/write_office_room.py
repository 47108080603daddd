#!/usr/bin/python3
"""Writes examples/office_room.dxf, the room of the point-by-point
illuminance examples: an open-plan office of 10 x 6 m inside walls of
240 mm with a door to the corridor south of it, in millimetres.

Drawing information: condition-drawing scale 1 (one drawing unit is a
millimetre) and plot scale 100, as the drawing-scale command records them
(XData "KP_DWGINFO" on the model-space block record).

The room outline is a closed polyline on the layer "房间轮廓" along the
inner face of the walls, as a room command would draw it; the room's name
办公室 is a text in its middle.

The blocks are named by the device kinds of 平面设备表 in plane.mdb (YGD
fluorescent luminaires, TDD downlights, KGD switches), and each carries
the device XData the point method reads: 名称, 型号, 设备高 (mounting height
in metres) and, where the luminaire is tilted, X轴旋转 and Y轴旋转 (whole
degrees). In drawing order:

- eight recessed louvre luminaires "YGD-GS314" (600 x 600 mm, three T5
  tubes), 名称 格栅荧光灯, 型号 GS-314, 设备高 2.8, in two rows of four,
  2.5 m by 3 m apart - a spacing-to-height ratio of about one, within what
  such louvre luminaires allow for an even field. GS-314 is a model of
  OrlumDot's 灯具型号, so its curve is known; 默认光源 holds its lamps
  (3 x T5 HE 14W/840, 3600 lm);
- two downlights "TDD-TD218", 名称 筒灯, 型号 TD-218, 设备高 2.8, on the
  room's middle line (2 x TC-D 18W/840, 2400 lm in 默认光源);
- two wall washers "YGD-XQ128" along the west wall, turned by 90 degrees
  and tilted 20 degrees about X towards the wall, 名称 洗墙荧光灯, 型号
  XQ-128, 设备高 2.6: a model OrlumDot's 灯具型号 does not hold, whose
  replacement curve and lamps (1 x T5 HE 28W/840, 2600 lm) are remembered
  in 默认光源, as if an engineer had chosen them before;
- a switch "KGD-1" by the door inside the room (名称 单控开关): a device,
  not a luminaire;
- a corridor batten "YGD-JS136" (名称 荧光灯, 型号 JS-136) inserted in the
  corridor before the door, its block drawn from its insertion point along
  its axis so far that, turned by 90 degrees, it reaches 500 mm into the
  room through the door: a luminaire outside the room, whatever its
  geometry.

Usage: write_office_room.py [OUT.dxf]   (python3-ezdxf)
"""
import sys

import ezdxf

WIDTH = 10000.0
DEPTH = 6000.0
WALL = 240.0
DOOR = (8200.0, 9100.0)          # the opening in the south wall
CORRIDOR = 2000.0                # clear width of the corridor south of the room
LUMINAIRE = 600.0
LUMINAIRE_LAYER = "电气-照明-灯具"
DEVICE_LAYER = "电气-照明-开关"
ROOM_LAYER = "房间轮廓"
ROWS = (1500.0, 4500.0)
COLUMNS = (1250.0, 3750.0, 6250.0, 8750.0)
DOWNLIGHTS = ((2500.0, 3000.0), (7500.0, 3000.0))
WALL_WASHERS = ((400.0, 2000.0), (400.0, 4000.0))


def louvre_block(doc):
    block = doc.blocks.new("YGD-GS314", base_point=(0, 0))
    half = LUMINAIRE / 2
    block.add_lwpolyline([(-half, -half), (half, -half), (half, half), (-half, half)], close=True)
    # The three tubes along the luminaire.
    for y in (-150.0, 0.0, 150.0):
        block.add_line((-half + 40, y), (half - 40, y))


def downlight_block(doc):
    block = doc.blocks.new("TDD-TD218", base_point=(0, 0))
    block.add_circle((0, 0), 100.0)
    block.add_line((-70.0, -70.0), (70.0, 70.0))
    block.add_line((-70.0, 70.0), (70.0, -70.0))


def wall_washer_block(doc):
    # A single T5 tube in a narrow housing, the reflector on one side.
    block = doc.blocks.new("YGD-XQ128", base_point=(0, 0))
    block.add_lwpolyline([(-600.0, -80.0), (600.0, -80.0), (600.0, 80.0), (-600.0, 80.0)], close=True)
    block.add_line((-560.0, 0.0), (560.0, 0.0))
    block.add_line((-600.0, 40.0), (600.0, 40.0))


def batten_block(doc):
    # Drawn from its insertion point along +x, as a feed-end mounting point.
    block = doc.blocks.new("YGD-JS136", base_point=(0, 0))
    block.add_lwpolyline([(0.0, -50.0), (1200.0, -50.0), (1200.0, 50.0), (0.0, 50.0)], close=True)
    block.add_line((30.0, 0.0), (1170.0, 0.0))


def switch_block(doc):
    block = doc.blocks.new("KGD-1", base_point=(0, 0))
    block.add_circle((0, 0), 60.0)
    block.add_line((40.0, 40.0), (200.0, 200.0))
    block.add_line((200.0, 200.0), (250.0, 150.0))


def walls(msp):
    x0, x1 = DOOR
    inner = [(x0, 0.0), (0.0, 0.0), (0.0, DEPTH), (WIDTH, DEPTH), (WIDTH, 0.0), (x1, 0.0)]
    outer = [(x0, -WALL), (-WALL, -WALL), (-WALL, DEPTH + WALL), (WIDTH + WALL, DEPTH + WALL),
             (WIDTH + WALL, -WALL), (x1, -WALL)]
    msp.add_lwpolyline(inner, dxfattribs={"layer": "WALL"})
    msp.add_lwpolyline(outer, dxfattribs={"layer": "WALL"})
    for x in DOOR:
        msp.add_line((x, 0.0), (x, -WALL), dxfattribs={"layer": "WALL"})
    # The door leaf, hinged at the east jamb and opening into the room.
    leaf = x1 - x0
    msp.add_line((x1, 0.0), (x1, leaf), dxfattribs={"layer": "DOOR"})
    msp.add_arc((x1, 0.0), leaf, 90.0, 180.0, dxfattribs={"layer": "DOOR"})
    # The far wall of the corridor.
    far = -WALL - CORRIDOR
    msp.add_line((-WALL, far), (WIDTH + WALL, far), dxfattribs={"layer": "WALL"})
    msp.add_line((-WALL, far - WALL), (WIDTH + WALL, far - WALL), dxfattribs={"layer": "WALL"})


def device(msp, block, at, layer, xdata, rotation=0.0):
    ref = msp.add_blockref(block, at, dxfattribs={"layer": layer, "rotation": rotation})
    for application, text in xdata:
        ref.set_xdata(application, [(1000, text)])
    return ref


def main(out):
    doc = ezdxf.new("R2007")
    doc.header["$INSUNITS"] = 4  # millimetres
    # The suite's own text style: its SHX font with the Chinese big font.
    standard = doc.styles.get("Standard")
    standard.dxf.font = "txt.shx"
    standard.dxf.bigfont = "hzdx.shx"
    for name in ("KP_DWGINFO", "名称", "型号", "设备高", "X轴旋转", "Y轴旋转"):
        doc.appids.new(name)
    for layer, colour in (("WALL", 7), ("DOOR", 8), (LUMINAIRE_LAYER, 2), (DEVICE_LAYER, 6), ("房间名称", 3),
                          (ROOM_LAYER, 4)):
        doc.layers.add(layer, color=colour)
    for make in (louvre_block, downlight_block, wall_washer_block, batten_block, switch_block):
        make(doc)
    msp = doc.modelspace()

    walls(msp)
    msp.add_lwpolyline([(0.0, 0.0), (WIDTH, 0.0), (WIDTH, DEPTH), (0.0, DEPTH)], close=True,
                       dxfattribs={"layer": ROOM_LAYER})

    for y in ROWS:
        for x in COLUMNS:
            device(msp, "YGD-GS314", (x, y), LUMINAIRE_LAYER, (("名称", "格栅荧光灯"), ("型号", "GS-314"), ("设备高", "2.8")))
    for at in DOWNLIGHTS:
        device(msp, "TDD-TD218", at, LUMINAIRE_LAYER, (("名称", "筒灯"), ("型号", "TD-218"), ("设备高", "2.8")))
    for at in WALL_WASHERS:
        device(msp, "YGD-XQ128", at, LUMINAIRE_LAYER,
               (("名称", "洗墙荧光灯"), ("型号", "XQ-128"), ("设备高", "2.6"), ("X轴旋转", "20"), ("Y轴旋转", "0")),
               rotation=90.0)
    device(msp, "KGD-1", (DOOR[0] - 300.0, 1300.0), DEVICE_LAYER,
           (("名称", "单控开关"), ("型号", "86K11-10"), ("设备高", "1.3")))
    # In the corridor, 700 mm before the door; its 1200 mm reach north
    # along the turned axis ends 500 mm inside the room.
    device(msp, "YGD-JS136", ((DOOR[0] + DOOR[1]) / 2, -700.0), LUMINAIRE_LAYER,
           (("名称", "荧光灯"), ("型号", "JS-136"), ("设备高", "2.8")), rotation=90.0)

    msp.add_text("办公室", height=300, dxfattribs={"layer": "房间名称"}).set_placement(
        (WIDTH / 2, DEPTH / 2), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)

    doc.block_records.get("*Model_Space").set_xdata("KP_DWGINFO", [(1000, "1"), (1000, "100")])
    doc.saveas(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "office_room.dxf")
