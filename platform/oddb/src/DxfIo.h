// The DXF writer's and reader's interfaces as the classes see them: each
// class writes its own groups (dxfOutFields) and takes its own groups
// (dxfInField), as libdxfrw's entities do.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DbImpl.h"
#include "GePoint3d.h"
#include "OdString.h"

// A map keyed by text that is looked up by a view of it, without making a
// string of the key for each look-up.
struct OdTextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
template <class T>
using OdTextMap = std::unordered_map<std::string, T, OdTextHash, std::equal_to<>>;

struct OdDxfGroup {
    int code = 0;
    std::string_view value;  // the value line, without its line end
    int line = 0;            // the line number of the group code
};

class OdDxfOut {
public:
    using Sink = std::function<void(const char*, size_t)>;
    // The text goes to the sink in pieces of a fixed size (so that a large
    // drawing is never held in memory as text), and what is left by flush.
    OdDxfOut(OdDbDatabaseImpl& db, int precision, const Sink& sink);

    void code(int c);
    // Text, UTF-8, with control characters written as "^J" and the like.
    void str(int c, const OdString& s);
    void strUtf8(int c, std::string_view utf8);
    void raw(int c, std::string_view ascii);
    void real(int c, double v);
    void angle(int c, double radians);  // written in degrees
    void point(int c, const OdGePoint3d& p);
    void point(int c, const OdGeVector3d& v) { point(c, OdGePoint3d(v.x, v.y, v.z)); }
    void point2d(int c, const OdGePoint2d& p);
    void i16(int c, int v);
    void i32(int c, long v);
    void handle(int c, OdUInt64 h);
    void handle(int c, const OdDbStub* s) { handle(c, s ? s->handle : 0); }
    void subclass(const char* name) { raw(100, name); }
    // The normal, only when it is not the z axis.
    void normal(const OdGeVector3d& n);
    // The name of a record (nameOf), ifEmpty when it has none; and the name
    // of a record that is saved, else the fallback (recordName). Entities
    // name the same few layers and styles again and again: each name is
    // made into text once.
    void name(int c, const OdDbStub* record, std::string_view ifEmpty = {});
    void nameOr(int c, const OdDbStub* record, std::string_view fallback);
    void flush();

    OdDbDatabaseImpl& db() { return m_db; }
    bool inPaperSpace = false;  // the entity being written is in paper space (group 67)
    // The name of a record (layer, style ...), "" for null.
    static OdString nameOf(const OdDbStub* record);
    // The name of a record that is saved, else the fallback.
    static OdString recordName(const OdDbStub* record, const wchar_t* fallback);

private:
    static const size_t kBufferSize = 1 << 16;
    static const size_t kPage = 4096;
    // Room for n more bytes (n at most kBufferSize), handing what is
    // written to the sink when the buffer is full.
    char* room(size_t n) {
        if ((size_t)(m_end - m_pos) < n) flush();
        return m_pos;
    }
    void append(std::string_view bytes);
    void lineEnd() { *room(1) = '\n'; ++m_pos; }
    const std::string& nameUtf8(const OdDbStub* record);

    OdDbDatabaseImpl& m_db;
    int m_precision;
    const Sink& m_sink;
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> m_buffer;
    char* m_pos;
    char* m_end;
    std::string m_scratch;  // text being made UTF-8
    std::unordered_map<const OdDbStub*, std::string> m_names;
};

class OdDxfIn {
public:
    OdDxfIn(OdDbDatabaseImpl& db, OdCodePageId codePage, bool utf8, int version)
        : m_db(db), m_codePage(codePage), m_utf8(utf8), m_version(version) {}

    // Values; a value that is not a number raises a syntax error naming the line.
    double real(const OdDxfGroup& g) const;
    double angle(const OdDxfGroup& g) const;  // degrees in the file, radians here
    // An integer past its group's range is taken as the range's end, with a warning.
    int i16(const OdDxfGroup& g) const;
    long i32(const OdDxfGroup& g) const;
    OdUInt64 handle(const OdDxfGroup& g) const;
    OdString str(const OdDxfGroup& g) const;
    // Text as UTF-8 (for XData, kept packed): the value itself when it
    // reads as it stands, else its decoded form, kept in room.
    std::string_view strUtf8(const OdDxfGroup& g, std::string& room) const;
    std::string strUtf8(const OdDxfGroup& g) const;

    // Records by name, made when missing (a drawing that names a layer it
    // does not define gets that layer).
    OdDbStub* layer(const OdDxfGroup& g);
    OdDbStub* linetype(const OdDxfGroup& g);
    OdDbStub* textStyle(const OdDxfGroup& g);
    OdDbStub* block(const OdDxfGroup& g);

    // A handle to resolve once every object is read.
    void deferHandle(OdDbStub** slot, OdUInt64 handle) {
        if (handle) m_fixups.push_back({slot, handle});
    }
    // Work left until every handle is resolved (an object that looks
    // another up by name when its handle named none).
    void afterResolving(std::function<void()> work) { m_afterResolving.push_back(std::move(work)); }
    void resolveHandles();
    void warn(const std::string& message);
    [[noreturn]] void fail(const OdDxfGroup& g, const std::string& message) const;

    OdDbDatabaseImpl& db() { return m_db; }
    int version() const { return m_version; }  // 1009, 1015, ..., 1032 (AC number)
    bool isUtf8() const { return m_utf8; }
    OdCodePageId codePage() const { return m_codePage; }

private:
    long integerIn(const OdDxfGroup& g, long low, long high, const char* size) const;
    // True when a text's bytes are what it reads as, in UTF-8: no caret,
    // no escape, and ASCII or (in a UTF-8 file) valid UTF-8.
    bool readsAsItStands(std::string_view value) const;
    struct Fixup {
        OdDbStub** slot;
        OdUInt64 handle;
    };
    // Records by the bytes of their names in the file: entities name the
    // same few layers and styles again and again.
    OdDbStub* cached(OdTextMap<OdDbStub*>& cache, const OdDxfGroup& g,
                     OdDbStub* (OdDxfIn::*lookup)(const OdDxfGroup&));
    OdDbStub* findLayer(const OdDxfGroup& g);
    OdDbStub* findLinetype(const OdDxfGroup& g);
    OdDbStub* findTextStyle(const OdDxfGroup& g);
    OdDbStub* findBlock(const OdDxfGroup& g);
    OdTextMap<OdDbStub*> m_layers, m_linetypes, m_styles, m_blocks;
    OdDbDatabaseImpl& m_db;
    OdCodePageId m_codePage;
    bool m_utf8;
    int m_version;
    std::vector<Fixup> m_fixups;
    std::vector<std::function<void()>> m_afterResolving;
};
