#!/usr/bin/python3
"""Loopback FTP servers for the tests and rehearsals of web publishing.

  ftp-server.py serve --root DIR --user NAME --port-file FILE
      an FTP server on 127.0.0.1 whose one user (password in the environment
      variable BRENVIK_FTP_PASSWORD) has DIR as home, with full rights;
  ftp-server.py hang --port-file FILE
      a listener that accepts connections and never answers.

Both pick a free port and write it to FILE once they listen. Run with
Debian's /usr/bin/python3 (python3-pyftpdlib)."""
import argparse
import os
import socket
import sys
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
    if not password:
        sys.exit("BRENVIK_FTP_PASSWORD is not set")
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, args.root, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    # Names travel as the program's Windows-1252 bytes: keep them byte for
    # byte on disk, as hosting servers do.
    handler.unicode_errors = "surrogateescape"
    # A refused login answers at once: the tests try wrong passwords.
    handler.auth_failed_timeout = 0.1
    server = FTPServer(("127.0.0.1", 0), handler)
    write_port(args.port_file, server.address[1])
    server.serve_forever()


def hang(args):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    write_port(args.port_file, listener.getsockname()[1])
    accepted = []
    while True:
        connection, _ = listener.accept()
        accepted.append(connection)  # kept open, never answered


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["serve", "hang"])
    parser.add_argument("--root")
    parser.add_argument("--user", default="brenvik")
    parser.add_argument("--port-file", required=True)
    args = parser.parse_args()
    if args.mode == "serve":
        if not args.root:
            parser.error("serve needs --root")
        serve(args)
    else:
        hang(args)


if __name__ == "__main__":
    main()
