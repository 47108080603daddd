// What the KpAccess tests share: a private copy of the seeded database per
// test, a watch on the messages the class shows, and readers that turn its
// targets into plain lists of texts (GBK, as the suite sees them).
#pragma once

#include <string>
#include <vector>

#include "KpAccess.h"
#include "message_watch.h"

namespace accesstest {

using Texts = std::vector<std::string>;

// The seeded database's luminaires, every column, in their order.
inline constexpr char kLuminaires[] = "SELECT [名称], [功率], [数量], [可调光], [备注] FROM [灯具] ORDER BY [编号]";

struct SeededDatabase {
    std::string windowsPath;  // "Z:\...\灯具库.mdb", GBK, as the suite opens it
    std::string linuxPath;    // the file that holds it
};

// A fresh copy of fixtures/access_seed.sql's database in a folder of its own.
SeededDatabase seededCopy();

// The message boxes shown while it lives, their texts and captions.
using MessageWatch = baseutiltest::MessageBoxWatch;

Texts textsOf(const CStringArray& values);
Texts textsOf(const CStringList& values);
Texts labelOf(KpStTable& table);
std::vector<Texts> rowsOf(KpStTable& table);

}  // namespace accesstest
