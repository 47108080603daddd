// The command table.
#include "command_table.h"

#include <algorithm>

#include "vaelmor/codepage.h"

namespace vaelmor::host {

std::string upperAscii(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // A double-byte character comes out of GbkChars as one piece of size 2, fails the size test
    // and is copied whole.
    for (std::string_view c : GbkChars(s)) {
        if (c.size() == 1 && c[0] >= 'a' && c[0] <= 'z') out += (char)(c[0] - 'a' + 'A');
        else out += c;
    }
    return out;
}

void CommandTable::mount(Command command) {
    std::string key = upperAscii(command.name);
    // Mounting "zoom" after "ZOOM" gives the same key, so the old entry leaves order_ first;
    // otherwise the listings would show the command twice. The replacement takes the last place.
    auto it = std::find(order_.begin(), order_.end(), key);
    if (it != order_.end()) order_.erase(it);
    order_.push_back(key);
    commands_[key] = std::move(command);
}

int CommandTable::unmountGroup(const std::string& group) {
    std::string g = upperAscii(group);
    int removed = 0;
    for (auto it = commands_.begin(); it != commands_.end();) {
        if (upperAscii(it->second.group) == g) {
            // order_ must lose the key before the map erase, which destroys the string it->first
            // refers to.
            order_.erase(std::remove(order_.begin(), order_.end(), it->first), order_.end());
            it = commands_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void CommandTable::unmountModule(void* module) {
    // Commands without a module, the built-ins among them, hold null here, so a null argument
    // would remove them all.
    if (!module) return;
    for (auto it = commands_.begin(); it != commands_.end();) {
        if (it->second.module == module) {
            order_.erase(std::remove(order_.begin(), order_.end(), it->first), order_.end());
            it = commands_.erase(it);
        } else {
            ++it;
        }
    }
}

// The pointer refers into the map: unmounting the command leaves it dangling, and mounting the
// name again changes what it shows.
const Command* CommandTable::find(const std::string& name) const {
    auto it = commands_.find(upperAscii(name));
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::namesInGroup(const std::string& group) const {
    std::string g = upperAscii(group);
    std::vector<std::string> names;
    for (const auto& key : order_) {
        // at() throws on a missing key, so order_ and commands_ must hold the same keys.
        const Command& c = commands_.at(key);
        if (upperAscii(c.group) == g) names.push_back(c.name);
    }
    return names;
}

// Returns copies, so a caller may mount or unmount while walking the result.
std::vector<Command> CommandTable::all() const {
    std::vector<Command> out;
    for (const auto& key : order_) out.push_back(commands_.at(key));
    return out;
}

}  // namespace vaelmor::host
