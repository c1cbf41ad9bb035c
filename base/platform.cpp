#include "base/platform.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace tavik {

namespace {

// Set by the signal handler, read by the input loop.
volatile std::sig_atomic_t stop_signal_seen = 0;

#ifndef _WIN32
// The null device, opened ahead for the signal handler.
int null_input = -1;
#endif

void note_stop_signal(int) {
  stop_signal_seen = 1;
#ifndef _WIN32
  // Standard input becomes the null device, so that a read that starts after the flag was
  // tested finds the end of input at once instead of waiting for a line (dup2 is safe here).
  const int saved_errno = errno;
  if (null_input >= 0) dup2(null_input, 0);
  errno = saved_errno;
#endif
}

}  // namespace

bool stop_requested() { return stop_signal_seen != 0; }

#ifdef _WIN32

void use_exact_file_bytes() { _fmode = _O_BINARY; }

int process_id() { return _getpid(); }

bool process_running(int id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) == 0 || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

bool list_folder(const char* folder, void (*visit)(const char* name, void* context),
                 void* context) {
  char pattern[MAX_PATH];
  if (std::snprintf(pattern, sizeof pattern, "%s\\*", folder) >= static_cast<int>(sizeof pattern))
    return false;
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(pattern, &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  do visit(entry.cFileName, context);
  while (FindNextFileA(search, &entry) != 0);
  FindClose(search);
  return true;
}

int replace_file(const char* from, const char* to) {
  if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

void open_missing_standard_streams() {
  // A stream without a handle behind it (a program started without a console) is given NUL.
  if (_get_osfhandle(0) == -1) std::freopen("NUL", "r", stdin);
  if (_get_osfhandle(1) == -1) std::freopen("NUL", "w", stdout);
  if (_get_osfhandle(2) == -1) std::freopen("NUL", "w", stderr);
}

bool write_whole(std::FILE* stream, const char* data, std::size_t size) {
  const int descriptor = _fileno(stream);
  while (size > 0) {
    const unsigned part = size > 0x40000000u ? 0x40000000u : static_cast<unsigned>(size);
    const int written = _write(descriptor, data, part);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool console_reader_gone(int written) {
  if (written >= 0 && !std::ferror(stdout)) return false;
  const DWORD cause = GetLastError();
  if (errno == EPIPE || cause == ERROR_NO_DATA || cause == ERROR_BROKEN_PIPE ||
      cause == ERROR_PIPE_NOT_CONNECTED)
    return true;
  std::clearerr(stdout);  // some other failure: the next write may succeed
  return false;
}

void install_stop_signals() {
  // Windows has neither SIGHUP nor SIGPIPE; a console closed under the program ends it.
  std::signal(SIGTERM, note_stop_signal);
}

bool program_path(char* buffer, int size) {
  if (size < 2) return false;
  const DWORD length = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(size));
  // A path that does not fit comes back cut to size - 1 characters.
  return length > 0 && length < static_cast<DWORD>(size - 1);
}

bool is_path_separator(char c) { return c == '/' || c == '\\'; }

bool folder_exists(const char* path) {
  // Not _stat, which finds no folder behind a path that ends in a separator ("log/").
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool working_folder(char* buffer, int size) { return _getcwd(buffer, size) != nullptr; }

namespace {

// Standard input is read by a thread of its own into this buffer: a pipe cannot be asked
// everywhere how many bytes wait in it (Wine's pipes refuse PeekNamedPipe), nor a console
// whether a whole line has been typed. input_waiting then only looks at the buffer.
constexpr DWORD kInputBufferSize = 1 << 16;
char input_buffer[kInputBufferSize];
DWORD input_start = 0;  // the first unread byte
DWORD input_count = 0;  // the number of unread bytes
bool input_ended = false;
bool reader_started = false;
bool reader_missing = false;  // no thread could be made: reads go straight to the system
CRITICAL_SECTION input_lock;
CONDITION_VARIABLE input_arrived;
CONDITION_VARIABLE input_taken;

// The reader thread: moves standard input into the buffer until its end.
DWORD WINAPI read_standard_input(void*) {
  const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  static char chunk[4096];
  for (;;) {
    DWORD count = 0;
    bool read = handle != nullptr && handle != INVALID_HANDLE_VALUE &&
                ReadFile(handle, chunk, sizeof chunk, &count, nullptr);
    // Ctrl-C at a console breaks off the read; the program ignores it.
    if (!read && GetLastError() == ERROR_OPERATION_ABORTED) continue;
    EnterCriticalSection(&input_lock);
    if (!read || count == 0) {
      input_ended = true;
      WakeAllConditionVariable(&input_arrived);
      LeaveCriticalSection(&input_lock);
      return 0;
    }
    for (DWORD done = 0; done < count;) {
      while (input_count == kInputBufferSize)
        SleepConditionVariableCS(&input_taken, &input_lock, INFINITE);
      const DWORD end = (input_start + input_count) % kInputBufferSize;
      DWORD part = count - done;
      if (part > kInputBufferSize - input_count) part = kInputBufferSize - input_count;
      if (part > kInputBufferSize - end) part = kInputBufferSize - end;
      std::memcpy(input_buffer + end, chunk + done, part);
      input_count += part;
      done += part;
      WakeAllConditionVariable(&input_arrived);
    }
    LeaveCriticalSection(&input_lock);
  }
}

// Starts the reader thread at the first look at standard input.
void start_input_reader() {
  if (reader_started) return;
  reader_started = true;
  InitializeCriticalSection(&input_lock);
  InitializeConditionVariable(&input_arrived);
  InitializeConditionVariable(&input_taken);
  const HANDLE thread = CreateThread(nullptr, 0, read_standard_input, nullptr, 0, nullptr);
  if (thread == nullptr)
    reader_missing = true;
  else
    CloseHandle(thread);
}

}  // namespace

InputState input_state() {
  start_input_reader();
  // Without the reader a read could wait: nothing is known.
  if (reader_missing) return InputState::kMore;
  EnterCriticalSection(&input_lock);
  const bool ended = input_count == 0 && input_ended;
  LeaveCriticalSection(&input_lock);
  return ended ? InputState::kEnded : InputState::kMore;
}

bool input_waiting() {
  start_input_reader();
  if (reader_missing) return true;
  EnterCriticalSection(&input_lock);
  const bool waiting = input_count > 0 || input_ended;
  LeaveCriticalSection(&input_lock);
  return waiting;
}

int read_input(char* buffer, int size) {
  if (size <= 0) return 0;
  start_input_reader();
  if (reader_missing) {
    DWORD count = 0;
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    if (!ReadFile(handle, buffer, static_cast<DWORD>(size), &count, nullptr)) return 0;
    return static_cast<int>(count);
  }
  EnterCriticalSection(&input_lock);
  // The wait wakes now and then to see a stop signal.
  while (input_count == 0 && !input_ended && !stop_requested())
    SleepConditionVariableCS(&input_arrived, &input_lock, 100);
  DWORD taken = 0;
  while (taken < static_cast<DWORD>(size) && input_count > 0) {
    DWORD part = static_cast<DWORD>(size) - taken;
    if (part > input_count) part = input_count;
    if (part > kInputBufferSize - input_start) part = kInputBufferSize - input_start;
    std::memcpy(buffer + taken, input_buffer + input_start, part);
    input_start = (input_start + part) % kInputBufferSize;
    input_count -= part;
    taken += part;
  }
  WakeAllConditionVariable(&input_taken);
  LeaveCriticalSection(&input_lock);
  return static_cast<int>(taken);
}

#else

void use_exact_file_bytes() {}

int process_id() { return static_cast<int>(getpid()); }

bool process_running(int id) {
  if (id <= 0) return true;  // no single process: nothing to conclude
  return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

bool list_folder(const char* folder, void (*visit)(const char* name, void* context),
                 void* context) {
  DIR* entries = opendir(folder);
  if (entries == nullptr) return false;
  while (const dirent* entry = readdir(entries)) visit(entry->d_name, context);
  closedir(entries);
  return true;
}

int replace_file(const char* from, const char* to) {
  return std::rename(from, to) == 0 ? 0 : errno;
}

void open_missing_standard_streams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the one just found closed.
    const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != descriptor) {
      dup2(opened, descriptor);
      close(opened);
    }
  }
}

bool write_whole(std::FILE* stream, const char* data, std::size_t size) {
  const int descriptor = fileno(stream);
  while (size > 0) {
    const ssize_t written = write(descriptor, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool console_reader_gone(int written) { return written < 0 && errno == EPIPE; }

void install_stop_signals() {
  if (null_input < 0) null_input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct sigaction action = {};
  action.sa_handler = note_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns at once
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool program_path(char* buffer, int size) {
  if (size < 2) return false;
  const ssize_t length = readlink("/proc/self/exe", buffer, static_cast<std::size_t>(size - 1));
  // readlink does not tell a path that was cut: one that fills the buffer counts as cut.
  if (length <= 0 || length >= size - 1) return false;
  buffer[length] = '\0';
  return true;
}

bool is_path_separator(char c) { return c == '/'; }

bool folder_exists(const char* path) {
  struct stat status;
  return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool working_folder(char* buffer, int size) {
  return size > 0 && getcwd(buffer, static_cast<std::size_t>(size)) != nullptr;
}

#ifndef __EMSCRIPTEN__
// (The WebAssembly builds take their input from base/wasm_input.cpp.)

bool input_waiting() {
  pollfd descriptor{};
  descriptor.fd = 0;
  descriptor.events = POLLIN;
  // Readable, hung up or in error: in each case a read returns without waiting.
  return poll(&descriptor, 1, 0) > 0;
}

InputState input_state() {
  if (!input_waiting()) return InputState::kMore;
  // A read would not wait: the bytes it would give, 0 at the end (a pipe hung up, a file read
  // to its end, the end-of-file key alone at a terminal, which the count leaves out).
  int count = 0;
  if (ioctl(0, FIONREAD, &count) != 0) return InputState::kUnknown;
  return count == 0 ? InputState::kEnded : InputState::kMore;
}

int read_input(char* buffer, int size) {
  if (size <= 0) return 0;
  for (;;) {
    const ssize_t count = read(0, buffer, static_cast<size_t>(size));
    if (count >= 0) return static_cast<int>(count);
    if (errno != EINTR || stop_requested()) return 0;
  }
}

#endif  // __EMSCRIPTEN__

#endif

}  // namespace tavik
