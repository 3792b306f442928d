#pragma once
// The command line of nuv: "lenvic" and "sjabloon", as a switch or a bare word, ask for the
// template editor after the project has been opened; everything else is ignored.
#include "framework/command_line_info.h"

class NUVCmdLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, BOOL isFlag, BOOL isLast) override;
};
