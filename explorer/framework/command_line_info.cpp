/*
 * Takes the first non-switch argument as the file to open; later arguments are ignored.
 */
#include "framework/command_line_info.h"

void CCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL) {
    if (isFlag || !m_strFileName.empty()) return;
    m_strFileName = param;
    m_nShellCommand = FileOpen;
}
