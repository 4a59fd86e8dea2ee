/*
 * Stands in for the host activity: it makes itself current on construction, and Call looks the
 * method up in the scripts to copy a result out, return false or throw.
 */
#include "support/ScriptedHost.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace lumo::test {

ScriptedHost::ScriptedHost() { host::PlayerClass::SetCurrentActivity(this); }

ScriptedHost::~ScriptedHost() {
    // A host made later may have taken over, and must stay current.
    if (host::PlayerClass::CurrentActivity() == this)
        host::PlayerClass::SetCurrentActivity(nullptr);
}

void ScriptedHost::Answer(std::string method, host::HostResult result) {
    // Scripting a method again replaces its earlier reply.
    scripts[std::move(method)] = Script{Reply::Answer, std::move(result)};
}

void ScriptedHost::Fail(std::string method) {
    scripts[std::move(method)] = Script{Reply::Fail, {}};
}

void ScriptedHost::Throw(std::string method) {
    scripts[std::move(method)] = Script{Reply::Throw, {}};
}

bool ScriptedHost::WasCalled(std::string_view method) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const RecordedCall& call) { return call.method == method; });
}

bool ScriptedHost::Call(std::string_view method, std::span<const host::HostArgument> arguments,
                        host::HostResult& result) {
    // Recorded before the lookup, so missing, failing and throwing methods count as called too.
    calls.push_back({std::string(method), {arguments.begin(), arguments.end()}});
    const auto script = scripts.find(method);
    if (script == scripts.end()) return false;
    switch (script->second.reply) {
        case Reply::Answer: result = script->second.result; return true;
        case Reply::Fail: return false;
        case Reply::Throw:
            throw std::runtime_error("scripted host: " + std::string(method) + " throws");
    }
    // Not reached by the three replies, which all return or throw.
    return false;
}

}  // namespace lumo::test
