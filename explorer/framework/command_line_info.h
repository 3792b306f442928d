#pragma once
// The command line as the application parses it: each argument is handed to ParseParam, a
// switch ('/' or '-' first) without its switch character.
#include <string>

#include "framework/win_types.h"

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    virtual ~CCommandLineInfo() = default;
    // The first argument that is not a switch names a file to open.
    virtual void ParseParam(const char* param, BOOL isFlag, BOOL isLast);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
};
