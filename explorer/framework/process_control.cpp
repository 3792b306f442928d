/*
 * Keeps two replaceable hooks in function-local statics, one for ending the process and one for
 * starting programs. Each call checks its hook and falls back to the platform's behaviour when
 * none is set.
 */
#include "framework/process_control.h"

#include <cstdio>
#include <cstdlib>

#include "platform/process.h"

namespace fw {
namespace {

std::function<void(int)>& EndHook() {
    static std::function<void(int)> hook;
    return hook;
}

ProgramStarter& Starter() {
    static ProgramStarter starter;
    return starter;
}

}  // namespace

void EndProcess(int exitCode) {
    if (EndHook()) EndHook()(exitCode);
    // Buffers are flushed here by hand because _Exit neither runs atexit handlers nor flushes
    // streams.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void SetProcessEndHook(std::function<void(int)> hook) {
    EndHook() = std::move(hook);
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    if (Starter()) return Starter()(program, arguments);
    return platform::StartDetached(program, arguments);
}

void SetProgramStarter(ProgramStarter starter) {
    Starter() = std::move(starter);
}

bool OpenWithDefaultApplication(const std::string& path) {
    return StartProgram(platform::kDefaultApplicationOpener, {path});
}

}  // namespace fw
