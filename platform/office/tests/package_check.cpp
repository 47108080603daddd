// Runs the package check in python3 (zipfile, xml.dom.minidom).
#include "package_check.h"

#include "vaelmor/testing.h"

namespace vaelmor::office::testing {

namespace {

const char* kScript = R"PY(
import sys, zipfile, posixpath, xml.dom.minidom as m
z = zipfile.ZipFile(sys.argv[1])
names = set(z.namelist())
bad = []
for n in names:
    if n.endswith('.xml') or n.endswith('.rels'):
        try: m.parseString(z.read(n))
        except Exception as e: bad.append('%s: %s' % (n, e))
if '[Content_Types].xml' not in names: bad.append('no [Content_Types].xml')
if '_rels/.rels' not in names: bad.append('no _rels/.rels')
if not bad:
    ct = m.parseString(z.read('[Content_Types].xml'))
    for o in ct.getElementsByTagName('Override'):
        p = o.getAttribute('PartName').lstrip('/')
        if p not in names: bad.append('content type for missing part ' + p)
    defaults = set(d.getAttribute('Extension').lower() for d in ct.getElementsByTagName('Default'))
    overrides = set(o.getAttribute('PartName').lstrip('/') for o in ct.getElementsByTagName('Override'))
    for n in names:
        if n.endswith('/'): continue
        if n not in overrides and n.rsplit('.', 1)[-1].lower() not in defaults and n != '[Content_Types].xml':
            bad.append('no content type for ' + n)
    for n in names:
        if not n.endswith('.rels'): continue
        base = posixpath.dirname(posixpath.dirname(n))
        for r in m.parseString(z.read(n)).getElementsByTagName('Relationship'):
            if r.getAttribute('TargetMode') == 'External': continue
            t = r.getAttribute('Target')
            t = t.lstrip('/') if t.startswith('/') else posixpath.normpath(posixpath.join(base, t))
            if t not in names: bad.append('%s points at missing %s' % (n, t))
print('\n'.join(bad))
sys.exit(1 if bad else 0)
)PY";

}  // namespace

std::string checkPackage(const std::string& linuxPath) {
    std::string out;
    if (vaelmor::testing::runCommand("command -v python3 >/dev/null", &out) != 0) return "skip";
    std::string script = vaelmor::testing::makeTempDir("check") + "check.py";
    vaelmor::testing::writeFile(script, kScript);
    int status = vaelmor::testing::runCommand("python3 '" + script + "' '" + linuxPath + "'", &out);
    return status == 0 ? "" : (out.empty() ? "check failed" : out);
}

}  // namespace vaelmor::office::testing
