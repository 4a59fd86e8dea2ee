#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/HostActivity.h"

namespace lumo::test {

// A host activity whose methods answer as a test scripts them; it records every call. It is
// the player's current activity for its lifetime. A method not scripted is missing: false.
class ScriptedHost final : public host::HostActivity {
public:
    struct RecordedCall {
        std::string method;
        std::vector<host::HostArgument> arguments;
    };

    ScriptedHost();
    ~ScriptedHost() override;
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // Succeeds with this result (none, an integer or a text).
    void Answer(std::string method, host::HostResult result = {});
    // Reports failure by returning false.
    void Fail(std::string method);
    // Throws from inside the call.
    void Throw(std::string method);

    const std::vector<RecordedCall>& Calls() const { return calls; }
    bool WasCalled(std::string_view method) const;

    bool Call(std::string_view method, std::span<const host::HostArgument> arguments,
              host::HostResult& result) override;

private:
    enum class Reply { Answer, Fail, Throw };
    struct Script {
        Reply reply = Reply::Answer;
        host::HostResult result;
    };

    std::map<std::string, Script, std::less<>> scripts;
    std::vector<RecordedCall> calls;
};

}  // namespace lumo::test
