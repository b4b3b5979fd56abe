// Starts a program and times it from the outside, as a user sees it, without disturbing it:
//   xwatch [--title TEXT] [--idle-ms N] [--timeout S] [--prefix NAME] [--log FILE] [--at-idle SHELL-COMMAND]
//          -- COMMAND [ARG...]
// Prints, in ms from the fork that starts COMMAND:
//   NAME_mapped_ms  its top-level window is mapped
//   NAME_paint_ms   the first drawing into that window after the map (DAMAGE extension)
//   NAME_last_paint_ms  the last drawing seen up to the end of that idle stretch
//   NAME_idle_ms    the start of the first stretch of --idle-ms (default 300) after the first paint
//                   in which its threads used less than 1% of a core (/proc, exact CPU times)
//   NAME_peak_kib   its peak resident memory (VmHWM) when idle
//   NAME_paint_cpu_ms, NAME_idle_cpu_ms  the CPU time its threads had used by the first paint
//                   (read just after the paint was seen) and by the idle moment
// then runs the --at-idle command, if any (a screenshot shows what was measured), and terminates it.
// The window is the first mapped top-level window whose _NET_WM_PID is the process or one of its
// descendants, and whose title contains TEXT when --title is given. It is
// meant for a bare X server (Xvfb, no window manager): windows are watched as children of the root.
// The X server is never polled: structure, property and damage events arrive on the connection,
// and the only timer is the /proc sampling (every 20 ms) that ends the idle wait.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    std::string title;
    std::string prefix;
    std::string log = "/dev/null";
    std::string atIdle;
    int idleMs = 300;
    int timeoutS = 60;
    std::vector<char*> command;
};

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "xwatch: %s\nusage: xwatch [--title TEXT] [--idle-ms N] [--timeout S] [--prefix NAME] "
                 "[--log FILE] [--at-idle SHELL-COMMAND] -- COMMAND [ARG...]\n",
                 why);
    std::exit(2);
}

Options parse(int argc, char* argv[])
{
    Options o;
    int i = 1;
    auto value = [&](const char* name) -> const char* {
        if (i + 1 >= argc)
            usage((std::string(name) + " needs a value").c_str());
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--title")
            o.title = value("--title");
        else if (a == "--prefix")
            o.prefix = value("--prefix");
        else if (a == "--at-idle")
            o.atIdle = value("--at-idle");
        else if (a == "--log")
            o.log = value("--log");
        else if (a == "--idle-ms")
            o.idleMs = std::atoi(value("--idle-ms"));
        else if (a == "--timeout")
            o.timeoutS = std::atoi(value("--timeout"));
        else
            usage(("unknown option " + a).c_str());
    }
    for (; i < argc; ++i)
        o.command.push_back(argv[i]);
    if (o.command.empty())
        usage("no command");
    o.command.push_back(nullptr);
    if (o.idleMs <= 0 || o.timeoutS <= 0)
        usage("--idle-ms and --timeout must be positive");
    return o;
}

// ---------------------------------------------------------------- /proc

std::optional<std::string> readProc(pid_t pid, const char* what)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/" + what;
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return std::nullopt;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

// Fields of /proc/PID/stat after the command name (which may hold spaces): index 0 is the state.
std::vector<std::string> statFields(pid_t pid)
{
    std::vector<std::string> fields;
    const std::optional<std::string> stat = readProc(pid, "stat");
    if (!stat)
        return fields;
    const size_t close = stat->rfind(')');
    if (close == std::string::npos)
        return fields;
    size_t pos = close + 2;
    while (pos < stat->size()) {
        size_t end = stat->find(' ', pos);
        if (end == std::string::npos)
            end = stat->size();
        fields.push_back(stat->substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

// CPU time of all threads in ns (schedstat is exact; utime in /proc/PID/stat moves in 10 ms
// steps, too coarse to tell a slowed program from an idle one); -1 once the process is gone.
long long cpuNs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d)
        return -1;
    long long total = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string path = dir + "/" + e->d_name + "/schedstat";
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            long long ns = 0;
            if (std::fscanf(f, "%lld", &ns) == 1)
                total += ns;
            std::fclose(f);
        }
    }
    closedir(d);
    return total;
}

bool descendsFrom(pid_t pid, pid_t ancestor)
{
    for (int depth = 0; pid > 1 && depth < 64; ++depth) {
        if (pid == ancestor)
            return true;
        const std::vector<std::string> f = statFields(pid);
        if (f.size() < 2)
            return false;
        pid = pid_t(std::atoi(f[1].c_str()));
    }
    return false;
}

long peakKiB(pid_t pid)
{
    const std::optional<std::string> status = readProc(pid, "status");
    if (!status)
        return -1;
    const size_t at = status->find("VmHWM:");
    return at == std::string::npos ? -1 : std::atol(status->c_str() + at + 6);
}

// ---------------------------------------------------------------- X

struct Watched {
    Damage damage = 0;
    double mappedAt = -1;
    double firstPaint = -1;
    double lastPaint = -1;
};

class Watcher {
public:
    Watcher(Display* dpy, const Options& o, int damageEvent) : m_dpy(dpy), m_opt(o), m_damageEvent(damageEvent)
    {
        m_netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
        m_netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    }

    void setChild(pid_t child) { m_child = child; }
    Window target() const { return m_target; }
    pid_t owner() const { return m_owner; }
    const Watched* targetState() const
    {
        auto it = m_windows.find(m_target);
        return it == m_windows.end() ? nullptr : &it->second;
    }

    void handle(const XEvent& e, double t)
    {
        switch (e.type) {
        case CreateNotify:
            if (e.xcreatewindow.parent == DefaultRootWindow(m_dpy) && !e.xcreatewindow.override_redirect)
                track(e.xcreatewindow.window);
            break;
        case MapNotify:
            if (e.xmap.event == DefaultRootWindow(m_dpy) && !e.xmap.override_redirect) {
                auto it = m_windows.find(e.xmap.window);
                if (it != m_windows.end() && it->second.mappedAt < 0) {
                    it->second.mappedAt = t;
                    consider(e.xmap.window);
                }
            }
            break;
        case PropertyNotify:
            if (!m_target && (e.xproperty.atom == m_netWmPid || e.xproperty.atom == m_netWmName
                              || e.xproperty.atom == XA_WM_NAME))
                consider(e.xproperty.window);
            break;
        case DestroyNotify:
            if (e.xdestroywindow.window != m_target)
                m_windows.erase(e.xdestroywindow.window);
            break;
        default:
            if (e.type == m_damageEvent + XDamageNotify) {
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
                auto it = m_windows.find(d.drawable);
                if (it == m_windows.end())
                    break;
                // Asks for the next notification; the region itself is of no interest.
                XDamageSubtract(m_dpy, d.damage, None, None);
                Watched& w = it->second;
                if (w.mappedAt < 0)
                    break; // drawing into an unmapped window shows nothing yet
                if (getenv("XWATCH_TRACE"))
                    std::fprintf(stderr, "damage %.1f %dx%d+%d+%d of %dx%d\n", t, d.area.width, d.area.height, d.area.x,
                                 d.area.y, d.geometry.width, d.geometry.height);
                if (w.firstPaint < 0)
                    w.firstPaint = t;
                w.lastPaint = t;
            }
            break;
        }
    }

private:
    void track(Window w)
    {
        if (m_windows.count(w))
            return;
        XSelectInput(m_dpy, w, PropertyChangeMask);
        Watched state;
        state.damage = XDamageCreate(m_dpy, w, getenv("XWATCH_TRACE") ? XDamageReportRawRectangles : XDamageReportNonEmpty);
        m_windows.emplace(w, state);
    }

    void consider(Window w)
    {
        auto it = m_windows.find(w);
        if (m_target || it == m_windows.end() || it->second.mappedAt < 0)
            return;
        const long pid = windowPid(w);
        if (pid <= 0 || !descendsFrom(pid_t(pid), m_child))
            return;
        if (!m_opt.title.empty() && windowTitle(w).find(m_opt.title) == std::string::npos)
            return;
        m_target = w;
        m_owner = pid_t(pid);
    }

    long windowPid(Window w)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(m_dpy, w, m_netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
                == Success
            && data && count == 1 && format == 32)
            pid = long(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    std::string windowTitle(Window w)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(m_dpy, w, m_netWmName, 0, 1024, False, m_utf8, &type, &format, &count, &after, &data)
                == Success
            && data && format == 8)
            title.assign(reinterpret_cast<char*>(data), count);
        if (data)
            XFree(data);
        if (!title.empty())
            return title;
        char* name = nullptr;
        if (XFetchName(m_dpy, w, &name) && name) {
            title = name;
            XFree(name);
        }
        return title;
    }

    Display* m_dpy;
    const Options& m_opt;
    int m_damageEvent;
    Atom m_netWmPid, m_netWmName, m_utf8;
    pid_t m_child = -1;
    std::map<Window, Watched> m_windows;
    Window m_target = 0;
    pid_t m_owner = -1;
};

int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0; // a window may vanish between its event and our request about it
}

pid_t launch(const Options& o, int xFd)
{
    const pid_t child = fork();
    if (child < 0) {
        std::perror("xwatch: fork");
        std::exit(2);
    }
    if (child == 0) {
        close(xFd);
        setpgid(0, 0); // its own group, so that helpers it starts end with it
        const int out = open(o.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        execvp(o.command[0], o.command.data());
        std::fprintf(stderr, "xwatch: cannot start %s: %s\n", o.command[0], std::strerror(errno));
        _exit(127);
    }
    setpgid(child, child);
    return child;
}

void terminate(pid_t child)
{
    kill(-child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(20000);
    }
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    const Options opt = parse(argc, argv);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "xwatch: cannot open display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "xwatch: the X server has no DAMAGE extension\n");
        return 2;
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(dpy, &major, &minor);
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    const int xFd = ConnectionNumber(dpy);
    Watcher watcher(dpy, opt, damageEvent);
    const double start = nowMs();
    const pid_t child = launch(opt, xFd);
    watcher.setChild(child);

    const double deadline = start + opt.timeoutS * 1000.0;
    const int sampleMs = 20;
    // (time, CPU ns) samples since the first paint; idle is the start of the first stretch of
    // --idle-ms over which the program used less than 1% of one core (a caret blink or a clock
    // tick is not work).
    std::deque<std::pair<double, long long>> samples;
    const long long quietNs = (long long)(opt.idleMs) * 10000; // 1% of the stretch
    double idleAt = -1;
    long long paintCpu = -1, idleCpu = -1;
    bool exited = false;
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            watcher.handle(e, nowMs() - start);
        }
        const double t = nowMs() - start;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            exited = true;
            break;
        }
        const Watched* w = watcher.targetState();
        const bool painted = w && w->firstPaint >= 0;
        if (painted) {
            const long long cpu = cpuNs(watcher.owner());
            if (cpu < 0)
                break;
            if (paintCpu < 0)
                paintCpu = cpu;
            samples.emplace_back(t, cpu);
            // Keep the newest sample that is at least a stretch old as the stretch's start.
            while (samples.size() > 2 && samples[1].first <= t - opt.idleMs)
                samples.pop_front();
            if (samples.front().first <= t - opt.idleMs && cpu - samples.front().second < quietNs) {
                idleAt = std::max(samples.front().first, w->firstPaint);
                idleCpu = samples.front().second;
                break;
            }
        }
        if (nowMs() > deadline)
            break;
        pollfd p{xFd, POLLIN, 0};
        poll(&p, 1, painted ? sampleMs : 100);
    }

    const Watched* w = watcher.targetState();
    const bool idle = idleAt >= 0;
    const long peak = idle ? peakKiB(watcher.owner()) : -1;
    if (idle && !opt.atIdle.empty() && std::system(opt.atIdle.c_str()) != 0)
        std::fprintf(stderr, "xwatch: %s failed\n", opt.atIdle.c_str());
    if (!exited)
        terminate(child);
    XCloseDisplay(dpy);
    if (!idle) {
        std::fprintf(stderr, "xwatch: %s\n",
                     exited         ? "the program ended before it went idle"
                     : !w           ? "no matching window was mapped in time"
                     : w->firstPaint < 0 ? "the window was never painted in time"
                                         : "the program did not go idle in time");
        return 1;
    }
    const std::string p = opt.prefix.empty() ? std::string() : opt.prefix + "_";
    std::printf("%smapped_ms %.1f\n", p.c_str(), w->mappedAt);
    std::printf("%spaint_ms %.1f\n", p.c_str(), w->firstPaint);
    std::printf("%slast_paint_ms %.1f\n", p.c_str(), w->lastPaint);
    std::printf("%sidle_ms %.1f\n", p.c_str(), idleAt);
    std::printf("%speak_kib %ld\n", p.c_str(), peak);
    // CPU time used by then (all threads): what the wall times cost when the machine is busy.
    std::printf("%spaint_cpu_ms %.1f\n", p.c_str(), double(paintCpu) / 1e6);
    std::printf("%sidle_cpu_ms %.1f\n", p.c_str(), double(idleCpu) / 1e6);
    return 0;
}
