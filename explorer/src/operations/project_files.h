#pragma once
// The files of a project folder, named relative to it in the model's backslash form.

// The systematics, and the two schema files beside it.
inline constexpr char kSystematicsFile[] = "template\\_7.xml";
inline constexpr char kTemplateFolder[] = "template\\";
// The template folder's three files, in the order the project open checks them.
inline constexpr const char* kTemplateFiles[] = {"_3.xsd", "_7.xml", "10.xsd"};

// The store, and its session backup: the store's name followed by this suffix.
inline constexpr char kStoreFile[] = "sys\\12.xml";
inline constexpr char kSessionBackupSuffix[] = "~";
// The copy the kernel writes beside the store with every write.
inline constexpr char kStoreWriteCopyFile[] = "sys\\12.cpy";
