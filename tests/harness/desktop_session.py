# SPDX-License-Identifier: MIT
"""The one desktop harness: every desktop that a test or a benchmark needs,
on Linux and for Wine, is started and stopped here. A private desktop is a
virtual X display with a window manager, or a headless Wayland compositor; a
D-Bus session with its accessibility bus; and the programs started on it.

Everything is started by this module and torn down by it, even when a test
fails or the run is interrupted, so no display or bus outlives the run.

Python tests use DesktopSession as a context manager. Everything else calls
this file as a program:

  desktop_session.py start [OPTIONS] FOLDER
      starts a desktop that outlives the call, writes its variables to
      FOLDER/environment (NAME=VALUE lines) and returns once it is ready:
      a CTest fixture's set-up
  desktop_session.py stop FOLDER
      stops the desktop that start left in FOLDER: the fixture's clean-up
  desktop_session.py windows [--title TITLE] [--pid PID]
      prints the X windows shown on the desktop that DISPLAY names, one
      "ID TITLE" a line: those titled exactly TITLE, of the process PID
  desktop_session.py bring-to-front [--within SECONDS] WINDOW
      has the window manager activate an X window, and fails when it is not
      the active one within SECONDS
  desktop_session.py click-close-box WINDOW
      clicks the close box of an X window on the desktop that DISPLAY names
OPTIONS: --screen WIDTHxHEIGHTxDEPTH, --wayland, --no-window-manager, --no-buses.
"""

import argparse
import ctypes
import os
import re
import secrets
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import tty

from waiting import wait_until

SCREEN_SIZE = "1280x800x24"
START_DEADLINE = 20.0
STOP_DEADLINE = 5.0

_libc = ctypes.CDLL(None)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    """Runs in each child before exec: if the test process dies, so does the child."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def _read_line_from_fd(fd, deadline_seconds, what):
    data = b""
    ended = False

    def line_or_end():
        nonlocal data, ended
        if select.select([fd], [], [], 0)[0]:
            chunk = os.read(fd, 256)
            ended = not chunk
            data += chunk
        return ended or data.endswith(b"\n")

    wait_until(line_or_end, deadline_seconds, f"{what} to report")
    if ended:
        raise RuntimeError(f"{what} ended before reporting ({data!r})")
    return data.decode().strip()


class DesktopSession:
    """Use as a context manager; env then holds what a client of the display
    and the buses needs in its environment.

    wayland=True starts Debian's weston on its headless backend instead of
    Xvfb and openbox. It has no input devices: a test drives the program
    through the accessibility bus alone, and mouse, keyboard and screenshots
    are not available (has_input says so)."""

    def __init__(self, screen_size=SCREEN_SIZE, wayland=False, window_manager=True, buses=True):
        self._screen_size = screen_size
        self._window_manager = window_manager and not wayland
        self._buses = buses
        self._processes = []  # started in this order
        self._logs = []
        self._copiers = []  # (thread, stop event, descriptors)
        self._tmp = None
        self.env = None
        self.display = None
        self.wayland = wayland
        self.has_input = not wayland

    # -- life cycle ---------------------------------------------------------

    def __enter__(self):
        # A test runner that gives up sends SIGTERM: stop everything first.
        signal.signal(signal.SIGTERM, self._stop_on_signal)
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        tools = ("weston",) if self.wayland else ("Xvfb", "xauth", "openbox", "xdotool", "xprop", "xwininfo",
                                                  "import")
        if self._buses:
            tools += ("dbus-daemon", "dbus-send")
        for tool in tools:
            if shutil.which(tool) is None:
                raise RuntimeError(f"{tool} is missing: run scripts/install-deps")
        self._tmp = tempfile.mkdtemp(prefix="pzelvo-e2e-")
        runtime_dir = os.path.join(self._tmp, "runtime")
        os.mkdir(runtime_dir, 0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self._tmp,
            "XDG_RUNTIME_DIR": runtime_dir,
            "XDG_CONFIG_HOME": os.path.join(self._tmp, "config"),
            "XDG_CACHE_HOME": os.path.join(self._tmp, "cache"),
            "XDG_DATA_HOME": os.path.join(self._tmp, "data"),
            "XAUTHORITY": os.path.join(self._tmp, "Xauthority"),
        }
        if self.wayland:
            self._start_compositor()
        else:
            self._start_display()
        if self._buses:
            self._start_session_bus()
            self._start_accessibility_bus()
        else:
            # No bus at all: left unset, the D-Bus library would try to start
            # one for the display, and leaks memory doing so, which the
            # sanitizer builds report.
            self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={runtime_dir}/no-bus"
        if self._window_manager:
            # A real window manager: the close box, Alt+F4 and focus on mapping
            # come from it, as on a user's desktop.
            self._start_window_manager()

    def _stop_on_signal(self, signum, frame):
        self.close()
        signal.signal(signum, signal.SIG_DFL)
        os.kill(os.getpid(), signum)

    def close(self):
        """Stops what was started, newest first; safe to call more than once."""
        for process in reversed(self._processes):
            self._stop(process)
        self._processes.clear()
        for log in self._logs:
            log.close()
        self._logs.clear()
        for thread, stop, fds in self._copiers:
            stop.set()
            thread.join()
            for fd in fds:
                os.close(fd)
        self._copiers.clear()
        if self._tmp is not None:
            shutil.rmtree(self._tmp, ignore_errors=True)
            self._tmp = None
        signal.signal(signal.SIGTERM, signal.SIG_DFL)

    @staticmethod
    def _stop(process):
        if process.poll() is not None:
            return
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(process.pid, sig)
            except ProcessLookupError:
                return
            try:
                process.wait(timeout=STOP_DEADLINE)
                return
            except subprocess.TimeoutExpired:
                continue

    def _spawn(self, argv, pass_fds=(), env=None, **kwargs):
        # Each helper leads its own process group, so stopping it also stops
        # what it spawned (the bus launcher's private bus, activated services).
        process = subprocess.Popen(
            argv,
            env=env or self.env,
            stdin=subprocess.DEVNULL,
            pass_fds=pass_fds,
            process_group=0,
            preexec_fn=_die_with_parent,
            **kwargs,
        )
        self._processes.append(process)
        return process

    def _spawn_and_read_line(self, argv_writing_to, what):
        # Servers that announce where they listen (a display number, a bus
        # address) write one line to a descriptor named on their command line.
        read_end, write_end = os.pipe()
        try:
            self._spawn(
                argv_writing_to(write_end),
                pass_fds=(write_end,),
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
            os.close(write_end)
            write_end = None
            return _read_line_from_fd(read_end, START_DEADLINE, what)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    # -- the pieces ---------------------------------------------------------

    def _start_display(self):
        # The server reads every cookie in its authority file regardless of the
        # display named there; the client entry is added once the number is known.
        cookie = secrets.token_hex(16)
        auth = self.env["XAUTHORITY"]
        open(auth, "wb").close()
        subprocess.run(["xauth", "-q", "-f", auth, "add", ":0", "MIT-MAGIC-COOKIE-1", cookie], check=True)
        number = self._spawn_and_read_line(
            lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0", self._screen_size,
                        "-noreset", "-nolisten", "tcp", "-auth", auth],
            "Xvfb",
        )
        self.display = f":{number}"
        subprocess.run(["xauth", "-q", "-f", auth, "add", self.display, "MIT-MAGIC-COOKIE-1", cookie], check=True)
        self.env["DISPLAY"] = self.display

    def _start_compositor(self):
        # The socket lies in the session's own XDG_RUNTIME_DIR; weston makes
        # it once it is ready for clients.
        socket = "wayland-pzelvo"
        width, height, _ = self._screen_size.split("x")
        self._spawn(["weston", "--backend=headless-backend.so", f"--socket={socket}", "--idle-time=0",
                     f"--width={width}", f"--height={height}"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        path = os.path.join(self.env["XDG_RUNTIME_DIR"], socket)
        wait_until(lambda: os.path.exists(path), START_DEADLINE, "weston to open its socket")
        self.display = socket
        self.env["WAYLAND_DISPLAY"] = socket

    def _start_session_bus(self):
        address = f"unix:dir={self.env['XDG_RUNTIME_DIR']}"
        bus = self._spawn_and_read_line(
            lambda fd: ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
                        f"--address={address}", f"--print-address={fd}"],
            "dbus-daemon",
        )
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus

    def _name_has_owner(self, name):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
            env=self.env, capture_output=True, text=True, timeout=STOP_DEADLINE,
        )
        return result.returncode == 0 and "boolean true" in result.stdout

    def _start_accessibility_bus(self):
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.access(launcher, os.X_OK):
            raise RuntimeError("at-spi2-core is missing: run scripts/install-deps")
        self._spawn([launcher, "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self._name_has_owner("org.a11y.Bus"), START_DEADLINE,
                   "the accessibility bus launcher")

    def _start_window_manager(self):
        self._spawn(["openbox", "--sm-disable"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def managing():
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                 capture_output=True, text=True, timeout=STOP_DEADLINE).stdout
            return "window id" in out

        wait_until(managing, START_DEADLINE, "openbox to manage the screen")

    # -- a screen reader ---------------------------------------------------------

    def start_screen_reader(self):
        """Starts speech-dispatcher with an espeak-ng voice and Orca on this
        session, every setting of theirs in the session's own folders, and
        returns the file in which Orca logs what it speaks.

        The voice plays into ALSA's null device, so no sound card is needed;
        a line "SPEECH OUTPUT: '...'" of the log is one utterance."""
        for tool in ("speech-dispatcher", "spd-say", "orca"):
            if shutil.which(tool) is None:
                raise RuntimeError(f"{tool} is missing: run scripts/install-deps")
        if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"):
            raise RuntimeError("speech-dispatcher-espeak-ng is missing: run scripts/install-deps")
        alsa_config = os.path.join(self._tmp, "asound.conf")
        with open(alsa_config, "w") as out:
            out.write("pcm.!default { type null }\n")
        config_dir = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", config_dir)
        log_dir = os.path.join(self._tmp, "speechd-log")
        os.mkdir(log_dir)
        with open(os.path.join(config_dir, "speechd.conf"), "a") as out:
            out.write('\nAudioOutputMethod "alsa"\n'
                      'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                      'DefaultModule espeak-ng\n')
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speechd.sock")
        # Orca untranslated, naming roles and states in English; the program
        # keeps its own settings.
        env = dict(self.env, ALSA_CONFIG_PATH=alsa_config, SPEECHD_ADDRESS=f"unix_socket:{socket}",
                   LANG="C.UTF-8", LC_ALL="C.UTF-8", GSETTINGS_BACKEND="memory")
        output = os.path.join(log_dir, "output")
        with open(output, "wb") as out:
            server = self._spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
                                  config_dir, "--communication-method", "unix_socket", "--socket-path", socket,
                                  "--log-dir", log_dir], env=env, stdout=out, stderr=subprocess.STDOUT)

        wait_until(lambda: server.poll() is not None or os.path.exists(socket), START_DEADLINE,
                   "speech-dispatcher to open its socket")
        if server.poll() is not None:
            with open(output, errors="replace") as out:
                raise RuntimeError(f"speech-dispatcher ended with {server.returncode}: {out.read()}")
        # One sentence spoken to its end proves the voice and the audio output.
        spoken = subprocess.run(["spd-say", "--wait", "--output-module", "espeak-ng", "ready"], env=env,
                                capture_output=True, text=True, timeout=START_DEADLINE)
        if spoken.returncode != 0:
            raise RuntimeError(f"speech-dispatcher cannot speak: {spoken.stderr.strip()}")
        prefs = os.path.join(self._tmp, "orca-prefs")
        os.mkdir(prefs)
        log = os.path.join(self._tmp, "orca-debug.out")
        self._spawn(["orca", "--user-prefs", prefs, "--debug-file", self._terminal_copied_to(log)],
                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return log

    def _terminal_copied_to(self, path):
        """The name of a pseudo-terminal whose output lands in the file at path
        line by line: a program that buffers what it writes to a file writes
        each line at once to a terminal."""
        reader, writer = os.openpty()
        tty.setraw(writer)  # no CR before each LF
        stop = threading.Event()

        def copy():
            with open(path, "wb") as out:
                while not stop.is_set():
                    ready, _, _ = select.select([reader], [], [], 0.1)
                    if ready:
                        out.write(os.read(reader, 65536))
                        out.flush()

        thread = threading.Thread(target=copy, daemon=True)
        thread.start()
        self._copiers.append((thread, stop, (reader, writer)))
        return os.ttyname(writer)

    # -- the program under test ----------------------------------------------

    def launch(self, argv, extra_env):
        """Starts the program with the session's environment plus extra_env."""
        env = dict(self.env)
        env.update(extra_env)
        log = tempfile.TemporaryFile(dir=self._tmp)
        process = self._spawn(argv, env=env,
                              stdout=log, stderr=subprocess.STDOUT)
        process.log = log
        self._logs.append(log)
        return process

    def scratch_dir(self):
        """A folder that goes with the session."""
        return self._tmp

    @staticmethod
    def program_output(process):
        process.log.flush()
        process.log.seek(0)
        return process.log.read().decode(errors="replace")

    # -- what a user does with mouse and keyboard ----------------------------

    def xdotool(self, *args):
        if not self.has_input:
            raise RuntimeError("the headless compositor has no mouse and no keyboard")
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=STOP_DEADLINE)

    def click_at(self, x, y, button="1"):
        self.xdotool("mousemove", str(x), str(y), "click", button)

    def press_keys(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "30", "--", text)

    def screenshot(self, path):
        if self.wayland:
            raise RuntimeError("weston lets no client take a screenshot unless started with --debug")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True,
                       timeout=START_DEADLINE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _output(self, *argv):
        """What an X tool prints, stripped; nothing when it fails, as xdotool
        does for a window that vanishes while it looks."""
        return subprocess.run(argv, env=self.env, capture_output=True, text=True,
                              timeout=STOP_DEADLINE).stdout.strip()

    def shown_windows(self, title=None, pid=None):
        """The X windows shown on the desktop as (id, title) pairs, oldest
        first: those titled exactly `title`, of the process `pid`, where given.
        A process's windows are those whose _NET_WM_PID names it; xdotool's
        search by process lists the root window too, which has none."""
        # xdotool's search narrows the list; the names it matches without
        # regard to case are read back and compared exactly.
        pattern = "" if title is None else "^" + re.sub(r"([][.^$*+?(){}|\\])", r"\\\1", title) + "$"
        search = ["xdotool", "search", "--onlyvisible", "--name", pattern]
        if pid is not None:
            search[2:2] = ["--pid", str(pid)]
        windows = []
        for window in self._output(*search).split():
            if pid is not None and self._output("xprop", "-id", window, "_NET_WM_PID") != \
                    f"_NET_WM_PID(CARDINAL) = {pid}":
                continue
            name = self._output("xdotool", "getwindowname", window)
            if title is None or name == title:
                windows.append((window, name))
        return windows

    def active_window(self, title):
        """The X window that has the focus, once it carries this title: the
        window manager activates a new window a moment after the program
        shows it, later still on a busy machine."""

        def titled_window():
            window = self._output("xdotool", "getactivewindow")
            name = self._output("xdotool", "getwindowname", window) if window else None
            if name != title:
                raise LookupError(f"the active window is titled {name!r}, not {title!r}")
            return window

        return wait_until(titled_window, START_DEADLINE, f"the active window {title!r}")

    def bring_to_front(self, window, deadline_seconds=START_DEADLINE):
        """Asks the window manager to activate the window until it is the
        active one: a request that comes while the window manager still
        maps the window, or while Wine hands the focus about, is dropped."""

        def active():
            if self._output("xdotool", "getactivewindow") == window:
                return True
            self._output("xdotool", "windowactivate", window)
            return False

        wait_until(active, deadline_seconds, f"window {window} to become active")

    def frame_extents(self, window):
        """The window manager's frame around a window: left, right, top, bottom."""
        out = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=self.env,
                             capture_output=True, text=True, timeout=STOP_DEADLINE).stdout
        if "=" not in out:
            raise LookupError(f"window {window} has no frame yet")
        return tuple(int(v) for v in out.split("=")[1].split(","))

    def work_area(self):
        """The screen's area less its panels, as the window manager announces
        it: x, y, width, height."""
        out = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], env=self.env,
                             capture_output=True, text=True, timeout=STOP_DEADLINE).stdout
        return tuple(int(v) for v in out.split("=")[1].split(",")[:4])

    def frame_geometry(self, window):
        """The window with the window manager's frame around it, in screen
        pixels: x, y, width, height; and the client area alone, likewise."""
        out = subprocess.run(["xwininfo", "-id", window], env=self.env,
                             capture_output=True, text=True, timeout=STOP_DEADLINE).stdout
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        client = (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                  int(values["Width"]), int(values["Height"]))
        left, right, top, bottom = self.frame_extents(window)
        x, y, width, height = client
        return (x - left, y - top, width + left + right, height + top + bottom), client

    def click_close_box(self, window, client_box=None):
        """Clicks the close box that the window manager draws at the right end
        of the title bar: a square as high as the title bar, within the frame.
        client_box is the window's client area as frame_geometry gives it,
        asked for here when not given."""
        if client_box is None:
            client_box = self.frame_geometry(window)[1]
        _, right, top, _ = self.frame_extents(window)
        x, y, width, _ = client_box
        self.click_at(x + width + right - top // 2, y - top // 2)

    @classmethod
    def attached(cls, env):
        """The desktop that another process started, as its variables name it:
        mouse, keyboard and window queries, without starting or stopping."""
        session = cls()
        session.env = dict(env)
        session.display = env.get("DISPLAY")
        return session


# -- the harness as a program --------------------------------------------------

def _session_from(arguments):
    return DesktopSession(arguments.screen, wayland=arguments.wayland,
                          window_manager=not arguments.no_window_manager, buses=not arguments.no_buses)


def _start(arguments):
    """Forks the process that holds the desktop: it leads a session of its
    own, so that the caller's end ends nothing of it, and keeps no descriptor
    of the caller's open, so that a test runner reading the caller's output
    sees it end. It stops the desktop and ends on SIGTERM."""
    os.makedirs(arguments.folder, exist_ok=True)
    environment_file = os.path.join(arguments.folder, "environment")
    for name in ("environment", "pid"):
        if os.path.exists(os.path.join(arguments.folder, name)):
            os.remove(os.path.join(arguments.folder, name))
    read_end, write_end = os.pipe()
    if os.fork() == 0:
        os.close(read_end)
        os.setsid()
        null = os.open(os.devnull, os.O_RDWR)
        for fd in (0, 1, 2):
            os.dup2(null, fd)
        try:
            session = _session_from(arguments).__enter__()
            with open(os.path.join(arguments.folder, "pid"), "w") as out:
                out.write(f"{os.getpid()}\n")
            with open(environment_file + ".new", "w") as out:
                out.writelines(f"{name}={value}\n" for name, value in session.env.items())
            os.rename(environment_file + ".new", environment_file)
            os.write(write_end, b"ready\n")
        except BaseException as error:  # the caller says why
            os.write(write_end, f"the desktop did not start: {error}\n".encode())
            os._exit(1)
        os.close(write_end)
        while True:
            signal.pause()
    os.close(write_end)
    try:
        line = _read_line_from_fd(read_end, 3 * START_DEADLINE, "the desktop")
    finally:
        os.close(read_end)
    if line != "ready":
        print(f"desktop_session.py start: {line}", file=sys.stderr)
        return 1
    return 0


def _stop(arguments):
    pid_file = os.path.join(arguments.folder, "pid")
    if not os.path.exists(pid_file):
        print(f"desktop_session.py stop: no desktop was started in {arguments.folder}", file=sys.stderr)
        return 1
    with open(pid_file) as lines:
        pid = int(lines.read())

    def gone():
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return True
        return False

    if not gone():
        os.kill(pid, signal.SIGTERM)
        wait_until(gone, 3 * STOP_DEADLINE, f"the desktop's process {pid} to end")
    for name in ("pid", "environment"):
        os.remove(os.path.join(arguments.folder, name))
    return 0


def _windows(arguments):
    for window, title in DesktopSession.attached(os.environ).shown_windows(arguments.title, arguments.pid):
        print(window, title)
    return 0


def _bring_to_front(arguments):
    try:
        DesktopSession.attached(os.environ).bring_to_front(arguments.window, arguments.within)
    except TimeoutError as error:
        print(f"desktop_session.py bring-to-front: {error}", file=sys.stderr)
        return 1
    return 0


def _click_close_box(arguments):
    DesktopSession.attached(os.environ).click_close_box(arguments.window)
    return 0


def main(argv):
    parser = argparse.ArgumentParser(prog="desktop_session.py", description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="what", required=True)
    start = commands.add_parser("start")
    start.add_argument("--screen", default=SCREEN_SIZE)
    start.add_argument("--wayland", action="store_true")
    start.add_argument("--no-window-manager", action="store_true")
    start.add_argument("--no-buses", action="store_true")
    start.add_argument("folder")
    commands.add_parser("stop").add_argument("folder")
    windows = commands.add_parser("windows")
    windows.add_argument("--title")
    windows.add_argument("--pid", type=int)
    bring_to_front = commands.add_parser("bring-to-front")
    bring_to_front.add_argument("--within", type=float, default=START_DEADLINE)
    bring_to_front.add_argument("window")
    commands.add_parser("click-close-box").add_argument("window")
    arguments = parser.parse_args(argv)
    return {"start": _start, "stop": _stop, "windows": _windows, "bring-to-front": _bring_to_front,
            "click-close-box": _click_close_box}[arguments.what](arguments)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
