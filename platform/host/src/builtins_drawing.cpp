// The built-in commands on the drawing: OPEN, NEW, CLOSE, SAVE, SAVEAS,
// PNG, REDRAW, REGEN, INSERT, EXPLODE and MTEDIT, and the variables the
// drawing holds (CLAYER, TEXTSTYLE, DWGNAME, DWGPREFIX).
#include <string>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbMText.h"
#include "DbSymbolTable.h"
#include "OdError.h"
#include "builtins.h"
#include "document_manager.h"
#include "drawing_state.h"
#include "entity_names.h"
#include "session.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"
#include "vaelmor/paths.h"
#include "vaelmor/picture.h"

namespace vaelmor::host {

namespace {

HostDocManager& docs() { return HostDocManager::instance(); }

// The name of the current record of a table, and a record of a table by
// its name (the null id for a name the drawing lacks).
std::string currentName(OdDbObjectId current) {
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(current.openObject().get());
    return record.isNull() ? std::string() : record->getName().toNarrow();
}

OdDbObjectId recordNamed(OdDbObjectId tableId, const std::string& name) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
    return table.isNull() || name.empty() ? OdDbObjectId() : table->getAt(OdString(name.c_str()));
}

// A name typed without an extension is a drawing file.
std::string withDrawingExtension(std::string name) {
    size_t slash = name.find_last_of("\\/");
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ".dxf";
    return name;
}

// OPEN, NEW and CLOSE put the drawing in hand away: a person at the
// terminal is asked about its unsaved changes first, and Cancel (or a save
// that did not happen) leaves it open and the command undone.
bool drawingMayGo(Session& s) {
    const UnsavedChanges answer = askAboutUnsavedChanges(s);
    if (answer == UnsavedChanges::MayGo) return true;
    s.print(answer == UnsavedChanges::NotSaved ? "\nThe drawing is not saved; it stays open." : "\nThe drawing stays open.");
    return false;
}

void openCommand(Session& s) {
    if (!drawingMayGo(s)) return;
    std::string name = askTypedName("\nDrawing to open: ");
    if (name.empty()) return;
    std::string message;
    if (!docs().open(windowsPathOfTyped(name), message)) {
        s.fail(message);
        return;
    }
    s.print("\nOpened " + name + ".");
}

// SAVE and SAVEAS write drawings: a name with another extension would
// give a DXF file under a name that says it is something else.
bool isDrawingFileName(const std::string& name) {
    const size_t slash = name.find_last_of("\\/");
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    const std::string extension = upperAscii(name.substr(dot));
    return extension == ".DXF" || extension == ".DWG";
}

bool refuseOtherFile(Session& s, const std::string& name) {
    if (isDrawingFileName(name)) return false;
    s.fail(name + " is not a drawing file: SAVE and SAVEAS write drawings (.dxf, or .dwg stored as DXF); "
           "a picture of the drawing is written with PNG.");
    return true;
}

void saveAs(Session& s, const std::string& typed) {
    if (typed.empty()) return;
    const std::string named = withDrawingExtension(typed);
    if (refuseOtherFile(s, named)) return;
    std::string path = windowsPathOfTyped(named);
    std::string message;
    if (!docs().save(path, message)) {
        s.fail(message);
        return;
    }
    s.print("\nSaved " + typed + ".");
}

}  // namespace

bool saveDrawing(Session& s) {
    const HostDocument* doc = docs().document();
    if (doc && !doc->fileName_.empty()) {
        if (refuseOtherFile(s, doc->fileName_)) return false;
        std::string message;
        if (!docs().save(doc->fileName_, message)) {
            s.fail(message);
            return false;
        }
        return true;
    }
    saveAs(s, askTypedName("\nSave drawing as: "));
    return !docs().hasUnsavedChanges();
}

UnsavedChanges askAboutUnsavedChanges(Session& s) {
    if (!s.personAtTerminal() || !docs().hasUnsavedChanges()) return UnsavedChanges::MayGo;
    s.terminalEnded = false;
    sds_initget(0, "Yes No Cancel");
    char answer[512] = "";
    const int r = sds_getkword(("\nSave changes to " + docs().shownName() + "? [Yes/No/Cancel] <Yes>: ").c_str(), answer);
    if (r == RTCAN && s.terminalEnded) return UnsavedChanges::TerminalEnded;
    const std::string chosen = r == RTNORM ? answer : r == RTNONE ? "Yes" : "Cancel";
    if (chosen == "Cancel") return UnsavedChanges::Cancelled;
    if (chosen == "Yes" && !saveDrawing(s)) return UnsavedChanges::NotSaved;
    return UnsavedChanges::MayGo;
}

namespace {

void saveCommand(Session& s) { saveDrawing(s); }

// PNG [Preview] file: the drawing with the temporary vectors, or with the
// last sample of the last drag on top.
void pngCommand(Session& s) {
    std::string typed = askTypedName("\nPicture file or [Preview]: ");
    bool preview = false;
    std::string first = upperAscii(typed.substr(0, typed.find(' ')));
    if (first == "PREVIEW" || first == "P") {
        preview = true;
        size_t blank = typed.find(' ');
        typed = blank == std::string::npos ? askTypedName("\nPicture file: ") : typed.substr(blank + 1);
    }
    if (typed.empty()) return;
    if (!odreGetDatabase()) {
        s.fail("No drawing is open: there is nothing to draw.");
        return;
    }
    const auto& previews = drawingState().previews;
    if (preview && previews.empty()) {
        s.fail("No drag has been run: there is no preview to draw.");
        return;
    }
    render::RecordingWorldDraw drawing;
    render::recordDrawing(odreGetDatabase(), drawing);
    std::vector<const render::RecordingWorldDraw*> layers = {&drawing, &drawingState().temporaryVectors};
    if (preview) layers.push_back(previews.back().get());
    std::string error;
    render::PictureOptions picture;
    picture.width = s.pngWidth;
    picture.height = s.pngHeight;
    if (!render::writePng(layers, linuxPathOfTyped(typed), picture, error)) {
        s.fail(utf8ToGbk(error));
        return;
    }
    s.print("\nPicture written to " + typed + ".");
}

// The block name a drawing file brings in: its name without folder and
// extension.
std::string blockNameOfFile(const std::string& typed) {
    const size_t slash = typed.find_last_of("\\/");
    std::string name = slash == std::string::npos ? typed : typed.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The definition a typed name stands for: a block of the drawing, or else a
// drawing file whose model space becomes the block of its name (a block of
// that name already in the drawing is used as it stands, as a host does).
// The null id, with the reason told, when neither is there.
OdDbObjectId blockToInsert(Session& s, OdDbDatabase* db, const std::string& typed) {
    const OdDbObjectId block = recordNamed(db->getBlockTableId(), typed);
    if (!block.isNull()) return block;
    const std::string name = blockNameOfFile(typed);
    const OdDbObjectId defined = recordNamed(db->getBlockTableId(), name);
    if (!defined.isNull()) return defined;
    std::string message;
    OdDbDatabasePtr source = readDrawing(windowsPathOfTyped(withDrawingExtension(typed)), message);
    if (source.isNull()) {
        s.fail(message);
        return OdDbObjectId();
    }
    try {
        return db->insert(OdString(name.c_str()), source.get());
    } catch (const OdError& e) {
        s.fail("Cannot insert " + typed + ": " + e.description().toNarrow());
        return OdDbObjectId();
    }
}

// INSERT block-or-file, insertion point, scale factor <1>, rotation <0>:
// a reference to the block in model space, on the current layer.
void insertCommand(Session& s) {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) {
        s.fail("No drawing is open: there is nothing to insert into.");
        return;
    }
    const std::string typed = askTypedName("\nEnter block name or drawing file: ");
    if (typed.empty()) return;
    const OdDbObjectId block = blockToInsert(s, db, typed);
    if (block.isNull()) return;
    sds_point at;
    if (sds_getpoint(nullptr, "\nSpecify insertion point: ", at) != RTNORM) return;
    sds_real scale = 1.0;
    for (;;) {
        const int r = sds_getreal("\nEnter scale factor <1>: ", &scale);
        if (r == RTCAN) return;
        if (r == RTNONE) scale = 1.0;
        if (scale > 0) break;
        s.print("\nRequires a positive scale factor.");
    }
    sds_real rotation = 0.0;
    const int r = sds_getangle(at, "\nSpecify rotation angle <0>: ", &rotation);
    if (r == RTCAN) return;
    if (r == RTNONE) rotation = 0.0;
    OdDbBlockReferencePtr reference = new OdDbBlockReference(OdGePoint3d(at[0], at[1], at[2]), block);
    reference->setDatabaseDefaults(db);
    reference->setScaleFactors(OdGeScale3d(scale));
    reference->setRotation(rotation);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(reference);
    s.print("\nInserted " + typed + ".");
}

// Pieces of each selected entity take its place in its block record.
void explodeCommand(Session& s) {
    sds_name set;
    if (sds_ssget(nullptr, nullptr, nullptr, nullptr, set) != RTNORM) return;
    long count = 0;
    sds_sslength(set, &count);
    int exploded = 0, refused = 0;
    for (long i = 0; i < count; ++i) {
        sds_name name;
        if (sds_ssname(set, i, name) != RTNORM) continue;
        OdDbObjectId id = idOfName(name);
        try {
            OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
            OdRxObjectPtrArray pieces;
            if (entity.isNull() || entity->explode(pieces) != eOk || pieces.isEmpty()) {
                ++refused;
                continue;
            }
            OdDbBlockTableRecordPtr owner =
                OdDbBlockTableRecord::cast(entity->ownerId().openObject(OdDb::kForWrite).get());
            if (owner.isNull()) {
                ++refused;
                continue;
            }
            for (auto& piece : pieces) {
                OdDbEntityPtr part = OdDbEntity::cast(piece.get());
                if (!part.isNull()) owner->appendOdDbEntity(part);
            }
            entity->erase(true);
            ++exploded;
        } catch (const OdError& e) {
            s.print("\n" + e.description().toNarrow());
            ++refused;
        }
    }
    sds_ssfree(set);
    s.print(vaelmor::format("\n%d exploded", exploded));
    if (refused) s.print(vaelmor::format(", %d could not be exploded", refused));
    s.print(".");
}

// The host's multi-line text editor as a console has it: one MTEXT picked
// (or "L", the last entity drawn), then its new contents typed on one line
// with "\P" between paragraphs; an empty answer keeps the contents.
void mtextEditCommand(Session& s) {
    const char* prompts[] = {"\nSelect an MText object: ", "\nRemove objects: "};
    sds_name set;
    if (sds_ssget(":$S", prompts, nullptr, nullptr, set) != RTNORM) return;
    sds_name name;
    const OdDbObjectId id = sds_ssname(set, 0, name) == RTNORM ? idOfName(name) : OdDbObjectId();
    sds_ssfree(set);
    if (OdDbMText::cast(id.openObject().get()).isNull()) {
        s.print("\nThe object is not a multi-line text.");
        return;
    }
    char contents[512] = "";
    if (sds_getstring(1, "\nNew contents <keep>: ", contents) != RTNORM || !contents[0]) return;
    OdDbMTextPtr text = OdDbMText::cast(id.openObject(OdDb::kForWrite).get());
    text->setContents(OdString(contents, CP_ANSI_936));
    text.release();
    sds_entupd(name);
    sds_redraw(name, 1);
}

void defineDrawingVariables(Session& s) {
    // The point display is a header value of the drawing: set here, it is
    // saved with the drawing and comes back when the drawing is read.
    s.vars.define(
        "PDMODE",
        [] {
            OdDbDatabase* db = odreGetDatabase();
            return VarValue::ofShort(db ? db->getPDMODE() : 0);
        },
        [](const VarValue& v) {
            OdDbDatabase* db = odreGetDatabase();
            if (!db) return false;
            db->setPDMODE((OdInt16)v.integer);
            return true;
        });
    s.vars.define(
        "PDSIZE",
        [] {
            OdDbDatabase* db = odreGetDatabase();
            return VarValue::ofReal(db ? db->getPDSIZE() : 0.0);
        },
        [](const VarValue& v) {
            OdDbDatabase* db = odreGetDatabase();
            if (!db) return false;
            db->setPDSIZE(v.real);
            return true;
        });
    s.vars.define(
        "CLAYER",
        [] {
            OdDbDatabase* db = odreGetDatabase();
            return VarValue::ofText(db ? currentName(db->getCLAYER()) : std::string("0"));
        },
        [](const VarValue& v) {
            OdDbDatabase* db = odreGetDatabase();
            OdDbObjectId layer = db ? recordNamed(db->getLayerTableId(), v.text) : OdDbObjectId();
            if (layer.isNull()) return false;
            db->setCLAYER(layer);
            return true;
        });
    s.vars.define(
        "TEXTSTYLE",
        [] {
            OdDbDatabase* db = odreGetDatabase();
            return VarValue::ofText(db ? currentName(db->getTEXTSTYLE()) : std::string("Standard"));
        },
        [](const VarValue& v) {
            OdDbDatabase* db = odreGetDatabase();
            OdDbObjectId style = db ? recordNamed(db->getTextStyleTableId(), v.text) : OdDbObjectId();
            if (style.isNull()) return false;
            db->setTEXTSTYLE(style);
            return true;
        });
    // The file's name and folder; a new drawing lives in the current folder.
    auto fileName = [] {
        const HostDocument* doc = docs().document();
        return doc && !doc->fileName_.empty() ? doc->fileName_ : fullWindowsPath("Drawing1.dwg");
    };
    s.vars.define("DWGNAME", [fileName] {
        std::string f = fileName();
        return VarValue::ofText(f.substr(f.find_last_of('\\') + 1));
    }, nullptr);
    s.vars.define("DWGPREFIX", [fileName] {
        std::string f = fileName();
        return VarValue::ofText(f.substr(0, f.find_last_of('\\') + 1));
    }, nullptr);
}

}  // namespace

void registerDrawingCommands(Session& s) {
    defineDrawingVariables(s);
    mountBuiltin(s, "OPEN", [&s] { openCommand(s); });
    mountBuiltin(s, "NEW", [&s] {
        if (!drawingMayGo(s)) return;
        docs().newDrawing();
        s.print("\nA new drawing.");
    });
    // A script reaches what a module does with no drawing open (a host
    // with every drawing closed) through CLOSE; NEW or OPEN opens one again.
    mountBuiltin(s, "CLOSE", [&s] {
        if (!docs().document()) {
            s.print("\nNo drawing is open.");
            return;
        }
        if (!drawingMayGo(s)) return;
        docs().close();
        s.print("\nThe drawing is closed; no drawing is open.");
    });
    mountBuiltin(s, "SAVE", [&s] { saveCommand(s); });
    mountBuiltin(s, "QSAVE", [&s] { saveCommand(s); });
    mountBuiltin(s, "SAVEAS", [&s] { saveAs(s, askTypedName("\nSave drawing as: ")); });
    mountBuiltin(s, "PNG", [&s] { pngCommand(s); });
    mountBuiltin(s, "REDRAW", [] { sds_redraw(nullptr, 0); });
    mountBuiltin(s, "REGEN", [] { sds_regen(0); });
    mountBuiltin(s, "REGENALL", [] { sds_regenall(); });
    mountBuiltin(s, "INSERT", [&s] { insertCommand(s); });
    mountBuiltin(s, "EXPLODE", [&s] { explodeCommand(s); });
    mountBuiltin(s, "MTEDIT", [&s] { mtextEditCommand(s); });
}

bool openStartingDrawing(Session& s, const std::string& utf8Name) {
    if (utf8Name.empty()) {
        docs().newDrawing();
        return true;
    }
    std::string message;
    if (docs().open(windowsPathOfTyped(utf8ToGbk(utf8Name)), message)) return true;
    s.fail(message);
    // Modules that ask for the drawing while they load still find one.
    docs().newDrawing();
    return false;
}

}  // namespace vaelmor::host
