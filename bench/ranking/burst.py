#!/usr/bin/env python3
"""A burst of COUNT concurrent complete requests to the ranking service on loopback: every connection is
opened and its whole request sent before any answer is read; then all answers are read. Prints how many
came back 200 OK and how long the burst took. Bounded by TIMEOUT seconds.

    burst.py PORT [COUNT] [TIMEOUT] [getData|setDataStars] [WARM]

setDataStars uploads to the players p0 .. p(COUNT-1) of a database filled by starreef-ranking-seed. WARM
connections first make one request each and stay open (idle, kept alive) through the burst, as players'
games do between requests.
"""
import selectors
import socket
import sys
import time

port = int(sys.argv[1])
count = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 60

mode = sys.argv[4] if len(sys.argv) > 4 else "getData"
warm = int(sys.argv[5]) if len(sys.argv) > 5 else 0


def request(i):
    if mode == "setDataStars":
        body = f"mode=setDataStars&ident=p{i}&val={10 * i + 1}&clicks={3 * i + 1}&fishes=1".encode()
    else:
        body = b"mode=getData&sort=0&ident=p1&val=stars"
    return (b"POST /index.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: "
            + str(len(body)).encode() + b"\r\n\r\n" + body)


kept = []
for i in range(warm):
    s = socket.create_connection(("127.0.0.1", port))
    s.sendall(request(i).replace(b"Connection: close", b"Connection: keep-alive"))
    s.settimeout(timeout)
    answer = b""
    while not answer.endswith((b"OK", b"]")):
        data = s.recv(65536)
        if not data:
            break
        answer += data
    kept.append(s)

start = time.monotonic()
selector = selectors.DefaultSelector()
answers = {}
for i in range(count):
    s = socket.create_connection(("127.0.0.1", port))
    s.sendall(request(i))
    s.setblocking(False)
    answers[s] = b""
    selector.register(s, selectors.EVENT_READ)
sent = time.monotonic() - start
done = 0
while done < count and time.monotonic() - start < timeout:
    for key, _ in selector.select(timeout=1):
        s = key.fileobj
        try:
            data = s.recv(65536)
        except ConnectionError:
            data = b""
        if data:
            answers[s] += data
            continue
        selector.unregister(s)
        s.close()
        done += 1
took = time.monotonic() - start
expected = b"\r\n\r\nOK" if mode == "setDataStars" else b"\r\n\r\n["
ok = sum(1 for a in answers.values() if a.startswith(b"HTTP/1.1 200 ") and expected in a)
for s in kept:
    s.close()
print(f"burst of {count} {mode} ({warm} idle kept-alive connections): {ok} answered in full, {count - ok} not; all sent after {sent:.2f} s, "
      f"all done after {took:.2f} s")
