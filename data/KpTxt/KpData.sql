-- The lumen method's database (KpTxt\KpData.mdb), as far as it is shipped
-- now: the lamp table 光源 that both calculation methods read, one row per
-- lamp (lamp type, model, power of one lamp in W, luminous flux of one
-- lamp in lm, maker; "通用" for a lamp of no maker); the lumen method's
-- luminaire types 灯具型号 and a utilisation-factor table for each; the
-- reflectances of surface materials 物体反射率; the illuminance standards
-- 照度标准 with their template and one table per category of buildings.
--
-- Sources. Fluxes are the rated values at 25 °C of the lamp data sheets of
-- IEC 60081 (double-capped fluorescent lamps: T8 26 mm tri-phosphor, T5
-- 16 mm high-efficiency and high-output, colour 840) and IEC 60901
-- (single-capped fluorescent lamps: TC-D, TC-TEL and TC-L), of IEC 61167
-- (metal-halide lamps) and IEC 60662 (high-pressure sodium lamps). LED
-- lamps have no rated flux in a standard: their rows hold the initial
-- fluxes that makers declare under IEC 62776 (double-capped LED tubes) and
-- IEC 62722-2-1 (LED luminaires) for lamps of the usual efficacy of their
-- class, 100 to 130 lm/W.
CREATE TABLE [光源] (
  [光源名称] TEXT(50) NOT NULL,
  [光源型号] TEXT(50),
  [功率] INT NOT NULL,
  [光通量] INT NOT NULL,
  [生产厂家] TEXT(50)
);
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T8直管荧光灯', 'T8 18W/840', 18, 1350, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T8直管荧光灯', 'T8 36W/840', 36, 3350, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T8直管荧光灯', 'T8 58W/840', 58, 5200, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'T5 HE 14W/840', 14, 1200, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'T5 HE 21W/840', 21, 1900, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'T5 HE 28W/840', 28, 2600, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'T5 HE 35W/840', 35, 3300, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'T5 HO 24W/840', 24, 1750, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'T5 HO 39W/840', 39, 3100, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'T5 HO 54W/840', 54, 4450, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'T5 HO 80W/840', 80, 6150, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'TC-D 13W/840', 13, 900, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'TC-D 18W/840', 18, 1200, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'TC-D 26W/840', 26, 1800, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'TC-TEL 32W/840', 32, 2400, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'TC-TEL 42W/840', 42, 3200, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'TC-L 18W/840', 18, 1200, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'TC-L 24W/840', 24, 1800, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'TC-L 36W/840', 36, 2900, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'TC-L 55W/840', 55, 4800, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('LED灯', 'LED T8 9W/840', 9, 1000, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('LED灯', 'LED T8 18W/840', 18, 2000, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('LED灯', 'LED筒灯 12W/840', 12, 1200, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('LED灯', 'LED平板灯 36W/840', 36, 3600, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('LED灯', 'LED工矿灯 150W/840', 150, 19500, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('金属卤化物灯', 'MH 150W', 150, 12000, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('金属卤化物灯', 'MH 250W', 250, 20000, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('金属卤化物灯', 'MH 400W', 400, 32000, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('高压钠灯', 'HPS 150W', 150, 14500, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('高压钠灯', 'HPS 250W', 250, 27000, '通用');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('高压钠灯', 'HPS 400W', 400, 48000, '通用');

-- The same lamp classes as two makers list them, under model names of
-- their own: their rated fluxes are those of the data sheets above for
-- the colour given (a 865 lamp gives a little less than its 840, a 830
-- T5 the same as its 840), so that a maker's lamp and the general one
-- light a room alike.
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T8直管荧光灯', 'LX-T8 18W/840', 18, 1350, '澜星照明');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T8直管荧光灯', 'LX-T8 36W/840', 36, 3350, '澜星照明');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T8直管荧光灯', 'LX-T8 36W/865', 36, 3250, '澜星照明');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T8直管荧光灯', 'LX-T8 58W/840', 58, 5200, '澜星照明');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'LX-TC-L 36W/840', 36, 2900, '澜星照明');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('LED灯', 'LX-LED T8 18W/840', 18, 2000, '澜星照明');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'LC-T5 HE 14W/840', 14, 1200, '砺川光电');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'LC-T5 HE 28W/830', 28, 2600, '砺川光电');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'LC-T5 HE 28W/865', 28, 2500, '砺川光电');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('T5直管荧光灯', 'LC-T5 HO 54W/840', 54, 4450, '砺川光电');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('紧凑型荧光灯', 'LC-TC-D 18W/827', 18, 1200, '砺川光电');
INSERT INTO [光源] ([光源名称], [光源型号], [功率], [光通量], [生产厂家]) VALUES ('LED灯', 'LC-LED平板灯 36W/840', 36, 3600, '砺川光电');

-- The lumen method's luminaire types: lamp type and model, the greatest
-- spacing-to-height ratio, the maker, the picture in 照度曲线\ (small
-- bitmaps of ours: the shape of each class's intensity curve), the utilisation-factor table (named by lamp type and model)
-- and the model's names, each followed by "^".
CREATE TABLE [灯具型号] (
  [光源名称] TEXT(50) NOT NULL,
  [灯具型号] TEXT(50) NOT NULL,
  [距高比] DOUBLE,
  [生产厂家] TEXT(50),
  [位图] TEXT(100),
  [利用系数表] TEXT(64),
  [名称] TEXT(255)
);
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [距高比], [生产厂家], [位图], [利用系数表], [名称]) VALUES ('T5直管荧光灯', 'GS-314', 1.300000, '通用', 'GS-314.bmp', 'T5直管荧光灯GS-314', '格栅荧光灯^嵌入式格栅灯^');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [距高比], [生产厂家], [位图], [利用系数表], [名称]) VALUES ('紧凑型荧光灯', 'TD-218', 1.100000, '通用', 'TD-218.bmp', '紧凑型荧光灯TD-218', '筒灯^');

-- Their utilisation factors by the effective ceiling-cavity reflectance
-- class, the wall reflectance class and the room cavity ratio 1 to 10:
-- a 70-table (classes 70, 50, 30) for the louvred troffer, which sends
-- much of its light sideways and so depends on the walls, and an 80-table
-- (classes 80, 70, 50) for the downlight, which sends it down. The values
-- have the form and size that the design manuals tabulate for the two
-- classes of luminaire (照明设计手册 第三版, and the zonal-cavity tables
-- of CIE 52 for louvred troffers and open downlights, floor reflectance
-- 20 %), rounded to two decimals: typical, not measured for a particular
-- product. They fall with the cavity ratio and rise with every
-- reflectance; class 0 with wall 0 is the room that reflects nothing.
CREATE TABLE [T5直管荧光灯GS-314] ([有效顶棚反射比] DOUBLE NOT NULL, [墙反射比] DOUBLE NOT NULL, [室空间比] DOUBLE NOT NULL, [利用系数] DOUBLE NOT NULL);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 1, 0.76);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 2, 0.73);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 3, 0.69);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 4, 0.65);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 5, 0.61);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 6, 0.58);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 7, 0.55);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 8, 0.51);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 9, 0.48);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 10, 0.45);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 1, 0.71);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 2, 0.66);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 3, 0.62);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 4, 0.57);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 5, 0.53);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 6, 0.50);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 7, 0.47);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 8, 0.43);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 9, 0.40);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 10, 0.38);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 1, 0.66);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 2, 0.59);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 3, 0.54);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 4, 0.48);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 5, 0.44);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 6, 0.41);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 7, 0.38);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 8, 0.34);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 9, 0.32);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 10, 0.30);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 1, 0.71);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 2, 0.68);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 3, 0.64);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 4, 0.61);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 5, 0.57);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 6, 0.54);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 7, 0.51);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 8, 0.48);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 9, 0.45);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 10, 0.42);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 1, 0.66);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 2, 0.61);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 3, 0.57);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 4, 0.53);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 5, 0.49);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 6, 0.46);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 7, 0.43);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 8, 0.40);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 9, 0.37);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 10, 0.35);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 1, 0.61);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 2, 0.54);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 3, 0.49);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 4, 0.44);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 5, 0.40);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 6, 0.37);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 7, 0.34);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 8, 0.31);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 9, 0.29);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 10, 0.27);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 1, 0.67);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 2, 0.64);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 3, 0.60);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 4, 0.57);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 5, 0.54);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 6, 0.51);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 7, 0.48);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 8, 0.45);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 9, 0.42);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 50, 10, 0.40);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 1, 0.62);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 2, 0.57);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 3, 0.53);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 4, 0.49);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 5, 0.46);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 6, 0.43);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 7, 0.40);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 8, 0.37);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 9, 0.34);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 30, 10, 0.33);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 1, 0.57);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 2, 0.50);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 3, 0.45);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 4, 0.40);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 5, 0.37);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 6, 0.34);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 7, 0.31);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 8, 0.28);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 9, 0.26);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (30, 10, 10, 0.25);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 1, 0.54);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 2, 0.47);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 3, 0.42);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 4, 0.37);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 5, 0.34);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 6, 0.31);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 7, 0.28);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 8, 0.25);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 9, 0.23);
INSERT INTO [T5直管荧光灯GS-314] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 10, 0.22);

CREATE TABLE [紧凑型荧光灯TD-218] ([有效顶棚反射比] DOUBLE NOT NULL, [墙反射比] DOUBLE NOT NULL, [室空间比] DOUBLE NOT NULL, [利用系数] DOUBLE NOT NULL);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 1, 0.88);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 2, 0.84);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 3, 0.80);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 4, 0.75);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 5, 0.71);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 6, 0.67);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 7, 0.64);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 8, 0.61);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 9, 0.58);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 50, 10, 0.56);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 1, 0.85);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 2, 0.80);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 3, 0.75);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 4, 0.70);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 5, 0.66);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 6, 0.62);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 7, 0.59);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 8, 0.56);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 9, 0.53);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 30, 10, 0.51);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 1, 0.82);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 2, 0.76);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 3, 0.70);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 4, 0.65);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 5, 0.61);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 6, 0.57);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 7, 0.54);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 8, 0.51);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 9, 0.48);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (80, 10, 10, 0.46);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 1, 0.85);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 2, 0.81);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 3, 0.77);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 4, 0.73);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 5, 0.69);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 6, 0.65);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 7, 0.62);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 8, 0.59);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 9, 0.56);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 50, 10, 0.54);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 1, 0.82);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 2, 0.77);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 3, 0.72);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 4, 0.68);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 5, 0.64);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 6, 0.60);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 7, 0.57);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 8, 0.54);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 9, 0.51);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 30, 10, 0.49);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 1, 0.79);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 2, 0.73);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 3, 0.67);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 4, 0.63);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 5, 0.59);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 6, 0.55);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 7, 0.52);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 8, 0.49);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 9, 0.46);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (70, 10, 10, 0.44);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 1, 0.80);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 2, 0.76);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 3, 0.73);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 4, 0.69);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 5, 0.65);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 6, 0.61);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 7, 0.58);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 8, 0.56);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 9, 0.53);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 50, 10, 0.51);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 1, 0.77);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 2, 0.72);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 3, 0.68);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 4, 0.64);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 5, 0.60);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 6, 0.56);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 7, 0.53);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 8, 0.51);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 9, 0.48);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 30, 10, 0.46);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 1, 0.74);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 2, 0.68);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 3, 0.63);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 4, 0.59);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 5, 0.55);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 6, 0.51);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 7, 0.48);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 8, 0.46);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 9, 0.43);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (50, 10, 10, 0.41);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 1, 0.70);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 2, 0.64);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 3, 0.59);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 4, 0.55);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 5, 0.51);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 6, 0.47);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 7, 0.44);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 8, 0.42);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 9, 0.39);
INSERT INTO [紧凑型荧光灯TD-218] ([有效顶棚反射比], [墙反射比], [室空间比], [利用系数]) VALUES (0, 0, 10, 0.37);

-- The reflectances of surface materials, as fractions, by material and
-- colour, for the reflectance dialog's fifteen material buttons; "无" is
-- the colour of a material without colour distinctions. The values are
-- those of the table of finishing materials' reflectances that the
-- lighting design handbook (照明设计手册 第三版) and GB 50033 (建筑采光设计
-- 标准, appendix of the reflectances of finishing materials) give:
-- whitewash 0.75, white emulsion paint 0.84, cement mortar 0.32, concrete
-- 0.20, red and grey brick 0.33 and 0.23, the glazed tiles, terrazzo,
-- marble, mosaic and plastic finishes by colour, asphalt 0.10, cast iron
-- and steel plate 0.15 (coloured steel sheet by colour) and glass, plain
-- 0.08, the coated glasses by colour and the milky and mirror glasses at
-- the middle of their ranges.
CREATE TABLE [物体反射率] (
  [物体] TEXT(50) NOT NULL,
  [颜色] TEXT(50) NOT NULL,
  [反射率] TEXT(20) NOT NULL
);
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('粉刷', '无', '0.75');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('喷白', '无', '0.84');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('砂浆', '无', '0.32');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('混凝土', '无', '0.20');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('砖墙', '红色', '0.33');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('砖墙', '灰色', '0.23');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('釉面墙', '白色', '0.80');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('釉面墙', '黄绿色', '0.62');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('釉面墙', '粉红色', '0.65');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('釉面墙', '天蓝色', '0.55');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('釉面墙', '黑色', '0.08');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('水磨石', '白色', '0.70');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('水磨石', '白色间灰黑色', '0.52');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('水磨石', '白色间绿色', '0.66');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('水磨石', '黑灰色', '0.10');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('大理石', '白色', '0.60');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('大理石', '乳色间绿色', '0.39');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('大理石', '红色', '0.32');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('大理石', '黑色', '0.08');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('沥青', '无', '0.10');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('调和漆', '白色', '0.70');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('调和漆', '米黄色', '0.70');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('调和漆', '中黄色', '0.57');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('塑料贴面', '浅黄色木纹', '0.36');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('塑料贴面', '中黄色木纹', '0.30');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('塑料贴面', '深棕色木纹', '0.12');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('塑料壁纸', '黄白色', '0.72');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('塑料壁纸', '蓝白色', '0.61');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('塑料壁纸', '浅粉白色', '0.65');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('马赛克', '白色', '0.59');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('马赛克', '浅蓝色', '0.42');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('马赛克', '浅咖啡色', '0.31');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('马赛克', '绿色', '0.25');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('马赛克', '深咖啡色', '0.20');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('钢板', '本色', '0.15');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('钢板', '红色', '0.25');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('钢板', '深咖啡色', '0.20');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('玻璃', '普通', '0.08');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('玻璃', '金色镀膜', '0.23');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('玻璃', '银色镀膜', '0.30');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('玻璃', '宝石蓝镀膜', '0.17');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('玻璃', '宝石绿镀膜', '0.37');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('玻璃', '茶色镀膜', '0.21');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('玻璃', '乳白', '0.65');
INSERT INTO [物体反射率] ([物体], [颜色], [反射率]) VALUES ('玻璃', '镜面', '0.90');

-- The illuminance standards of the standards dialog, from GB 50034-2013
-- 建筑照明设计标准: one category of buildings a row of 照度标准 (ordered by
-- ID), each with a table of its own named after it, one place a row: the
-- maintained illuminance in lx of the reference plane, the unified glare
-- rating limit UGR and the colour rendering index Ra of §5.2, §5.3 and
-- §5.5 (tables 5.2.1, 5.3.1 to 5.3.7 and 5.5.1), and the current and
-- target lighting power density limits in W/m2 of §6.3 (tables 6.3.1 to
-- 6.3.7 and 6.3.13). Where the standard gives no UGR limit ("—") or no
-- power density for a place, the row holds 0. A place the standard lists under two levels of
-- illuminance (a room and its local task, "*") keeps the general one.
-- 照度标准模板 is what a new category starts with: the common rooms of
-- §5.5 (table 5.5.1, normal level) with their densities of table 6.3.13.
CREATE TABLE [照度标准] ([ID] COUNTER PRIMARY KEY, [场所] TEXT(50) NOT NULL);
INSERT INTO [照度标准] ([场所]) VALUES ('住宅建筑');
INSERT INTO [照度标准] ([场所]) VALUES ('图书馆建筑');
INSERT INTO [照度标准] ([场所]) VALUES ('办公建筑');
INSERT INTO [照度标准] ([场所]) VALUES ('商店建筑');
INSERT INTO [照度标准] ([场所]) VALUES ('旅馆建筑');
INSERT INTO [照度标准] ([场所]) VALUES ('医疗建筑');
INSERT INTO [照度标准] ([场所]) VALUES ('教育建筑');
INSERT INTO [照度标准] ([场所]) VALUES ('通用房间或场所');

-- GB 50034-2013 tables 5.5.1, 6.3.13.
CREATE TABLE [照度标准模板] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100) NOT NULL, [照度] INT, [现行功率密度] DOUBLE, [目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT);
INSERT INTO [照度标准模板] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('门厅', 100, 0.0, 0.0, 0, 60);
INSERT INTO [照度标准模板] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('走廊、流动区域、楼梯间', 50, 2.5, 2.0, 25, 60);
INSERT INTO [照度标准模板] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('厕所、盥洗室、浴室', 75, 3.5, 3.0, 0, 60);
INSERT INTO [照度标准模板] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('控制室', 300, 9.0, 8.0, 22, 80);
INSERT INTO [照度标准模板] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('风机房、空调机房', 100, 4.0, 3.5, 0, 60);

-- GB 50034-2013 tables 5.2.1, 6.3.1.
CREATE TABLE [住宅建筑] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100) NOT NULL, [照度] INT, [现行功率密度] DOUBLE, [目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT);
INSERT INTO [住宅建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('起居室', 100, 6.0, 5.0, 0, 80);
INSERT INTO [住宅建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('卧室', 75, 6.0, 5.0, 0, 80);
INSERT INTO [住宅建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('餐厅', 150, 6.0, 5.0, 0, 80);
INSERT INTO [住宅建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('厨房', 100, 6.0, 5.0, 0, 80);
INSERT INTO [住宅建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('卫生间', 100, 6.0, 5.0, 0, 80);
INSERT INTO [住宅建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('电梯前厅', 75, 0.0, 0.0, 0, 60);
INSERT INTO [住宅建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('走道、楼梯间', 50, 0.0, 0.0, 0, 60);
INSERT INTO [住宅建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('车库', 30, 2.0, 1.8, 0, 60);

-- GB 50034-2013 tables 5.3.1, 6.3.2.
CREATE TABLE [图书馆建筑] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100) NOT NULL, [照度] INT, [现行功率密度] DOUBLE, [目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT);
INSERT INTO [图书馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('一般阅览室、开放式阅览室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [图书馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('多媒体阅览室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [图书馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('老年阅览室', 500, 15.0, 13.5, 19, 80);
INSERT INTO [图书馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('珍善本、舆图阅览室', 500, 0.0, 0.0, 19, 80);
INSERT INTO [图书馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('陈列室、目录厅(室)、出纳厅', 300, 11.0, 10.0, 19, 80);
INSERT INTO [图书馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('档案库', 200, 0.0, 0.0, 19, 80);
INSERT INTO [图书馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('书库、书架', 50, 0.0, 0.0, 0, 80);
INSERT INTO [图书馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('工作间', 300, 0.0, 0.0, 19, 80);
INSERT INTO [图书馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('采编、修复工作间', 500, 0.0, 0.0, 19, 80);

-- GB 50034-2013 tables 5.3.2, 6.3.3.
CREATE TABLE [办公建筑] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100) NOT NULL, [照度] INT, [现行功率密度] DOUBLE, [目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT);
INSERT INTO [办公建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('普通办公室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [办公建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('高档办公室', 500, 15.0, 13.5, 19, 80);
INSERT INTO [办公建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('会议室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [办公建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('视频会议室', 750, 0.0, 0.0, 19, 80);
INSERT INTO [办公建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('接待室、前台', 200, 0.0, 0.0, 0, 80);
INSERT INTO [办公建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('服务大厅、营业厅', 300, 11.0, 10.0, 22, 80);
INSERT INTO [办公建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('设计室', 500, 15.0, 13.5, 19, 80);
INSERT INTO [办公建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('文件整理、复印、发行室', 300, 0.0, 0.0, 0, 80);
INSERT INTO [办公建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('资料、档案存放室', 200, 0.0, 0.0, 0, 80);

-- GB 50034-2013 tables 5.3.3, 6.3.4.
CREATE TABLE [商店建筑] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100) NOT NULL, [照度] INT, [现行功率密度] DOUBLE, [目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT);
INSERT INTO [商店建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('一般商店营业厅', 300, 10.0, 9.0, 22, 80);
INSERT INTO [商店建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('一般室内商业街', 200, 0.0, 0.0, 22, 80);
INSERT INTO [商店建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('高档商店营业厅', 500, 16.0, 14.5, 22, 80);
INSERT INTO [商店建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('一般超市营业厅', 300, 11.0, 10.0, 22, 80);
INSERT INTO [商店建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('高档超市营业厅', 500, 17.0, 15.5, 22, 80);
INSERT INTO [商店建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('仓储式超市', 300, 11.0, 10.0, 22, 80);
INSERT INTO [商店建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('专卖店营业厅', 300, 11.0, 10.0, 22, 80);
INSERT INTO [商店建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('农贸市场', 200, 0.0, 0.0, 25, 80);
INSERT INTO [商店建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('收款台', 500, 0.0, 0.0, 0, 80);

-- GB 50034-2013 tables 5.3.5, 6.3.5.
CREATE TABLE [旅馆建筑] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100) NOT NULL, [照度] INT, [现行功率密度] DOUBLE, [目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('客房', 75, 7.0, 6.0, 0, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('中餐厅', 200, 9.0, 8.0, 22, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('西餐厅', 150, 6.5, 5.5, 0, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('酒吧间、咖啡厅', 75, 0.0, 0.0, 0, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('多功能厅、宴会厅', 300, 13.5, 12.0, 22, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('会议室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('大堂', 200, 9.0, 8.0, 0, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('总服务台', 300, 0.0, 0.0, 0, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('休息厅', 200, 0.0, 0.0, 22, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('客房层走廊', 50, 4.0, 3.5, 0, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('厨房', 500, 0.0, 0.0, 0, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('游泳池', 200, 0.0, 0.0, 22, 80);
INSERT INTO [旅馆建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('健身房', 200, 0.0, 0.0, 22, 80);

-- GB 50034-2013 tables 5.3.6, 6.3.6.
CREATE TABLE [医疗建筑] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100) NOT NULL, [照度] INT, [现行功率密度] DOUBLE, [目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('治疗室、检查室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('化验室', 500, 15.0, 13.5, 19, 80);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('手术室', 750, 0.0, 0.0, 19, 90);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('诊室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('候诊室、挂号厅', 200, 6.5, 5.5, 22, 80);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('病房', 100, 5.0, 4.5, 19, 80);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('走道', 100, 4.5, 4.0, 19, 80);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('护士站', 300, 9.0, 8.0, 0, 80);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('药房', 500, 15.0, 13.5, 19, 80);
INSERT INTO [医疗建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('重症监护室', 300, 0.0, 0.0, 19, 90);

-- GB 50034-2013 tables 5.3.7, 6.3.7.
CREATE TABLE [教育建筑] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100) NOT NULL, [照度] INT, [现行功率密度] DOUBLE, [目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT);
INSERT INTO [教育建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('教室、阅览室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [教育建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('实验室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [教育建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('美术教室', 500, 15.0, 13.5, 19, 90);
INSERT INTO [教育建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('多媒体教室', 300, 9.0, 8.0, 19, 80);
INSERT INTO [教育建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('电子信息机房', 500, 0.0, 0.0, 19, 80);
INSERT INTO [教育建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('计算机教室、电子阅览室', 500, 15.0, 13.5, 19, 80);
INSERT INTO [教育建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('楼梯间', 100, 0.0, 0.0, 22, 80);
INSERT INTO [教育建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('教室黑板', 500, 0.0, 0.0, 0, 80);
INSERT INTO [教育建筑] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('学生宿舍', 150, 5.0, 4.5, 22, 80);

-- GB 50034-2013 tables 5.5.1, 6.3.13: the rooms common to public and
-- industrial buildings, at both levels where the standard has two.
CREATE TABLE [通用房间或场所] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100) NOT NULL, [照度] INT, [现行功率密度] DOUBLE, [目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('门厅(普通)', 100, 0.0, 0.0, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('门厅(高档)', 200, 0.0, 0.0, 0, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('走廊、流动区域、楼梯间(普通)', 50, 2.5, 2.0, 25, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('走廊、流动区域、楼梯间(高档)', 100, 4.0, 3.5, 25, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('厕所、盥洗室、浴室(普通)', 75, 3.5, 3.0, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('厕所、盥洗室、浴室(高档)', 150, 6.0, 5.0, 0, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('电梯前厅(普通)', 100, 0.0, 0.0, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('电梯前厅(高档)', 150, 0.0, 0.0, 0, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('休息室', 100, 0.0, 0.0, 22, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('更衣室', 150, 0.0, 0.0, 22, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('储藏室', 100, 0.0, 0.0, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('公共车库', 50, 2.5, 2.0, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('试验室(一般)', 300, 9.0, 8.0, 22, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('试验室(精细)', 500, 15.0, 13.5, 19, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('计量室、测量室', 500, 15.0, 13.5, 19, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('电话站、网络中心', 500, 15.0, 13.5, 19, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('计算机站', 500, 15.0, 13.5, 19, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('控制室(一般)', 300, 9.0, 8.0, 22, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('主控制室', 500, 15.0, 13.5, 19, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('风机房、空调机房', 100, 4.0, 3.5, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('泵房', 100, 4.0, 3.5, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('冷冻站', 150, 6.0, 5.0, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('压缩空气站', 150, 6.0, 5.0, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('锅炉房、煤气站的操作层', 100, 5.0, 4.5, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('仓库(大件库)', 50, 2.5, 2.0, 0, 20);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('仓库(一般件库)', 100, 4.0, 3.5, 0, 60);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('仓库(半成品库)', 150, 6.0, 5.0, 0, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('仓库(精细件库)', 200, 7.0, 6.0, 0, 80);
INSERT INTO [通用房间或场所] ([场所名称], [照度], [现行功率密度], [目标功率密度], [统一眩光], [显色指数]) VALUES ('车辆加油站', 100, 5.0, 4.5, 0, 60);
