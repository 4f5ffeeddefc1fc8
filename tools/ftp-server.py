#!/usr/bin/python3
"""Loopback FTP servers for the tests and rehearsals of web publishing.

  ftp-server.py serve --root DIR --user NAME --port-file FILE
      an FTP server on 127.0.0.1 whose one user (password in the environment
      variable BRENVIK_FTP_PASSWORD) has DIR as home, with full rights;
      --read-limit BYTES: the server takes uploads at BYTES a second, as
      over a weak uplink; --no-store-in FOLDER (under DIR): the user may
      read that folder but not write in it (its subfolders keep full rights);
      --cut-after BYTES: once an upload has brought BYTES, the server drops
      its connections, keeping what it got, as when the server or the link
      dies mid-way;
      --no-final-reply: the server takes an upload whole and never answers
      its end;
      --no-quit-reply: the server answers every command but QUIT (the uplink
      dies once an upload is done);
      --password-file FILE: the user's password is read from FILE at each
      login instead (a password changed on the server while a program runs);
      --reply-delay SECONDS: every reply, the greeting included, goes out
      that long after the server made it, as over a slow mobile uplink;
      --refuse-rename-over: a rename onto an existing file is answered 550,
      as some servers (Windows ones among them) do;
      --data-to PORT: the passive replies send the client to PORT on
      127.0.0.1 for its data connections (with a blackhole: a data
      connection that is never made);
  ftp-server.py hang --port-file FILE
      a listener that accepts connections and never answers;
  ftp-server.py blackhole --port-file FILE
      a port whose connections are never made: its listener's queue is full,
      so the system drops the client's SYNs, as a dead uplink does;
  ftp-server.py mute --port-file FILE [--answer COMMAND]...
      an FTP server that greets, takes any login, answers QUIT and the
      commands named (upper case) and never answers any other: a server that
      stops answering once logged in; each command left unanswered is logged;
  ftp-server.py gate --target PORT --hang-file FILE --port-file FILE
      the server at 127.0.0.1:PORT behind a gate: while the hang file exists,
      new connections are accepted and never answered (a dead uplink), or
      closed at once when the file holds "refuse" (an uplink whose router
      turns them away), or forwarded with each answer of the server held
      SECONDS when it holds "slow SECONDS" (a slow but working uplink: every
      reply comes that late); once it is gone, they are forwarded to PORT
      again. It logs each connection held, refused or forwarded (slowly), and
      each held one the client gives up.

Each picks a free port and writes it to the port file once it listens. Run
with Debian's /usr/bin/python3 (python3-pyftpdlib)."""
import argparse
import os
import socket
import sys
import threading
import time


def write_port(path, port):
    temp = path + ".tmp"
    with open(temp, "w") as f:
        f.write("%d\n" % port)
    os.replace(temp, path)


def serve(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    password = os.environ.get("BRENVIK_FTP_PASSWORD")
    if not password and not args.password_file:
        sys.exit("BRENVIK_FTP_PASSWORD is not set")
    authorizer = password_file_authorizer(args.password_file) if args.password_file else DummyAuthorizer()
    authorizer.add_user(args.user, password or "-", args.root, perm="elradfmwMT")
    for folder in args.no_store_in or []:
        authorizer.override_perm(args.user, os.path.join(args.root, folder), "elr", recursive=False)

    class ByteNamesHandler(FTPHandler):
        # Names travel as the program's Windows-1252 bytes: keep them byte for
        # byte on disk and in the replies that quote them, as hosting servers do.
        unicode_errors = "surrogateescape"

        def push(self, s):
            super(FTPHandler, self).push(s.encode("utf8", self.unicode_errors))

    handler = ByteNamesHandler
    handler.authorizer = authorizer
    # A refused login answers at once: the tests try wrong passwords.
    handler.auth_failed_timeout = 0.1
    if args.read_limit:
        from pyftpdlib.handlers import ThrottledDTPHandler
        ThrottledDTPHandler.read_limit = args.read_limit
        handler.dtp_handler = ThrottledDTPHandler
    if args.cut_after:
        handler.dtp_handler = cutting_dtp(handler.dtp_handler, args.cut_after)
    if args.no_final_reply:
        handler.dtp_handler = silent_end_dtp(handler.dtp_handler)
    if args.no_quit_reply:
        handler = silent_quit(handler)
    if args.refuse_rename_over:
        handler = refusing_rename_over(handler)
    if args.data_to:
        handler = data_elsewhere(handler, args.data_to)
    if args.reply_delay:
        handler = late_replies(handler, args.reply_delay)
    if args.reply_delay:
        from pyftpdlib.servers import ThreadedFTPServer
        server = ThreadedFTPServer(("127.0.0.1", 0), handler)
    else:
        server = FTPServer(("127.0.0.1", 0), handler)
    write_port(args.port_file, server.address[1])
    server.serve_forever()


def password_file_authorizer(path):
    from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer

    class PasswordFileAuthorizer(DummyAuthorizer):
        def validate_authentication(self, username, password, handler):
            with open(path) as f:
                wanted = f.read().strip()
            if not self.has_user(username) or password != wanted:
                raise AuthenticationFailed("Authentication failed.")

    return PasswordFileAuthorizer()


def cutting_dtp(base, cut_after):
    class CuttingDTPHandler(base):
        def recv(self, buffer_size):
            left = cut_after - self.tot_bytes_received
            return super().recv(max(1, min(buffer_size, left)))

        def handle_read(self):
            super().handle_read()
            if self.receive and self.tot_bytes_received >= cut_after and not self._closed:
                print("cut an upload after %d bytes" % self.tot_bytes_received, flush=True)
                self.cmd_channel.close()

        handle_read_event = handle_read

    return CuttingDTPHandler


def silent_end_dtp(base):
    class SilentEndDTPHandler(base):
        def close(self):
            if self.receive and self._resp and self._resp[0].startswith("226"):
                print("left unanswered: the end of an upload", flush=True)
                self._resp = None
            super().close()

    return SilentEndDTPHandler


def silent_quit(base):
    class SilentQuitHandler(base):
        def ftp_QUIT(self, line):
            print("left unanswered: QUIT", flush=True)

    return SilentQuitHandler


def refusing_rename_over(base):
    class RefusingRenameHandler(base):
        def ftp_RNTO(self, path):
            if self._rnfr and self.fs.lexists(path):
                self._rnfr = None
                print("refused a rename onto an existing file", flush=True)
                self.respond("550 Cannot create a file when that file already exists.")
                return None
            return super().ftp_RNTO(path)

    return RefusingRenameHandler


def data_elsewhere(base, port):
    class DataElsewhereHandler(base):
        def ftp_EPSV(self, line):
            self.respond("229 Entering extended passive mode (|||%d|)." % port)

        def ftp_PASV(self, line):
            self.respond("227 Entering passive mode (127,0,0,1,%d,%d)." % (port >> 8, port & 0xFF))

    return DataElsewhereHandler


def late_replies(base, delay):
    import time

    class LateRepliesHandler(base):
        # Each connection has a thread of its own (ThreadedFTPServer): a reply
        # held there holds no other connection's.
        def push(self, s):
            time.sleep(delay)
            super().push(s)

    return LateRepliesHandler


def listen(args):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    write_port(args.port_file, listener.getsockname()[1])
    return listener


def hang(args):
    listener = listen(args)
    accepted = []
    while True:
        connection, _ = listener.accept()
        accepted.append(connection)  # kept open, never answered


def blackhole(args):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(0)
    # One connection, never accepted, fills the queue.
    filler = socket.create_connection(listener.getsockname())
    write_port(args.port_file, listener.getsockname()[1])
    threading.Event().wait()
    filler.close()


def mute(args):
    listener = listen(args)
    answers = {"USER": "331 Password required.", "PASS": "230 Logged in.",
               "PWD": '257 "/" is the current directory.', "TYPE": "200 Type set.",
               "CWD": "250 Directory changed.", "EPSV": "500 Not understood.", "QUIT": "221 Goodbye."}
    answered = set(args.answer or [])

    def talk(connection):
        connection.sendall(b"220 Ready.\r\n")
        lines = connection.makefile("rb")
        for line in lines:
            command = line.split(b" ")[0].strip().decode("ascii", "replace").upper()
            if command in ("USER", "PASS", "QUIT") or command in answered:
                reply = answers.get(command, "200 OK.")
                connection.sendall(reply.encode() + b"\r\n")
            else:
                print("left unanswered: %s" % command, flush=True)

    while True:
        connection, _ = listener.accept()
        threading.Thread(target=talk, args=(connection,), daemon=True).start()


def gate_says(text, peer):
    # The time and the client's port pair each held connection with its end,
    # and both with the program's own steps in a test's log.
    now = time.time()
    print("%s.%03d %s (port %d)" % (time.strftime("%H:%M:%S", time.localtime(now)), int(now * 1000) % 1000,
                                    text, peer[1]), flush=True)


def watch_held(connection, peer):
    try:
        while connection.recv(4096):
            pass
    except OSError:
        pass
    gate_says("a held connection was given up", peer)


def pump(source, sink, delay=0):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            if delay:
                time.sleep(delay)
            sink.sendall(data)
    except OSError:
        pass
    for s in (source, sink):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def gate(args):
    listener = listen(args)
    held = []
    while True:
        connection, peer = listener.accept()
        try:
            with open(args.hang_file) as f:
                state = f.read().split()
        except OSError:
            state = None
        delay = float(state[1]) if state and state[0] == "slow" else 0
        refuse = None if state is None or delay else state == ["refuse"]
        if refuse:
            gate_says("refused a connection", peer)
            connection.close()
            continue
        if refuse is not None:
            gate_says("held a connection", peer)
            held.append(connection)  # kept open, never answered
            threading.Thread(target=watch_held, args=(connection, peer), daemon=True).start()
            continue
        gate_says("forwarded a connection" + (" slowly" if delay else ""), peer)
        server = socket.create_connection(("127.0.0.1", args.target))
        for a, b, late in ((connection, server, 0), (server, connection, delay)):
            threading.Thread(target=pump, args=(a, b, late), daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["serve", "hang", "blackhole", "gate", "mute"])
    parser.add_argument("--root")
    parser.add_argument("--user", default="brenvik")
    parser.add_argument("--password-file")
    parser.add_argument("--read-limit", type=int, default=0)
    parser.add_argument("--no-store-in", action="append")
    parser.add_argument("--cut-after", type=int, default=0)
    parser.add_argument("--no-final-reply", action="store_true")
    parser.add_argument("--no-quit-reply", action="store_true")
    parser.add_argument("--reply-delay", type=float, default=0)
    parser.add_argument("--refuse-rename-over", action="store_true")
    parser.add_argument("--data-to", type=int, default=0)
    parser.add_argument("--target", type=int)
    parser.add_argument("--hang-file")
    parser.add_argument("--answer", action="append")
    parser.add_argument("--port-file", required=True)
    args = parser.parse_args()
    if args.mode == "serve":
        if not args.root:
            parser.error("serve needs --root")
        serve(args)
    elif args.mode == "gate":
        if not args.target or not args.hang_file:
            parser.error("gate needs --target and --hang-file")
        gate(args)
    elif args.mode == "mute":
        mute(args)
    elif args.mode == "blackhole":
        blackhole(args)
    else:
        hang(args)


if __name__ == "__main__":
    main()
