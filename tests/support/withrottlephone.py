#!/usr/bin/env python3
"""A phone throttle as a script: connects to a WiThrottle server, says the given lines in order
and prints every line the server answers until the server closes the connection.

    withrottlephone.py PORT LINE...

The server may not be listening yet when this starts (the program is still opening its layout),
so connecting is tried again until it succeeds or the patience runs out. Exit status 0 when the
server closed the connection, 1 when it could not be reached or went silent.
"""
import socket
import sys
import time

CONNECT_PATIENCE_SECONDS = 120
READ_PATIENCE_SECONDS = 60


def connect(port):
    give_up = time.monotonic() + CONNECT_PATIENCE_SECONDS
    while True:
        try:
            return socket.create_connection(("127.0.0.1", port), timeout=READ_PATIENCE_SECONDS)
        except OSError:
            if time.monotonic() > give_up:
                raise
            time.sleep(0.1)


def main(arguments):
    if len(arguments) < 1:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        phone = connect(int(arguments[0]))
    except OSError as error:
        print("no server: %s" % error, file=sys.stderr)
        return 1
    with phone:
        # The lines go out as the apps send them: each ended by a newline, in one stream.
        phone.sendall("".join(line + "\n" for line in arguments[1:]).encode("utf-8"))
        received = b""
        try:
            while True:
                chunk = phone.recv(4096)
                if not chunk:
                    break
                received += chunk
        except socket.timeout:
            sys.stdout.write(received.decode("utf-8", "replace"))
            print("the server went silent", file=sys.stderr)
            return 1
    sys.stdout.write(received.decode("utf-8", "replace").replace("\r\n", "\n"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
