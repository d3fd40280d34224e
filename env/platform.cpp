/*
 * Wraps the operating system's directory, argument, file and process calls for callers that work
 * with blank-padded texts. The command line is kept in two file-level variables, so `setlineargs`
 * has to run before the program's directory or an argument is asked for. Texts handed back are
 * checked against the room of their target first, and names coming in lose their outer blanks. The
 * folder, file and job routines report failures through `report` and return an error number, with
 * 0 for success.
 */
#include "env/platform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "env/fatal.h"
#include "env/fw.h"
#include "env/streams.h"
#include "env/text.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Until `setlineargs` has run, the count of 0 makes `getlineargs` return blanks and `getenvvar`
// skip the started program's path.
int nargs = 0;
char** args = nullptr;

constexpr char SEP = '/';

// The platform text: the system and the processor the program was built for.
#if defined(__APPLE__)
constexpr const char* OSNAME = "MacOsX, ";
#elif defined(__linux__)
constexpr const char* OSNAME = "Linux, ";
#else
constexpr const char* OSNAME = "Unix, ";
#endif
#if defined(__x86_64__)
constexpr const char* CPUNAME = "x86_64";
#elif defined(__aarch64__)
constexpr const char* CPUNAME = "arm64";
#else
constexpr const char* CPUNAME = "other";
#endif

// The name from its first to its last non-blank character.
std::string_view trimmed(std::string_view name) {
  // Positions count from 1, with 0 for an all-blank name. For "  ab " the first is 3 and the last
  // 4, so two characters are taken from offset 2.
  const int i = fibla(name);
  if (i == 0) return {};
  return name.substr(static_cast<size_t>(i - 1), static_cast<size_t>(labla(name) - i + 1));
}

// Puts `value` into `dir`; a value longer than `dir` holds stops the program.
void set_whole(TextRef dir, std::string_view value, const char* what) {
  if (static_cast<int>(value.size()) > dir.n)
    fatal(Banner::Fatal, {" The " + std::string(what) + " is longer than " + std::to_string(dir.n) +
                              " characters (the length of the directory texts):",
                          " " + std::string(value)});
  dir.set(value);
}

std::string with_sep(std::string s) {
  // The test on the last character keeps the root directory "/" from becoming "//".
  if (s.empty() || s.back() != SEP) s.push_back(SEP);
  return s;
}

void report(const std::string& line) { pust2(RESULTS, line); }

}  // namespace

void setlineargs(int argc, char* argv[]) {
  nargs = argc;
  // Only the pointer is kept, so the argument array must outlive the later calls, as that of
  // `main` does.
  args = argv;
}

void getenvvar(TextRef dir, int& len, int& status, TextRef sep, TextRef jobext, TextRef os) {
  sep.set(std::string_view(&SEP, 1));
  jobext.blank();
  os.set(std::string(OSNAME) + CPUNAME);
  dir.blank();
  len = 0;
  status = 0;

  const std::string_view arg0 = nargs > 0 && args[0] ? std::string_view(args[0]) : std::string_view();
  std::string d;
  if (!arg0.empty() && arg0.front() == SEP) {
    // Cuts after the last separator and keeps it: "/opt/x/prog" gives "/opt/x/", and "/prog" gives
    // "/".
    d = std::string(arg0.substr(0, arg0.rfind(SEP) + 1));
  } else if (const char* v = std::getenv("PELVANT"); v && !trimmed(v).empty()) {
    d = with_sep(std::string(trimmed(v)));
  } else {
    // With an error code the query throws no exception; if it fails, `d` stays empty and the
    // caller gets a blank directory with length 0.
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!ec) d = with_sep(cwd.string());
  }
  set_whole(dir, d, "program's directory");
  len = labla(dir);
}

void getwork(TextRef dir, int& len, int& status, std::string_view sep) {
  dir.blank();
  len = 0;
  status = 0;
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (ec) {
    status = ec.value();
    return;
  }
  std::string d = cwd.string();
  // Only the first character of `sep` counts; an empty one falls back to "/".
  const std::string_view s = sep.empty() ? std::string_view(&SEP, 1) : sep.substr(0, 1);
  if (d.empty() || d.back() != s.front()) d += s;
  set_whole(dir, d, "working directory");
  len = labla(dir);
}

void getlineargs(int i, TextRef arg, int& status) {
  status = 0;
  arg.blank();
  if (i < 0 || i >= nargs || !args[i]) return;
  const std::string_view a(args[i]);
  if (static_cast<int>(a.size()) > arg.n)
    fatal(Banner::Fatal, {" Command-line argument " + std::to_string(i) + " is longer than " +
                              std::to_string(arg.n) + " characters:",
                          " " + std::string(a)});
  arg.set(a);
}

void cputime(TextRef text) {
  cputext(static_cast<float>(std::clock()) / static_cast<float>(CLOCKS_PER_SEC), text);
}

void cputext(float t, TextRef text) {
  // The cast cuts off the fraction, so each unit takes its whole part and leaves the rest to the
  // next. For t = 3725.5 that gives 1 hour, then 2 minutes out of 125.5, then 5.5 seconds.
  const int hours = static_cast<int>(t / 3600.0f);
  t -= 3600.0f * static_cast<float>(hours);
  const int minutes = static_cast<int>(t / 60.0f);
  const float seconds = t - 60.0f * static_cast<float>(minutes);
  std::string sec = fw::f(seconds, 5, 2);
  // The field is padded with blanks on the left, so " 5.50" becomes "05.50".
  for (char& c : sec)
    if (c == ' ') c = '0';
  text.set("CPU time: " + fw::i(hours, 4) + "h " + fw::im(minutes, 2, 2) + "m " + sec + "s");
}

int makefolder(std::string_view name) {
  const std::string n(trimmed(name));
  if (n.empty()) return 0;
  std::error_code ec;
  // A folder that already exists sets no error here, so repeated calls succeed; a missing parent
  // folder does set one.
  fs::create_directory(n, ec);
  if (ec) {
    report(" Cannot make the folder " + n + ": " + ec.message());
    return ec.value();
  }
  return 0;
}

int makeexec(std::string_view name) {
  const std::string n(trimmed(name));
  if (n.empty()) return 0;
  std::error_code ec;
  // The `add` option leaves the other permission bits as they are; without it the file would lose
  // its read and write bits.
  fs::permissions(n, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, ec);
  if (ec) {
    report(" Cannot make " + n + " executable: " + ec.message());
    return ec.value();
  }
  return 0;
}

int remofolder(std::string_view name) {
  const std::string n(trimmed(name));
  if (n.empty()) return 0;
  std::error_code ec;
  // A folder that does not exist is no error and gives 0. A symbolic link is itself removed, not
  // what it points to.
  fs::remove_all(n, ec);
  if (ec) {
    report(" Cannot remove the folder " + n + ": " + ec.message());
    return ec.value();
  }
  return 0;
}

int removefile(std::string_view name) {
  const std::string n(trimmed(name));
  if (n.empty()) return 0;
  std::error_code ec;
  // The test is needed because `fs::remove` would also delete an empty folder. `symlink_status`
  // does not follow links, so a link to a folder counts as a file and can be deleted.
  if (fs::is_directory(fs::symlink_status(n, ec))) {
    report(" Cannot delete " + n + ": it is a folder");
    return EISDIR;
  }
  if (fs::remove(n, ec)) return 0;
  // `fs::remove` returns false without an error when there was nothing to delete.
  if (!ec) return ENOENT;
  report(" Cannot delete " + n + ": " + ec.message());
  return ec.value();
}

int runjob(std::string_view name) {
  std::string n(trimmed(name));
  if (n.empty()) return 0;
  // The job is an argument of the shell, never an option of it.
  if (n.front() == '-') n = "./" + n;
  // Buffered output is written out before the job starts, so the job finds it in the files and its
  // own output comes after it.
  for (int u = 0; u <= io::MAXUNIT; ++u) io::flush(u);

  char sh[] = "/bin/sh";
  char* argv[] = {sh, n.data(), nullptr};
  pid_t pid = 0;
  // `posix_spawn` returns the error number itself, so `errno` is not consulted here.
  const int err = posix_spawn(&pid, sh, nullptr, nullptr, argv, environ);
  if (err != 0) {
    report(" The job " + n + " cannot be started: " + std::strerror(err));
    return err;
  }
  int ws = 0;
  while (waitpid(pid, &ws, 0) < 0) {
    // A signal caught by this program can interrupt the wait while the job is still running; in
    // that case the wait is repeated.
    if (errno != EINTR) {
      const int e = errno;
      report(" The end of the job " + n + " cannot be awaited: " + std::strerror(e));
      return e;
    }
  }
  if (WIFEXITED(ws)) {
    const int rc = WEXITSTATUS(ws);
    if (rc != 0) report(" The job " + n + " ended with exit status " + std::to_string(rc));
    return rc;
  }
  const int sig = WIFSIGNALED(ws) ? WTERMSIG(ws) : 0;
  report(" The job " + n + " was ended by signal " + std::to_string(sig));
  // Follows the shell's convention, which keeps the result non-zero: signal 9 gives 137.
  return 128 + sig;
}

void rmcommand(TextRef text) { text.set("rm"); }

void exext(TextRef text) { text.blank(); }
