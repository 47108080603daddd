// The XML reader and writer of the package parts.
#include "xml.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "package.h"
#include "vaelmor/codepage.h"
#include "xml_chars.h"
#include "xml_stream.h"

namespace vaelmor::office {

namespace {

struct KnownNamespace {
    const char* uri;
    const char* prefix;
};

// Transitional and strict forms of each namespace share one prefix.
const KnownNamespace kNamespaces[] = {
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", "x"},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", "x"},
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w"},
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", "w"},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r"},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", "r"},
    {"http://schemas.openxmlformats.org/package/2006/relationships", "pr"},
    {"http://schemas.openxmlformats.org/package/2006/content-types", "ct"},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", "a"},
    {"http://purl.oclc.org/ooxml/drawingml/main", "a"},
    {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing", "wp"},
    {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing", "wp"},
    {"http://schemas.openxmlformats.org/drawingml/2006/picture", "pic"},
    {"http://purl.oclc.org/ooxml/drawingml/picture", "pic"},
    {"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing", "xdr"},
    {"http://purl.oclc.org/ooxml/drawingml/spreadsheetDrawing", "xdr"},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006", "mc"},
    {"http://www.w3.org/XML/1998/namespace", "xml"},
    {"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties", "ep"},
    {"http://schemas.openxmlformats.org/package/2006/metadata/core-properties", "cp"},
    {"http://purl.org/dc/elements/1.1/", "dc"},
    {"http://purl.org/dc/terms/", "dcterms"},
    {"http://www.w3.org/2001/XMLSchema-instance", "xsi"},
    {"urn:schemas-microsoft-com:vml", "v"},
    {"urn:schemas-microsoft-com:office:office", "o"},
    {"http://schemas.microsoft.com/office/word/2010/wordml", "w14"},
    {"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac", "x14ac"},
};

}  // namespace

// Expat reports "uri local" (or "local"); we keep "prefix:local".
std::string canonicalName(const char* name) {
    const char* space = std::strchr(name, ' ');
    if (!space) return name;
    std::string_view uri(name, (size_t)(space - name));
    std::string out;
    for (const KnownNamespace& ns : kNamespaces)
        if (uri == ns.uri) {
            out.append(ns.prefix).append(1, ':').append(space + 1);
            return out;
        }
    out.append(1, '{').append(uri).append(1, '}').append(space + 1);
    return out;
}

namespace {

void serializeInto(std::string& out, const XmlNode& n, std::string_view defaultPrefix,
                   std::map<std::string, std::string>& used) {
    auto nameOf = [&](const std::string& name, bool isAttr) {
        if (name.size() > 0 && name[0] == '{') {
            size_t close = name.find('}');
            std::string uri = name.substr(1, close - 1);
            std::string& prefix = used[uri];
            if (prefix.empty()) prefix = "ns" + std::to_string(used.size());
            return prefix + ":" + name.substr(close + 1);
        }
        size_t colon = name.find(':');
        if (colon == std::string::npos) return name;
        std::string prefix = name.substr(0, colon);
        if (!isAttr && prefix == defaultPrefix) return name.substr(colon + 1);
        if (prefix != "xml") used[namespaceOf(prefix)] = prefix;
        return name;
    };
    out += '<';
    out += nameOf(n.name, false);
    for (const auto& [k, v] : n.attrs) {
        out += ' ';
        out += nameOf(k, true);
        out += "=\"";
        appendEscapedAttr(out, v);
        out += '"';
    }
    if (n.children.empty() && n.text.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    appendEscaped(out, n.text);
    for (const auto& c : n.children) serializeInto(out, *c, defaultPrefix, used);
    out += "</";
    out += nameOf(n.name, false);
    out += '>';
}

}  // namespace

XmlNode::~XmlNode() {
    // The children of every node taken are moved to a list of our own
    // before the node goes, so that no destructor ever runs below another.
    std::vector<std::unique_ptr<XmlNode>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<XmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children) pending.push_back(std::move(child));
        node->children.clear();
    }
}

const char* namespaceOf(std::string_view prefix) {
    for (const KnownNamespace& ns : kNamespaces)
        if (prefix == ns.prefix) return ns.uri;
    return "";
}

const std::string* XmlNode::attr(std::string_view n) const {
    for (const auto& a : attrs)
        if (a.first == n) return &a.second;
    return nullptr;
}

std::string XmlNode::attrOr(std::string_view n, std::string_view fallback) const {
    const std::string* v = attr(n);
    return v ? *v : std::string(fallback);
}

const XmlNode* XmlNode::child(std::string_view n) const {
    for (const auto& c : children)
        if (c->name == n) return c.get();
    return nullptr;
}

std::vector<const XmlNode*> XmlNode::childrenNamed(std::string_view n) const {
    std::vector<const XmlNode*> out;
    for (const auto& c : children)
        if (c->name == n) out.push_back(c.get());
    return out;
}

namespace {

// A handler for a part read whole: nothing of it is streamed.
class NothingStreamed : public XmlStreamHandler {
public:
    void start(const std::string&, const char**) override {}
    void end(const std::string&) override {}
    void text(std::string_view) override {}
};

}  // namespace

// The whole part becomes the tree: no element is named to be streamed.
std::unique_ptr<XmlNode> parseXml(const std::string& bytes, const std::string& partName, std::string& error) {
    NothingStreamed none;
    return parseXmlStreaming(bytes, partName, {}, none, error);
}

std::string serializeXml(const XmlNode& node, std::string_view defaultPrefix) {
    std::map<std::string, std::string> used;  // uri to prefix
    std::string body;
    serializeInto(body, node, defaultPrefix, used);
    // Declarations go on the fragment's root element, after its name.
    std::string decls;
    if (!defaultPrefix.empty()) {
        decls += " xmlns=\"";
        decls += namespaceOf(defaultPrefix);
        decls += '"';
    }
    for (const auto& [uri, prefix] : used) {
        if (uri.empty() || prefix == defaultPrefix) continue;
        decls += " xmlns:" + prefix + "=\"";
        appendEscapedAttr(decls, uri);
        decls += '"';
    }
    size_t nameEnd = body.find_first_of(" />", 1);
    body.insert(nameEnd, decls);
    return body;
}

void appendEscaped(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

void appendEscapedAttr(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
}

std::string xmlText(std::wstring_view text, bool spreadsheetEscapes) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = (char32_t)text[i];
        if (spreadsheetEscapes && (!isXmlChar(c) || c == 0xD || (c == L'_' && isEscapeAt(text, i)))) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "_x%04X_", (unsigned)(c & 0xFFFF));
            out += buf;
            continue;
        }
        if (!isXmlChar(c)) continue;
        appendUtf8(out, c);
    }
    return out;
}

std::wstring wideText(std::string_view utf8, bool spreadsheetEscapes) {
    std::wstring wide = utf8ToWide(utf8);
    if (!spreadsheetEscapes || wide.find(L"_x") == std::wstring::npos) return wide;
    std::wstring out;
    out.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        if (isEscapeAt(wide, i)) {
            out += (wchar_t)escapedChar(wide, i);
            i += 6;
        } else {
            out += wide[i];
        }
    }
    return out;
}

std::string formatNumber(double value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    if (r.ptr - buf == 2 && buf[0] == '-' && buf[1] == '0') return "0";
    return std::string(buf, r.ptr);
}

bool parseDouble(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    double read = 0.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), read);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(read)) return false;
    value = read;
    return true;
}

long parseLong(std::string_view text, long fallback) {
    double d;
    if (!parseDouble(text, d)) return fallback;
    // 2^63 itself is out of range too: the test is on the double.
    if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
        throw DamagedPart(officeText(u8"文件已损坏: 数值 ") + std::string(text) + officeText(u8" 超出范围"));
    return (long)d;
}

}  // namespace vaelmor::office
