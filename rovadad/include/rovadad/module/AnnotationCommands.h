// The handler exports of the annotation module's 21 commands, under the
// names the host looks up (NINETHmain, not NINTHmain). Each takes nothing
// and returns nothing; the command table binds them to the command names.
#pragma once

#define ROVADAD_COMMAND extern "C" __attribute__((visibility("default")))

ROVADAD_COMMAND void ROVADADmain();          // COM_BZ: the annotation palette
ROVADAD_COMMAND void ZHEXIANmain();          // COM_SYB: the break-line palette
ROVADAD_COMMAND void FUHAOmain();            // COM_SYB2: the symbol library "glyphs1"
ROVADAD_COMMAND void FIRSTmain();            // ROVADAD_ONE: elevation marks
ROVADAD_COMMAND void SECONDmain();           // ROVADAD_TWO: single-line leaders
ROVADAD_COMMAND void THIRDmain();            // ROVADAD_THREE: leaders with several starts
ROVADAD_COMMAND void FOURTHmain();           // ROVADAD_FOUR: texts along a curve
ROVADAD_COMMAND void FIFTHmain();            // ROVADAD_FIVE: multi-line leaders
ROVADAD_COMMAND void SIXTHmain();            // ROVADAD_SIX: underline annotations
ROVADAD_COMMAND void SEVENTHmain();          // ROVADAD_SEVEN: circle annotations
ROVADAD_COMMAND void EIGHTHmain();           // ROVADAD_EIGHT: circles with a leader
ROVADAD_COMMAND void NINETHmain();           // ROVADAD_NINE: chains of circles
ROVADAD_COMMAND void Command_SYB_PouMian();  // ROVADAD_POUMIAN: section symbols
ROVADAD_COMMAND void SYBONEmain();           // SYB_ONE: break lines
ROVADAD_COMMAND void SYBFIVEmain();          // SYB_FIVE: draws nothing
ROVADAD_COMMAND void SYBSIXmain();           // SYB_SIX: ground symbols
ROVADAD_COMMAND void SYBTWELVEmain();        // SYB_TWELVE: draws nothing
ROVADAD_COMMAND void Command_BaseDim();      // ROVADAD_BASE: the site-plan base point
ROVADAD_COMMAND void Command_CoordDim();     // ROVADAD_COORD: site-plan coordinates
ROVADAD_COMMAND void Command_Parenthesis();  // ROVADAD_PARENTHESIS: braces
ROVADAD_COMMAND void Command_Arrow();        // ROVADAD_ARROW: arrows
