#!/usr/bin/python3
# Plays a keyboard-only game of Шароряд the way a blind player would, on a private X display with
# a window manager and the accessibility bus, and hears it through a real AT-SPI client.
#
#   dbus-run-session -- /usr/bin/python3 tools/screen_reader_play.py --game build/sharoryad --check
#       the end-to-end test: listens with pyatspi and checks the focus events, the names the screen
#       reader speaks from, the turn reports, the menu and the records table;
#   dbus-run-session -- /usr/bin/python3 tools/screen_reader_play.py --game build/sharoryad --orca LOG
#       the same game under Orca, whose "SPEECH OUTPUT:" lines are printed step by step and the
#       whole debug log kept in LOG.
#   --walk-keys adds to an Orca run the arrows pressed while a ball walks, which must be dropped
#       (the test always presses them).
#   dbus-run-session -- /usr/bin/python3 tools/screen_reader_play.py --game build/sharoryad --walk-key-runs 10
#       only that check, on the longest walk of each of ten new games, with a client listening to
#       the keys (add --no-key-listener for none): each run passes when the arrows pressed during
#       the walk are dropped and a key pressed after it is played.
#
# Run it with Debian's /usr/bin/python3: pyatspi is installed for that interpreter only. It must be
# started inside a session bus of its own (dbus-run-session); every wait is bounded.
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

FOCUS, SHOW = "focus", "show"


class Failure(Exception):
    pass


class Desktop:
    """Xvfb, openbox and the accessibility bus, for the life of the script."""

    def __init__(self):
        self.processes = []

    def start(self):
        read_end, write_end = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write_end)
        with os.fdopen(read_end) as display_number:
            number = display_number.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        # openbox now and then exits at once on a freshly started display: it is started again, a
        # few times at most, and what it said is kept for the failure.
        said = tempfile.TemporaryFile(mode="w+")
        openbox = None
        starts = 0
        deadline = time.monotonic() + 20
        while subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True,
                             timeout=10).stdout.find("window id") < 0:
            if openbox is None or (openbox.poll() is not None and starts < 3):
                openbox = subprocess.Popen(["openbox"], stdout=said, stderr=said)
                self.processes.append(openbox)
                starts += 1
            if time.monotonic() > deadline:
                said.seek(0)
                raise Failure("openbox did not start (%d tries): %s" % (starts, said.read()[-500:]))
            time.sleep(0.2)
        self.processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + 20
        while True:
            set_on = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                 "variant:boolean:true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
            if set_on.returncode == 0:
                break
            if time.monotonic() > deadline:
                raise Failure("the accessibility bus did not come up")
            time.sleep(0.2)

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()


class Listener:
    """What a screen reader hears: focus arriving on objects, and notifications shown."""

    def __init__(self, keys=True):
        self.heard = []
        # Where the events of the last key begin: what a key made heard may arrive at once.
        self.mark = 0
        LISTENERS.append(self)
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        # A client listening to the keys, as a screen reader does: the toolkit's bridge then hands
        # every key to it and plays a copy of the key afterwards. Without one the keys go straight on.
        if keys:
            pyatspi.Registry.registerKeystrokeListener(self.on_key, mask=pyatspi.allModifiers(),
                                                       kind=(pyatspi.KEY_PRESSED_EVENT,), synchronous=False)

    def on_key(self, event):
        return False

    def on_focus(self, event):
        if event.detail1:
            self.heard.append((FOCUS, role_of(event.source), name_of(event.source)))

    def on_showing(self, event):
        if event.detail1 and role_of(event.source) == "notification":
            self.heard.append((SHOW, "notification", name_of(event.source)))

    def pump(self, seconds):
        """Takes in what has arrived, and listens for `seconds` more."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if not context.iteration(False):
                time.sleep(0.01)

    def wait_for(self, what, predicate, seconds=10, since=None):
        """The first event of kind `what` heard since the last key (or since the mark `since`)
        whose name passes `predicate`."""
        start = self.mark if since is None else since
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for kind, role, name in self.heard[start:]:
                if kind == what and predicate(name, role):
                    return name
            if not context.iteration(False):
                time.sleep(0.01)
        raise Failure("not heard within %ss: %s; heard %s (before: %s)" % (seconds, what, self.heard[start:],
                                                                         self.heard[max(0, start - 4):start]))


def role_of(accessible):
    try:
        return accessible.getRoleName()
    except Exception:  # the object may be gone by the time the event is read
        return "?"


def name_of(accessible):
    try:
        return accessible.name
    except Exception:
        return "?"


# Seconds to wait after each key: under Orca the player listens before the next key, as a real
# one would; Orca drops a focus event whose object has gone by the time it reads it.
PACE = [0.0]
LISTENERS = []


def key(*names):
    for listener in LISTENERS:
        listener.pump(0)
        listener.mark = len(listener.heard)
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True, timeout=20)
    time.sleep(PACE[0])


def menu_title(listener, wanted):
    """F10, then Right title by title until `wanted` is spoken."""
    key("F10")
    listener.wait_for(FOCUS, lambda name, role: name == "Новая игра")
    for _ in range(12):
        key("Right")
        if listener.wait_for(FOCUS, lambda name, role: role in ("menu", "menu item")) == wanted:
            return
    raise Failure("no menu title %s" % wanted)


def find_game(seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == "sharoryad":
                return application
        time.sleep(0.2)
    raise Failure("the game did not appear on the accessibility bus")


def find(root, predicate, depth=0):
    if predicate(root):
        return root
    if depth > 12:
        return None
    for index in range(root.childCount):
        child = root.getChildAtIndex(index)
        if child is None:
            continue
        found = find(child, predicate, depth + 1)
        if found is not None:
            return found
    return None


def row_reading_table(cell):
    """The table whose whole row Orca reads when the focus comes to `cell` in a new row: as Orca
    decides it, the cell itself or its nearest ancestor that is a table, tree table or tree by role
    and offers the table interface; None where Orca reads the one cell."""
    accessible = cell
    while accessible is not None:
        if role_of(accessible) in ("table", "tree table", "tree") \
                and "Table" in pyatspi.listInterfaces(accessible):
            return accessible
        accessible = accessible.parent
    return None


class Board:
    """The board as the grid of cells the game exposes."""

    def __init__(self, application):
        self.table = find(application, lambda a: a.name == "Игровое поле" and "Table" in pyatspi.listInterfaces(a))
        if self.table is None:
            raise Failure("no grid named Игровое поле")
        self.cells = self.table.queryTable()
        if (self.cells.nRows, self.cells.nColumns) != (9, 9):
            raise Failure("the board is %d x %d, not 9 x 9" % (self.cells.nRows, self.cells.nColumns))
        self.role = role_of(self.table)

    def check_read_cell_by_cell(self):
        """Each cell is a table cell that Orca reads alone, whichever way the cursor came."""
        for row, column in ((0, 0), (4, 5), (8, 8)):
            cell = self.cells.getAccessibleAt(row, column)
            if role_of(cell) != "table cell" or cell.parent != self.table:
                raise Failure("cell (%d, %d) is a %s under %r" % (column, row, role_of(cell), cell.parent))
            table = row_reading_table(cell)
            if table is not None:
                raise Failure("Orca reads a whole row of %r (%s) on every Up and Down" % (name_of(table), role_of(table)))

    def names(self):
        """{(column, row): the cell's name}."""
        return {(column, row): self.cells.getAccessibleAt(row, column).name for row in range(9) for column in range(9)}

    def read(self):
        """{(column, row): colour or None}, from the cells' names."""
        board = {}
        for cell, name in self.names().items():
            if not names_cell(name, cell):
                raise Failure("cell %r is named %r" % (cell, name))
            what = contents_of(name)
            board[cell] = None if what == "пусто" else what.split(" шар")[0]
        return board


def reachable(board, start):
    seen, todo = {start}, [start]
    while todo:
        column, row = todo.pop()
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            cell = (column + dc, row + dr)
            if cell in board and board[cell] is None and cell not in seen:
                seen.add(cell)
                todo.append(cell)
    seen.discard(start)
    return seen


def distances(board, start):
    """{cell: steps} of the empty cells a ball at `start` can walk to."""
    steps, todo = {start: 0}, [start]
    while todo:
        column, row = todo.pop(0)
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            cell = (column + dc, row + dr)
            if cell in board and board[cell] is None and cell not in steps:
                steps[cell] = steps[(column, row)] + 1
                todo.append(cell)
    del steps[start]
    return steps


def line_through(board, cell, colour):
    best = 1
    for dc, dr in ((1, 0), (0, 1), (1, 1), (1, -1)):
        length = 1
        for sign in (1, -1):
            c, r = cell[0] + sign * dc, cell[1] + sign * dr
            while board.get((c, r)) == colour:
                length += 1
                c, r = c + sign * dc, r + sign * dr
        best = max(best, length)
    return best


def best_move(board):
    """The move that makes the longest line of its colour (a greedy player's choice)."""
    best = None
    for ball, colour in board.items():
        if colour is None:
            continue
        without = dict(board)
        without[ball] = None
        for target in reachable(board, ball):
            score = line_through(without, target, colour)
            if best is None or score > best[0]:
                best = (score, ball, target)
    return best


def records_rows(table):
    """[[place, name, score], ...] from the records table's cells."""
    cells = table.queryTable()
    if cells.nRows != 10 or cells.nColumns != 3:
        raise Failure("the records table is %d x %d, not 10 x 3" % (cells.nRows, cells.nColumns))
    return [[cells.getAccessibleAt(row, column).name for column in range(3)] for row in range(10)]


class Cursor:
    """Moves the keyboard cursor with Home, PageUp and the arrows, as a player counts cells."""

    def go(self, cell):
        key("Home", "Prior", *(["Right"] * cell[0]), *(["Down"] * cell[1]))


def place_words(cell):
    return ", ряд %d, столбец %d" % (cell[1] + 1, cell[0] + 1)


def names_cell(name, cell):
    """Whether a cell's words ("синий шар, ряд 4, столбец 1", "пусто, ряд 3, столбец 4, не дойти")
    name `cell`."""
    return name.endswith(place_words(cell)) or name.endswith(place_words(cell) + ", не дойти")


def contents_of(name):
    return name.split(", ряд ")[0]


# How a move's report begins: the new balls, or (a line made, none came) the move alone.
MOVE_REPORTS = ("Новые шары: ", "Ход сделан.")


def line_words(board, cells, title):
    """What R or C says of the given cells: "ряд 4: пусто 2 синий голубой", up to the last ball."""
    contents = [board[cell] or "пусто" for cell in cells]
    while contents and contents[-1] == "пусто":
        contents.pop()
    runs = []
    for what in contents:
        if runs and runs[-1][0] == what:
            runs[-1][1] += 1
        else:
            runs.append([what, 1])
    return title + ": " + (" ".join(what if count == 1 else "%s %d" % (what, count) for what, count in runs)
                           or "пусто")


def reading_order(cell):
    return cell[1] * 9 + cell[0]


def next_ball(board, cell, forward=True, colour=None):
    """The ball N (Shift+N) finds from `cell`: reading order, wrapping, only `colour` if given."""
    for step in range(1, 82):
        index = (reading_order(cell) + (step if forward else -step)) % 81
        found = (index % 9, index // 9)
        if board[found] is not None and (colour is None or board[found] == colour):
            return found
    return None


def shown(listener, words, seconds=10):
    return listener.wait_for(SHOW, lambda name, role: name == words, seconds=seconds)


def set_layout(layout):
    subprocess.run(["setxkbmap", layout], check=True, timeout=20)
    time.sleep(0.3)  # the toolkit reads the new keymap from its notify event


def move_ball(listener, ball, target):
    Cursor().go(ball)
    listener.wait_for(FOCUS, lambda name, role: role == "table cell" and names_cell(name, ball))
    key("space")
    listener.wait_for(SHOW, lambda name, role: name.startswith("Выбран "))
    Cursor().go(target)
    listener.wait_for(FOCUS, lambda name, role: role == "table cell" and names_cell(name, target))
    key("space")
    listener.wait_for(SHOW, lambda name, role: name.startswith(MOVE_REPORTS), seconds=20)
    listener.pump(0.5)


def wall_a_corner_off(listener, board):
    """Balls moved beside an empty corner until it is shut in; the board as it then is."""
    cells = board.read()
    for corner, walls in (((0, 0), ((1, 0), (0, 1))), ((8, 0), ((7, 0), (8, 1))),
                          ((0, 8), ((1, 8), (0, 7))), ((8, 8), ((7, 8), (8, 7)))):
        if cells[corner] is not None or any(cells[wall] is not None for wall in walls):
            continue
        for wall in walls:
            ball = next((ball for ball in sorted(cells, key=reading_order)
                         if cells[ball] is not None and wall in reachable(cells, ball)), None)
            if ball is None:
                break
            move_ball(listener, ball, wall)
            cells = board.read()
        return cells
    return cells


def read_lines_and_find_balls(listener, board, check):
    """R twice from the top row, C and R by their places on a Russian layout, N, Shift+N, and the
    aiming words while a ball is selected, each checked against the cells' names."""
    # The removal's last frames are still being drawn: keys pressed meanwhile are dropped.
    listener.pump(0.5)
    cells = board.read()
    key("Prior", "Home")
    listener.wait_for(FOCUS, lambda name, role: names_cell(name, (0, 0)))
    key("r")
    shown(listener, line_words(cells, [(column, 0) for column in range(9)], "ряд 1"))
    key("r")
    shown(listener, line_words(cells, [(column, 1) for column in range(9)], "ряд 2"))
    # К and С at the places of R and C; the cursor stayed in the first column and row.
    set_layout("ru")
    try:
        key("Cyrillic_es")
        shown(listener, line_words(cells, [(0, row) for row in range(9)], "столбец 1"))
        key("Cyrillic_ka")
        shown(listener, line_words(cells, [(column, 0) for column in range(9)], "ряд 1"))
    finally:
        set_layout("us")
    found = next_ball(cells, (0, 0))
    key("n")
    listener.wait_for(FOCUS, lambda name, role: role == "table cell" and names_cell(name, found)
                      and name.startswith(cells[found] + " шар"))
    after = next_ball(cells, found)
    key("n")
    listener.wait_for(FOCUS, lambda name, role: role == "table cell" and names_cell(name, after))
    key("shift+n")
    listener.wait_for(FOCUS, lambda name, role: role == "table cell" and names_cell(name, found))

    # Two moves wall an empty corner off, so that the selected ball cannot reach every empty cell:
    # N keeps to its colour, and the empty cells say whether it can go there.
    cells = wall_a_corner_off(listener, board)
    shut_in = [ball for ball in sorted(cells, key=reading_order) if cells[ball] is not None
               and len(reachable(cells, ball)) < sum(1 for colour in cells.values() if colour is None)]
    if shut_in:
        found = shut_in[0]
        Cursor().go(found)
        listener.wait_for(FOCUS, lambda name, role: role == "table cell" and names_cell(name, found))
    key("space")
    listener.wait_for(SHOW, lambda name, role: name.startswith("Выбран "))
    same = next_ball(cells, found, colour=cells[found])
    key("n")
    if same != found:  # a lone ball of its colour is found again, and the cursor stays
        listener.wait_for(FOCUS, lambda name, role: role == "table cell" and names_cell(name, same))
    names = board.names()
    walkable = reachable(cells, found)
    for cell, colour in cells.items():
        out_of_reach = colour is None and cell not in walkable
        if check and names[cell].endswith(", не дойти") != out_of_reach:
            raise Failure("cell %r is named %r with the ball at %r selected" % (cell, names[cell], found))
    aims = [cell for cell in cells if cells[cell] is None and cell not in walkable] or sorted(walkable)[:1]
    Cursor().go(aims[0])
    heard = listener.wait_for(FOCUS, lambda name, role: role == "table cell" and names_cell(name, aims[0]))
    if check and heard.endswith(", не дойти") == (aims[0] in walkable):
        raise Failure("the aim at %r is heard as %r" % (aims[0], heard))
    return heard


class RunningGame:
    """The game started with seed 7 in a folder of its own: music and sound off (nothing to decode,
    the intro waits for a key); the ball walks step by step, with footprints, as by default."""

    def __init__(self, game):
        self.folder = tempfile.mkdtemp(prefix="sharoryad-a11y-")
        shutil.copy(game, os.path.join(self.folder, "sharoryad"))
        with open(os.path.join(self.folder, "sharoryad.INI"), "w", encoding="ascii") as ini:
            ini.write("[Main]\nMusic=1\nSound=1\n")
        environment = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([os.path.join(self.folder, "sharoryad"), "--seed", "7"], cwd=self.folder,
                                        env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def show(self, listener):
        """The game on the accessibility bus, its window active."""
        application = find_game()
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Шароряд"],
                                capture_output=True, text=True, timeout=30).stdout.split()
        if not window:
            raise Failure("no game window")
        subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], timeout=20)
        listener.pump(1.0)
        return application

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.folder, ignore_errors=True)


def longest_walk(cells):
    """(steps, ball, target) of the longest walk a ball on the board can make, or None."""
    return max(((steps, ball, target) for ball, colour in cells.items() if colour
                for target, steps in distances(cells, ball).items()), default=None)


def select_and_aim(listener, ball, target):
    """Picks the ball up with Space and brings the cursor onto the target, each step heard."""
    cursor = Cursor()
    cursor.go(ball)
    listener.wait_for(FOCUS, lambda name, role: names_cell(name, ball))
    key("space")
    listener.wait_for(SHOW, lambda name, role: name.startswith("Выбран "))
    cursor.go(target)
    listener.wait_for(FOCUS, lambda name, role: names_cell(name, target))


def keys_during_walk(listener, board, walk_key_delay, min_steps=8):
    """Space starts the board's longest walk and arrows follow it while it lasts: they must be
    dropped, and a key pressed after the walk must be played. Returns what went wrong, or None."""
    longest = longest_walk(board.read())
    if longest is None or longest[0] < min_steps:
        raise Failure("no long walk on the board: %r" % (longest,))
    _, ball, target = longest
    select_and_aim(listener, ball, target)
    mark = len(listener.heard)
    # Space starts a walk of at least 8 steps of 50 ms; the arrows come while it lasts, each of
    # them one that would move the cursor off the target if it were played. Pressed a few
    # milliseconds apart, with a client listening to the keys they reach the game before the copy
    # of the Space that the toolkit's bridge posts once the client has answered for it.
    across = "Left" if target[0] > 0 else "Right"
    along = "Up" if target[1] > 0 else "Down"
    subprocess.run(["xdotool", "key", "--delay", str(walk_key_delay), "space", across, along, across],
                   check=True, timeout=20)
    listener.wait_for(SHOW, lambda name, role: name.startswith(MOVE_REPORTS), seconds=20, since=mark)
    listener.pump(1.5)
    moved = [name for kind, role, name in listener.heard[mark:] if kind == FOCUS and role == "table cell"
             and not names_cell(name, target)]
    if moved:
        return "keys pressed during the walk moved the cursor: %r; heard %r" % (moved, listener.heard[mark - 3:])
    key(across)
    after = (target[0] + (-1 if across == "Left" else 1), target[1])
    try:
        listener.wait_for(FOCUS, lambda name, role: role == "table cell" and names_cell(name, after))
    except Failure as failure:
        return "the key pressed after the walk was not played: %s" % failure
    return None


def repeat_keys_during_walk(game, runs, listen_to_keys, walk_key_delay):
    """The keys-during-a-walk check on `runs` new games in a row; True when every run passed."""
    listener = Listener(keys=listen_to_keys)
    running = RunningGame(game)
    passed = 0
    try:
        board = Board(running.show(listener))
        key("space")
        listener.wait_for(SHOW, lambda name, role: name.startswith("Новая игра. Шары: "))
        for run in range(runs):
            if run > 0:
                key("F10")
                listener.wait_for(FOCUS, lambda name, role: name == "Новая игра")
                key("Return")
                listener.wait_for(SHOW, lambda name, role: name.startswith("Новая игра. Шары: "))
            # A new game hides the cursor; the first key shows it where it starts.
            key("Right")
            listener.wait_for(FOCUS, lambda name, role: role == "table cell")
            wrong = keys_during_walk(listener, board, walk_key_delay)
            passed += wrong is None
            print("run %d: %s" % (run + 1, "passed" if wrong is None else "FAILED: " + wrong), flush=True)
    finally:
        running.stop()
    print("%d of %d runs passed (%s)" % (passed, runs, "a client listening to the keys" if listen_to_keys
                                           else "no client listening to the keys"), flush=True)
    return passed == runs


def play(game, check, log_step, walk_keys, walk_key_delay):
    listener = Listener()
    running = RunningGame(game)
    try:
        application = running.show(listener)
        board = Board(application)
        if check:
            board.check_read_cell_by_cell()

        log_step("intro: the board under the intro picture")
        if check and "Пробел" not in board.table.description:
            raise Failure("the intro does not tell how to start: %r" % board.table.description)

        log_step("Space: the game starts")
        key("space")
        listener.wait_for(SHOW, lambda name, role: name.startswith("Новая игра. Шары: "))

        log_step("arrows: a walk over the board")
        key("Right")
        first = listener.wait_for(FOCUS, lambda name, role: role == "table cell")
        if check and not names_cell(first, (4, 4)):
            raise Failure("the first key shows the cursor in the middle, not at %r" % first)
        for step, expected in (("Right", (5, 4)), ("Down", (5, 5)), ("Left", (4, 5)), ("Up", (4, 4)),
                               ("Home", (0, 4)), ("End", (8, 4)), ("Prior", (8, 0)), ("Next", (8, 8))):
            key(step)
            listener.wait_for(FOCUS, lambda name, role, e=expected: role == "table cell"
                              and names_cell(name, e))

        log_step("turns until a line of five vanishes")
        scored = False
        for turn in range(60):
            cells = board.read()
            move = best_move(cells)
            if move is None:
                raise Failure("no move left after %d turns" % turn)
            _, ball, target = move
            select_and_aim(listener, ball, target)
            key("space")
            listener.wait_for(SHOW, lambda name, role: name.startswith(MOVE_REPORTS), seconds=20)
            if move[0] >= 5:
                report = listener.wait_for(SHOW, lambda name, role: name.startswith("Убран"), seconds=20)
                log_step("scored on turn %d: %s" % (turn + 1, report))
                scored = True
                break
            listener.pump(0.3)
        if check and not scored:
            raise Failure("no line of five in 60 turns")

        log_step("R and C read the board a line at a time, also on a Russian layout; N finds the balls")
        log_step("aimed at: %s" % read_lines_and_find_balls(listener, board, check))

        if walk_keys or check:
            log_step("keys pressed while the ball walks are dropped, with a client listening to the keys")
            wrong = keys_during_walk(listener, board, walk_key_delay)
            if check and wrong:
                raise Failure(wrong)
            if wrong:
                log_step("FAILED: " + wrong)

        log_step("F2: the panel and the hint row on request")
        key("F2")
        listener.wait_for(SHOW, lambda name, role: name.startswith("Счёт: ") and "Следующие шары: " in name)

        log_step("F10: the menu bar, titles walked with Right")
        key("F10")
        listener.wait_for(FOCUS, lambda name, role: name == "Новая игра")
        key("Right")
        listener.wait_for(FOCUS, lambda name, role: name == "Разрешение")
        key("Escape")
        listener.wait_for(FOCUS, lambda name, role: role == "table cell")

        log_step("F10, Right to Значки, Down: the symbols' radio items, as the other choices'")
        menu_title(listener, "Значки")
        key("Down")
        first = listener.wait_for(FOCUS, lambda name, role: "menu item" in role)
        key("Down")
        second = listener.wait_for(FOCUS, lambda name, role: "menu item" in role)
        if check and (first, second) != ("Включены", "Выключены"):
            raise Failure("the items under Значки were heard as %r, %r" % (first, second))
        key("Escape")
        key("Escape")
        listener.wait_for(FOCUS, lambda name, role: role == "table cell")

        log_step("F10, Right to Рекорды, Enter: the records view")
        menu_title(listener, "Рекорды")
        key("Return")
        # The view opens on its first row's place, a cell of the table of ten records.
        listener.wait_for(FOCUS, lambda name, role: role == "table cell" and name == "1")
        view = find(application, lambda a: role_of(a) == "table" and name_of(a) == "Таблица рекордов")
        if view is None:
            raise Failure("no table named Таблица рекордов")
        rows = records_rows(view)
        if check and row_reading_table(view.queryTable().getAccessibleAt(1, 1)) != view:
            raise Failure("Orca would read the records one cell at a time, not row by row")
        if check and [row[0] for row in rows] != [str(place) for place in range(1, 11)]:
            raise Failure("the records table's rows are not places 1 to 10: %r" % rows)
        if check and view.description.splitlines() != ["%s. %s, %s" % tuple(row) for row in rows]:
            raise Failure("the records table's cells and its description differ: %r, %r" % (rows, view.description))
        log_step("Down, Right, Down: the records walked row by row")
        for step, (row, column) in (("Down", (1, 0)), ("Right", (1, 1)), ("Down", (2, 1))):
            key(step)
            listener.wait_for(FOCUS, lambda name, role, r=row, c=column: role == "table cell" and name == rows[r][c])
        key("Return")
        log_step("the records view closed by Enter: back on the board")
        listener.wait_for(FOCUS, lambda name, role: role == "table cell")

        log_step("F10, Enter: a new game, and the focus back on the board")
        key("F10")
        listener.wait_for(FOCUS, lambda name, role: name == "Новая игра")
        mark = len(listener.heard)
        key("Return")
        listener.wait_for(SHOW, lambda name, role: name.startswith("Новая игра. Шары: "), since=mark)
        # The new game hides the cursor: the board itself has the focus until the next key.
        listener.wait_for(FOCUS, lambda name, role: role == board.role and name == "Игровое поле", since=mark)
        listener.pump(1.0)
    finally:
        running.stop()


# --- a whole game, as a blind player plays it with Orca and as a sighted keyboard player does ---

COLOURS = ["пурпурный", "синий", "жёлтый", "зелёный", "тёмно-красный", "красный", "голубой"]
MANY = {"пурпурных": 0, "синих": 1, "жёлтых": 2, "зелёных": 3, "тёмно-красных": 4, "красных": 5, "голубых": 6}


def axis_keys(at, to, back, forth, first, last):
    """The fewest keys along one axis: arrows, or the jump to an edge and arrows from there."""
    options = [[back if to < at else forth] * abs(to - at),
               [first] + [forth] * to,
               [last] + [back] * (8 - to)]
    return min(options, key=len)


def path_keys(at, to):
    return axis_keys(at[0], to[0], "Left", "Right", "Home", "End") + axis_keys(at[1], to[1], "Up", "Down", "Prior", "Next")


def n_presses(board, at, to, colour=None):
    """How many presses of N (forward) or Shift+N bring the cursor from `at` to the ball at `to`."""
    best = None
    for forward in (True, False):
        cell, presses = at, 0
        while presses < 81:
            cell = next_ball(board, cell, forward, colour)
            presses += 1
            if cell == to:
                if best is None or presses < len(best):
                    best = ["n" if forward else "shift+n"] * presses
                break
    return best


class OrcaLog:
    """What Orca said, line by line as its debug log has it."""

    def __init__(self, path):
        self.path = path
        self.position = 0
        self.said = []

    def read(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self.position)
            for line in log:
                match = re.search(r"SPEECH OUTPUT: '(.*)' ?\{", line)
                if match:
                    self.said.append(match.group(1))
            self.position = log.tell()

    def wait_for(self, predicate, since, seconds=10):
        end = time.monotonic() + seconds
        while True:
            self.read()
            for text in self.said[since:]:
                if predicate(text):
                    return text
            if time.monotonic() > end:
                raise Failure("Orca did not say it within %ss; said %r" % (seconds, self.said[since:]))
            time.sleep(0.05)


def spoken_seconds(texts, scratch):
    """How long espeak-ng (Russian, its default rate) takes to say the texts one after another."""
    if not texts:
        return 0.0
    wave = os.path.join(scratch, "said.wav")
    subprocess.run(["espeak-ng", "-v", "ru", "-w", wave, " \n".join(texts)], check=True, timeout=120,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return float(subprocess.run(["soxi", "-D", wave], capture_output=True, text=True, check=True).stdout)


def read_line_words(text):
    """"ряд 4: пусто 2 синий выбран голубой" as (4, [None, None, "синий", "голубой", None, ...]):
    each cell's word, "выбран" after the selected ball, a count after a run; the rest is empty."""
    match = re.match(r"(?:notification )?ряд (\d): (.*?)\.?$", text)
    if not match:
        return None
    contents = []
    for word in match.group(2).split(" "):
        if word.isdigit():
            contents += contents[-1:] * (int(word) - 1)
        elif word != "выбран":
            contents.append(None if word == "пусто" else word)
    if len(contents) > 9:
        raise Failure("a row of more than nine cells: %r" % text)
    return int(match.group(1)), contents + [None] * (9 - len(contents))


def cells_of_place(words):
    """The cells a removal report names: "ряд 4, столбцы 2–6", "столбец 3, ряды 1–5", "по диагонали
    от ряда 1, столбца 1 до ряда 5, столбца 5", "ряд 2, столбец 7"."""
    match = re.fullmatch(r"ряд (\d), столбцы (\d)–(\d)", words)
    if match:
        row, first, last = (int(g) for g in match.groups())
        return [(column - 1, row - 1) for column in range(first, last + 1)]
    match = re.fullmatch(r"столбец (\d), ряды (\d)–(\d)", words)
    if match:
        column, first, last = (int(g) for g in match.groups())
        return [(column - 1, row - 1) for row in range(first, last + 1)]
    match = re.fullmatch(r"по диагонали от ряда (\d), столбца (\d) до ряда (\d), столбца (\d)", words)
    if match:
        r1, c1, r2, c2 = (int(g) - 1 for g in match.groups())
        step = 1 if c2 > c1 else -1
        return [(c1 + step * k, r1 + k) for k in range(r2 - r1 + 1)]
    match = re.fullmatch(r"ряд (\d), столбец (\d)", words)
    if match:
        row, column = (int(g) for g in match.groups())
        return [(column - 1, row - 1)]
    raise Failure("a removal names no cells I know: %r" % words)


def apply_report(board, text):
    """The board as a player keeps it who hears only the reports (and knows the move made)."""
    text = text.removeprefix("notification ")
    match = re.search(r"Новые шары: (.*?)\.( Игра окончена|$)", text)
    if match:
        for ball in match.group(1).split("; "):
            found = re.fullmatch(r"(.+), ряд (\d), столбец (\d)", ball)
            board[(int(found.group(3)) - 1, int(found.group(2)) - 1)] = found.group(1)
    match = re.match(r"Убран[ы]? (.*)\. Счёт: \d+\.", text)
    if match:
        for group in match.group(1).split("; "):
            _, places = group.split(": ", 1)
            for place in places.split(" и "):
                for cell in cells_of_place(place):
                    board[cell] = None


def new_game_board(text):
    board = {(column, row): None for row in range(9) for column in range(9)}
    for ball in re.match(r"(?:notification )?Новая игра\. Шары: (.*)\.", text).group(1).split("; "):
        found = re.fullmatch(r"(.+), ряд (\d), столбец (\d)", ball)
        board[(int(found.group(3)) - 1, int(found.group(2)) - 1)] = found.group(1)
    return board


def whole_game(game, orca_path, max_turns, name):
    """A whole game to the full board. With Orca the player is blind: every turn the board is
    read with R nine times from Orca's speech, the ball is found with N where that takes fewer
    keys than the arrows, and the move is the greedy player's. Without Orca the player sees the
    board (read off the cells) and walks the arrows. Prints keys and speech per turn."""
    blind = orca_path is not None
    listener = Listener()
    orca = OrcaLog(orca_path) if blind else None
    running = RunningGame(game)
    scratch = tempfile.mkdtemp(prefix="sharoryad-speech-")
    keys_per_turn, speech_per_turn, echo_free_per_turn, wrong_reports = [], [], [], []
    # What the player has to hear to the end: the rows, the reports, the cell each walk of the
    # cursor ends on. The keys' echo and the cells passed on the way are cut by the next key.
    needed, listening_per_turn = [], []
    pressed = [0]

    def press(*names):
        pressed[0] += len(names)
        for listener_ in LISTENERS:
            listener_.pump(0)
            listener_.mark = len(listener_.heard)
        subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True, timeout=20)

    def said_since(mark):
        orca.read()
        return orca.said[mark:]

    def hear_cell(cell, mark):
        if blind:
            needed.append(orca.wait_for(
                lambda text: place_words(cell) + "." in text or place_words(cell) + ", не дойти." in text, mark))
        else:
            listener.wait_for(FOCUS, lambda name_, role: role == "table cell" and names_cell(name_, cell))

    def hear_report(prefix, mark, seconds=20):
        if blind:
            needed.append(orca.wait_for(lambda text: text.removeprefix("notification ").startswith(prefix), mark,
                                        seconds))
            return needed[-1]
        return listener.wait_for(SHOW, lambda name_, role: name_.startswith(prefix), seconds)

    try:
        application = running.show(listener)
        board_view = Board(application)
        mark = len(orca.said) if blind else 0
        if blind:
            orca.read()
            mark = len(orca.said)
        press("space")
        started = hear_report("Новая игра. Шары: ", mark)
        heard_board = new_game_board(started)
        cursor = None
        ended = None
        for turn in range(max_turns):
            mark = len(said_since(0)) if blind else 0
            pressed[0] = 0
            needed.clear()
            truth = board_view.read()
            if blind:
                # Nine presses of R tell the whole board from the cursor's row on.
                cells = {}
                for _ in range(9):
                    before = len(said_since(0))
                    press("r")
                    needed.append(orca.wait_for(lambda text: read_line_words(text) is not None, before))
                    row, contents = read_line_words(needed[-1])
                    for column, what in enumerate(contents):
                        cells[(column, row - 1)] = what
                # In reading order, as the sighted player reads them, so that both choose alike.
                cells = {cell: cells[cell] for cell in sorted(cells, key=reading_order)}
                if cursor is None:
                    cursor = (4, 4)
                if cells != truth:
                    raise Failure("turn %d: the rows Orca read %r are not the board %r" % (turn + 1, cells, truth))
                if heard_board != cells:
                    wrong_reports.append((turn, sorted(cell for cell in cells if cells[cell] != heard_board.get(cell))))
            else:
                cells = truth
                if cursor is None:
                    press("Right")
                    cursor = (4, 4)
                    hear_cell(cursor, mark)
            move = best_move(cells)
            if move is None:
                raise Failure("no move left on turn %d" % (turn + 1))
            _, ball, target = move
            arrows = path_keys(cursor, ball)
            finding = n_presses(cells, cursor, ball) if blind else None
            route = finding if finding is not None and len(finding) < len(arrows) else arrows
            if route:
                before = len(said_since(0)) if blind else 0
                press(*route)
                hear_cell(ball, before)
            before = len(said_since(0)) if blind else 0
            press("space")
            hear_report("Выбран ", before)
            route = path_keys(ball, target)
            before = len(said_since(0)) if blind else 0
            press(*route)
            hear_cell(target, before)
            cursor = target
            before = len(said_since(0)) if blind else 0
            press("space")
            report = hear_report(MOVE_REPORTS, before)
            if blind:
                heard_board = dict(cells)
                heard_board[target], heard_board[ball] = heard_board[ball], None
                apply_report(heard_board, report)
            if "Игра окончена" in report:
                ended = report
            elif "Новые шары" not in report:
                removal = hear_report("Убран", before)
                if blind:
                    apply_report(heard_board, removal)
            # The removal's frames, and the new balls grown: keys pressed meanwhile are dropped.
            time.sleep(0.6)
            keys_per_turn.append(pressed[0])
            if blind:
                texts = said_since(mark)
                speech_per_turn.append(spoken_seconds(texts, scratch))
                echo_free = [text for text in texts if not re.fullmatch(r"[\w ]{1,12} ", text)]
                echo_free_per_turn.append(spoken_seconds(echo_free, scratch))
                listening_per_turn.append(spoken_seconds(needed, scratch))
                print("turn %d: %d keys, %.1f s of speech (%.1f s without the keys' echo, %.1f s to listen to)" %
                      (turn + 1, pressed[0], speech_per_turn[-1], echo_free_per_turn[-1], listening_per_turn[-1]),
                      flush=True)
            else:
                print("turn %d: %d keys" % (turn + 1, pressed[0]), flush=True)
            if ended:
                break
        if not ended:
            raise Failure("the game did not end in %d turns" % max_turns)
        print("== the game ended: %s" % ended, flush=True)
        if blind:
            # The name dialog: what Orca says as it opens, the name typed over the offered one, Enter.
            time.sleep(4)
            said = said_since(0)
            before = max(index for index, text in enumerate(said) if "Игра окончена" in text)
            for text in said_since(before):
                print("   Orca: %s" % text, flush=True)
            subprocess.run(["xdotool", "type", "--delay", "80", name], check=True, timeout=20)
            press("Return")
            time.sleep(4)
            print("== the records view", flush=True)
            for text in said_since(before):
                print("   Orca: %s" % text, flush=True)
            before = len(said_since(0))
            press("Down")
            time.sleep(2)
            press("Return")
            time.sleep(3)
            print("== Down, Enter: back on the board", flush=True)
            for text in said_since(before):
                print("   Orca: %s" % text, flush=True)
        turns = len(keys_per_turn)
        print("== %d turns, %.1f keys per turn" % (turns, sum(keys_per_turn) / turns), flush=True)
        if blind:
            print("== speech per turn: %.1f s (mean), %.1f s (longest); without the keys' echo %.1f s (mean); "
                  "to listen to %.1f s (mean), %.1f s (longest)" %
                  (sum(speech_per_turn) / turns, max(speech_per_turn), sum(echo_free_per_turn) / turns,
                   sum(listening_per_turn) / turns, max(listening_per_turn)), flush=True)
            print("== turns whose reports left the board wrong: %d %r" % (len(wrong_reports), wrong_reports),
                  flush=True)
            if wrong_reports:
                raise Failure("the reports missed something")
    finally:
        running.stop()
        shutil.rmtree(scratch, ignore_errors=True)


# Orca with its full debug log, as `orca --debug-file LOG` starts it, on this script's own desktop
# and bus. The `orca` command refuses to start while any other Orca of the same user runs, and its
# --replace kills them all, also those other players' private desktops depend on: this one is
# started from Orca's modules and leaves every other instance alone.
ORCA_ON_THIS_DESKTOP = """
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)  # line by line, so that it can be followed
from orca import orca
manager = orca.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--orca")
    parser.add_argument("--walk-keys", action="store_true")
    # Milliseconds between the keys pressed during the walk (xdotool's delay: about half of it
    # between a key's press and release, half before the next key).
    parser.add_argument("--walk-key-delay", type=int, default=5)
    parser.add_argument("--walk-key-runs", type=int, default=0)
    parser.add_argument("--no-key-listener", action="store_true")
    # A whole game to the full board instead: blind with --orca, sighted without.
    parser.add_argument("--whole-game", action="store_true")
    parser.add_argument("--max-turns", type=int, default=300)
    parser.add_argument("--name", default="Orca")
    arguments = parser.parse_args()
    desktop = Desktop()
    orca = None
    log_position = [0]

    def log_step(step):
        print("== " + step, flush=True)
        if arguments.orca:
            time.sleep(1.0)  # Orca writes what it said a moment after the event
            with open(arguments.orca, encoding="utf-8", errors="replace") as log:
                log.seek(log_position[0])
                for line in log:
                    if "SPEECH OUTPUT:" in line:
                        print("   " + line.strip(), flush=True)
                log_position[0] = log.tell()

    try:
        desktop.start()
        if arguments.orca:
            PACE[0] = 0.8
            open(arguments.orca, "w").close()
            orca = subprocess.Popen(["/usr/bin/python3", "-c", ORCA_ON_THIS_DESKTOP, arguments.orca],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(5)
        if arguments.walk_key_runs:
            if not repeat_keys_during_walk(os.path.abspath(arguments.game), arguments.walk_key_runs,
                                           not arguments.no_key_listener, arguments.walk_key_delay):
                return 1
            return 0
        if arguments.whole_game:
            whole_game(os.path.abspath(arguments.game), arguments.orca, arguments.max_turns, arguments.name)
        else:
            play(os.path.abspath(arguments.game), arguments.check, log_step, arguments.walk_keys,
                 arguments.walk_key_delay)
        log_step("end")
    except Failure as failure:
        print("FAILED: %s" % failure, flush=True)
        return 1
    finally:
        if orca is not None:
            orca.terminate()
        desktop.stop()
    print("PASSED", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
