// What the KpAccess tests share: a private copy of the seeded database per
// test, a watch on the messages the class shows, and readers that turn its
// targets into plain lists of texts (GBK, as the suite sees them).
#pragma once

#include <string>
#include <vector>

#include "KpAccess.h"

namespace accesstest {

using Texts = std::vector<std::string>;

struct SeededDatabase {
    std::string windowsPath;  // "Z:\...\灯具库.mdb", GBK, as the suite opens it
    std::string linuxPath;    // the file that holds it
};

// A fresh copy of fixtures/access_seed.sql's database in a folder of its own.
SeededDatabase seededCopy();

// Collects the texts shown through the platform's message-box hook while
// it lives.
class MessageWatch {
public:
    MessageWatch();
    ~MessageWatch();
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;
    const Texts& texts() const;
};

Texts textsOf(const CStringArray& values);
Texts textsOf(const CStringList& values);
Texts labelOf(KpStTable& table);
std::vector<Texts> rowsOf(KpStTable& table);

}  // namespace accesstest
