#!/usr/bin/python3
# How soon the game's window answers while a ball walks: on a private display with a window
# manager and the accessibility bus (as tools/screen_reader_play.py sets them up), each run starts
# a new game's longest walk from the keyboard and, while the ball is on its way, asks the window
# two questions over and over:
#   - the window manager's _NET_WM_PING (a desktop offers to kill a program that stays silent), and
#   - an AT-SPI query of a board cell's name, as a screen reader asks it.
# Every answer's time is printed, then the median and the worst of each over all runs.
#
#   dbus-run-session -- /usr/bin/python3 tools/turn_responsiveness.py --game build/sharoryad --runs 10
#
# Run it with Debian's /usr/bin/python3 (pyatspi); libX11 is reached through ctypes.
import argparse
import ctypes
import os
import select
import statistics
import subprocess
import sys
import time

import screen_reader_play as play

CLIENT_MESSAGE = 33
# Qt answers to the root window with the structure-notify and substructure-redirect masks; the
# window manager holds the redirect, anyone may listen to the structure notifications.
STRUCTURE_NOTIFY_MASK = 1 << 17


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class WindowManagerPing:
    """Sends _NET_WM_PING to a window as a window manager does and waits for its answer on the root."""

    def __init__(self, window):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                      ctypes.POINTER(XEvent)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise play.Failure("no X display for the ping")
        self.window = window
        self.root = self.x.XDefaultRootWindow(self.display)
        self.protocols = self.x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        self.ping = self.x.XInternAtom(self.display, b"_NET_WM_PING", 0)
        self.x.XSelectInput(self.display, self.root, STRUCTURE_NOTIFY_MASK)
        self.stamp = 1000

    def round_trip(self, seconds=30.0):
        """Seconds from the ping to its answer."""
        self.stamp += 1
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = self.window
        event.xclient.message_type = self.protocols
        event.xclient.format = 32
        event.xclient.data[0] = self.ping
        event.xclient.data[1] = self.stamp
        event.xclient.data[2] = self.window
        start = time.monotonic()
        self.x.XSendEvent(self.display, self.window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)
        answer = XEvent()
        while time.monotonic() - start < seconds:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(answer))
                if answer.type == CLIENT_MESSAGE and answer.xclient.data[0] == self.ping \
                        and answer.xclient.data[1] == self.stamp:
                    return time.monotonic() - start
            select.select([self.x.XConnectionNumber(self.display)], [], [], 0.01)
        raise play.Failure("no answer to the ping within %ss" % seconds)


def walk_and_ask(listener, board, pinger, min_steps, query_first):
    """One walk of at least `min_steps` steps: the ping and the cell query, asked in turn from 20 ms
    after the Space until the walk's frames are over, the query first or the ping (a window that
    does not answer holds up the question after it). Returns (steps, pings, queries) in ms, or None
    when the board has no walk that long."""
    longest = play.longest_walk(board.read())
    if longest is None or longest[0] < min_steps:
        return None
    steps, ball, target = longest
    play.select_and_aim(listener, ball, target)
    # Three frames of 50 ms a step and two for the new balls' growth.
    lasts = (3 * steps + 2) * 0.050
    mark = len(listener.heard)
    pings, queries = [], []
    started = time.monotonic()
    subprocess.run(["xdotool", "key", "space"], check=True, timeout=20)
    time.sleep(0.020)
    def query():
        asked = time.monotonic()
        # The table's own method, a round trip to the game every time (an object's name may be cached).
        cell = board.cells.getAccessibleAt(target[1], target[0])
        queries.append(1000 * (time.monotonic() - asked))
        if cell is None:
            # The bus gave up waiting for the game before it answered.
            print("  the cell query got no answer; the client gave up after %.0f ms" % queries[-1], flush=True)

    while time.monotonic() - started < lasts:
        if query_first:
            query()
        pings.append(1000 * pinger.round_trip())
        if not query_first:
            query()
        time.sleep(0.030)
    listener.wait_for(play.SHOW, lambda name, role: name.startswith(play.MOVE_REPORTS), seconds=30, since=mark)
    return steps, pings, queries


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--min-steps", type=int, default=13)
    arguments = parser.parse_args()
    desktop = play.Desktop()
    all_pings, all_queries = [], []
    try:
        desktop.start()
        listener = play.Listener()
        running = play.RunningGame(os.path.abspath(arguments.game))
        try:
            board = play.Board(running.show(listener))
            window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Шароряд"],
                                    capture_output=True, text=True, timeout=30).stdout.split()
            pinger = WindowManagerPing(int(window[0]))
            print("ping before the game starts: %.1f ms" % (1000 * pinger.round_trip()), flush=True)
            play.key("space")
            listener.wait_for(play.SHOW, lambda name, role: name.startswith("Новая игра. Шары: "))
            run = 0
            for game in range(3 * arguments.runs):
                if run == arguments.runs:
                    break
                if game > 0:
                    play.key("F10")
                    listener.wait_for(play.FOCUS, lambda name, role: name == "Новая игра")
                    play.key("Return")
                    listener.wait_for(play.SHOW, lambda name, role: name.startswith("Новая игра. Шары: "))
                play.key("Right")
                listener.wait_for(play.FOCUS, lambda name, role: role == "table cell")
                walked = walk_and_ask(listener, board, pinger, arguments.min_steps, run % 2 == 1)
                if walked is None:
                    continue  # no walk long enough in this game: the next one
                steps, pings, queries = walked
                run += 1
                all_pings += pings
                all_queries += queries
                print("run %d: walk of %d steps; %d pings, first %.1f ms, worst %.1f ms; %d cell queries, "
                      "first %.1f ms, worst %.1f ms" % (run, steps, len(pings), pings[0], max(pings),
                                                        len(queries), queries[0], max(queries)), flush=True)
        finally:
            running.stop()
    except play.Failure as failure:
        print("FAILED: %s" % failure, flush=True)
        return 1
    finally:
        desktop.stop()
    for what, times in (("_NET_WM_PING", all_pings), ("AT-SPI cell query", all_queries)):
        print("%s during walks: %d answers, median %.1f ms, worst %.1f ms" % (
            what, len(times), statistics.median(times), max(times)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
