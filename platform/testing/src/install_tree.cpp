// The private install trees of a test process. The build lays the shipped
// files out twice: into the runnable install tree, where running the suite
// writes its settings as it does in a user's tree, and into the shipped
// tree, which only the build writes. A test's install tree is made from the
// shipped tree and the built programs, so that what an example or an
// earlier test wrote into the runnable tree never reaches a test.
#include "vaelmor/testing.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vaelmor::testing {

namespace {

// The built modules and programs by hard link, which costs nothing and
// keeps each file's own path (the suite finds its install tree as the
// folder above its module's file, so a symbolic link, which resolves to
// the build's tree, would not do); copied where no link can be made. A
// data file that the shipped tree puts into arx/ (the word-list editor's
// list) stays the shipped one, not what a run of the runnable tree made of
// it.
void linkPrograms(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory()) {
            linkPrograms(entry.path(), target);
            continue;
        }
        if (fs::exists(target)) continue;
        std::error_code ec;
        fs::create_hard_link(entry.path(), target, ec);
        if (ec) fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

}  // namespace

std::string shippedTree() { return std::string(VAELMOR_SHIPPED_ROOT) + "/"; }

std::string programsFolder() { return std::string(VAELMOR_ARX_DIR) + "/"; }

std::string makeInstallTree(const std::string& stem) {
    const std::string root = makeTempDir(stem);
    // A test program built without the data (a platform test that only
    // runs cadhost) gets the programs alone.
    if (fs::is_directory(VAELMOR_SHIPPED_ROOT))
        fs::copy(VAELMOR_SHIPPED_ROOT, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    linkPrograms(VAELMOR_ARX_DIR, fs::path(root) / "arx");
    return root;
}

const std::string& installTree() {
    static const std::string root = makeInstallTree("root");
    return root;
}

}  // namespace vaelmor::testing
