#pragma once
// The end of every session of the process at once, for a program that runs one independent
// session after another in a single process and would otherwise keep them all: a fuzz target,
// between two inputs. The explorer never calls it; its sessions live until it ends.

namespace NUVKernel::detail {

// Ends every session and gives back what the kernel holds for them: their wrappers, the
// records and texts of their models, and what it keeps of each session. No session is current
// after, and nothing that any of them handed out may be used again.
void ReleaseAllSessions();

}  // namespace NUVKernel::detail
