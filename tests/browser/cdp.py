"""A small driver for headless Chromium through its DevTools protocol on a pipe
(--remote-debugging-pipe: JSON messages ended by a zero byte on file descriptors 3 and
4), with the standard library only. It records every network request, JavaScript
dialog, console error, uncaught exception and log entry of the page it opens."""

import json
import os
import select
import shutil
import subprocess
import tempfile
import time


class BrowserError(Exception):
    pass


def chromium_command():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("chromium not found: install Debian's chromium (scripts/packages.sh)")


class Chromium:
    def __init__(self, width=1400, height=900, timeout=30.0):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="vexlor-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        args = [chromium_command(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-extensions", "--no-default-browser-check", "--user-data-dir=" + self.profile,
                "--remote-debugging-pipe", "--window-size=%d,%d" % (width, height), "about:blank"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to run as root inside its sandbox

        def pipes_on_3_and_4():
            # Copies above 4 first, so that neither end is overwritten by the other.
            reader, writer = os.dup(to_browser_read), os.dup(from_browser_write)
            while reader <= 4 or writer <= 4:
                reader, writer = os.dup(reader), os.dup(writer)
            os.dup2(reader, 3)
            os.dup2(writer, 4)

        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, close_fds=False, preexec_fn=pipes_on_3_and_4)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None
        try:
            targets = self.call("Target.getTargets")["targetInfos"]
            page = next(t for t in targets if t["type"] == "page")
            self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
            self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                      mobile=False)
        except (BrowserError, StopIteration) as e:
            self.close()
            raise BrowserError("chromium did not start: %s" % e)

    def _send(self, message):
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")

    def _receive(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no answer from chromium in time")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("chromium closed its pipe: %s" % self._stderr_tail())
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _stderr_tail(self):
        if self.process.poll() is None:
            return "still running"
        return self.process.stderr.read().decode(errors="replace")[-2000:]

    def call(self, method, session=True, **params):
        """Sends one command (to the page once attached) and returns its result; events that
        arrive meanwhile are kept in self.events."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        self._send(message)
        deadline = time.monotonic() + self.timeout
        while True:
            answer = self._receive(deadline)
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise BrowserError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            if "method" in answer:
                self._on_event(answer)

    def _on_event(self, event):
        self.events.append(event)
        if event["method"] == "Page.javascriptDialogOpening":
            self._send({"id": 0, "method": "Page.handleJavaScriptDialog", "params": {"accept": False},
                        "sessionId": self.session})

    def pump(self, seconds):
        """Collects events for a while."""
        deadline = time.monotonic() + seconds
        try:
            while True:
                event = self._receive(deadline)
                if "method" in event:
                    self._on_event(event)
        except BrowserError as e:
            if "in time" not in str(e):
                raise

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError("script failed: %s" % json.dumps(result["exceptionDetails"])[:1000])
        return result["result"].get("value")

    def open(self, url, ready_expression, timeout=20.0):
        """Starts recording, opens `url` and waits until `ready_expression` is true."""
        for domain in ("Page", "Runtime", "Network", "Log"):
            self.call(domain + ".enable")
        self.call("Page.navigate", url=url)
        # The page before it may still be showing: wait for this one's address too.
        ready = "location.href === %s && !!document.documentElement && (%s)" % (json.dumps(url), ready_expression)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.evaluate(ready):
                return
            time.sleep(0.05)
        raise BrowserError("the page was not ready within %.0f s" % timeout)

    def key(self, key, code=None, text=None):
        text = key if text is None and len(key) == 1 else text
        params = {"key": key, "code": code or key}
        if text:
            params["text"] = text
        self.call("Input.dispatchKeyEvent", type="keyDown", **params)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code or key)

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            extra = {} if kind == "mouseMoved" else {"button": "left", "clickCount": 1}
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, **extra)

    def type_text(self, text):
        self.call("Input.insertText", text=text)

    def screenshot(self, path):
        import base64
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def requests(self):
        return [e["params"]["request"]["url"] for e in self.events if e["method"] == "Network.requestWillBeSent"]

    def troubles(self):
        """Dialogs, console errors and warnings, uncaught exceptions and error log entries
        (a refused resource or a policy violation among them)."""
        found = []
        for e in self.events:
            m, p = e["method"], e.get("params", {})
            if m == "Page.javascriptDialogOpening":
                found.append("dialog: " + p.get("message", ""))
            elif m == "Runtime.exceptionThrown":
                found.append("exception: " + json.dumps(p.get("exceptionDetails", {}))[:300])
            elif m == "Runtime.consoleAPICalled" and p.get("type") in ("error", "warning", "assert"):
                found.append("console %s: %s" % (p["type"], json.dumps(p.get("args", []))[:300]))
            elif m == "Log.entryAdded" and p["entry"].get("level") in ("error", "warning"):
                found.append("log: " + p["entry"].get("text", ""))
        return found

    def close(self):
        if self.process.poll() is None:
            try:
                self._send({"id": 10 ** 6, "method": "Browser.close", "params": {}})
                self.process.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
