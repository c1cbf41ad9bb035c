#pragma once
// Where the run-time files are found: etc/ of the working folder first, else the installed
// data folder beside the program (<prefix>/share/tavik for <prefix>/bin/tavik).

#include <cstdio>

namespace tavik {

// The installed data folder, seen from the folder that holds the program.
constexpr const char* kDataFolderFromProgram = "../share/tavik";

// Opens a run-time file for reading (mode "r" or "rb"): path (such as "etc/opening_book.txt",
// relative to the working folder) when it opens, else the file of the same name in the installed
// data folder; nullptr when neither opens.
std::FILE* open_data_file(const char* path, const char* mode);
// The installed data folder with a separator at its end, or the empty text when the program
// cannot tell where it is.
const char* installed_data_folder();
// Tells the user that the working folder has no folder for path (such as "log/dump_file.txt"),
// when that is why the file could not be written.
void report_missing_folder(const char* path);

}  // namespace tavik
