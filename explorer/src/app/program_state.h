#pragma once
// The explorer's program-wide state, shared by the frame, the panes, the dialogs and the
// operations. Each file that owns some resets its own; this calls every one of them.

// Every program-wide variable of the explorer as at the start of the program.
void ResetProgramState();
