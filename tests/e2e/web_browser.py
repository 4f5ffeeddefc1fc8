#!/usr/bin/python3
"""One headless Chromium session driven over its debugging pipe, as an
organiser's browser: it logs in once to the results server's pages, then
keeps that login for the session and visits other pages.

  web_browser.py --profile DIR [--user NAME --password PW] [--resolve RULES] STEP...

RULES are Chromium's host resolver rules ("MAP club.example 127.0.0.1"):
pages on loopback under a host name, served as a hosting serves them.

Steps, run in order in one tab:
  login URL          open URL, answering the server's login request with
                     NAME and PW (as the organiser types it once); later
                     requests get the login only from the browser's memory
  visit URL          open URL (a typed address or a link opened by another
                     program)
  follow URL PREFIX  open URL, whose page leads on by itself to an address
                     that begins with PREFIX; wait until that one has loaded

Prints one line per response the browser got, "STATUS TYPE URL" (TYPE:
Document, Image, ...). Exits non-zero if Chromium does not start or a page
does not load within 30 s."""
import argparse
import json
import os
import select
import subprocess
import sys
import time

WAIT = 30.0


class Browser:
    def __init__(self, profile, user, password, resolve):
        self.user, self.password = user, password
        to_browser = os.pipe()
        from_browser = os.pipe()

        def fds():  # the pipe's ends as Chromium expects them: 3 it reads, 4 it writes
            reads, writes = os.dup(to_browser[0]), os.dup(from_browser[1])
            os.dup2(reads, 3)
            os.dup2(writes, 4)

        self.process = subprocess.Popen(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + profile, "--remote-debugging-pipe"]
            + (["--host-resolver-rules=" + resolve] if resolve else []) + ["about:blank"],
            preexec_fn=fds, pass_fds=(3, 4),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=sys.stderr)
        os.close(to_browser[0])
        os.close(from_browser[1])
        self.writer = os.fdopen(to_browser[1], "wb")
        self.reader = from_browser[0]
        self.next_id = 0
        self.events = []
        self.buffer = b""
        self.session = None

    def read_message(self, deadline):
        while b"\0" not in self.buffer:
            if not select.select([self.reader], [], [], max(0.0, deadline - time.monotonic()))[0]:
                raise SystemExit("no page loaded within %d s" % WAIT)
            chunk = os.read(self.reader, 65536)
            if not chunk:
                raise SystemExit("chromium closed its debugging pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def post(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self.writer.write(json.dumps(message).encode() + b"\0")
        self.writer.flush()
        return self.next_id

    def send(self, method, params=None, session=True):
        """A command and its result; events that come meanwhile are kept."""
        sent = self.post(method, params, session)
        deadline = time.monotonic() + WAIT
        while True:
            reply = self.read_message(deadline)
            if reply.get("id") == sent:
                if "error" in reply:
                    raise SystemExit("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply and not self.answer(reply):
                self.events.append(reply)

    def answer(self, message):
        """Lets a paused request go on, with the login when the server asks
        for it; False for any other event."""
        method, params = message["method"], message.get("params", {})
        if method == "Fetch.requestPaused":
            self.post("Fetch.continueRequest", {"requestId": params["requestId"]})
        elif method == "Fetch.authRequired":
            self.post("Fetch.continueWithAuth", {"requestId": params["requestId"], "authChallengeResponse": {
                "response": "ProvideCredentials", "username": self.user, "password": self.password}})
        else:
            return False
        return True

    def event(self, deadline):
        while True:
            message = self.events.pop(0) if self.events else self.read_message(deadline)
            if "method" in message and not self.answer(message):
                return message

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except (SystemExit, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def run(browser, steps):
    target = browser.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
    browser.session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                   session=False)["sessionId"]
    browser.send("Page.enable")
    browser.send("Network.enable")
    main_frame = browser.send("Page.getFrameTree")["frameTree"]["frame"]["id"]
    i = 0
    while i < len(steps):
        step, url = steps[i], steps[i + 1]
        prefix = None
        i += 2
        if step == "follow":
            prefix = steps[i]
            i += 1
        answer_login = step == "login"
        if answer_login:
            browser.send("Fetch.enable", {"handleAuthRequests": True, "patterns": [{"urlPattern": "*"}]})
        browser.send("Page.navigate", {"url": url})
        deadline = time.monotonic() + WAIT
        arrived = prefix is None
        while True:
            message = browser.event(deadline)
            method, params = message["method"], message.get("params", {})
            if method == "Network.responseReceived":
                response = params["response"]
                if not response["url"].startswith("data:"):
                    print(response["status"], params.get("type", "Other"), response["url"], flush=True)
            elif method == "Page.frameNavigated" and params["frame"]["id"] == main_frame:
                arrived = arrived or params["frame"]["url"].startswith(prefix)
            elif method == "Page.loadEventFired" and arrived:
                break
        if answer_login:
            browser.send("Fetch.disable")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--profile", required=True)
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--resolve", default="")
    parser.add_argument("steps", nargs="+")
    args = parser.parse_args()
    browser = Browser(args.profile, args.user, args.password, args.resolve)
    try:
        run(browser, args.steps)
    finally:
        browser.close()


if __name__ == "__main__":
    main()
