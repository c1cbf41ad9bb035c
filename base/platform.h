#pragma once
// The services that differ between POSIX systems and Windows, each behind one plain routine.

#include <cstddef>
#include <cstdio>

// The format check of a printf-like routine. The Windows build formats with MinGW's own C99
// printf (with %zu and %lld), which its compiler names __MINGW_PRINTF_FORMAT; there plain
// "printf" would mean the older format of the Windows C library.
#ifdef __MINGW_PRINTF_FORMAT
#define TAVIK_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(__MINGW_PRINTF_FORMAT, format_index, first_argument)))
#else
#define TAVIK_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(printf, format_index, first_argument)))
#endif

namespace tavik {

// Has every file opened from now on read and written byte for byte, as on POSIX systems (on
// Windows: no CR LF translation and no end of file at Ctrl-Z); the console streams keep the
// system's text mode.
void use_exact_file_bytes();
// The id of the running process.
int process_id();
// True when a process of the id is running (whoever runs it), or when the system cannot tell.
bool process_running(int id);
// Calls visit with the name of each entry of the folder (the name alone, without the folder)
// and the context; false when the folder cannot be read.
bool list_folder(const char* folder, void (*visit)(const char* name, void* context), void* context);
// Renames the file from over the file to, replacing it in one step; 0, or the errno value
// of the failure (to is then untouched).
int replace_file(const char* from, const char* to);
// Opens standard input, output and error on the null device when they are closed, so that no
// file the program opens later takes their place.
void open_missing_standard_streams();
// Writes size bytes of data straight to the file of stream, bypassing its buffer, in one call
// when the system takes them whole; false on a failure.
bool write_whole(std::FILE* stream, const char* data, std::size_t size);
// Has SIGTERM and SIGHUP ask for the end of the run (see stop_requested): a blocked read of
// standard input is interrupted, and later reads find the end of input. A closed output pipe
// is reported as a write error (EPIPE) instead of ending the process.
void install_stop_signals();
// After a write to standard output that returned written: true when it failed because the
// pipe has no reader any more (on Windows the C99 printf reports the failure only in the
// stream's error flag).
bool console_reader_gone(int written);
// True once SIGTERM or SIGHUP has arrived.
bool stop_requested();
// Writes the full path of the running program into buffer (size bytes, NUL-terminated); false
// when the system does not tell it or it does not fit.
bool program_path(char* buffer, int size);
// True when c separates the folders of a path ("/", and "\" as well on Windows).
bool is_path_separator(char c);
// True when path names an existing folder.
bool folder_exists(const char* path);
// Writes the path of the working folder into buffer (size bytes, NUL-terminated); false when
// it does not fit or cannot be told.
bool working_folder(char* buffer, int size);

// True when a read of standard input would not wait: bytes have come in, or the input has
// ended (a pipe closed, a file read to its end). A console counts as ready once a whole line
// has been typed.
bool input_waiting();
// What standard input holds, told without reading it.
enum class InputState {
  kMore,     // bytes wait to be read, or may still come
  kEnded,    // nothing is left and nothing more comes: a closed pipe, a file read to its end,
             // the end-of-file key at a terminal
  kUnknown,  // the system cannot tell without a read
};
InputState input_state();
// Reads up to size bytes of standard input into buffer, waiting for the first of them.
// Returns the number of bytes read; 0 at the end of input, on a read error, or when a stop
// signal interrupted the wait.
int read_input(char* buffer, int size);

}  // namespace tavik
