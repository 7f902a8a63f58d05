// Starts a program and reports, from outside it, how long its window took to
// be mapped and how much memory the process holds a moment later. It watches
// the X server itself: subscribed to the root window's structure events
// before the program starts, it is woken by the very MapNotify of the
// program's top-level window, so no polling interval blurs the time.
//
//   bench_mapped <window name> <settle ms> <program> [arguments...]
//
// prints one line, "mapped_us=<n> cpu_us=<n> rss_kb=<n> pss_kb=<n>", then
// ends the program (its own child) with SIGTERM. The time runs from just
// before the fork to the MapNotify; the CPU time is what the program's
// threads had used by then (from /proc/<pid>/task/*/schedstat, read as the
// map is seen, so a little late); the memory is read from
// /proc/<pid>/smaps_rollup <settle ms> after the map. Exit status 1 when the program ends, or maps
// no such window within 30 s.

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

long long NowMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window's title as the toolkit sets it, UTF-8 or Latin-1.
std::string Title(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, property, type, 0, 1024), nullptr),
      &std::free);
  if (!reply) return {};
  const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(text, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

bool Named(xcb_connection_t* x, xcb_window_t window, const std::string& name, xcb_atom_t netName,
           xcb_atom_t utf8) {
  return Title(x, window, netName, utf8) == name ||
         Title(x, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == name;
}

// CPU time the process has used so far, all its threads, in microseconds.
long long CpuMicroseconds(pid_t pid) {
  long long total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return -1;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
    long long onCpuNs = 0;
    if (schedstat >> onCpuNs) total += onCpuNs;
  }
  closedir(dir);
  return total / 1000;
}

// Rss and Pss in kB, as the kernel sums them over every mapping.
bool ReadMemory(pid_t pid, long& rss, long& pss) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  long value = 0;
  std::string unit;
  rss = pss = -1;
  while (rollup >> key) {
    if (key == "Rss:" || key == "Pss:") {
      rollup >> value >> unit;
      (key == "Rss:" ? rss : pss) = value;
    } else {
      rollup.ignore(4096, '\n');
    }
  }
  return rss >= 0 && pss >= 0;
}

void EndChild(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <window name> <settle ms> <program> [arguments...]\n", argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  const long settleMs = std::strtol(argv[2], nullptr, 10);

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "bench_mapped: cannot open the display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask));
  const xcb_atom_t netName = Atom(x, "_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom(x, "UTF8_STRING");

  const long long start = NowMicroseconds();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    close(xcb_get_file_descriptor(x));
    execvp(argv[3], argv + 3);
    std::perror("bench_mapped: exec");
    _exit(127);
  }

  long long mapped = -1;
  long long cpu = -1;
  const long long deadline = start + 30 * 1000000LL;
  while (mapped < 0 && NowMicroseconds() < deadline) {
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (!event) {
      if (xcb_connection_has_error(x)) break;
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        std::fprintf(stderr, "bench_mapped: %s ended before mapping \"%s\"\n", argv[3],
                     name.c_str());
        return 1;
      }
      pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
      poll(&fd, 1, 100);
      continue;
    }
    const long long at = NowMicroseconds();
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      const long long cpuAt = CpuMicroseconds(pid);
      if (!map->override_redirect && Named(x, map->window, name, netName, utf8)) {
        mapped = at;
        cpu = cpuAt;
      }
    }
    std::free(event);
  }
  xcb_disconnect(x);
  if (mapped < 0) {
    std::fprintf(stderr, "bench_mapped: no window \"%s\" mapped within 30 s\n", name.c_str());
    EndChild(pid);
    return 1;
  }

  usleep(static_cast<useconds_t>(settleMs * 1000));
  long rss = 0;
  long pss = 0;
  const bool read = ReadMemory(pid, rss, pss);
  EndChild(pid);
  if (!read) {
    std::fprintf(stderr, "bench_mapped: cannot read the memory of %s\n", argv[3]);
    return 1;
  }
  std::printf("mapped_us=%lld cpu_us=%lld rss_kb=%ld pss_kb=%ld\n", mapped - start, cpu, rss, pss);
  return 0;
}
