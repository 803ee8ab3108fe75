#pragma once
// One router for every menu, accelerator and tool-bar command, keyed by the
// program's command ids. A command runs only when its update rule enables
// it, so a disabled command is ignored from a key just as from a menu; the
// toolkit's update-UI events ask the same rules. Knows no toolkit.

#include <cstdint>
#include <functional>
#include <map>

struct CommandState {
    bool enabled = false;
    bool checked = false;
};

using CommandRun = std::function<void()>;
using CommandRule = std::function<CommandState()>;
// Answers false to swallow a command before it is routed (a running slide show).
using CommandGate = std::function<bool(int32_t id)>;
// Told of every command about to run (a paste that still waits ends then).
using CommandHook = std::function<void(int32_t id)>;

class CommandRouter {
public:
    // Registers a handler. Handlers are added in routing order (view,
    // document, frame, application); for an id registered twice the first
    // registration wins, as the first matching map entry does. Without a
    // rule the command is always enabled.
    void Add(int32_t id, CommandRun run, CommandRule rule = nullptr);
    bool Has(int32_t id) const;
    // Disabled for an id without a handler.
    CommandState Query(int32_t id) const;
    // Runs the handler when the gate lets the command through and its rule
    // enables it; true when it ran.
    bool Execute(int32_t id);
    void SetGate(CommandGate gate) { gate_ = std::move(gate); }
    void SetBeforeRun(CommandHook hook) { beforeRun_ = std::move(hook); }

private:
    struct Entry {
        CommandRun run;
        CommandRule rule;
    };
    std::map<int32_t, Entry> entries_;
    CommandGate gate_;
    CommandHook beforeRun_;
};
