// What the host tells of itself: cadhost --help (every host command and
// every "@" verb, a line each), and the command HELP (or ?), which lists
// the commands of the host and of every loaded module by module, and says
// whose command a name is. One table of each, so that the two never
// disagree.
#include <algorithm>

#include "builtins.h"
#include "session.h"
#include "vaelmor/host.h"

namespace vaelmor::host {

namespace {

// Both tables of this file hold this pair. table prints the two parts side by side for --help, and
// tellOf puts them in one sentence for HELP NAME, so a text has to read well in both places.
struct HelpLine {
    // In kHostCommands this text is searched as well as shown: hostCommandHelp takes the leading
    // words, split at blanks and commas, as command names. Put the names first, in capitals, and
    // the arguments after them.
    const char* what;   // the command (or verb) as typed, with its answers
    const char* does;   // one line
};

// The host's own commands; every name mounted in registerBuiltinCommands
// is here.
const HelpLine kHostCommands[] = {
    {"APPLOAD module", "loads a module, as --load does"},
    {"ARX ?|Load|Unload", "lists the loaded modules, or loads or unloads one"},
    {"CLOSE", "closes the drawing: no drawing is open until NEW or OPEN; at a terminal it asks about unsaved changes"},
    {"EXPLODE", "breaks the selected blocks, polylines and dimensions into their parts"},
    {"HELP [name], ?", "the commands by module; HELP NAME says whose command NAME is"},
    {"-LAYER, LAYER Make|Set|New", "the current layer: made (and made current), set, or new layers made"},
    {"ATTEDIT", "a picked block reference's attribute values, typed in turn"},
    {"INSERT block-or-file", "places a block, or a drawing file as a block: point, scale <1>, rotation <0>"},
    {"MTEDIT", "a multi-line text's new contents on one line, \\P between paragraphs"},
    {"NEW", "a new drawing in place of the current one; at a terminal it asks about unsaved changes"},
    {"OPEN file", "opens a drawing: a .dxf, or a .dwg stored as .dxf; at a terminal it asks about unsaved changes"},
    {"PNG [Preview] file.png", "a picture of the drawing, or of it with the last drag's preview"},
    {"QUIT, EXIT", "leaves cadhost; at a terminal it asks first whether to save unsaved changes"},
    {"REDRAW, REGEN, REGENALL", "draws the drawing again; REDRAW also clears the temporary vectors"},
    {"SAVE, QSAVE", "saves the drawing under its file's name (a new one asks for a name)"},
    {"SAVEAS file.dxf", "saves under a name: .dxf, or .dwg stored as DXF; nothing else"},
    {"ZOOM", "the view: Extents, Window p1 p2, Center point height, or a scale nX"},
    {"a variable's name", "shows a system variable (PDMODE, CLAYER, VIEWSIZE, ...) and asks for a value"},
};

// The "@" verbs of the UI driver, and the grid control's.
const HelpLine kVerbs[] = {
    {"@print", "lists the window's controls: id, kind, text and state"},
    {"@window <id|title>", "the window the next actions go to (else the active one)"},
    {"@set <ctl> <text>", "types the text into an edit or combo box, then tabs out"},
    {"@click <ctl>", "clicks a button (or any control, or a toolbar button)"},
    {"@dblclick <ctl> [item]", "double-clicks a control, or an item of a list or tree"},
    {"@rclick <ctl> [item]", "right-clicks; a context menu then takes @menu"},
    {"@check <ctl>, @uncheck <ctl>", "ticks or clears a check box; @check picks a radio button"},
    {"@select <ctl> <item>", "picks an item of a combo box, list, tree or tab (its text, or #n)"},
    {"@toggle <ctl> <item>", "Ctrl+click on an item of a list with several selections"},
    {"@column <list> <title>", "clicks a column's heading in a list control"},
    {"@expand <tree> <item>, @collapse", "opens or closes a tree item (its path, parts joined by \\)"},
    {"@spin <ctl> up|down [n]", "clicks an arrow of a spin control"},
    {"@slider <ctl> <pos>", "drags a slider to a position"},
    {"@hover <ctl>", "rests the mouse on a control"},
    {"@press <ctl>, @release", "holds the left button down on a control; lets it go"},
    {"@key <key> [ctl]", "presses a key: Enter, Esc, Tab, F1, Delete, Up, Ctrl+C, a letter..."},
    {"@enter, @escape", "the Enter and Escape keys"},
    {"@close", "the close box of the window"},
    {"@resize <cx> <cy>, @move <x> <y>", "drags the window's frame or caption (pixels)"},
    {"@menu <id|text>", "chooses an entry of the open popup menu (or of the menu bar)"},
    {"@msgbox <answer>", "answers the message box: ok, cancel, yes, no, retry, ignore, abort"},
    {"@file <path>, @file cancel", "answers a file dialog: a Windows path, or a Linux one"},
    {"@folder <path>", "answers a folder browser"},
    {"@cell <grid> <row>,<col> [text]", "types into a grid cell, or prints its text"},
    {"@pick <grid> <row>,<col> <entry>", "picks an entry of a grid's combo cell"},
    {"@png <file>", "draws the window into a PNG file"},
    {"@tooltip <ctl>", "prints the control's tooltip"},
    {"@wait [rounds]", "lets the window's timers and posted messages run"},
    {"@when <window> <action>", "does the action once, as soon as the window shows"},
};

// Fills text with blanks up to width. A text that already reaches the width gets two blanks
// instead, so that the description never runs into it: "-LAYER, LAYER Make|Set|New" is 26
// characters long, and in the 26 wide table its description starts two columns further right than
// the others.
std::string padded(const std::string& text, size_t width) {
    return text.size() >= width ? text + "  " : text + std::string(width - text.size(), ' ');
}

// The count has to come from the caller, because an array passed as a pointer no longer knows its
// size. Each entry ends its own line, so whatever is appended after the table starts on a fresh
// one.
std::string table(const HelpLine* lines, size_t count, size_t width) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += "  " + padded(lines[i].what, width) + lines[i].does + "\n";
    return out;
}

// Names in rows of a console's width, each row indented.
std::string rows(const std::vector<std::string>& names) {
    // The result starts with a line break and ends without one, so a caller can put it directly
    // after a heading such as "name:". An empty list gives an empty string.
    std::string out;
    // Zero means that no row is open. It holds before the first name and again when a name does
    // not fit, and in both cases the next append starts a row.
    size_t rowLength = 0;  // of the row being filled, its indent aside
    for (const std::string& n : names) {
        // A row is its indent, then each name after a blank: 77 at most.
        if (rowLength > 0 && 1 + rowLength + 1 + n.size() > 77) rowLength = 0;
        // With 70 characters in the row, a name of 5 still fits (1 + 70 + 1 + 5 = 77), while one
        // of 6 makes 78 and comes here with the length reset. A name too long for any row is not
        // cut: it gets a row to itself.
        if (rowLength == 0) out.append("\n ");
        out.append(1, ' ').append(n);
        // Counts the blank before the name too, so the length is above zero after any name and the
        // row stays open.
        rowLength += 1 + n.size();
    }
    return out;
}

// The help line of a host command typed by name; null for none.
const HelpLine* hostCommandHelp(const std::string& upperName) {
    // Compares the typed name with the leading words of each entry, so that aliases share one
    // entry: both QUIT and EXIT find "QUIT, EXIT". The name must already be in upper case. The
    // pointer returned is into the static table and stays valid.
    for (const HelpLine& h : kHostCommands) {
        std::string what = h.what;
        for (size_t at = 0; at < what.size();) {
            size_t end = what.find_first_of(" ,", at);
            // The last word has no separator after it, so it ends with the text.
            if (end == std::string::npos) end = what.size();
            // The whole word has to match, not just its start: SAVE finds "SAVE, QSAVE" and does
            // not stop at "SAVEAS file.dxf".
            if (what.compare(at, end - at, upperName) == 0 && !upperName.empty()) return &h;
            at = what.find_first_not_of(" ,", end);
            // A following word counts as a further name only if it starts with a capital; anything
            // else begins the arguments. In "APPLOAD module" the search ends at "module". The
            // first word is compared before this test, which is how "-LAYER" can be found despite
            // its hyphen.
            if (at == std::string::npos || what[at] < 'A' || what[at] > 'Z') break;
        }
    }
    return nullptr;
}

// Finds the module by comparing handles, since a command carries the handle of its module and not
// the name.
std::string moduleOf(const Session& s, const Command& c) {
    for (const LoadedModule& m : s.modules.modules())
        if (m.handle == c.module) return m.name;
    // An empty name tells tellOf to name the command's group instead.
    return {};
}

// Prints in three passes: the host's own group, then each loaded module with its commands, then
// the groups of commands that have no module. The module handle decides between the last two, so a
// command is looked at by its handle first and by its group second.
void listCommands(Session& s) {
    s.print("\nThe host's commands (HELP NAME tells of one):" + rows(s.commands.namesInGroup("CADHOST")));
    std::vector<std::string> done;
    for (const LoadedModule& m : s.modules.modules()) {
        // Collected afresh for each module, since one module may register commands in several
        // groups.
        std::vector<std::string> names, groups;
        for (const Command& c : s.commands.all()) {
            // A null handle marks a command without a module; those are left for the pass over
            // groups further down.
            if (c.module != m.handle || !c.module) continue;
            names.push_back(c.name);
            // Keeps each group once, in the order in which its first command appears in the table.
            if (std::find(groups.begin(), groups.end(), c.group) == groups.end()) groups.push_back(c.group);
        }
        std::string joined;
        for (const std::string& g : groups) joined += (joined.empty() ? "" : ", ") + g;
        // A module that registered nothing is still listed, so that the user sees it is loaded.
        // Otherwise the heading has the form "name (GROUP1, GROUP2):" with the rows below.
        s.print("\n" + m.name + (names.empty() ? ": no commands" : " (" + joined + "):" + rows(names)));
    }
    // Commands mounted in-process (tests, the host's seams) by their group.
    std::vector<std::string> groups;
    // The host's group is left out because it was printed first. The comparison is made in upper
    // case, so the spelling used at mounting does not matter.
    for (const Command& c : s.commands.all())
        if (!c.module && upperAscii(c.group) != "CADHOST" &&
            std::find(groups.begin(), groups.end(), c.group) == groups.end())
            groups.push_back(c.group);
    for (const std::string& g : groups) s.print("\n" + g + ":" + rows(s.commands.namesInGroup(g)));
    if (s.modules.modules().empty()) s.print("\nNo module is loaded (APPLOAD NAME loads one).");
    s.print("\nA line starting with @ works the open dialog: @print lists its controls, @close closes it"
            "\n(cadhost --help lists every @ verb).");
}

// Looks the name up as a command first and as a system variable second, so a name that is both is
// reported as a command. The prefixes _ . and ' are removed beforehand: "_.zoom" is looked up as
// ZOOM.
void tellOf(Session& s, const std::string& typed) {
    std::string name = typed;
    while (!name.empty() && (name[0] == '_' || name[0] == '.' || name[0] == '\'')) name.erase(0, 1);
    const std::string upper = upperAscii(name);
    const Command* c = s.commands.find(upper);
    if (c && upperAscii(c->group) == "CADHOST") {
        // May be null for a command of the host's group that has no entry in the table; the
        // sentence then ends after "the host". For an alias the whole entry is shown, so EXIT
        // reads "EXIT is a command of the host: QUIT, EXIT, leaves cadhost...".
        const HelpLine* h = hostCommandHelp(upper);
        s.print("\n" + upper + " is a command of the host" + (h ? std::string(": ") + h->what + ", " + h->does : std::string()) + ".");
        return;
    }
    if (c) {
        const std::string module = moduleOf(s, *c);
        // Shows the name as it was registered, not as typed. The group stands in for the module
        // when moduleOf finds none.
        s.print("\n" + c->name + " is a command of " + (module.empty() ? "the group " + c->group : "the module " + module + " (group " + c->group + ")") + ".");
        return;
    }
    if (s.vars.exists(upper)) {
        s.print("\n" + upper + " is a system variable: type its name to see it and set it.");
        return;
    }
    s.print("\nThere is no command " + upper + "; HELP lists the commands.");
}

// Asks for a name only when an answer is already waiting on the typed line, so a bare HELP lists
// at once and does not stop at a prompt.
void helpCommand(Session& s) {
    // "HELP" alone lists; "HELP NAME", the name on the same line, tells of it.
    if (!s.answerWaitsOnLine()) {
        listCommands(s);
        return;
    }
    std::string name = askTypedName("\nCommand name: ");
    // An empty answer is treated like a bare HELP.
    if (name.empty()) listCommands(s);
    else tellOf(s, name);
}

}  // namespace

// Both names run the same handler. The lambdas hold the session by reference, so it must outlive
// the command table they are mounted in.
void registerHelpCommands(Session& s) {
    mountBuiltin(s, "HELP", [&s] { helpCommand(s); });
    mountBuiltin(s, "?", [&s] { helpCommand(s); });
}

// Joins fixed text with the two tables, so a new entry in kHostCommands or kVerbs shows up here
// without further work.
std::string usageText() {
    std::string text =
        "Usage: cadhost [--root DIR] [--load MODULE]... [--script FILE] [--png-size WxH] [DRAWING]\n"
        "\n"
        "Opens DRAWING (a .dxf, or a .dwg stored as .dxf) or a new drawing, loads\n"
        "each MODULE (\"lightsys\", \"holderscan.arx\", \"x.dll\" or a path; found in\n"
        "the arx folder of the install tree), then runs the commands of FILE, or\n"
        "reads commands from the terminal when there is no script.\n"
        "\n"
        "  --root DIR      the install tree (default: the folder above cadhost's own)\n"
        "  --load MODULE   load a module before the first command (repeatable)\n"
        "  --script FILE   read the command line from FILE\n"
        "  --png-size WxH  the size in pixels of the pictures PNG writes (default\n"
        "                  1000x750), 16 to 20000 each way: a larger one for a\n"
        "                  diagram whose labels are to be read\n"
        "  --help          show this text\n"
        "  --version       show the version\n"
        "\n"
        "A line is typed as on a CAD command line: a blank or the line end ends a\n"
        "command name or an answer (only the line end, where a text with blanks is\n"
        "asked for). Answers: x,y or x,y,z (a click), a number, a keyword, an\n"
        "empty line (Enter), ESC (cancel), ~x,y (a cursor move without a click,\n"
        "one drag sample). A script that ends while a command waits cancels that\n"
        "command. A DRAWING that does not open is reported, and no command is run.\n"
        "File names are Windows paths, or Linux paths when they start with /.\n"
        "\n"
        "At a terminal: the Escape key and Ctrl-C cancel what waits, as ESC does;\n"
        "Ctrl-C twice at an empty prompt, or Ctrl-D, is QUIT. A dialog that opens\n"
        "says so; a modal one, a message box and a file dialog wait for their\n"
        "answer (a message box takes its button's name or number, a file dialog a\n"
        "path), and a line that is no answer is refused, never run as a command.\n"
        "SIGTERM, SIGHUP (and SIGINT in a script) stop cadhost at its next input;\n"
        "unsaved changes are kept in NAME_recover.dxf beside the drawing.\n"
        "\n"
        "The host's commands (the modules' commands: HELP at the prompt):\n";
    // The division gives the number of entries and works because the array itself is named here,
    // not a pointer to it. The width of 26 is that of the longest entry.
    text += table(kHostCommands, sizeof kHostCommands / sizeof kHostCommands[0], 26);
    text +=
        "\n"
        "A line starting with @ works the windows (the UI driver). <ctl> is a\n"
        "control's id (1001, IDOK, IDYES...) or its text (\"确定\"); <item> an item's\n"
        "text or #n; a word with blanks in double quotes:\n";
    // The longest verbs are 32 characters, so a width of 34 leaves them two blanks and keeps all
    // descriptions in one column.
    text += table(kVerbs, sizeof kVerbs / sizeof kVerbs[0], 34);
    text +=
        "\n"
        "Exit status: 0 when everything succeeded; 1 when a module did not load,\n"
        "a command was unknown or failed, an @ action could not be done, the\n"
        "script ended while a command waited, or a signal stopped cadhost; 2 for\n"
        "a wrong command line.\n";
    return text;
}

}  // namespace vaelmor::host
