"""Orca, the screen reader, on a private desktop: a private Xvfb with openbox,
a private session bus (whose accessibility bus D-Bus starts), speech
dispatcher with a private configuration that speaks through its dummy module,
and Orca with its user settings in a private folder. What Orca speaks and
brailles is read from its own debug log, line by line as it writes it: the
log goes to a pseudo-terminal, which Python writes a line at a time (to a file
it would write in blocks of 8 KiB, and the last words said could wait there
for minutes).
"""
import codecs
import os
import re
import subprocess
import threading
import tty

import sessions
import xtools

# A line Orca logs for each utterance and each braille line: "HH:MM:SS.ffffff -
# SPEECH OUTPUT: 'text' {voice}" and "... - BRAILLE LINE:  'text'". A text of
# several lines goes on in lines indented by 18 blanks.
SPEECH = re.compile(r"^[\d:.]+ - SPEECH OUTPUT: '(.*)'\s*[\[{].*$", re.S)
BRAILLE = re.compile(r"^[\d:.]+ - BRAILLE LINE:  '(.*)'$", re.S)
CONTINUED = " " * 18


class Log:
    """Orca's debug log as it is written, kept whole in memory: entries (a
    line with its continuation lines) and the position a step starts from."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        # Bytes as Orca writes them: no echo, no newline turned into CR LF.
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.entries = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        decoder = codecs.getincrementaldecoder("utf-8")("replace")
        pending = ""
        while True:
            try:
                chunk = os.read(self.master, 1 << 16)
            except OSError:
                return
            if not chunk:
                return
            pending += decoder.decode(chunk)
            *lines, pending = pending.split("\n")
            with self.lock:
                for line in lines:
                    if line.startswith(CONTINUED) and self.entries:
                        self.entries[-1] += "\n" + line[len(CONTINUED):]
                    else:
                        self.entries.append(line)

    def mark(self):
        with self.lock:
            return len(self.entries)

    def since(self, mark):
        with self.lock:
            return self.entries[mark:]

    def close(self):
        os.close(self.slave)
        os.close(self.master)


def spoken(entries):
    return [m.group(1) for m in map(SPEECH.match, entries) if m]


def brailled(entries):
    return [m.group(1) for m in map(BRAILLE.match, entries) if m]


class Desktop(sessions.Session):
    """Xvfb, openbox and a session bus; speech dispatcher and Orca on it; the
    program is started by start_program()."""

    def __init__(self, name="orca"):
        super().__init__(name)
        self.display = self.start_xvfb()
        self.program_display = self.input_display = self.display
        bus_address = self.first_line(["dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=FD"],
                                      sessions.base_environment(HOME=self.temp))
        self.env = sessions.base_environment(
            DISPLAY=self.display, HOME=self.temp, DBUS_SESSION_BUS_ADDRESS=bus_address,
            XDG_RUNTIME_DIR=self.runtime_dir(os.getuid()), XDG_CONFIG_HOME=os.path.join(self.temp, "config"),
            XDG_DATA_HOME=os.path.join(self.temp, "data"), XDG_CACHE_HOME=os.path.join(self.temp, "cache"))
        # The accessibility bridge is loaded by every GTK program here.
        del self.env["NO_AT_BRIDGE"]
        self.desktop = self.spawn(["openbox"], self.env)
        x = xtools.Connection(self.display)
        try:
            if not xtools.wait_for(lambda: not self.alive() or x.manages_windows()) or not self.alive():
                raise sessions.Failure(f"openbox did not start:\n{self.log_tail()}")
        finally:
            x.close()
        self.speech_dispatcher()
        self.output = Log()
        mark = self.output.mark()
        self.orca = self.spawn(["orca", "--user-prefs", os.path.join(self.temp, "orca"),
                                "--debug-file", self.output.path], self.env)
        # Orca's first words: it has started and listens.
        if not xtools.wait_for(lambda: spoken(self.output.since(mark)) or self.orca.poll() is not None, 60) or \
                self.orca.poll() is not None:
            raise sessions.Failure(f"Orca did not start:\n{self.log_tail()}")

    def first_line(self, argv, env):
        """Starts a server that writes its address on the descriptor FD."""
        read_end, write_end = os.pipe()
        self.processes.append(subprocess.Popen([a.replace("FD", str(write_end)) for a in argv], env=env,
                                               pass_fds=[write_end], stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            line = answer.readline().strip()
        if not line:
            raise sessions.Failure(f"{argv[0]} did not start")
        return line

    def speech_dispatcher(self):
        """Speech dispatcher's own configuration, found where a user's would be:
        its dummy module only, which needs no synthesizer and no sound card."""
        folder = os.path.join(self.temp, "config", "speech-dispatcher")
        os.makedirs(folder)
        with open(os.path.join(folder, "speechd.conf"), "w", encoding="utf-8") as f:
            f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                    f'LogDir "{self.temp}"\nTimeout 0\n')

    def start_program(self, program, stderr):
        """The program with GTK's accessibility modules, as a screen-reader user's session starts it."""
        env = dict(self.env, GTK_MODULES="gail:atk-bridge")
        return subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=stderr)

    def alive(self):
        """openbox runs, and Orca once started."""
        orca = getattr(self, "orca", None)
        return super().alive() and (orca is None or orca.poll() is None)

    def stop(self):
        super().stop()
        if hasattr(self, "output"):
            self.output.close()
