#pragma once
// Paths of the model keep the backslash form ("doc\00\00\00\"); every file-system call
// converts once, here, to the native form.
#include <string>
#include <string_view>

namespace platform {

// '\' -> '/'. The one mapping from model paths to native paths.
std::string NativePath(std::string_view modelPath);

// The folder part of a path including its final separator ("a\b\c.xml" -> "a\b\"), or "" when
// the path holds no separator. Both separators count.
std::string FolderOf(std::string_view path);

// The last component of a path (after the last '\' or '/').
std::string FileNameOf(std::string_view path);

// The current working directory in native form, ending in '/'.
std::string CurrentDirectory();
bool SetCurrentDirectory(std::string_view path);

// The path in native form, relative paths taken from the current working directory.
std::string AbsolutePath(std::string_view path);

}  // namespace platform
