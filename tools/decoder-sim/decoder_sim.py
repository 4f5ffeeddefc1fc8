#!/usr/bin/python3
"""Timing decoder simulator for rehearsals and the end-to-end tests.

Plays a KX2 decoder or a KX1 interface on one end of a socat pseudo-terminal
pair; the other end is the program's COM port (a Wine dosdevices link).

usage: decoder_sim.py --dir DIR [options]

DIR (created if needed) holds:
  port          link to the program's end of the pair: map it as the COM port
  device        link to the simulator's own end
  control       FIFO of commands, one per line (below)
  received.log  every byte received: "<epoch seconds> <hex bytes>" per read
  events.log    what happened: "<epoch seconds> <event> [details]", events:
                ready, rx identify, rx clock-reset, rx keep-alive,
                rx unknown HEX, tx identify-reply SERIAL, tx clock-echo,
                read-gap MS (reads watched: two reads more than 50 ms apart),
                tx passing TRANSPONDER [DECODER_MS], tx frame-start
                TRANSPONDER BYTES (a frame cut short for good), tx damaged
                TRANSPONDER HEX (a frame with bytes changed), tx bytes HEX,
                tx noise (a lone FF of a script),
                tx lost HEX (written while unplugged), unplugged, plugged,
                socat-restarted, ack ID, error ID MESSAGE
  status        written by the command "status": key=value lines (counts of
                what was received and sent, plugged, decoder_ms, port_unread:
                bytes the program has not read yet, port_line: the line
                settings the program set, e.g. "9600 8N1 rtscts=0 xonxoff=0";
                while reads are watched: reads_seen, read_gap_max_ms,
                sample_gap_max_ms, below)
  socat.log     socat's own log of every transfer between the two ends, with
                its time ("<" program to decoder, ">" decoder to program):
                the line as the program's side of the pair saw it
  sim.pid, socat.pid

options:
  --mode kx2|kx1|silent  kx2 (default): answers identify with its serial
                         number, echoes the clock reset, takes keep-alives
                         silently, sends 11-byte passing frames with decoder
                         times. kx1: answers nothing, sends two-byte
                         transponder numbers at real time. silent: answers
                         nothing and sends no passing.
  --serial N             KX2 serial number (default 4660 = 0x1234; 0x.. accepted)
  --reply-delay MS       KX2 answers (identify reply, clock echo) MS later
  --reply-split A,B,...  KX2 answers written in pieces of A, B, ... bytes,
                         as a USB adapter may hand them over
  --reply-gap MS         the time between two pieces of an answer (default 5)
  --baud N               what is sent goes out at the pace of an N baud line
                         (10 bits a byte: 960 bytes a second at 9600), one
                         write after the other, each whole once its last byte
                         is through; 0 (default): at once
  --laps T:FIRST:LAP:COUNT
                         after every clock reset, COUNT passings of transponder
                         T at decoder times FIRST, FIRST+LAP, ... ms, each sent
                         when the decoder clock reaches it (repeatable)
  --script FILE          after every clock reset, the passings of FILE, lines
                         "DECODER_MS TRANSPONDER" (# starts a comment); a
                         line "DECODER_MS noise" sends a lone FF then, as a
                         noise spike reads (event "tx noise")
  --unplugged            start with the device unplugged (no socat pair yet)
  --watch-pid PID        end when process PID is gone (the test that started it)
  --identify-delays      print, from DIR/socat.log, one line per identify
                         command the program sent: "COMMAND_TIME REPLY_TIME
                         DELAY_MS" (epoch seconds as socat logged them; "-"
                         when no whole reply followed), and end
  --program-identifies TRACE
                         print, from the program's own trace of its line
                         (BRENVIK_DECODER_TRACE) and DIR/socat.log, one line
                         per identify command the program wrote:
                         "WRITTEN READ WAIT_END LINE": when it wrote the
                         command, read the reply's last byte and ended its
                         wait, and when socat passed the reply on (epoch
                         seconds; "-" for none before the next command), and
                         end

commands (write a line to DIR/control; "ID:COMMAND" also writes "ack ID" to
events.log once done, or "error ID MESSAGE"):
  mode kx2|kx1|silent         change the model
  serial N                    change the serial number
  reply-delay MS              answer late from now on (0: at once)
  reply-split A,B,... [gap=MS] | reply-split off
                              answers in pieces from now on (gap default 5 ms)
  baud N                      pace what is sent at N baud from now on (0: off)
  passing T [MS [due]] [split=A,B,...] [gap=MS] [repeat=N] [cut=N] [delay=MS]
          [set=I:V,...]
                              send a passing of transponder T now (delay: MS
                              later; due: once the decoder clock reads MS, as
                              a real decoder does); KX2 frames
                              carry decoder time MS (default: the decoder clock
                              now); split writes the frame in pieces of A, B,
                              ... bytes, each gap ms (default 10) after the one
                              before it went out; repeat sends
                              it N times; cut sends only its first N bytes (a
                              frame start never finished; with a KX1, cut=1 is
                              the high byte alone); set damages the frame, byte
                              I (0 to 10) becoming V (e.g. set=6:1, an hours
                              byte of 1): logged as "tx damaged", no passing
  identify-passing T [split=A,B,...] [gap=MS]
                              the next identify reply (KX2) carries a passing
                              of T at the decoder clock right behind it, in
                              the same write (one USB packet) or in the pieces
                              of split (gap default 10 ms)
  stream SECONDS [first=T] [riders=N] [lap=MS]
                              passing frames back to back at line rate (baud,
                              9600 when off) for SECONDS: transponders T,
                              T+1, ... T+N-1 in turn (default 1001 and 20), the
                              k-th passing of each at decoder time k*lap + 10 ms
                              per rider before it (lap default 3000)
  watch-reads on|off          sample every millisecond how many bytes wait
                              unread at the program's end: each drop is a read
                              of the program (which reads at every timer tick
                              while a race runs); the status gets reads_seen,
                              read_gap_max_ms (the longest time between two
                              reads seen: a tick that found nothing to read is
                              not seen), read_gaps_over_50ms, unread_wait_max_ms
                              (the longest time bytes were seen waiting with no
                              read: the program did not read meanwhile) and
                              sample_gap_max_ms (the longest time between two
                              samples)
  laps T FIRST LAP COUNT [now]
                              like --laps, once: after the next clock reset, or
                              from the decoder clock now with "now"
  script FILE [now]           like --script, once (a clock reset repeated within
                              a second keeps them, on its own clock)
  clear-schedule              forget the passings not sent yet
  send HEX...                 send these bytes (e.g. "send FF FF FF 01 02 00 07";
                              "send 55": a stray byte alone)
  junk N                      send N bytes that hold no frame
  noise MS | noise off        a lone FF every MS ms from now on, through the
                              line like the rest (what a noise spike on an idle
                              line reads as); counted as noise_bytes in the
                              status, "noise on MS" and "noise off" in events.log
  unplug                      the device goes away: socat ends, so the
                              program's writes fail and its port cannot open
  plug                        the device comes back on the same link names
  status                      write DIR/status
  quit                        end (also on SIGTERM)

example (bash):
  decoder_sim.py --dir /tmp/sim --serial 0x1234 &
  ln -sfn /tmp/sim/port "$WINEPREFIX/dosdevices/com1"
  echo "1:laps 1234 5000 30000 3" > /tmp/sim/control; grep -q "ack 1" /tmp/sim/events.log
"""

import argparse
import ctypes
import errno
import fcntl
import heapq
from collections import deque
import os
import re
import select
import signal
import struct
import subprocess
import sys
import termios
import time
import tty

SOCAT = "socat"


def parse_number(text):
    return int(text, 0)


def parse_pieces(text):
    return [parse_number(p) for p in text.split(",")]


def parse_laps(laps_text):
    parts = laps_text.split(":")
    if len(parts) != 4:
        raise ValueError("laps: T:FIRST:LAP:COUNT")
    transponder, first, lap, count = (parse_number(p) for p in parts)
    return [(first + k * lap, transponder) for k in range(count)]


def read_script(path):
    """(ms, transponder) of each line; transponder None for "noise"."""
    passings = []
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            if len(line) != 2:
                raise ValueError("script line: DECODER_MS TRANSPONDER|noise")
            transponder = None if line[1] == "noise" else parse_number(line[1])
            passings.append((parse_number(line[0]), transponder))
    return passings


def kx2_frame(transponder, decoder_ms):
    """An 11-byte passing frame: FF FF FF F0, transponder, HH MM SS, count."""
    decoder_ms = max(0, int(decoder_ms))
    seconds, millis = divmod(decoder_ms, 1000)
    hours, rest = divmod(seconds, 3600)
    minutes, secs = divmod(rest, 60)
    # 46875 counts a second, 18661 at the full second: the smallest count
    # that the host's (count - 18661) * 256 / 12000 brings back to millis.
    count = 18661 + -(-millis * 12000 // 256)
    return bytes([0xFF, 0xFF, 0xFF, 0xF0, (transponder >> 8) & 0xFF, transponder & 0xFF,
                  hours & 0xFF, minutes, secs, count >> 8, count & 0xFF])


LINE_LOG_HEADER = re.compile(
    r"([<>]) (\d{4})/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d)\.(\d+)\s+length=(\d+)")


def socat_time(match):
    """Epoch seconds of a socat log header (socat logs local time)."""
    whole = time.mktime(tuple(int(match.group(k)) for k in range(2, 8)) + (0, 0, -1))
    digits = match.group(8)
    # socat 1.7.4 prints microseconds padded to nine digits.
    value = int(digits)
    if len(digits) > 6 and value < 1000000:
        return whole + value / 1e6
    return whole + value / 10.0 ** len(digits)


def line_log_streams(path):
    """The two directions of socat's log: for each, the bytes in order and
    the time socat passed each one on."""
    streams = {"<": (bytearray(), []), ">": (bytearray(), [])}
    current = None
    try:
        lines = open(path, "rb").read().decode("latin-1").splitlines()
    except OSError:
        lines = []
    for line in lines:
        match = LINE_LOG_HEADER.match(line)
        if match:
            current = (streams[match.group(1)], socat_time(match))
            continue
        if current is None or line.startswith("--"):
            current = None
            continue
        (data, times), at = current
        for token in line[:49].split():
            if len(token) == 2:
                data.append(int(token, 16))
                times.append(at)
    return streams


def identify_delays(path):
    """(command time, reply time or None) of every identify the program sent,
    as socat passed them on: the program wrote the command no later than
    socat took it, and read the reply no earlier than socat handed it over,
    so the difference is the least the program waited."""
    streams = line_log_streams(path)
    commands, command_times = streams["<"]
    replies, reply_times = streams[">"]
    reply_ends = []
    at = replies.find(b"\xff\xff\xff\x01\x02")
    while at >= 0:
        if at + 7 <= len(replies):
            reply_ends.append(reply_times[at + 6])
        at = replies.find(b"\xff\xff\xff\x01\x02", at + 1)
    found = []
    at = commands.find(b"\xff\xff\xff\x01\x02")
    while at >= 0:
        sent = command_times[at + 4]
        later = [t for t in reply_ends if t >= sent]
        found.append((sent, later[0] if later else None))
        at = commands.find(b"\xff\xff\xff\x01\x02", at + 1)
    return found


def program_identifies(trace_path, socat_path):
    """(written, read, wait end, line) of each identify command the program
    wrote, from its trace: the reply read by the program, else None."""
    streams = {"write": (bytearray(), []), "read": (bytearray(), [])}
    wait_ends = []
    try:
        lines = open(trace_path, encoding="latin-1").read().splitlines()
    except OSError:
        lines = []
    for line in lines:
        words = line.split()
        if len(words) < 2:
            continue
        at = float(words[0])
        if words[1] in streams:
            data, times = streams[words[1]]
            for token in words[2:]:
                data.append(int(token, 16))
                times.append(at)
        elif words[1] == "wait-end":
            wait_ends.append(at)

    def ends(data, times, start, length):
        found, at = [], data.find(start)
        while at >= 0:
            if at + length <= len(data):
                found.append(times[at + length - 1])
            at = data.find(start, at + 1)
        return found

    written = [t for t in ends(*streams["write"], b"\xff\xff\xff\x01\x02", 5)]
    read = ends(*streams["read"], b"\xff\xff\xff\x01\x02", 7)
    replies, reply_times = line_log_streams(socat_path)[">"]
    line = ends(replies, reply_times, b"\xff\xff\xff\x01\x02", 7)
    found = []
    for k, sent in enumerate(written):
        until = written[k + 1] if k + 1 < len(written) else float("inf")

        def first(times, after=sent):
            later = [t for t in times if after <= t < until]
            return later[0] if later else None
        found.append((sent, first(read), first(wait_ends), first(line)))
    return found


class Simulator:
    def __init__(self, args):
        self.dir = os.path.abspath(args.dir)
        os.makedirs(self.dir, exist_ok=True)
        self.port_link = os.path.join(self.dir, "port")
        self.device_link = os.path.join(self.dir, "device")
        self.control_path = os.path.join(self.dir, "control")
        self.mode = args.mode
        self.serial = args.serial
        self.reply_delay = args.reply_delay / 1000.0
        self.reply_pieces = parse_pieces(args.reply_split) if args.reply_split else None
        self.reply_gap = args.reply_gap / 1000.0
        # The line: with a baud rate set, what is sent waits here for its
        # time on the wire, each write going out whole once its last byte
        # would be through (as a USB adapter hands over what it received).
        self.baud = args.baud
        self.line = deque()  # (bytes, event)
        self.line_next = 0.0  # when the first write of the line is through
        self.watch = None
        self.watch_result = None
        self.standing = []
        for laps_text in args.laps or []:
            self.standing += parse_laps(laps_text)
        if args.script:
            self.standing += read_script(args.script)
        self.watch_pid = args.watch_pid
        self.noise_every = 0.0  # seconds between two lone FF bytes; 0: none
        self.noise_next = 0.0
        self.reply_passing = None  # (transponder, pieces, gap) behind the next identify reply
        self.armed = []  # (decoder ms, transponder) waiting for the next clock reset
        # The passings the last clock reset scheduled, and when it came: a host
        # that misses the echo sends the reset again at its next tick, and the
        # race's passings then follow the clock of that reset.
        self.race_passings = []
        self.race_reset_at = None
        self.queue = []  # (due, order, bytes, event, scheduled)
        self.order = 0
        self.clock_base = time.monotonic()
        self.socat = None
        self.device = None
        self.plugged = False
        self.rx = bytearray()
        self.counts = {"identify": 0, "clock-reset": 0, "keep-alive": 0, "unknown-bytes": 0,
                       "rx-bytes": 0, "tx-passings": 0, "noise-bytes": 0}
        self.socat_log = os.path.join(self.dir, "socat.log")
        self.running = True
        self.received = open(os.path.join(self.dir, "received.log"), "a", buffering=1)
        self.events = open(os.path.join(self.dir, "events.log"), "a", buffering=1)
        if os.path.exists(self.control_path):
            os.unlink(self.control_path)
        os.mkfifo(self.control_path)
        # Read-write, so the FIFO never reports end of file between writers.
        self.control = os.open(self.control_path, os.O_RDWR | os.O_NONBLOCK)
        self.control_buffer = b""
        with open(os.path.join(self.dir, "sim.pid"), "w") as f:
            f.write("%d\n" % os.getpid())

    # ---- log ----

    def event(self, text):
        self.events.write("%.3f %s\n" % (time.time(), text))

    # ---- the socat pair ----

    def start_socat(self):
        for link in (self.port_link, self.device_link):
            if os.path.lexists(link):
                os.unlink(link)
        libc = ctypes.CDLL(None, use_errno=True)

        def die_with_parent():
            libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG

        # -x -v: socat logs every transfer with its time (socat.log).
        self.socat = subprocess.Popen(
            [SOCAT, "-x", "-v", "pty,raw,echo=0,link=" + self.device_link,
             "pty,raw,echo=0,link=" + self.port_link],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(self.socat_log, "a"),
            preexec_fn=die_with_parent)
        with open(os.path.join(self.dir, "socat.pid"), "w") as f:
            f.write("%d\n" % self.socat.pid)
        deadline = time.monotonic() + 5
        while not (os.path.exists(self.port_link) and os.path.exists(self.device_link)):
            if self.socat.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("socat did not make the pair")
            time.sleep(0.01)
        self.device = os.open(self.device_link, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        tty.setraw(self.device)

    def stop_socat(self):
        if self.device is not None:
            os.close(self.device)
            self.device = None
        if self.socat is not None:
            self.socat.terminate()
            try:
                self.socat.wait(3)
            except subprocess.TimeoutExpired:
                self.socat.kill()
                self.socat.wait()
            self.socat = None
        for link in (self.port_link, self.device_link):
            if os.path.lexists(link):
                os.unlink(link)

    def plug(self):
        if not self.plugged:
            self.start_socat()
            self.plugged = True
            self.event("plugged")

    def unplug(self):
        if self.plugged:
            self.stop_watching()
            self.stop_socat()
            self.plugged = False
            self.rx.clear()
            self.event("unplugged")

    # ---- sending ----

    def decoder_ms(self):
        return int((time.monotonic() - self.clock_base) * 1000)

    def later(self, delay, data, event, scheduled=False, rest=None):
        """data written after delay seconds; rest: the pieces that follow it
        (see send_pieces)."""
        heapq.heappush(self.queue, (time.monotonic() + delay, self.order, data, event, scheduled, rest))
        self.order += 1

    def drop_scheduled(self):
        self.queue = [item for item in self.queue if not item[4]]
        heapq.heapify(self.queue)

    def write(self, data, event, rest=None):
        if not self.plugged:
            self.event("tx lost " + data.hex(" ").upper())
            self.follow(rest)
            return
        if self.baud:
            if not self.line:
                self.line_next = max(self.line_next, time.monotonic()) + len(data) * self.byte_time()
            self.line.append((data, event, rest))
            return
        self.write_now(data, event)
        self.follow(rest)

    def write_now(self, data, event):
        try:
            os.write(self.device, data)
        except OSError as e:
            self.event("tx lost %s (%s)" % (data.hex(" ").upper(), e.strerror))
            return
        for text in event if isinstance(event, list) else [event]:
            if text:
                self.event(text)

    def byte_time(self):
        return 10.0 / (self.baud or 9600)

    def pump_line(self):
        """Writes what has been through the line by now, back to back."""
        now = time.monotonic()
        while self.line and self.line_next <= now:
            data, event, rest = self.line.popleft()
            if self.plugged:
                self.write_now(data, event)
            else:
                self.event("tx lost " + data.hex(" ").upper())
            self.follow(rest)
            if self.line:
                self.line_next += len(self.line[0][0]) * self.byte_time()

    def passing_bytes(self, transponder, decoder_ms):
        if self.mode == "kx2":
            return kx2_frame(transponder, decoder_ms), "tx passing %06d %d" % (transponder, decoder_ms)
        if self.mode == "kx1":
            return bytes([(transponder >> 8) & 0xFF, transponder & 0xFF]), "tx passing %06d" % transponder
        return None, None

    def send_pieces(self, data, event, pieces, gap, delay=0.0, scheduled=False):
        """data in pieces of the given sizes, each written gap seconds after
        the one before it went out (however late that was); the event goes
        with the last piece."""
        if not pieces:
            self.later(delay, data, event, scheduled)
            return
        if sum(pieces) != len(data) or min(pieces) < 1:
            raise ValueError("pieces must add up to %d" % len(data))
        chunks, start = [], 0
        for size in pieces:
            chunks.append(data[start:start + size])
            start += size
        self.follow((chunks, gap, event, scheduled), delay)

    def follow(self, rest, delay=None):
        """The next piece of rest, gap seconds from now (or after delay)."""
        if not rest:
            return
        chunks, gap, event, scheduled = rest
        following = (chunks[1:], gap, event, scheduled) if len(chunks) > 1 else None
        self.later(gap if delay is None else delay, chunks[0], None if following else event,
                   scheduled, following)

    def send_passing(self, transponder, decoder_ms=None, pieces=None, gap=0.01, delay=0.0,
                     scheduled=False, cut=None, damage=None):
        if decoder_ms is None:
            decoder_ms = self.decoder_ms()
        data, event = self.passing_bytes(transponder, decoder_ms)
        if data is None:
            return
        if damage:
            frame = bytearray(data)
            for index, value in damage:
                if not 0 <= index < len(frame):
                    raise ValueError("set: byte 0 to %d" % (len(frame) - 1))
                frame[index] = value & 0xFF
            data = bytes(frame)
            event = "tx damaged %06d %s" % (transponder, data.hex(" ").upper())
            self.send_pieces(data, event, pieces, gap, delay, scheduled)
            return
        if cut is not None:
            if not 1 <= cut < len(data):
                raise ValueError("cut must be 1 to %d" % (len(data) - 1))
            self.later(delay, data[:cut], "tx frame-start %06d %d" % (transponder, cut))
            return
        self.counts["tx-passings"] += 1
        self.send_pieces(data, event, pieces, gap, delay, scheduled)

    def answer(self, data, event):
        """A KX2 answer: late and in pieces as set."""
        pieces = self.reply_pieces if self.reply_pieces and sum(self.reply_pieces) == len(data) else None
        self.send_pieces(data, event, pieces, self.reply_gap, self.reply_delay)

    def stream(self, seconds, first, riders, lap):
        """Frames back to back at line rate for the given seconds."""
        if self.mode != "kx2":
            raise ValueError("stream needs mode kx2")
        if not self.baud:
            self.baud = 9600
        count = int(seconds * self.baud / 10 / 11)
        for k in range(count):
            rider, turn = k % riders, k // riders
            decoder_ms = (turn + 1) * lap + rider * 10
            self.send_passing(first + rider, decoder_ms)
        return count

    def schedule(self, passings):
        """Passings (and lone FF bytes) sent when the decoder clock reaches their times."""
        for decoder_ms, transponder in passings:
            wait = max(0.0, (decoder_ms - self.decoder_ms()) / 1000.0)
            if transponder is None:
                self.later(wait, b"\xff", "tx noise", scheduled=True)
            else:
                self.send_passing(transponder, decoder_ms, delay=wait, scheduled=True)

    # ---- receiving ----

    def on_command(self, kind, code):
        if kind == 0x01 and code == 0x02:
            self.counts["identify"] += 1
            self.event("rx identify")
            if self.mode == "kx2":
                reply = bytes([0xFF, 0xFF, 0xFF, 0x01, 0x02, (self.serial >> 8) & 0xFF, self.serial & 0xFF])
                event = "tx identify-reply %d" % self.serial
                if self.reply_passing:
                    transponder, pieces, gap = self.reply_passing
                    self.reply_passing = None
                    frame, passing = self.passing_bytes(transponder, self.decoder_ms())
                    self.counts["tx-passings"] += 1
                    self.send_pieces(reply + frame, [event, passing], pieces, gap, self.reply_delay)
                    return
                self.answer(reply, event)
        elif kind == 0x02 and code == 0x00:
            self.counts["clock-reset"] += 1
            self.event("rx clock-reset")
            if self.mode == "kx2":
                # A new race: what was scheduled for the previous one is dropped.
                now = time.monotonic()
                retried = (not self.armed and self.race_reset_at is not None
                           and now - self.race_reset_at < 1.0)
                if not retried:
                    self.race_passings = self.armed
                self.race_reset_at = now
                self.clock_base = now
                self.drop_scheduled()
                self.answer(bytes([0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00]), "tx clock-echo")
                self.schedule(self.race_passings + self.standing)
                self.armed = []
        elif kind == 0xE0 and code == 0x04:
            self.counts["keep-alive"] += 1
            self.event("rx keep-alive")
        else:
            self.unknown(bytes([0xFF, 0xFF, 0xFF, kind, code]))

    def unknown(self, data):
        self.counts["unknown-bytes"] += len(data)
        self.event("rx unknown " + data.hex(" ").upper())

    def take_received(self, data):
        self.received.write("%.3f %s\n" % (time.time(), data.hex(" ").upper()))
        self.counts["rx-bytes"] += len(data)
        self.rx += data
        while self.rx:
            if len(self.rx) >= 5 and self.rx[:3] == b"\xff\xff\xff":
                self.on_command(self.rx[3], self.rx[4])
                del self.rx[:5]
            elif b"\xff\xff\xff"[:len(self.rx)] == bytes(self.rx[:3]) and len(self.rx) < 5:
                break  # a command may still be coming
            else:
                self.unknown(bytes(self.rx[:1]))
                del self.rx[:1]

    def read_device(self):
        try:
            data = os.read(self.device, 4096)
        except OSError as e:
            if e.errno in (errno.EAGAIN, errno.EWOULDBLOCK):
                return
            data = b""
        if data:
            self.take_received(data)

    # ---- control ----

    def port_unread(self):
        """Bytes waiting at the program's end that it has not read yet."""
        try:
            fd = os.open(self.port_link, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        except OSError:
            return -1
        try:
            return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]
        finally:
            os.close(fd)

    def port_line(self):
        """The line settings the program gave its end, as "9600 8N1 rtscts=0 xonxoff=0"."""
        try:
            fd = os.open(self.port_link, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        except OSError:
            return "-"
        try:
            iflag, _, cflag, _, _, ospeed, _ = termios.tcgetattr(fd)
        finally:
            os.close(fd)
        speeds = {getattr(termios, n): n[1:] for n in dir(termios) if n[:1] == "B" and n[1:].isdigit()}
        bits = {termios.CS5: "5", termios.CS6: "6", termios.CS7: "7", termios.CS8: "8"}[cflag & termios.CSIZE]
        parity = "N" if not cflag & termios.PARENB else ("O" if cflag & termios.PARODD else "E")
        stop = "2" if cflag & termios.CSTOPB else "1"
        return "%s %s%s%s rtscts=%d xonxoff=%d" % (
            speeds.get(ospeed, "?"), bits, parity, stop, bool(cflag & termios.CRTSCTS),
            bool(iflag & (termios.IXON | termios.IXOFF)))

    # ---- the program's reads, seen from outside ----

    def start_watching(self):
        if self.watch is not None or not self.plugged:
            return
        fd = os.open(self.port_link, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        now = time.monotonic()
        self.watch = {"fd": fd, "unread": 0, "last_read": None, "last_sample": now,
                      "reads": 0, "read_gap": 0.0, "sample_gap": 0.0, "waiting_since": None,
                      "unread_wait": 0.0, "long_gaps": 0}

    def stop_watching(self):
        if self.watch is not None:
            os.close(self.watch["fd"])
            self.watch_result = self.watch
            self.watch = None

    def sample_reads(self):
        w = self.watch
        now = time.monotonic()
        unread = struct.unpack("i", fcntl.ioctl(w["fd"], termios.FIONREAD, b"\0\0\0\0"))[0]
        w["sample_gap"] = max(w["sample_gap"], now - w["last_sample"])
        w["last_sample"] = now
        if unread < w["unread"]:
            if w["last_read"] is not None:
                w["read_gap"] = max(w["read_gap"], now - w["last_read"])
                if now - w["last_read"] > 0.05:
                    w["long_gaps"] += 1
                    self.event("read-gap %.1f" % ((now - w["last_read"]) * 1000))
            w["last_read"] = now
            w["reads"] += 1
        # Bytes seen waiting from one sample to a later one with no read in
        # between: the program's timer did not tick meanwhile.
        if unread > 0 and w["waiting_since"] is None:
            w["waiting_since"] = now
        elif unread == 0 or unread < w["unread"]:
            w["waiting_since"] = now if unread > 0 else None
        if w["waiting_since"] is not None:
            w["unread_wait"] = max(w["unread_wait"], now - w["waiting_since"])
        w["unread"] = unread

    def write_status(self):
        lines = ["mode=%s" % self.mode, "serial=%d" % self.serial,
                 "plugged=%d" % self.plugged, "decoder_ms=%d" % self.decoder_ms(),
                 "reply_delay_ms=%d" % int(self.reply_delay * 1000),
                 "pending=%d" % len(self.queue), "armed=%d" % len(self.armed),
                 "port_unread=%d" % (self.port_unread() if self.plugged else -1),
                 "port_line=%s" % (self.port_line() if self.plugged else "-")]
        lines += ["%s=%d" % (k.replace("-", "_"), v) for k, v in sorted(self.counts.items())]
        w = self.watch or self.watch_result
        if w is not None:
            lines += ["reads_seen=%d" % w["reads"], "read_gap_max_ms=%.1f" % (w["read_gap"] * 1000),
                      "read_gaps_over_50ms=%d" % w["long_gaps"],
                      "unread_wait_max_ms=%.1f" % (w["unread_wait"] * 1000),
                      "sample_gap_max_ms=%.1f" % (w["sample_gap"] * 1000)]
        path = os.path.join(self.dir, "status")
        with open(path + ".new", "w") as f:
            f.write("\n".join(lines) + "\n")
        os.replace(path + ".new", path)

    def run_command(self, words):
        name, args = words[0], words[1:]
        options = dict(a.split("=", 1) for a in args if "=" in a)
        plain = [a for a in args if "=" not in a]
        if name == "mode":
            if plain[0] not in ("kx2", "kx1", "silent"):
                raise ValueError("mode kx2|kx1|silent")
            self.mode = plain[0]
        elif name == "serial":
            self.serial = parse_number(plain[0]) & 0xFFFF
        elif name == "reply-delay":
            self.reply_delay = parse_number(plain[0]) / 1000.0
        elif name == "reply-split":
            self.reply_pieces = None if plain[0] == "off" else parse_pieces(plain[0])
            self.reply_gap = parse_number(options.get("gap", "5")) / 1000.0
        elif name == "baud":
            self.baud = parse_number(plain[0])
        elif name == "stream":
            count = self.stream(float(plain[0]), parse_number(options.get("first", "1001")),
                                parse_number(options.get("riders", "20")),
                                parse_number(options.get("lap", "3000")))
            self.event("stream %d" % count)
        elif name == "watch-reads":
            if plain[0] == "on":
                self.watch_result = None
                self.start_watching()
            else:
                self.stop_watching()
        elif name == "passing":
            transponder = parse_number(plain[0])
            decoder_ms = parse_number(plain[1]) if len(plain) > 1 else None
            pieces = parse_pieces(options["split"]) if "split" in options else None
            gap = parse_number(options.get("gap", "10")) / 1000.0
            cut = parse_number(options["cut"]) if "cut" in options else None
            delay = parse_number(options.get("delay", "0")) / 1000.0
            if plain[2:] == ["due"] and decoder_ms is not None:
                delay = max(delay, (decoder_ms - self.decoder_ms()) / 1000.0)
            damage = [tuple(parse_number(v) for v in pair.split(":", 1))
                      for pair in options["set"].split(",")] if "set" in options else None
            for k in range(parse_number(options.get("repeat", "1"))):
                self.send_passing(transponder, decoder_ms, pieces, gap, delay, cut=cut,
                                  damage=damage)
        elif name == "identify-passing":
            pieces = parse_pieces(options["split"]) if "split" in options else None
            if pieces and (sum(pieces) != 18 or min(pieces) < 1):
                raise ValueError("pieces must add up to 18")
            self.reply_passing = (parse_number(plain[0]), pieces,
                                  parse_number(options.get("gap", "10")) / 1000.0)
        elif name == "laps":
            passings = parse_laps(":".join(plain[:4]))
            self.take_schedule(passings, plain[4:] == ["now"])
        elif name == "script":
            self.take_schedule(read_script(plain[0]), plain[1:] == ["now"])
        elif name == "clear-schedule":
            self.armed = []
            self.race_passings = []
            self.drop_scheduled()
        elif name == "send":
            self.later(0, bytes(int(h, 16) for h in plain), "tx bytes " + " ".join(plain).upper())
        elif name == "noise":
            if plain[0] == "off":
                self.noise_every = 0.0
                self.event("noise off")
            else:
                every = parse_number(plain[0])
                if every < 1:
                    raise ValueError("noise MS: at least 1 ms")
                self.noise_every = every / 1000.0
                self.noise_next = time.monotonic()
                self.event("noise on %d" % every)
        elif name == "junk":
            data = bytes((0x11 + 37 * k) % 0xF0 for k in range(parse_number(plain[0])))
            self.later(0, data, "tx bytes " + data.hex(" ").upper())
        elif name == "unplug":
            self.unplug()
        elif name == "plug":
            self.plug()
        elif name == "status":
            self.write_status()
        elif name == "quit":
            self.running = False
        else:
            raise ValueError("unknown command " + name)

    def take_schedule(self, passings, now):
        # A KX1 has no clock to reset: its passings run from now.
        if now or self.mode == "kx1":
            base = self.decoder_ms()
            self.schedule([(base + ms, t) for ms, t in passings])
        else:
            self.armed += passings

    def read_control(self):
        try:
            self.control_buffer += os.read(self.control, 4096)
        except BlockingIOError:
            return
        while b"\n" in self.control_buffer:
            line, self.control_buffer = self.control_buffer.split(b"\n", 1)
            line = line.decode("utf-8", "replace").strip()
            if not line:
                continue
            ident = None
            head = line.split(None, 1)[0]
            if ":" in head and head.split(":", 1)[0].isdigit():
                ident, line = line.split(":", 1)
                line = line.strip()
            try:
                self.run_command(line.split())
                if ident is not None:
                    self.event("ack " + ident)
            except Exception as e:  # a bad command must not end the device
                self.event("error %s %s" % (ident or "-", str(e) or type(e).__name__))

    # ---- main loop ----

    def run(self, unplugged):
        if not unplugged:
            self.plug()
        self.event("ready")
        while self.running:
            if self.watch_pid and not os.path.exists("/proc/%d" % self.watch_pid):
                break
            if self.plugged and self.socat.poll() is not None:
                # The pair must only go away by "unplug".
                self.plugged = False
                self.stop_socat()
                self.plug()
                self.event("socat-restarted")
            now = time.monotonic()
            while self.queue and self.queue[0][0] <= now:
                _, _, data, event, _, rest = heapq.heappop(self.queue)
                self.write(data, event, rest)
            if self.noise_every and self.noise_next <= now:
                # One byte however late the loop came: spikes, not a burst.
                if self.plugged:
                    self.write(b"\xff", None)
                    self.counts["noise-bytes"] += 1
                while self.noise_next <= now:
                    self.noise_next += self.noise_every
            self.pump_line()
            if self.watch is not None:
                self.sample_reads()
            timeout = 0.2
            if self.queue:
                timeout = max(0.0, min(timeout, self.queue[0][0] - time.monotonic()))
            if self.noise_every:
                timeout = max(0.0, min(timeout, self.noise_next - time.monotonic()))
            if self.line:
                timeout = max(0.0, min(timeout, self.line_next - time.monotonic()))
            if self.watch is not None:
                timeout = min(timeout, 0.001)
            fds = [self.control] + ([self.device] if self.plugged else [])
            try:
                ready, _, _ = select.select(fds, [], [], timeout)
            except InterruptedError:
                continue
            if self.control in ready:
                self.read_control()
            if self.plugged and self.device in ready:
                self.read_device()
        self.stop_watching()
        self.stop_socat()
        os.close(self.control)
        self.event("ended")


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
        usage=argparse.SUPPRESS, add_help=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--mode", choices=("kx2", "kx1", "silent"), default="kx2")
    parser.add_argument("--serial", type=parse_number, default=0x1234)
    parser.add_argument("--reply-delay", type=parse_number, default=0)
    parser.add_argument("--reply-split")
    parser.add_argument("--reply-gap", type=parse_number, default=5)
    parser.add_argument("--baud", type=parse_number, default=0)
    parser.add_argument("--identify-delays", action="store_true")
    parser.add_argument("--program-identifies")
    parser.add_argument("--laps", action="append")
    parser.add_argument("--script")
    parser.add_argument("--unplugged", action="store_true")
    parser.add_argument("--watch-pid", type=int)
    args = parser.parse_args()
    if args.program_identifies:
        for found in program_identifies(args.program_identifies, os.path.join(args.dir, "socat.log")):
            print(" ".join("-" if t is None else "%.6f" % t for t in found))
        return
    if args.identify_delays:
        for sent, reply in identify_delays(os.path.join(args.dir, "socat.log")):
            if reply is None:
                print("%.6f - -" % sent)
            else:
                print("%.6f %.6f %.1f" % (sent, reply, (reply - sent) * 1000))
        return
    for laps_text in args.laps or []:
        parse_laps(laps_text)
    sim = Simulator(args)

    def stop(signum, frame):
        sim.running = False

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    sim.run(args.unplugged)


if __name__ == "__main__":
    main()
