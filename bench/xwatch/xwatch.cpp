// Starts a program and times it from the outside, as a user sees it, without disturbing it:
//   xwatch [--title TEXT] [--idle-ms N] [--timeout S] [--prefix NAME] [--log FILE] [--at-idle SHELL-COMMAND]
//          [--first-key] [--keys N] -- COMMAND [ARG...]
// Prints, in ms from the fork that starts COMMAND:
//   NAME_mapped_ms  its top-level window is mapped
//   NAME_paint_ms   the first drawing into that window after the map (DAMAGE extension)
//   NAME_last_paint_ms  the last drawing seen up to the end of that idle stretch
//   NAME_idle_ms    the start of the first stretch of --idle-ms (default 300) after the first paint
//                   in which its threads used less than 1% of a core (/proc, exact CPU times)
//   NAME_peak_kib   its peak resident memory (VmHWM) when idle
//   NAME_paint_cpu_ms, NAME_idle_cpu_ms  the CPU time its threads had used by the first paint
//                   (read just after the paint was seen) and by the idle moment
//   NAME_first_key_ms  (--first-key) when the first key typed after the first paint was answered:
//                   from the first paint on, Shift+Right goes to the window every 50 ms; the first
//                   one that reaches an editor selects a character, and the program takes the
//                   PRIMARY selection, which xwatch held until then (seen through XFIXES). The
//                   program is then also waited for to go idle.
//   NAME_key_median_ms, NAME_key_p95_ms, NAME_key_max_ms  (--keys N) once idle, N keys are typed
//                   one by one ("i = 0;" and Return, over and over); each is timed from the key
//                   press to the first drawing into the window after it, and the next key follows
//                   when the window has not drawn for 60 ms.
// Keys go through the XTEST extension to the window, which is given the input focus first (there
// is no window manager to do so).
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
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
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
    bool firstKey = false;
    int keys = 0;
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
                 "[--log FILE] [--at-idle SHELL-COMMAND] [--first-key] [--keys N] -- COMMAND [ARG...]\n",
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
        else if (a == "--first-key")
            o.firstKey = true;
        else if (a == "--keys")
            o.keys = std::atoi(value("--keys"));
        else
            usage(("unknown option " + a).c_str());
    }
    for (; i < argc; ++i)
        o.command.push_back(argv[i]);
    if (o.command.empty())
        usage("no command");
    o.command.push_back(nullptr);
    if (o.idleMs <= 0 || o.timeoutS <= 0 || o.keys < 0)
        usage("--idle-ms and --timeout must be positive, --keys not negative");
    if (o.firstKey && o.keys > 0)
        usage("--first-key and --keys do not go together (the first keys change the text)");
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
    double markAt = -1;          // a key was pressed then
    double paintAfterMark = -1;  // the first drawing since
};


class Watcher {
public:
    Watcher(Display* dpy, const Options& o, int damageEvent) : m_dpy(dpy), m_opt(o), m_damageEvent(damageEvent)
    {
        m_netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
        m_netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    }

    // The PRIMARY selection is watched from now on (XFIXES); `own` holds it until someone takes it.
    void watchPrimary(int fixesEvent, Window own)
    {
        m_fixesEvent = fixesEvent;
        m_primaryOwn = own;
    }
    double primaryTakenAt() const { return m_primaryTakenAt; }
    // From now on the next drawing into the target is noted (paintAfterMark).
    void mark(double t)
    {
        auto it = m_windows.find(m_target);
        if (it != m_windows.end()) {
            it->second.markAt = t;
            it->second.paintAfterMark = -1;
        }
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
            if (m_fixesEvent >= 0 && e.type == m_fixesEvent + XFixesSelectionNotify) {
                const auto& n = reinterpret_cast<const XFixesSelectionNotifyEvent&>(e);
                if (n.selection == XA_PRIMARY && n.owner != m_primaryOwn && m_primaryTakenAt < 0)
                    m_primaryTakenAt = t;
            } else if (e.type == m_damageEvent + XDamageNotify) {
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
                if (w.markAt >= 0 && w.paintAfterMark < 0)
                    w.paintAfterMark = t;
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
    int m_fixesEvent = -1;
    Window m_primaryOwn = 0;
    double m_primaryTakenAt = -1;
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

void typeKey(Display* dpy, KeySym sym, KeySym modifier = NoSymbol)
{
    const KeyCode code = XKeysymToKeycode(dpy, sym);
    const KeyCode mod = modifier == NoSymbol ? 0 : XKeysymToKeycode(dpy, modifier);
    if (mod)
        XTestFakeKeyEvent(dpy, mod, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    if (mod)
        XTestFakeKeyEvent(dpy, mod, False, CurrentTime);
    XFlush(dpy);
}

// Handles X events until `done()` holds (true) or `untilMs` after the start has passed (false).
template <class Done>
bool pumpUntil(Display* dpy, Watcher& watcher, double start, double untilMs, Done done)
{
    const int fd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            watcher.handle(e, nowMs() - start);
        }
        if (done())
            return true;
        const double left = untilMs - (nowMs() - start);
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, int(std::min(left, 20.0)) + 1);
    }
}

// Types `count` keys one by one into the target window; the time from each key to the window's
// next drawing, in ms (a key that brought no drawing within 5 s counts as 5000).
std::vector<double> typeKeys(Display* dpy, Watcher& watcher, double start, int count)
{
    static const KeySym text[] = {XK_i, XK_space, XK_equal, XK_space, XK_0, XK_semicolon, XK_Return};
    XSetInputFocus(dpy, watcher.target(), RevertToParent, CurrentTime);
    std::vector<double> latencies;
    for (int k = 0; k < count; ++k) {
        // The window has settled: no drawing for 60 ms (or 2 s have passed).
        const double settleEnd = nowMs() - start + 2000;
        for (;;) {
            const double since = nowMs() - start;
            watcher.mark(since);
            const bool drew = pumpUntil(dpy, watcher, start, std::min(since + 60, settleEnd),
                                        [&] { return watcher.targetState()->paintAfterMark >= 0; });
            if (!drew || nowMs() - start >= settleEnd)
                break;
        }
        const double pressed = nowMs() - start;
        watcher.mark(pressed);
        typeKey(dpy, text[size_t(k) % (sizeof text / sizeof text[0])]);
        const bool drew = pumpUntil(dpy, watcher, start, pressed + 5000,
                                    [&] { return watcher.targetState()->paintAfterMark >= 0; });
        latencies.push_back(drew ? watcher.targetState()->paintAfterMark - pressed : 5000);
        if (getenv("XWATCH_TRACE"))
            std::fprintf(stderr, "key %d: %.2f ms\n", k, latencies.back());
    }
    return latencies;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest value with at least p of the values at or below it.
    size_t rank = size_t(std::ceil(p * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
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
    const int xFd = ConnectionNumber(dpy);
    Watcher watcher(dpy, opt, damageEvent);
    if (opt.firstKey) {
        int fixesEvent = 0, fixesError = 0;
        if (!XFixesQueryExtension(dpy, &fixesEvent, &fixesError)) {
            std::fprintf(stderr, "xwatch: the X server has no XFIXES extension\n");
            return 2;
        }
        const Window own = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(dpy, XA_PRIMARY, own, CurrentTime);
        XFixesSelectSelectionInput(dpy, DefaultRootWindow(dpy), XA_PRIMARY, XFixesSetSelectionOwnerNotifyMask);
        watcher.watchPrimary(fixesEvent, own);
    }
    XSync(dpy, False);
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
    double nextKeyAt = -1;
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
            if (paintCpu < 0) {
                paintCpu = cpu;
                if (opt.firstKey) {
                    XSetInputFocus(dpy, watcher.target(), RevertToParent, CurrentTime);
                    nextKeyAt = t;
                }
            }
            const bool keyAnswered = watcher.primaryTakenAt() >= 0;
            if (opt.firstKey && !keyAnswered && t >= nextKeyAt) {
                typeKey(dpy, XK_Right, XK_Shift_L);
                nextKeyAt = t + 50;
            }
            samples.emplace_back(t, cpu);
            // Keep the newest sample that is at least a stretch old as the stretch's start.
            while (samples.size() > 2 && samples[1].first <= t - opt.idleMs)
                samples.pop_front();
            if (samples.front().first <= t - opt.idleMs && cpu - samples.front().second < quietNs
                && (!opt.firstKey || keyAnswered)) {
                idleAt = std::max(samples.front().first, w->firstPaint);
                idleCpu = samples.front().second;
                break;
            }
        }
        if (nowMs() > deadline)
            break;
        pollfd p{xFd, POLLIN, 0};
        poll(&p, 1, painted ? sampleMs : 100); // X events end the wait at once
    }

    const bool idle = idleAt >= 0;
    const std::vector<double> latencies = idle && !exited ? typeKeys(dpy, watcher, start, opt.keys) : std::vector<double>();
    const Watched* w = watcher.targetState();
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
    if (opt.firstKey)
        std::printf("%sfirst_key_ms %.1f\n", p.c_str(), watcher.primaryTakenAt());
    if (opt.keys > 0) {
        std::printf("%skey_median_ms %.2f\n", p.c_str(), percentile(latencies, 0.5));
        std::printf("%skey_p95_ms %.2f\n", p.c_str(), percentile(latencies, 0.95));
        std::printf("%skey_max_ms %.2f\n", p.c_str(), percentile(latencies, 1.0));
    }
    return 0;
}
