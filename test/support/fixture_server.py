#!/usr/bin/env python3
"""HTTP fixture server of the tests (python3 standard library only).

    python3 fixture_server.py --root DIR --port 0 --port-file F
                              [--log F] [--rules F] [--max-seconds N] [--parent-pid PID]

Listens on 127.0.0.1 only (port 0: a free port chosen by the system) and
writes the port number into the port file once it accepts connections (the
file appears complete: written beside it, then renamed). Threaded: every
connection has its own thread. Each reply closes its connection.

Default behaviour
  GET/HEAD /p     the file DIR/p (404 when missing, 403 when the path leaves DIR,
                  symbolic links included)
  POST/PUT/DELETE 200 with an empty body; DIR is not changed

Rules (scripted behaviour), one per (path, method):
  path       exact request path without the query, or a prefix ending in "*"
             ("*" alone matches every path); the longest match wins, a rule
             naming the method before one that does not
  method     "GET", "POST", ... or "" for any method
  query      the exact raw query the request must carry ("" for none);
             absent: any query. A rule with a query wins over one without
  status     reply status (default: what the default behaviour answers, or 200
             when a body is given)
  user, password
             Basic authentication required; a request without those exact
             credentials gets 401 with WWW-Authenticate and nothing else of the
             rule applies
  delay_ms   wait this long before replying (at most 30000)
  body       fixed reply body (text) instead of the file or the empty body
  content_type
             Content-Type of the reply (default application/octet-stream,
             text/xml for .xml files)
  truncate   true: announce a Content-Length larger than the body, send the
             body, then close the connection
  headers    object of extra reply headers ({"Location": "/other"})
  count      apply only to the next N matching requests, then the rule is gone
             (0 or absent: for ever)
Rules come from the --rules file (a JSON list of rule objects) at start and
from the control endpoints below.

Control endpoints (paths starting with "/__"; never logged, never files):
  POST   /__rules     add or replace one rule; the body is a JSON object or
                      form-encoded fields (truncate=1, headers as header.<Name>=v)
  DELETE /__rules     remove every rule
  GET    /__log       the request log as a JSON array
  GET    /__log?format=form
                      the request log, one request a line, its fields
                      form-encoded (headers as header.<lower-case name>)
  DELETE /__log       empty the request log
  POST   /__shutdown  stop the server

Request log: one record per request, in arrival order, written before the
reply goes out (a client that has its reply finds its record): seq, method,
path, query (raw), headers (lower-case names), auth_user, auth_ok, body (JSON:
text with invalid UTF-8 replaced, plus body_b64 with the exact bytes; form
format: the exact bytes percent-encoded), body_size, status (the status
answered). The
Authorization header is never recorded, only the user name it carries.
With --log every record is also appended to that file as one JSON line.

Bounds: request bodies up to 64 MiB; the server stops by itself after
--max-seconds (default 900) or when the process --parent-pid is gone; it
stops on SIGTERM, SIGINT and /__shutdown.
"""

import argparse
import base64
import binascii
import hmac
import json
import mimetypes
import os
import signal
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY = 64 * 1024 * 1024
MAX_DELAY_MS = 30000
MAX_CHUNK_LINE = 1024


class Rules:
    """The scripted behaviour, shared by every request thread."""

    def __init__(self):
        self._lock = threading.Lock()
        self._rules = []

    @staticmethod
    def normalise(raw):
        if not isinstance(raw, dict):
            raise ValueError("a rule is an object")
        rule = {}
        path = raw.get("path")
        if not isinstance(path, str) or not path:
            raise ValueError("a rule needs a path")
        rule["path"] = path
        rule["method"] = str(raw.get("method", "") or "").upper()
        if raw.get("query") is not None:
            rule["query"] = str(raw["query"])
        for key in ("status", "delay_ms", "count"):
            if key in raw and raw[key] not in ("", None):
                rule[key] = int(raw[key])
        if "status" in rule and not 100 <= rule["status"] <= 599:
            raise ValueError("status out of range")
        rule["delay_ms"] = max(0, min(rule.get("delay_ms", 0), MAX_DELAY_MS))
        for key in ("user", "password", "body", "content_type"):
            if key in raw and raw[key] is not None:
                rule[key] = str(raw[key])
        if "password" in rule and "user" not in rule:
            rule["user"] = ""
        truncate = raw.get("truncate", False)
        if isinstance(truncate, str):
            truncate = truncate.lower() in ("1", "true", "yes")
        rule["truncate"] = bool(truncate)
        headers = raw.get("headers", {}) or {}
        if not isinstance(headers, dict):
            raise ValueError("headers is an object")
        for name, value in headers.items():
            if any(c in str(name) + str(value) for c in "\r\n") or not str(name):
                raise ValueError("bad header")
        rule["headers"] = {str(k): str(v) for k, v in headers.items()}
        return rule

    def add(self, raw):
        rule = self.normalise(raw)
        with self._lock:
            key = (rule["path"], rule["method"], rule.get("query"))
            self._rules = [r for r in self._rules
                           if (r["path"], r["method"], r.get("query")) != key]
            self._rules.append(rule)

    def clear(self):
        with self._lock:
            self._rules = []

    @staticmethod
    def _matches(rule, path, method, query):
        if rule["method"] and rule["method"] != method:
            return None
        if "query" in rule and rule["query"] != query:
            return None
        ranks = (1 if "query" in rule else 0, 1 if rule["method"] else 0)
        pattern = rule["path"]
        if pattern.endswith("*"):
            if not path.startswith(pattern[:-1]):
                return None
            return (len(pattern) - 1,) + ranks
        if pattern != path:
            return None
        return (len(pattern) + 1,) + ranks

    def take(self, path, method, query=""):
        """The rule for this request (a copy), counting one use of it."""
        with self._lock:
            best, best_key = None, None
            for rule in self._rules:
                key = self._matches(rule, path, method, query)
                if key is not None and (best_key is None or key > best_key):
                    best, best_key = rule, key
            if best is None:
                return None
            if best.get("count", 0) > 0:
                best["count"] -= 1
                if best["count"] == 0:
                    self._rules.remove(best)
            return dict(best)


class RequestLog:
    def __init__(self, path):
        self._lock = threading.Lock()
        self._records = []
        self._seq = 0
        self._file = open(path, "a", encoding="utf-8") if path else None

    def add(self, record):
        with self._lock:
            self._seq += 1
            record["seq"] = self._seq
            self._records.append(record)
            if self._file:
                self._file.write(json.dumps(self.as_json(record), sort_keys=True) + "\n")
                self._file.flush()

    def records(self):
        """Copies of the records; raw_body holds the body's bytes."""
        with self._lock:
            return [dict(r) for r in self._records]

    @staticmethod
    def as_json(record):
        out = {k: v for k, v in record.items() if k != "raw_body"}
        out["body_b64"] = base64.b64encode(record["raw_body"]).decode("ascii")
        return out

    def clear(self):
        with self._lock:
            self._records = []


def form_line(record):
    fields = []
    for key in sorted(record):
        if key == "raw_body":
            continue
        if key == "body":
            fields.append((key, record["raw_body"]))
        elif key == "headers":
            for name in sorted(record["headers"]):
                fields.append(("header." + name, record["headers"][name]))
        else:
            value = record[key]
            if isinstance(value, bool):
                value = "1" if value else "0"
            fields.append((key, str(value)))
    return urllib.parse.urlencode(fields, quote_via=urllib.parse.quote)


def form_rule(text):
    raw = {}
    headers = {}
    for name, value in urllib.parse.parse_qsl(text, keep_blank_values=True):
        if name.startswith("header."):
            headers[name[len("header."):]] = value
        else:
            raw[name] = value
    raw["headers"] = headers
    return raw


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FixtureServer/1"
    sys_version = ""

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if self.server.verbose:
            sys.stderr.write("fixture_server: " + (format % args) + "\n")

    # --- request parts -------------------------------------------------
    def _read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            return self._read_chunked()
        try:
            length = int(self.headers.get("Content-Length", "0") or "0")
        except ValueError:
            raise ValueError("bad Content-Length")
        if length < 0 or length > MAX_BODY:
            raise ValueError("body too large")
        return self.rfile.read(length) if length else b""

    def _read_chunked(self):
        data = bytearray()
        while True:
            line = self.rfile.readline(MAX_CHUNK_LINE)
            if not line.endswith(b"\n"):
                raise ValueError("bad chunk")
            size = int(line.split(b";")[0].strip() or b"0", 16)
            if size < 0 or len(data) + size > MAX_BODY:
                raise ValueError("body too large")
            if size == 0:
                while self.rfile.readline(MAX_CHUNK_LINE).strip():
                    pass
                return bytes(data)
            data += self.rfile.read(size)
            self.rfile.readline(MAX_CHUNK_LINE)

    def _credentials(self):
        value = self.headers.get("Authorization", "")
        if not value.lower().startswith("basic "):
            return None
        try:
            text = base64.b64decode(value[6:].strip(), validate=True).decode("utf-8")
        except (binascii.Error, UnicodeDecodeError):
            return None
        user, sep, password = text.partition(":")
        return (user, password) if sep else None

    # --- replies ---------------------------------------------------------
    def _send(self, status, body=b"", content_type="application/octet-stream",
              extra=None, truncate=False, head=False):
        self.send_response(status)
        length = len(body) + (100 if truncate else 0)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(length))
        self.send_header("Connection", "close")
        for name, value in (extra or {}).items():
            self.send_header(name, value)
        self.end_headers()
        if not head:
            self.wfile.write(body)
        self.wfile.flush()
        self.close_connection = True

    def _file_reply(self, path):
        root = self.server.root
        relative = urllib.parse.unquote(path).lstrip("/")
        full = os.path.realpath(os.path.join(root, relative))
        if os.path.commonpath([root, full]) != root:
            return 403, b"", "text/plain"
        if not os.path.isfile(full):
            return 404, b"", "text/plain"
        with open(full, "rb") as f:
            data = f.read(MAX_BODY + 1)
        if len(data) > MAX_BODY:
            return 500, b"", "text/plain"
        if full.endswith(".xml"):
            kind = "text/xml"
        else:
            kind = mimetypes.guess_type(full)[0] or "application/octet-stream"
        return 200, data, kind

    # --- control ---------------------------------------------------------
    def _control(self, method, path, query, body):
        srv = self.server
        if path == "/__rules" and method == "POST":
            try:
                text = body.decode("utf-8")
                if text.lstrip().startswith("{"):
                    raw = json.loads(text)
                else:
                    raw = form_rule(text)
                srv.rules.add(raw)
            except (ValueError, UnicodeDecodeError) as exc:
                return self._send(400, str(exc).encode(), "text/plain")
            return self._send(200, b"ok\n", "text/plain")
        if path == "/__rules" and method == "DELETE":
            srv.rules.clear()
            return self._send(200, b"ok\n", "text/plain")
        if path == "/__log" and method == "GET":
            records = srv.log.records()
            if urllib.parse.parse_qs(query).get("format") == ["form"]:
                text = "".join(form_line(r) + "\n" for r in records)
                return self._send(200, text.encode(), "text/plain")
            text = json.dumps([srv.log.as_json(r) for r in records])
            return self._send(200, text.encode(), "application/json")
        if path == "/__log" and method == "DELETE":
            srv.log.clear()
            return self._send(200, b"ok\n", "text/plain")
        if path == "/__shutdown" and method in ("POST", "GET"):
            self._send(200, b"bye\n", "text/plain")
            srv.stop()
            return None
        return self._send(404, b"", "text/plain")

    # --- every method ------------------------------------------------------
    def _handle(self):
        method = self.command
        parts = urllib.parse.urlsplit(self.path)
        path, query = parts.path or "/", parts.query
        try:
            body = self._read_body() if method not in ("GET", "HEAD") else b""
        except ValueError as exc:
            return self._send(400, str(exc).encode(), "text/plain")
        if path.startswith("/__"):
            return self._control(method, path, query, body)

        rule = self.server.rules.take(path, method, query) or {"headers": {}, "delay_ms": 0,
                                                        "truncate": False}
        creds = self._credentials()
        record = {
            "method": method,
            "path": path,
            "query": query,
            "headers": {k.lower(): v for k, v in self.headers.items()
                        if k.lower() != "authorization"},
            "auth_user": creds[0] if creds else "",
            "auth_ok": False,
            "body": body.decode("utf-8", errors="replace"),
            "body_size": len(body),
            "raw_body": body,
        }

        if "user" in rule:
            wanted = (rule["user"], rule.get("password", ""))
            ok = creds is not None and all(
                hmac.compare_digest(a.encode(), b.encode()) for a, b in zip(creds, wanted))
            if not ok:
                record["status"] = 401
                self.server.log.add(record)
                return self._send(401, b"", "text/plain",
                                  {"WWW-Authenticate": 'Basic realm="fixture"'})
            record["auth_ok"] = True

        if "body" in rule:
            status = rule.get("status", 200)
            data = rule["body"].encode("utf-8")
            kind = "application/octet-stream"
        elif method in ("GET", "HEAD"):
            status, data, kind = self._file_reply(path)
            status = rule.get("status", status)
        else:
            status, data, kind = rule.get("status", 200), b"", "text/plain"
        kind = rule.get("content_type", kind)

        record["status"] = status
        self.server.log.add(record)
        if rule["delay_ms"] and self.server.stopping.wait(rule["delay_ms"] / 1000.0):
            return None
        try:
            self._send(status, data, kind, rule["headers"], rule["truncate"],
                       head=(method == "HEAD"))
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (a time-out test)
        return None

    do_GET = do_HEAD = do_POST = do_PUT = do_DELETE = do_PATCH = _handle


class FixtureServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, root, port, log_path, verbose):
        super().__init__(("127.0.0.1", port), Handler)
        self.root = os.path.realpath(root)
        self.rules = Rules()
        self.log = RequestLog(log_path)
        self.verbose = verbose
        self.stopping = threading.Event()

    def stop(self):
        if not self.stopping.is_set():
            self.stopping.set()
            # shutdown() waits for serve_forever, so never from its own thread.
            threading.Thread(target=self.shutdown, daemon=True).start()


def write_port_file(path, port):
    temp = path + ".tmp"
    with open(temp, "w", encoding="ascii") as f:
        f.write("%d\n" % port)
    os.replace(temp, path)


def watch(server, max_seconds, parent_pid):
    deadline = time.monotonic() + max_seconds
    while not server.stopping.wait(0.2):
        gone = parent_pid and os.getppid() != parent_pid
        if gone or time.monotonic() > deadline:
            server.stop()


def main(argv):
    parser = argparse.ArgumentParser(description="HTTP fixture server of the tests")
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log")
    parser.add_argument("--rules")
    parser.add_argument("--max-seconds", type=float, default=900)
    parser.add_argument("--parent-pid", type=int, default=0)
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.root):
        parser.error("--root is not a folder")

    server = FixtureServer(args.root, args.port, args.log, args.verbose)
    if args.rules:
        with open(args.rules, encoding="utf-8") as f:
            for raw in json.load(f):
                server.rules.add(raw)

    for sig in (signal.SIGTERM, signal.SIGINT):
        signal.signal(sig, lambda *_: server.stop())
    threading.Thread(target=watch, args=(server, args.max_seconds, args.parent_pid),
                     daemon=True).start()
    write_port_file(args.port_file, server.server_address[1])
    server.serve_forever(poll_interval=0.1)
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
