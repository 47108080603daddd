-- The intensity-curve database of the point method (KpTxt\OrlumDot.mdb):
-- one curve table per luminaire type (19 rows: 0 to 90 degrees from the
-- downward vertical in steps of 5, intensities in cd per 1000 lm of lamp
-- flux in the planes A-A (across the lamps) and B-B (along them)), the
-- point method's luminaire types 灯具型号 that name their curve tables,
-- the remembered lamps 默认光源 of the sample luminaires, and the Guth
-- position-index table 古斯位置指数 that the glare rating reads.
--
-- Sources. The curves are typical distributions of the four classes of
-- interior luminaire that published photometry (makers' data sheets in
-- the CIE 102 / EN 13032-1 cd/klm form, and the typical-luminaire tables
-- of the CIBSE Code for Lighting and the 照明设计手册 (第三版)) shows for
-- them, rounded to whole cd/klm: a bare batten for one T8 lamp (wide
-- across the lamp, a cosine along it, half of its light going up), a
-- recessed troffer with a mirror louvre for three T5 lamps (cut off at
-- 65 degrees), an open downlight with a reflector for two TC-D compact
-- lamps, and a high-bay reflector for a 400 W metal-halide lamp. Their
-- downward light output ratios, integrated from the curves, are 0.51,
-- 0.58, 0.52 and 0.68, in the range published for each class.
--
-- The position index P is computed from the closed form that CIE 117-1995
-- (Discomfort glare in interior lighting) gives beside its Table 4.1:
--   ln P = (35.2 - 0.31889 a - 1.22 e^(-2a/9)) 1e-3 b
--        + (21 + 0.26667 a - 0.002963 a^2) 1e-5 b^2,
-- a = atan(T/H) and b = atan(sqrt(H^2 + T^2)/R) in degrees, for a luminaire
-- R ahead along the line of sight, T to its side and H above the eye;
-- rounded to two decimals. Row H_R is ten times H/R (0 to 31), column "n"
-- holds T/R = n/10 (0 to 2.0). The closed form meets the published table
-- within a few per cent (H/R 1.0, T/R 0: 7.06 against 7.00; H/R 0.5,
-- T/R 0: 2.86 both).

-- bare batten, one T8 36 W lamp.
CREATE TABLE [T8直管荧光灯JS-136配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 120, 120);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 120, 119);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 119, 118);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 118, 116);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 117, 112);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 116, 108);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 114, 104);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 112, 99);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 110, 92);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 107, 85);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 104, 77);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 101, 69);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 97, 60);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 93, 51);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 89, 41);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 85, 31);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 80, 21);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 76, 11);
INSERT INTO [T8直管荧光灯JS-136配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 72, 0);

-- recessed troffer with a mirror louvre, three T5 14 W lamps.
CREATE TABLE [T5直管荧光灯GS-314配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 330, 330);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 328, 327);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 322, 318);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 312, 303);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 298, 283);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 280, 258);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 258, 229);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 232, 197);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 202, 163);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 168, 128);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 130, 94);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 90, 62);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 52, 35);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 22, 15);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 8, 6);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 3, 2);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 1, 1);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 0, 0);
INSERT INTO [T5直管荧光灯GS-314配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 0, 0);

-- open downlight with a reflector, two TC-D 18 W lamps.
CREATE TABLE [紧凑型荧光灯TD-218配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 310, 310);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 308, 308);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 302, 302);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 292, 292);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 278, 278);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 260, 260);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 237, 237);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 208, 208);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 172, 172);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 130, 130);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 88, 88);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 52, 52);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 26, 26);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 10, 10);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 4, 4);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 1, 1);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 0, 0);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 0, 0);
INSERT INTO [紧凑型荧光灯TD-218配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 0, 0);

-- high-bay reflector, one 400 W metal-halide lamp.
CREATE TABLE [金属卤化物灯GK-400配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 420, 420);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 418, 418);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 410, 410);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 396, 396);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 376, 376);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 349, 349);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 314, 314);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 270, 270);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 218, 218);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 162, 162);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 108, 108);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 63, 63);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 32, 32);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 14, 14);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 6, 6);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 3, 3);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 1, 1);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 0, 0);
INSERT INTO [金属卤化物灯GK-400配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 0, 0);

-- Reference curves for checking the calculations by hand: the lamp name
-- 参考光源 with one model per curve. Their values are made by
-- construction, not luminaire photometry (the cosine curves rounded to
-- whole cd).
-- the same 200 cd/klm at every angle of both planes.
CREATE TABLE [参考光源平光强200配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 200, 200);
INSERT INTO [参考光源平光强200配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 200, 200);

-- a wide plane A and a narrower plane B.
CREATE TABLE [参考光源双平面AB配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 200, 200);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 199, 198);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 197, 192);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 193, 182);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 188, 170);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 181, 156);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 173, 140);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 164, 123);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 153, 105);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 141, 88);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 128, 71);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 114, 56);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 99, 42);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 83, 30);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 67, 20);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 50, 12);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 33, 6);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 17, 2);
INSERT INTO [参考光源双平面AB配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 5, 0);

-- I0 cos^1, I0 = 2 x 1000 / 2 pi = 318.31 cd, which sends 1000 lm into the lower half.
CREATE TABLE [参考光源余弦1次方配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 318, 318);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 317, 317);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 313, 313);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 307, 307);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 299, 299);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 288, 288);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 276, 276);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 261, 261);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 244, 244);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 225, 225);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 205, 205);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 183, 183);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 159, 159);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 135, 135);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 109, 109);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 82, 82);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 55, 55);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 28, 28);
INSERT INTO [参考光源余弦1次方配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 0, 0);

-- I0 cos^2, I0 = 3 x 1000 / 2 pi = 477.46 cd, which sends 1000 lm into the lower half.
CREATE TABLE [参考光源余弦2次方配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 477, 477);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 474, 474);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 463, 463);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 445, 445);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 422, 422);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 392, 392);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 358, 358);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 320, 320);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 280, 280);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 239, 239);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 197, 197);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 157, 157);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 119, 119);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 85, 85);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 56, 56);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 32, 32);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 14, 14);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 4, 4);
INSERT INTO [参考光源余弦2次方配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 0, 0);

-- I0 cos^4, I0 = 5 x 1000 / 2 pi = 795.77 cd, which sends 1000 lm into the lower half.
CREATE TABLE [参考光源余弦4次方配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 796, 796);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 784, 784);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 749, 749);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 693, 693);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 620, 620);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 537, 537);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 448, 448);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 358, 358);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 274, 274);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 199, 199);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 136, 136);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 86, 86);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 50, 50);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 25, 25);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 11, 11);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 4, 4);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 1, 1);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 0, 0);
INSERT INTO [参考光源余弦4次方配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 0, 0);

-- The point method's luminaire types: lamp name and luminaire model, the
-- maker ("通用" for a type of no maker), and the curve table, named by
-- lamp name, model and "配光曲线".
CREATE TABLE [灯具型号] (
  [光源名称] TEXT(50) NOT NULL,
  [灯具型号] TEXT(50) NOT NULL,
  [生产厂家] TEXT(50),
  [配光曲线表] TEXT(64)
);
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('T8直管荧光灯', 'JS-136', '通用', 'T8直管荧光灯JS-136配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('T5直管荧光灯', 'GS-314', '通用', 'T5直管荧光灯GS-314配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('紧凑型荧光灯', 'TD-218', '通用', '紧凑型荧光灯TD-218配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('金属卤化物灯', 'GK-400', '通用', '金属卤化物灯GK-400配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('参考光源', '平光强200', '通用', '参考光源平光强200配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('参考光源', '双平面AB', '通用', '参考光源双平面AB配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('参考光源', '余弦1次方', '通用', '参考光源余弦1次方配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('参考光源', '余弦2次方', '通用', '参考光源余弦2次方配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('参考光源', '余弦4次方', '通用', '参考光源余弦4次方配光曲线');

-- Makers' own types of the same classes, so that a lamp name has types of
-- several makers beside the one of "通用". The makers are invented sample
-- names. Each type has a curve table of its own, by the dialog's naming,
-- holding its class's typical curve above: cd per 1000 lm is a property of
-- the optic, and a maker's variant for another lamp count or wattage keeps
-- the distribution of its class (CIBSE Code for Lighting typical-luminaire
-- tables; 照明设计手册 (第三版), 灯具光度数据).
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('T8直管荧光灯', 'YG2-1', '澜星照明', 'T8直管荧光灯YG2-1配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('T5直管荧光灯', 'GS-214', '砺川光电', 'T5直管荧光灯GS-214配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('紧凑型荧光灯', 'TD-226', '澜星照明', '紧凑型荧光灯TD-226配光曲线');
INSERT INTO [灯具型号] ([光源名称], [灯具型号], [生产厂家], [配光曲线表]) VALUES ('金属卤化物灯', 'GK-250', '砺川光电', '金属卤化物灯GK-250配光曲线');
-- bare batten: the curve of [T8直管荧光灯JS-136配光曲线].
CREATE TABLE [T8直管荧光灯YG2-1配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 120, 120);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 120, 119);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 119, 118);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 118, 116);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 117, 112);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 116, 108);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 114, 104);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 112, 99);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 110, 92);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 107, 85);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 104, 77);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 101, 69);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 97, 60);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 93, 51);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 89, 41);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 85, 31);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 80, 21);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 76, 11);
INSERT INTO [T8直管荧光灯YG2-1配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 72, 0);
-- recessed mirror-louvre troffer, here for two lamps: the curve of [T5直管荧光灯GS-314配光曲线].
CREATE TABLE [T5直管荧光灯GS-214配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 330, 330);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 328, 327);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 322, 318);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 312, 303);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 298, 283);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 280, 258);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 258, 229);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 232, 197);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 202, 163);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 168, 128);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 130, 94);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 90, 62);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 52, 35);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 22, 15);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 8, 6);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 3, 2);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 1, 1);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 0, 0);
INSERT INTO [T5直管荧光灯GS-214配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 0, 0);
-- open reflector downlight, here for two 26 W lamps: the curve of [紧凑型荧光灯TD-218配光曲线].
CREATE TABLE [紧凑型荧光灯TD-226配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 310, 310);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 308, 308);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 302, 302);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 292, 292);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 278, 278);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 260, 260);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 237, 237);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 208, 208);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 172, 172);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 130, 130);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 88, 88);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 52, 52);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 26, 26);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 10, 10);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 4, 4);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 1, 1);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 0, 0);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 0, 0);
INSERT INTO [紧凑型荧光灯TD-226配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 0, 0);
-- high-bay reflector, here for a 250 W lamp: the curve of [金属卤化物灯GK-400配光曲线].
CREATE TABLE [金属卤化物灯GK-250配光曲线] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (0, 420, 420);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (5, 418, 418);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (10, 410, 410);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (15, 396, 396);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (20, 376, 376);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (25, 349, 349);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (30, 314, 314);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (35, 270, 270);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (40, 218, 218);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (45, 162, 162);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (50, 108, 108);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (55, 63, 63);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (60, 32, 32);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (65, 14, 14);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (70, 6, 6);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (75, 3, 3);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (80, 1, 1);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (85, 0, 0);
INSERT INTO [金属卤化物灯GK-250配光曲线] ([角度], [光强A], [光强B]) VALUES (90, 0, 0);

-- The lamps last given to each luminaire type, by the name and model that
-- its blocks carry: the sample luminaires with their lamps (rated fluxes of
-- the lamp table 光源 of KpData.mdb, times the count), electronic
-- ballasts for the fluorescent lamps and a magnetic one for the
-- metal-halide lamp, with their usual losses.
CREATE TABLE [默认光源] (
  [灯具名称] TEXT(50),
  [灯具型号] TEXT(50),
  [配光曲线表] TEXT(64),
  [光源名称] TEXT(50),
  [光源型号] TEXT(50),
  [功率] INT,
  [镇流器功率] INT,
  [数量] INT,
  [光源名称1] TEXT(50),
  [光源型号1] TEXT(50),
  [功率1] INT,
  [镇流器功率1] INT,
  [数量1] INT,
  [光通量] INT
);
INSERT INTO [默认光源] ([灯具名称], [灯具型号], [配光曲线表], [光源名称], [光源型号], [功率], [镇流器功率], [数量], [光源名称1], [光源型号1], [功率1], [镇流器功率1], [数量1], [光通量])
  VALUES ('荧光灯', 'JS-136', 'T8直管荧光灯JS-136配光曲线', 'T8直管荧光灯', 'T8 36W/840', 36, 4, 1, '', '', 0, 0, 0, 3350);
INSERT INTO [默认光源] ([灯具名称], [灯具型号], [配光曲线表], [光源名称], [光源型号], [功率], [镇流器功率], [数量], [光源名称1], [光源型号1], [功率1], [镇流器功率1], [数量1], [光通量])
  VALUES ('格栅荧光灯', 'GS-314', 'T5直管荧光灯GS-314配光曲线', 'T5直管荧光灯', 'T5 HE 14W/840', 14, 2, 3, '', '', 0, 0, 0, 3600);
INSERT INTO [默认光源] ([灯具名称], [灯具型号], [配光曲线表], [光源名称], [光源型号], [功率], [镇流器功率], [数量], [光源名称1], [光源型号1], [功率1], [镇流器功率1], [数量1], [光通量])
  VALUES ('筒灯', 'TD-218', '紧凑型荧光灯TD-218配光曲线', '紧凑型荧光灯', 'TC-D 18W/840', 18, 3, 2, '', '', 0, 0, 0, 2400);
INSERT INTO [默认光源] ([灯具名称], [灯具型号], [配光曲线表], [光源名称], [光源型号], [功率], [镇流器功率], [数量], [光源名称1], [光源型号1], [功率1], [镇流器功率1], [数量1], [光通量])
  VALUES ('工矿灯', 'GK-400', '金属卤化物灯GK-400配光曲线', '金属卤化物灯', 'MH 400W', 400, 32, 1, '', '', 0, 0, 0, 32000);
-- The wall washers of the sample office: a type that 灯具型号 does not
-- hold, so that its curve is the replacement an engineer chose for it (the
-- batten's, whose wide distribution is what a single-lamp wall washer
-- without its own photometry comes closest to), remembered with its lamp:
-- one T5 HE 28 W lamp, 2600 lm, the rated flux at 25 °C of its IEC 60081
-- lamp data sheet (16 mm high-efficiency, colour 840), on an electronic
-- ballast losing 3 W.
INSERT INTO [默认光源] ([灯具名称], [灯具型号], [配光曲线表], [光源名称], [光源型号], [功率], [镇流器功率], [数量], [光源名称1], [光源型号1], [功率1], [镇流器功率1], [数量1], [光通量])
  VALUES ('洗墙荧光灯', 'XQ-128', 'T8直管荧光灯JS-136配光曲线', 'T5直管荧光灯', 'T5 HE 28W/840', 28, 3, 1, '', '', 0, 0, 0, 2600);
-- The luminaires of the sample floor plan (examples/floor_plan.dxf), with
-- their lamps: T8 36 W lamps in the twin-tube and single-tube battens of
-- the 澜星照明 YG2 range, whose single-tube curve 灯具型号 holds and whose
-- twin-tube model keeps that distribution, as a maker's variant for
-- another lamp count does; one TC-D 18 W lamp in the small downlight,
-- with the distribution of the two-lamp downlight's optic.
INSERT INTO [默认光源] ([灯具名称], [灯具型号], [配光曲线表], [光源名称], [光源型号], [功率], [镇流器功率], [数量], [光源名称1], [光源型号1], [功率1], [镇流器功率1], [数量1], [光通量])
  VALUES ('双管荧光灯', 'YG2-2', 'T8直管荧光灯YG2-1配光曲线', 'T8直管荧光灯', 'T8 36W/840', 36, 4, 2, '', '', 0, 0, 0, 6700);
INSERT INTO [默认光源] ([灯具名称], [灯具型号], [配光曲线表], [光源名称], [光源型号], [功率], [镇流器功率], [数量], [光源名称1], [光源型号1], [功率1], [镇流器功率1], [数量1], [光通量])
  VALUES ('单管荧光灯', 'YG2-1', 'T8直管荧光灯YG2-1配光曲线', 'T8直管荧光灯', 'T8 36W/840', 36, 4, 1, '', '', 0, 0, 0, 3350);
INSERT INTO [默认光源] ([灯具名称], [灯具型号], [配光曲线表], [光源名称], [光源型号], [功率], [镇流器功率], [数量], [光源名称1], [光源型号1], [功率1], [镇流器功率1], [数量1], [光通量])
  VALUES ('筒灯', 'TD18', '紧凑型荧光灯TD-218配光曲线', '紧凑型荧光灯', 'TC-D 18W/840', 18, 3, 1, '', '', 0, 0, 0, 1200);

CREATE TABLE [古斯位置指数] ([H_R] INT NOT NULL, [0] DOUBLE, [1] DOUBLE, [2] DOUBLE, [3] DOUBLE, [4] DOUBLE, [5] DOUBLE, [6] DOUBLE, [7] DOUBLE, [8] DOUBLE, [9] DOUBLE, [10] DOUBLE, [11] DOUBLE, [12] DOUBLE, [13] DOUBLE, [14] DOUBLE, [15] DOUBLE, [16] DOUBLE, [17] DOUBLE, [18] DOUBLE, [19] DOUBLE, [20] DOUBLE);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (0, 1.00, 1.04, 1.11, 1.18, 1.27, 1.38, 1.50, 1.62, 1.76, 1.90, 2.05, 2.20, 2.35, 2.50, 2.66, 2.81, 2.95, 3.10, 3.24, 3.38, 3.52);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (1, 1.22, 1.20, 1.26, 1.34, 1.44, 1.56, 1.69, 1.83, 1.98, 2.14, 2.30, 2.46, 2.62, 2.79, 2.95, 3.11, 3.26, 3.41, 3.56, 3.70, 3.84);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (2, 1.51, 1.46, 1.49, 1.56, 1.67, 1.79, 1.93, 2.09, 2.25, 2.42, 2.59, 2.76, 2.93, 3.11, 3.27, 3.44, 3.60, 3.76, 3.91, 4.06, 4.20);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (3, 1.87, 1.81, 1.80, 1.86, 1.96, 2.09, 2.24, 2.40, 2.57, 2.74, 2.92, 3.11, 3.29, 3.46, 3.64, 3.81, 3.98, 4.14, 4.29, 4.44, 4.58);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (4, 2.32, 2.24, 2.21, 2.25, 2.34, 2.46, 2.61, 2.77, 2.95, 3.13, 3.31, 3.50, 3.69, 3.87, 4.05, 4.22, 4.39, 4.55, 4.71, 4.86, 5.00);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (5, 2.86, 2.78, 2.73, 2.74, 2.81, 2.92, 3.06, 3.22, 3.39, 3.58, 3.76, 3.95, 4.14, 4.32, 4.50, 4.68, 4.85, 5.01, 5.17, 5.32, 5.46);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (6, 3.50, 3.42, 3.34, 3.33, 3.38, 3.47, 3.59, 3.75, 3.91, 4.09, 4.28, 4.46, 4.65, 4.83, 5.01, 5.18, 5.35, 5.51, 5.66, 5.81, 5.95);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (7, 4.25, 4.17, 4.07, 4.02, 4.04, 4.11, 4.22, 4.36, 4.51, 4.68, 4.86, 5.04, 5.22, 5.39, 5.57, 5.74, 5.90, 6.05, 6.20, 6.34, 6.48);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (8, 5.09, 5.02, 4.90, 4.83, 4.82, 4.86, 4.94, 5.06, 5.19, 5.35, 5.51, 5.68, 5.85, 6.02, 6.18, 6.34, 6.49, 6.64, 6.78, 6.92, 7.04);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (9, 6.03, 5.97, 5.83, 5.73, 5.69, 5.70, 5.75, 5.84, 5.96, 6.09, 6.23, 6.39, 6.54, 6.69, 6.85, 7.00, 7.14, 7.28, 7.41, 7.53, 7.65);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (10, 7.06, 7.02, 6.86, 6.73, 6.65, 6.63, 6.65, 6.71, 6.80, 6.91, 7.03, 7.16, 7.30, 7.43, 7.57, 7.70, 7.83, 7.96, 8.08, 8.19, 8.30);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (11, 8.17, 8.14, 7.97, 7.82, 7.71, 7.65, 7.64, 7.66, 7.72, 7.80, 7.89, 8.00, 8.11, 8.23, 8.35, 8.46, 8.57, 8.68, 8.79, 8.89, 8.98);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (12, 9.34, 9.34, 9.16, 8.98, 8.84, 8.74, 8.70, 8.69, 8.71, 8.76, 8.82, 8.90, 8.99, 9.08, 9.18, 9.27, 9.36, 9.45, 9.54, 9.62, 9.70);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (13, 10.58, 10.60, 10.42, 10.22, 10.04, 9.91, 9.83, 9.78, 9.77, 9.78, 9.81, 9.86, 9.92, 9.99, 10.06, 10.13, 10.20, 10.27, 10.33, 10.40, 10.46);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (14, 11.86, 11.91, 11.73, 11.51, 11.30, 11.14, 11.02, 10.93, 10.88, 10.86, 10.86, 10.88, 10.90, 10.94, 10.98, 11.03, 11.08, 11.12, 11.17, 11.21, 11.25);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (15, 13.19, 13.25, 13.08, 12.85, 12.62, 12.42, 12.26, 12.14, 12.05, 11.99, 11.96, 11.94, 11.94, 11.94, 11.95, 11.97, 11.99, 12.02, 12.04, 12.06, 12.08);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (16, 14.54, 14.63, 14.47, 14.22, 13.97, 13.74, 13.55, 13.39, 13.27, 13.17, 13.10, 13.05, 13.01, 12.98, 12.97, 12.96, 12.95, 12.95, 12.95, 12.95, 12.94);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (17, 15.92, 16.04, 15.88, 15.63, 15.36, 15.10, 14.87, 14.68, 14.52, 14.39, 14.28, 14.19, 14.12, 14.06, 14.02, 13.98, 13.94, 13.91, 13.88, 13.86, 13.84);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (18, 17.30, 17.45, 17.31, 17.05, 16.76, 16.48, 16.23, 16.00, 15.81, 15.64, 15.50, 15.37, 15.27, 15.18, 15.10, 15.03, 14.96, 14.91, 14.85, 14.80, 14.76);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (19, 18.70, 18.87, 18.75, 18.49, 18.19, 17.89, 17.60, 17.35, 17.12, 16.91, 16.74, 16.58, 16.44, 16.32, 16.21, 16.11, 16.01, 15.93, 15.85, 15.77, 15.70);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (20, 20.10, 20.30, 20.19, 19.93, 19.62, 19.30, 18.99, 18.71, 18.45, 18.21, 18.00, 17.81, 17.64, 17.48, 17.34, 17.21, 17.09, 16.97, 16.87, 16.77, 16.67);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (21, 21.49, 21.72, 21.63, 21.37, 21.05, 20.72, 20.39, 20.08, 19.79, 19.52, 19.28, 19.06, 18.85, 18.67, 18.49, 18.33, 18.18, 18.04, 17.91, 17.78, 17.66);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (22, 22.88, 23.13, 23.06, 22.81, 22.49, 22.14, 21.79, 21.45, 21.14, 20.84, 20.57, 20.32, 20.08, 19.87, 19.66, 19.47, 19.29, 19.13, 18.97, 18.81, 18.67);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (23, 24.25, 24.53, 24.47, 24.24, 23.91, 23.55, 23.19, 22.83, 22.49, 22.17, 21.87, 21.59, 21.33, 21.08, 20.85, 20.63, 20.42, 20.23, 20.04, 19.86, 19.69);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (24, 25.61, 25.91, 25.88, 25.65, 25.33, 24.96, 24.58, 24.21, 23.85, 23.50, 23.17, 22.86, 22.57, 22.30, 22.04, 21.79, 21.56, 21.34, 21.12, 20.92, 20.73);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (25, 26.95, 27.28, 27.26, 27.05, 26.73, 26.36, 25.97, 25.58, 25.19, 24.83, 24.48, 24.14, 23.82, 23.52, 23.24, 22.97, 22.71, 22.46, 22.22, 21.99, 21.77);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (26, 28.28, 28.63, 28.63, 28.43, 28.11, 27.74, 27.34, 26.94, 26.54, 26.15, 25.78, 25.42, 25.08, 24.75, 24.44, 24.14, 23.86, 23.58, 23.32, 23.07, 22.83);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (27, 29.58, 29.95, 29.98, 29.79, 29.48, 29.11, 28.70, 28.28, 27.87, 27.46, 27.07, 26.69, 26.33, 25.98, 25.64, 25.32, 25.01, 24.72, 24.43, 24.16, 23.89);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (28, 30.86, 31.25, 31.30, 31.13, 30.83, 30.45, 30.04, 29.62, 29.19, 28.77, 28.35, 27.96, 27.57, 27.20, 26.84, 26.50, 26.17, 25.85, 25.54, 25.24, 24.96);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (29, 32.12, 32.53, 32.60, 32.44, 32.15, 31.78, 31.36, 30.93, 30.49, 30.06, 29.63, 29.21, 28.81, 28.42, 28.04, 27.67, 27.32, 26.98, 26.65, 26.33, 26.03);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (30, 33.36, 33.79, 33.87, 33.73, 33.45, 33.08, 32.67, 32.23, 31.78, 31.33, 30.89, 30.46, 30.04, 29.63, 29.23, 28.84, 28.47, 28.11, 27.76, 27.42, 27.10);
INSERT INTO [古斯位置指数] ([H_R], [0], [1], [2], [3], [4], [5], [6], [7], [8], [9], [10], [11], [12], [13], [14], [15], [16], [17], [18], [19], [20]) VALUES (31, 34.57, 35.02, 35.12, 34.99, 34.72, 34.36, 33.95, 33.51, 33.05, 32.59, 32.14, 31.69, 31.25, 30.83, 30.41, 30.01, 29.62, 29.24, 28.87, 28.51, 28.17);
