#pragma once
// Paths of the model keep the backslash form ("doc\00\00\00\"); every file-system call
// converts once, here, to the native form.
#include <string>
#include <string_view>

namespace platform {

// How a path is written: the model's form, where '\' and '/' both separate, or the system's
// own form, where only '/' does and a '\' belongs to a name (see native_file.h).
enum class PathForm { Model, Native };

// '\' -> '/'. The one mapping from model paths to native paths.
std::string NativePath(std::string_view modelPath);

// The folder part of a path including its final separator ("a\b\c.xml" -> "a\b\"), or "" when
// the path holds no separator.
std::string FolderOf(std::string_view path, PathForm form = PathForm::Model);

// The last component of a path (after its last separator).
std::string FileNameOf(std::string_view path, PathForm form = PathForm::Model);

// The current working directory in native form, ending in '/'.
std::string CurrentDirectory();
bool SetCurrentDirectory(std::string_view path);

// The path in native form, relative paths taken from the current working directory.
std::string AbsolutePath(std::string_view path, PathForm form = PathForm::Model);

}  // namespace platform
