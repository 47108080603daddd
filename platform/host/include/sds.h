// The host's command-line API: the functions named sds_ that modules call
// for input, selection, system variables, entity names, result-buffer lists,
// messages and progress. Results are the host's codes: RTNORM (5100) for
// success, RTCAN when the user cancelled, RTNONE for an empty answer.
//
// Text is GBK, as everywhere inside the suite; the host converts it to the
// terminal's UTF-8 at the edge.
#pragma once

#include "wintypes.h"

typedef double sds_real;
typedef sds_real sds_point[3];
typedef sds_real sds_matrix[4][4];
// An entity or selection-set name: two words the host fills and reads back.
typedef long sds_name[2];

struct sds_binary {
    short clen;                         // bytes in buf
    char* buf;                          // the bytes, owned by the list
};

union sds_u_val {
    sds_real rreal;                     // RTREAL, RTANG, group codes 38-59, 1040-1042
    sds_real rpoint[3];                 // RTPOINT, RT3DPOINT, group codes 10-39, 210, 1010-1013
    short rint;                         // RTSHORT, group codes 60-79, 170-179, 1070
    char* rstring;                      // RTSTR and the text group codes; owned by the list
    long rlname[2];                     // RTENAME, RTPICKS, group codes -1, -2
    long rlong;                         // RTLONG, group codes 90-99, 1071
    struct sds_binary rbinary;          // group codes 310-319, 1004
};

struct sds_resbuf {
    struct sds_resbuf* rbnext;          // next buffer of the list, or null
    short restype;                      // RT... code or DXF group code
    union sds_u_val resval;             // the value, by restype
};

// Result codes and result-buffer types.
enum {
    RTNONE = 5000,                      // empty answer (Enter, right button)
    RTREAL = 5001,
    RTPOINT = 5002,                     // 2D point
    RTSHORT = 5003,
    RTANG = 5004,
    RTSTR = 5005,
    RTENAME = 5006,
    RTPICKS = 5007,                     // selection-set name
    RTORINT = 5008,
    RT3DPOINT = 5009,
    RTLONG = 5010,
    RTVOID = 5014,
    RTLB = 5016,
    RTLE = 5017,
    RTDOTE = 5018,
    RTNIL = 5019,
    RTDXF0 = 5020,                      // entity type in a selection filter (group 0)
    RTT = 5021,
    RTRESBUF = 5023,
    RTNORM = 5100,
    RTERROR = -5001,
    RTCAN = -5002,                      // cancelled (Escape)
    RTREJ = -5003,
    RTFAIL = -5004,
    RTKWORD = -5005,                    // a keyword was typed; sds_getinput gives it
    RTINPUTTRUNCATED = -5008,
};

// sds_initget flags.
enum {
    RSG_NONULL = 1,                     // an empty answer is refused
    RSG_NOZERO = 2,
    RSG_NONEG = 4,
    RSG_NOLIM = 8,
    RSG_GETZ = 16,
    RSG_DASH = 32,
    RSG_2D = 64,
    RSG_OTHER = 128,                    // any text is accepted as a keyword
};

#ifdef __cplusplus
extern "C" {
#endif

// Messages.
int sds_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int sds_prompt(const char* text);
int sds_alert(const char* text);

// Input requests. The answers come from the script or the terminal (see
// cadhost --help for what a script line may hold).
int sds_initget(int flags, const char* keywords);
int sds_getpoint(const sds_point base, const char* prompt, sds_point result);
int sds_getcorner(const sds_point base, const char* prompt, sds_point result);
int sds_getdist(const sds_point base, const char* prompt, sds_real* result);
int sds_getangle(const sds_point base, const char* prompt, sds_real* result);
int sds_getorient(const sds_point base, const char* prompt, sds_real* result);
int sds_getint(const char* prompt, int* result);
int sds_getreal(const char* prompt, sds_real* result);
// result must hold 512 bytes; a longer answer is cut at a character boundary.
int sds_getstring(int allowBlanks, const char* prompt, char* result);
int sds_getkword(const char* prompt, char* result);
// The keyword (or other text) of the last request that gave RTKWORD; 512 bytes.
int sds_getinput(char* result);

// Entities and selection sets. Entity names name objects of the current
// drawing; a name kept across OPEN or NEW names nothing.
// One entity through the pick box; RTERROR for a pick that finds nothing.
int sds_entsel(const char* prompt, sds_name entity, sds_point picked);
// mode "W"/"C" with two corners, "WP"/"CP" with a chain of point buffers as
// point1, "X" the whole drawing, "L" the last entity, ":$" prompted with
// point1 pointing at two prompts (select, remove), ":S" one operation,
// null or "" prompted (or a pick at point1, or a window from point1 to
// point2). The filter is a list of sds_buildlist. RTERROR when nothing is
// selected, RTCAN when the user cancelled.
int sds_ssget(const char* mode, const void* point1, const void* point2,
              const struct sds_resbuf* filter, sds_name set);
int sds_sslength(const sds_name set, long* length);
int sds_ssname(const sds_name set, long index, sds_name entity);
int sds_ssadd(const sds_name entity, const sds_name set, sds_name result);
int sds_ssdel(const sds_name entity, const sds_name set);
int sds_ssmemb(const sds_name entity, const sds_name set);
int sds_ssfree(const sds_name set);
struct sds_resbuf* sds_entget(const sds_name entity);
int sds_entmod(const struct sds_resbuf* list);
int sds_entdel(const sds_name entity);
int sds_entupd(const sds_name entity);
int sds_entlast(sds_name entity);
int sds_entnext(const sds_name entity, sds_name next);
int sds_redraw(const sds_name entity, int mode);
int sds_regen(int which);
int sds_regenall(void);
int sds_grdraw(const sds_point from, const sds_point to, int color, int highlight);

// System variables.
int sds_getvar(const char* name, struct sds_resbuf* result);
int sds_setvar(const char* name, const struct sds_resbuf* value);

// Coordinates and numbers.
int sds_trans(const sds_point point, const struct sds_resbuf* from, const struct sds_resbuf* to,
              int displacement, sds_point result);
sds_real sds_angle(const sds_point from, const sds_point to);
sds_real sds_distance(const sds_point from, const sds_point to);
void sds_polar(const sds_point from, sds_real angle, sds_real distance, sds_point result);
// sds_rtos writes at most SDS_RTOS_SIZE bytes, its terminating NUL
// included, so a buffer of that size always holds what it writes; a value
// whose text would be longer (a huge one in decimal notation, say) is
// RTERROR with an empty result.
enum { SDS_RTOS_SIZE = 64 };
int sds_rtos(sds_real value, int unit, int precision, char* result);
int sds_distof(const char* text, int unit, sds_real* result);

// Files, colours, applications.
// The full Windows path of a file: the name as given, beside the current
// drawing, then in the install tree's Support, root, KpTxt, Lib and arx
// folders. result must hold MAX_PATH bytes; RTERROR when not found.
int sds_findfile(const char* name, char* result);
// The screen colour of a colour index 1..255 of the standard table, as a
// Windows colour value (red in the low byte); -1 for another index.
int sds_getrgbvalue(int colorIndex);
// RTNORM when the application is registered in the current drawing
// afterwards, whether it was before or not.
int sds_regapp(const char* application);

// Commands and typed input.
int sds_command(int type, ...);
int sds_cmd(const struct sds_resbuf* arguments);
// Queues text as if typed on the command line; it runs after the current
// command. A blank or a line end ends each word.
int sds_sendmessage(const char* text);
HWND sds_getmainhwnd(void);
int sds_invoke(const struct sds_resbuf* arguments, struct sds_resbuf** result);

// Modules.
int sds_arxload(const char* module);
int sds_arxunload(const char* module);
struct sds_resbuf* sds_arxloaded(void);

// Progress on the terminal: start, then add percentages, then stop.
int sds_progressstart(void);
int sds_progresspercent(int percent);
int sds_progressstop(void);

// Result-buffer lists.
struct sds_resbuf* sds_newrb(int type);
int sds_relrb(struct sds_resbuf* list);
struct sds_resbuf* sds_buildlist(int type, ...);

#ifdef __cplusplus
}
#endif
