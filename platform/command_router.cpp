/*
 * Keeps commands in a map keyed by id. Execute passes the gate, checks the rule through Query,
 * tells the hook, then runs.
 */
#include "platform/command_router.h"

void CommandRouter::Add(int32_t id, CommandRun run, CommandRule rule) {
    // try_emplace leaves an existing entry untouched, so an id's first registration wins.
    entries_.try_emplace(id, Entry{std::move(run), std::move(rule)});
}

bool CommandRouter::Has(int32_t id) const { return entries_.count(id) != 0; }

CommandState CommandRouter::Query(int32_t id) const {
    const auto found = entries_.find(id);
    if (found == entries_.end()) return {};
    if (!found->second.rule) return {true, false};
    return found->second.rule();
}

bool CommandRouter::Execute(int32_t id) {
    if (gate_ && !gate_(id)) return true;  // swallowed: handled, nothing ran
    const auto found = entries_.find(id);
    if (found == entries_.end() || !Query(id).enabled) return false;
    if (beforeRun_) beforeRun_(id);
    found->second.run();
    return true;
}
