#!/usr/bin/python3
"""Runs a command on a new pseudo-terminal, as a console program runs in a
terminal window, and types into it as a person does, on what it shows:

  console_run.py [--when-raw] [--type KEYS] [--await TEXT [--still SECONDS]
                 [--then KEYS] [--hang-up]] -- COMMAND ...

--when-raw       types only once the command has taken the terminal out of
                 line mode (a console that takes the terminal over, Wine's,
                 does so once it has started: what was typed before is read
                 as a line of the terminal's, not as keys)
--type KEYS      typed then (a list, say)
--await TEXT     waits until the screen shows TEXT; with --still, checks that
                 the command is still running SECONDS later (it waits for a
                 key, and does not end by itself); then types --then KEYS, or
                 with --hang-up closes the terminal, which ends the command
KEYS may hold Python escapes (\\r, \\x1a). All that was shown goes to standard
output. The exit status is the command's, 0 after --hang-up; 3 when TEXT was
never shown, the terminal never left line mode or the command ended before
the key; 4 when the command outlived the limits, each a generous two minutes:
a start of Wine on two busy cores is slow.
"""
import argparse
import os
import pty
import select
import sys
import termios
import time

LIMIT = 120


def keys(text):
    return text.encode('utf-8').decode('unicode_escape').encode('latin-1') if text else b''


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--when-raw', action='store_true')
    parser.add_argument('--type', dest='typed', default='')
    parser.add_argument('--await', dest='awaited', default='')
    parser.add_argument('--still', type=float, default=0)
    parser.add_argument('--then', default='')
    parser.add_argument('--hang-up', action='store_true')
    parser.add_argument('command', nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ['--'] else options.command
    pid, terminal = pty.fork()
    if pid == 0:
        os.execvp(command[0], command)
    screen = b''

    def read_until(done, seconds):
        """Reads the screen until done() (True), the command's end (False) or
        the time is up (None)."""
        nonlocal screen
        deadline = time.monotonic() + seconds
        while not done():
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([terminal], [], [], left)[0]:
                return None
            try:
                piece = os.read(terminal, 4096)
            except OSError:
                piece = b''
            if not piece:
                return False
            screen += piece
        return True

    status = 0
    # The terminal's mode as the command sets it is read on this side too;
    # looked at every 50 ms while the screen is read.
    deadline = time.monotonic() + LIMIT
    while options.when_raw and status == 0 and termios.tcgetattr(terminal)[3] & termios.ICANON:
        if read_until(lambda: False, 0.05) is False or time.monotonic() > deadline:
            status = 3
    if status == 0:
        os.write(terminal, keys(options.typed))
    awaited = options.awaited.encode('utf-8')
    if awaited and status == 0:
        if not read_until(lambda: awaited in screen, LIMIT):
            status = 3
        elif options.still and read_until(lambda: False, options.still) is not None:
            status = 3  # it ended without the key
        elif not options.hang_up:
            os.write(terminal, keys(options.then))
    hung_up = status == 0 and options.hang_up
    if status == 0 and not hung_up and read_until(lambda: False, LIMIT) is None:
        status = 4
    sys.stdout.buffer.write(screen)
    os.close(terminal)
    if status or hung_up:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        return status
    _, code = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(code)


if __name__ == '__main__':
    sys.exit(main())
