#pragma once
// A sign that a process works in a folder, lasting exactly as long as that process: a small
// file of its own in the folder, held with an operating-system lock (flock) that the system ends
// when the process ends, however it ends. Whoever finds the lock of a sign free knows that its
// process has ended. Paths in the system's own form; the folder is reached through real folders
// only (real_folder.h).
#include <string>
#include <vector>

namespace platform {

class RunSign {
public:
    RunSign() = default;
    ~RunSign();  // removes the sign
    RunSign(const RunSign&) = delete;
    RunSign& operator=(const RunSign&) = delete;

    // Makes a sign in relative below base, named prefix followed by a name no other process has
    // (host, process number, random letters). It is locked before it appears under that name,
    // so that no one takes it for the sign of an ended process. False when it cannot be made
    // (no such real folder, no right to write it) or the file system gives no lock.
    bool Make(const std::string& base, const std::string& relative, const std::string& prefix);
    bool IsMade() const { return fd_ >= 0; }
    // The sign's file name in its folder; empty when none is made.
    const std::string& Name() const { return name_; }

    // The process stops working in the folder: the sign goes.
    void Remove();
    // Lets go of the sign without removing it and without ending its lock: for a process forked
    // from the one that made it, whose lock is that process's still.
    void Abandon();

private:
    int fd_ = -1;
    std::string base_, relative_, name_;
};

// The signs in relative below base whose names begin with prefix, but for ownName, whose
// process may still run: their locks are held, or cannot be tested (a file system without
// locks, a sign that may not be read), which counts as held. Signs of ended processes, and
// what a process killed while it made its sign left, are removed on the way.
std::vector<std::string> LiveRunSigns(const std::string& base, const std::string& relative,
                                      const std::string& prefix, const std::string& ownName);

}  // namespace platform
