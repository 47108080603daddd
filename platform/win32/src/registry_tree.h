// The registry in memory, and its text file. Shared by the registry calls
// (registry.cpp) and the file format (registry_file.cpp).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wintypes.h"

namespace vaelmor::win32::registry {

// A name as the registry compares it: ASCII letters lower-case, two-byte
// GBK characters as they are (their second byte may look like a letter).
std::string foldName(std::string_view gbk);

struct Value {
    std::string name;  // GBK, as made; "" is the key's default value
    DWORD type = 0;    // REG_*
    std::string data;  // the bytes given to RegSetValueEx (a REG_SZ with its NUL)
};

struct Key {
    std::string name;                                      // GBK, as made
    std::map<std::string, std::unique_ptr<Key>> children;  // by folded name, so in name order
    std::vector<Value> values;                             // in the order made

    Key* child(std::string_view name) const;
    Key* makeChild(std::string_view name, bool* created);
    Value* value(std::string_view name);
    bool removeValue(std::string_view name);
};

// The root names of the file, one per predefined key.
const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

// Reads the text of the file into root (whose children are the predefined
// keys). False with a message naming the line when the text is not a
// registry file; root is then left empty.
bool parseRegistry(const std::string& text, Key& root, std::string& error);

std::string serializeRegistry(const Key& root);

}  // namespace vaelmor::win32::registry
