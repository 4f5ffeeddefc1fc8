#!/usr/bin/env bash
# The decoder simulator itself, without the program: what the race tests rely
# on (answers, frames and their decoder times, KX1 pairs and scripts with
# noise, split, cut, damaged, due and delayed frames, noise, a frame behind
# the identify reply, laps at real pace after the clock reset, unplug and
# plug on the same link names).
set -euo pipefail
: "${BRENVIK_SOURCE_DIR:?BRENVIK_SOURCE_DIR must name the source folder}"
dir=$(mktemp -d "${TMPDIR:-/tmp}/brenvik-decoder-sim-test.XXXXXX")
sim_pid=""
finish() {
  local status=$?
  [[ -n $sim_pid ]] && { kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; }
  ((status == 0)) || { echo "--- events.log" >&2; cat "$dir/events.log" >&2; }
  rm -rf "$dir"
  exit "$status"
}
trap finish EXIT

/usr/bin/python3 "$BRENVIK_SOURCE_DIR/tools/decoder-sim/decoder_sim.py" --dir "$dir" \
  --serial 513 --watch-pid $$ --laps 4660:300:250:3 >"$dir/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 1 100); do grep -qs ' ready$' "$dir/events.log" && break; sleep 0.05; done

# The program's side: commands out, bytes in, each read with its arrival time.
/usr/bin/python3 - "$dir" <<'PY'
import os, sys, time, tty

d = sys.argv[1]
seq = [0]

def fail(message):
    sys.exit("FAIL [decoder_sim_test]: " + message)

def command(text):
    seq[0] += 1
    with open(d + "/control", "w") as c:
        c.write("%d:%s\n" % (seq[0], text))
    for _ in range(200):
        events = open(d + "/events.log").read()
        if " ack %d\n" % seq[0] in events:
            return
        if " error %d " % seq[0] in events:
            fail("command refused: " + text)
        time.sleep(0.01)
    fail("no ack for " + text)

def open_port():
    fd = os.open(d + "/port", os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    tty.setraw(fd)
    return fd

def reads(fd, seconds):
    """The reads of the next seconds, as (time, bytes)."""
    got, end = [], time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            data = os.read(fd, 4096)
            if data:
                got.append((time.monotonic(), data))
        except BlockingIOError:
            pass
        time.sleep(0.002)
    return got

def decoder_clock():
    command("status")
    return int(dict(line.split("=", 1) for line in open(d + "/status").read().splitlines())["decoder_ms"])

def joined(chunks):
    return b"".join(data for _, data in chunks)

def decode(frame):
    """A passing frame as the decoder's documentation gives it."""
    if frame[:4] != b"\xff\xff\xff\xf0" or len(frame) != 11:
        fail("not a passing frame: " + frame.hex(" "))
    count = frame[9] * 256 + frame[10]
    fraction = int((count - 18661) * 256 / 12000)
    return frame[4] * 256 + frame[5], frame[6] * 3600000 + frame[7] * 60000 + frame[8] * 1000 + fraction

fd = open_port()
os.write(fd, bytes.fromhex("FF FF FF 01 02"))
if joined(reads(fd, 0.15)) != bytes.fromhex("FF FF FF 01 02 02 01"):
    fail("identify reply")

# Every millisecond of a second comes back from the frame as it was sent.
for ms in list(range(0, 1000, 7)) + [999, 3723456]:
    command("passing 1234 %d" % ms)
frames = joined(reads(fd, 0.4))
decoded = [decode(frames[i:i + 11]) for i in range(0, len(frames), 11)]
wanted = [(1234, ms) for ms in list(range(0, 1000, 7)) + [999, 3723456]]
if decoded != wanted:
    fail("frame times: %s" % [d for d, w in zip(decoded, wanted) if d != w][:5])

# A split frame arrives in its pieces, the gap apart.
command("passing 7 65500 split=5,6 gap=60")
pieces = reads(fd, 0.3)
if [len(p) for _, p in pieces] != [5, 6] or pieces[1][0] - pieces[0][0] < 0.04:
    fail("split frame: %s" % [(round(t, 3), p.hex()) for t, p in pieces])
if joined(pieces) != bytes.fromhex("FF FF FF F0 00 07 00 01 05 A4 73"):
    fail("split frame bytes")

# Late answers; junk holds no 0xFF.
command("reply-delay 150")
os.write(fd, bytes.fromhex("FF FF FF 01 02"))
early = joined(reads(fd, 0.1))
late = joined(reads(fd, 0.15))
if early or late != bytes.fromhex("FF FF FF 01 02 02 01"):
    fail("late reply: %s then %s" % (early.hex(" "), late.hex(" ")))
command("reply-delay 0")
command("junk 40")
junk = joined(reads(fd, 0.1))
if len(junk) != 40 or b"\xff" in junk:
    fail("junk: " + junk.hex(" "))

# Answers cut in two, as a USB adapter may hand them over.
command("reply-split 3,4 gap=40")
os.write(fd, bytes.fromhex("FF FF FF 01 02"))
pieces = reads(fd, 0.25)
if [p for _, p in pieces] != [bytes.fromhex("FF FF FF"), bytes.fromhex("01 02 02 01")] or \
        pieces[1][0] - pieces[0][0] < 0.02:
    fail("cut reply: %s" % [(round(t, 3), p.hex()) for t, p in pieces])
command("reply-split off")

# A frame start never finished.
command("passing 1234 5000 cut=5")
if joined(reads(fd, 0.1)) != bytes.fromhex("FF FF FF F0 04"):
    fail("frame start")
if " tx frame-start 001234 5\n" not in open(d + "/events.log").read():
    fail("frame start not logged")

# Noise: lone FF bytes, one every 10 ms at most (fewer when the simulator
# runs late, never a burst to catch up), until it is switched off.
on_at = time.monotonic()
command("noise 10")
spikes = joined(reads(fd, 0.3))
command("noise off")
on = time.monotonic() - on_at
spikes += joined(reads(fd, 0.05))
command("status")
status = dict(line.split("=", 1) for line in open(d + "/status").read().splitlines())
written = int(status["noise_bytes"])
if set(spikes) != {0xFF} or len(spikes) != written or not 10 <= written <= on / 0.01 + 1:
    fail("noise: %d bytes written in %.3f s, %d read: %s"
         % (written, on, len(spikes), spikes.hex()))
if joined(reads(fd, 0.1)):
    fail("noise after noise off")

# A damaged frame (an hours byte of 1), logged as no passing.
command("passing 1234 5000 set=6:1")
if joined(reads(fd, 0.1)) != bytes.fromhex("FF FF FF F0 04 D2 01 00 05 48 E5"):
    fail("damaged frame")
if " tx damaged 001234 FF FF FF F0 04 D2 01 00 05 48 E5\n" not in open(d + "/events.log").read():
    fail("damaged frame not logged")

# A passing sent once the decoder clock reads its time, and one sent later.
command("passing 1234 %d due" % (decoder_clock() + 150))
sent = time.monotonic()
chunks = reads(fd, 0.4)
if len(chunks) != 1 or not 0.1 < chunks[0][0] - sent < 0.3:
    fail("passing due: %s" % [(round(t - sent, 3), p.hex()) for t, p in chunks])
command("passing 1234 100 delay=150")
sent = time.monotonic()
chunks = reads(fd, 0.4)
if len(chunks) != 1 or not 0.1 < chunks[0][0] - sent < 0.3:
    fail("passing delayed: %s" % [(round(t - sent, 3), p.hex()) for t, p in chunks])

# At 9600 baud ten frames take 115 ms on the line, each written whole.
command("baud 9600")
command("passing 4660 1000 repeat=10")
chunks = reads(fd, 0.4)
if joined(chunks) != bytes.fromhex("FF FF FF F0 12 34 00 00 01 48 E5") * 10:
    fail("paced frames: %s" % joined(chunks).hex(" "))
if any(len(p) % 11 for _, p in chunks) or chunks[-1][0] - chunks[0][0] < 0.08:
    fail("pacing: %s" % [(round(t, 3), len(p)) for t, p in chunks])

# Frames back to back at line rate, two riders in turn, each read seen.
command("watch-reads on")
command("stream 0.25 first=7 riders=2 lap=3000")
frames = joined(reads(fd, 0.6))
decoded = [decode(frames[i:i + 11]) for i in range(0, len(frames), 11)]
if len(decoded) != 21 or decoded[:3] != [(7, 3000), (8, 3010), (7, 6000)]:
    fail("stream: %s" % decoded[:4])
command("watch-reads off")
command("status")
status = dict(line.split("=", 1) for line in open(d + "/status").read().splitlines())
if int(status.get("reads_seen", "0")) < 5 or "read_gap_max_ms" not in status:
    fail("reads watched: %s" % status)
command("baud 0")

# The clock reset: the echo, then the laps of --laps at real pace.
os.write(fd, bytes.fromhex("FF FF FF 02 00"))
reset = time.monotonic()
chunks = reads(fd, 1.0)
if chunks[0][1] != bytes.fromhex("FF FF FF 02 00 00 00"):
    fail("clock echo")
laps = [(t - reset, decode(data)) for t, data in chunks[1:]]
if [p for _, p in laps] != [(4660, 300), (4660, 550), (4660, 800)]:
    fail("laps: %s" % laps)
if any(abs(t - ms / 1000.0) > 0.06 for t, (_, ms) in laps):
    fail("laps not at real pace: %s" % laps)

# KX1: bare pairs.
command("mode kx1")
command("passing 1234")
if joined(reads(fd, 0.1)) != bytes.fromhex("04 D2"):
    fail("KX1 pair")
# A script of a KX1 runs from now; its noise lines are lone FF bytes, each
# written at its time before the pair it precedes.
with open(d + "/noisy-script.txt", "w") as f:
    f.write("100 noise\n130 1235  # a spike 30 ms before the pair\n")
command("script %s/noisy-script.txt" % d)
chunks = reads(fd, 0.3)
if joined(chunks) != bytes.fromhex("FF 04 D3"):
    fail("KX1 script with noise: %s" % [(round(t, 3), p.hex()) for t, p in chunks])
events = open(d + "/events.log").read()
if not 0 <= events.find(" tx noise\n") < events.find(" tx passing 001235\n"):
    fail("scripted noise not logged before its pair")

# Unplugged, the program's end is gone; plugged, it is back under the same name.
command("unplug")
if os.path.exists(d + "/port"):
    fail("port still there after unplug")
try:
    os.write(fd, b"\x00")
except OSError:
    pass
os.close(fd)
command("plug")
fd = open_port()
command("mode kx2")
os.write(fd, bytes.fromhex("FF FF FF E0 04 FF FF FF 01 02"))
if joined(reads(fd, 0.15)) != bytes.fromhex("FF FF FF 01 02 02 01"):
    fail("identify after plug")

# A passing behind the next identify reply, the two in one write, or in pieces.
command("identify-passing 7")
os.write(fd, bytes.fromhex("FF FF FF 01 02"))
chunks = reads(fd, 0.15)
if len(chunks) != 1 or chunks[0][1][:7] != bytes.fromhex("FF FF FF 01 02 02 01") or \
        decode(chunks[0][1][7:])[0] != 7:
    fail("identify reply with a passing: %s" % [p.hex() for _, p in chunks])
command("identify-passing 8 split=12,6 gap=40")
os.write(fd, bytes.fromhex("FF FF FF 01 02"))
chunks = reads(fd, 0.25)
if [len(p) for _, p in chunks] != [12, 6] or decode(joined(chunks)[7:])[0] != 8:
    fail("identify reply with a passing in pieces: %s" % [p.hex() for _, p in chunks])
command("status")
status = dict(line.split("=", 1) for line in open(d + "/status").read().splitlines())
if status["keep_alive"] != "1" or status["identify"] != "6" or status["clock_reset"] != "1":
    fail("status counts: %s" % status)
PY

# socat's line log gives the delay of each identify reply: six commands, the
# second answered 150 ms late, the third cut in two pieces 40 ms apart.
delays=$(/usr/bin/python3 "$BRENVIK_SOURCE_DIR/tools/decoder-sim/decoder_sim.py" --dir "$dir" \
  --identify-delays)
awk 'NF != 3 || $3 !~ /^[0-9.]+$/ { bad = 1 } NR == 2 && $3 < 150 { bad = 1 }
  NR == 3 && $3 < 40 { bad = 1 } END { exit bad || NR != 6 }' <<<"$delays" ||
  { echo "FAIL [decoder_sim_test]: identify delays: $delays" >&2; exit 1; }
