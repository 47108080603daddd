// The host's command table: every command that modules mount, in groups,
// and the host's own commands. Names match without regard to case.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vaelmor::host {

struct Command {
    std::string name;                   // as mounted
    std::string group;                  // the command group, as mounted
    std::string handlerName;            // the handler export of a module command
    void* module = nullptr;             // dlopen handle that exports the handler
    std::function<void()> function;     // a built-in command, or one mounted in-process
};

class CommandTable {
public:
    // Mounts a command; a later mount of the same name replaces the earlier.
    void mount(Command command);
    // Removes every command of a group; returns how many went.
    int unmountGroup(const std::string& group);
    // Removes every command whose handler lives in the module.
    void unmountModule(void* module);
    const Command* find(const std::string& name) const;
    // The commands of a group, in mount order.
    std::vector<std::string> namesInGroup(const std::string& group) const;
    // Every command, in mount order.
    std::vector<Command> all() const;

private:
    // Modules type their sub-commands in mixed case ("Lumq_Tmbj_Add "), so
    // the table is keyed upper-case.
    std::map<std::string, Command> commands_;
    std::vector<std::string> order_;    // upper-case keys in mount order
};

// Upper case of the single-byte letters only: a GBK trail byte may be a
// letter and belongs to its character.
std::string upperAscii(const std::string& gbk);

}  // namespace vaelmor::host
