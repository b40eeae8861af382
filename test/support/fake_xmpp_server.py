#!/usr/bin/env python3
"""A scripted XMPP server for one test, on 127.0.0.1 only.

It speaks just enough of the protocol for a client to log in (no TLS, any
PLAIN credentials, a bound resource) and then answers stanzas by a script,
to send what a real server cannot be made to send: late replies, replies
with other ids or senders, server pings and requests, stream errors.

Script (JSON):
  {"jid": "alice@localhost/fake",
   "rules": [{"name": "iq", "ns": "jabber:iq:roster", "type": "get",
              "nth": 1, "send": ["<iq type='result' id='{id}'/>"],
              "close": false}]}
A stanza takes the first rule whose name, child namespace and type match
(absent keys match anything) and whose "nth" (1-based count of the stanzas
that matched the rule's keys; absent: every one) fits. "{id}" in a text is
the stanza's id, "{id+N}" / "{id-N}" the id with its trailing number moved
by N. "close": true ends the connection after sending.

Every stanza received is logged as one line of tab-separated fields:
name, type, id, from, to, child name, child namespace, the stanza as XML.
The ready file is written once the port listens. Ends on SIGTERM.
"""
import argparse
import json
import re
import signal
import socket
import sys
import threading
import xml.parsers.expat
from xml.sax.saxutils import escape, quoteattr

STREAM_NS = "http://etherx.jabber.org/streams"


def header(stream_id):
    return ("<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
            "xmlns:stream='%s' from='localhost' id='%s' version='1.0'>" % (STREAM_NS, stream_id))


def move_id(stanza_id, delta):
    m = re.match(r"^(.*?)(\d+)$", stanza_id or "")
    if not m:
        return stanza_id or ""
    return "%s%d" % (m.group(1), int(m.group(2)) + delta)


def fill(text, stanza_id):
    def sub(m):
        sign, num = m.group(1), m.group(2)
        if not sign:
            return stanza_id or ""
        return move_id(stanza_id, int(num) if sign == "+" else -int(num))
    return re.sub(r"\{id(?:([+-])(\d+))?\}", sub, text)


class Stanza:
    def __init__(self, name, attrs):
        self.name = name
        self.attrs = attrs
        self.child = None
        self.child_ns = None
        self.parts = []


class Session:
    def __init__(self, sock, script, log):
        self.sock = sock
        self.script = script
        self.log = log
        self.counts = {}
        self.authenticated = False
        self.restart = False
        self.closed = False
        self.stream_no = 0
        self.new_parser()

    def new_parser(self):
        self.parser = xml.parsers.expat.ParserCreate()
        self.parser.StartElementHandler = self.start
        self.parser.EndElementHandler = self.end
        self.parser.CharacterDataHandler = self.chars
        self.depth = 0
        self.current = None

    def send(self, text):
        try:
            self.sock.sendall(text.encode("utf-8"))
        except OSError:
            self.closed = True

    def start(self, name, attrs):
        self.depth += 1
        if self.depth == 1:
            self.stream_no += 1
            self.send(header("s%d" % self.stream_no))
            if not self.authenticated:
                self.send("<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                          "<mechanism>PLAIN</mechanism></mechanisms></stream:features>")
            else:
                self.send("<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
                          "</stream:features>")
            return
        if self.depth == 2:
            self.current = Stanza(name, dict(attrs))
        elif self.depth == 3 and self.current.child is None:
            self.current.child = name
            self.current.child_ns = attrs.get("xmlns")
        if self.current is not None:
            self.current.parts.append("<%s%s>" % (name, "".join(
                " %s=%s" % (k, quoteattr(v)) for k, v in attrs.items())))

    def chars(self, data):
        if self.current is not None:
            self.current.parts.append(escape(data))

    def end(self, name):
        self.depth -= 1
        if self.depth == 0:
            self.send("</stream:stream>")
            self.closed = True
            return
        if self.current is not None:
            self.current.parts.append("</%s>" % name)
        if self.depth == 1 and self.current is not None:
            stanza, self.current = self.current, None
            self.handle(stanza)

    def record(self, s):
        a = s.attrs
        fields = [s.name, a.get("type", ""), a.get("id", ""), a.get("from", ""), a.get("to", ""),
                  s.child or "", s.child_ns or "", "".join(s.parts)]
        line = "\t".join(f.replace("\t", " ").replace("\n", " ") for f in fields)
        with open(self.log, "a", encoding="utf-8") as out:
            out.write(line + "\n")

    def handle(self, s):
        self.record(s)
        if s.name == "auth":
            self.authenticated = True
            self.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>")
            self.restart = True
            return
        if s.name == "iq" and s.child == "bind":
            self.send("<iq type='result' id=%s><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                      "<jid>%s</jid></bind></iq>" % (quoteattr(s.attrs.get("id", "")),
                                                     escape(self.script.get("jid", ""))))
            return
        for index, rule in enumerate(self.script.get("rules", [])):
            if "name" in rule and rule["name"] != s.name:
                continue
            if "ns" in rule and rule["ns"] != s.child_ns:
                continue
            if "type" in rule and rule["type"] != s.attrs.get("type", ""):
                continue
            key = json.dumps({k: rule.get(k) for k in ("name", "ns", "type")}, sort_keys=True)
            if index == self.first_rule_index(key):
                self.counts[key] = self.counts.get(key, 0) + 1
            if "nth" in rule and rule["nth"] != self.counts.get(key, 0):
                continue
            for text in rule.get("send", []):
                self.send(fill(text, s.attrs.get("id")))
            if rule.get("close"):
                self.closed = True
            return

    def first_rule_index(self, key):
        for index, rule in enumerate(self.script.get("rules", [])):
            if json.dumps({k: rule.get(k) for k in ("name", "ns", "type")}, sort_keys=True) == key:
                return index
        return -1

    def run(self):
        try:
            while not self.closed:
                data = self.sock.recv(65536)
                if not data:
                    break
                self.parser.Parse(data, False)
                if self.restart:
                    self.restart = False
                    self.new_parser()
        except (OSError, xml.parsers.expat.ExpatError):
            pass
        finally:
            try:
                self.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.sock.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=5222)
    ap.add_argument("--script", required=True)
    ap.add_argument("--log", required=True)
    ap.add_argument("--ready", required=True)
    args = ap.parse_args()
    with open(args.script, encoding="utf-8") as f:
        script = json.load(f)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.port))
    listener.listen(8)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    with open(args.ready, "w", encoding="utf-8") as f:
        f.write("ready\n")
    while True:
        sock, _ = listener.accept()
        threading.Thread(target=Session(sock, script, args.log).run, daemon=True).start()


if __name__ == "__main__":
    main()
