#!/usr/bin/env python3
"""Plays one hand of the game from the deal to the score as a screen-reader user would: every
step is an accessible action or a key, every decision is taken from the names the accessibility
tree reads out, and what the game announces is heard through the accessibility events.

Run inside its own D-Bus session (dbus-run-session); it starts its own X server. Writes a log of
the hand: the names read, the actions taken, the announcements heard.

Usage: play_hand.py GAME LOG
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = 420  # seconds for the whole hand, start-up included (the default pauses run)
RANKS = "Two Three Four Five Six Seven Eight Nine Ten Jack Queen King Ace".split()
SUITS = "Clubs Diamonds Hearts Spades".split()
CARD = re.compile(r"^(%s) of (%s)$" % ("|".join(RANKS), "|".join(SUITS)))
LEVELS = "One Two Three Four Five Six Seven".split()
BIDS = ["%s %s" % (LEVELS[l], (["Club", "Diamond", "Heart", "Spade", "No Trump"][s] if l == 0
                                else ["Clubs", "Diamonds", "Hearts", "Spades", "No Trump"][s]))
        for l in range(7) for s in range(5)]
SEATS = ["South", "West", "North", "East"]


class Failure(Exception):
    pass


class Walk:
    def __init__(self, game, log_path):
        self.game = game
        self.log_file = open(log_path, "w", encoding="utf-8")
        self.heard = []
        self.deadline = time.monotonic() + TIMEOUT
        self.procs = []
        self.home = tempfile.mkdtemp(prefix="kestrel-a11y-")

    # ---- plumbing -------------------------------------------------------------------------

    def log(self, kind, text):
        line = "%-9s %s" % (kind, text)
        self.log_file.write(line + "\n")
        self.log_file.flush()

    def start_x(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=[write_fd],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as r:
            while not number.endswith(b"\n"):
                chunk = r.read(1)
                if not chunk:
                    raise Failure("Xvfb did not start")
                number += chunk
        os.environ["DISPLAY"] = ":" + number.decode().strip()

    def start_game(self):
        env = dict(os.environ)
        config = os.path.join(self.home, "config")
        os.makedirs(config)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "KESTREL_CONFIG_DIR": config,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
        })
        self.game_proc = subprocess.Popen([self.game], env=env, stdout=subprocess.DEVNULL,
                                          stderr=open(os.path.join(self.home, "game.err"), "w"))
        self.procs.append(self.game_proc)

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.home, ignore_errors=True)

    def pump(self, seconds=0.0):
        """Handles the events that came in, for at least `seconds`."""
        end = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= end:
                return
            time.sleep(0.02)

    def check_time(self, what):
        if time.monotonic() > self.deadline:
            raise Failure("timed out waiting for " + what)
        if self.game_proc.poll() is not None:
            raise Failure("the game ended with status %s" % self.game_proc.returncode)

    def wait_for(self, what, probe, step=0.05):
        while True:
            self.check_time(what)
            self.pump()
            found = probe()
            if found:
                return found
            time.sleep(step)

    # ---- the tree -------------------------------------------------------------------------

    @staticmethod
    def children(acc):
        try:
            return [acc.get_child_at_index(i) for i in range(acc.get_child_count())]
        except GLib.Error:
            return []

    def find(self, root, test, depth=40):
        """Breadth first: the first descendant that passes `test`."""
        level = [root]
        while level and depth:
            nxt = []
            for acc in level:
                for child in self.children(acc):
                    if child is None:
                        continue
                    try:
                        if test(child):
                            return child
                    except GLib.Error:
                        continue
                    nxt.append(child)
            level = nxt
            depth -= 1
        return None

    @staticmethod
    def name(acc):
        try:
            return acc.get_name() or ""
        except GLib.Error:
            return ""

    @staticmethod
    def role(acc):
        return acc.get_role_name()

    @staticmethod
    def enabled(acc):
        return acc.get_state_set().contains(Atspi.StateType.ENABLED)

    @staticmethod
    def focused(acc):
        return acc.get_state_set().contains(Atspi.StateType.FOCUSED)

    def press(self, acc, what):
        for i in range(Atspi.Action.get_n_actions(acc)):
            if Atspi.Action.get_action_name(acc, i).lower() == "press":
                self.log("action", "press " + what)
                Atspi.Action.do_action(acc, i)
                return
        raise Failure(what + " has no press action")

    def find_window(self):
        """The game's main window, for the keys."""
        ids = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Kestrel$"],
                             capture_output=True, text=True, timeout=30).stdout.split()
        if not ids:
            raise Failure("the game's window was not found")
        self.window = ids[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], timeout=30, check=True)

    def key(self, name, what):
        """A key pressed on the keyboard, into the game's window. There is no window manager:
        the keyboard is given back to the game's window after a message box took it."""
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], timeout=30, check=True)
        self.log("key", "%s (%s)" % (name, what))
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], timeout=30, check=True)

    # ---- the game -------------------------------------------------------------------------

    def on_text(self, event):
        text = event.any_data if isinstance(event.any_data, str) else ""
        for line in text.split("\n"):
            if line:
                self.heard.append(line)
                self.log("heard", line)

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in self.children(desktop):
            if app is not None and self.name(app) in ("kestrel", "Kestrel"):
                return app
        return None

    def run(self):
        self.start_x()
        self.start_game()
        pyatspi.Registry.registerEventListener(self.on_text, "object:text-changed:insert")
        app = self.wait_for("the game on the accessibility bus", self.find_app)
        app.set_cache_mask(Atspi.Cache.NONE)
        self.app = app
        self.log("read", "application " + self.name(app))

        # The walk-through is offered at the first start: No.
        question = self.wait_for("the walk-through question", lambda: self.find(
            app, lambda a: "walk through" in self.name(a)))
        self.log("read", "question: " + self.name(question).strip())
        no = self.wait_for("its No button", lambda: self.find(
            app, lambda a: self.role(a) == "push button" and self.name(a) == "No"))
        self.press(no, "No")

        # The Why window, kept up, through the menu item's own action.
        why_item = self.wait_for("the menu item Always Up, Why", lambda: self.find(
            app, lambda a: self.name(a) == "Why" and "menu item" in self.role(a)))
        self.log("read", "menu item: %s (%s)" % (self.name(why_item), self.role(why_item)))
        Atspi.Action.do_action(why_item, 0)
        self.log("action", "%s of the menu item Why" % Atspi.Action.get_action_name(why_item, 0))
        self.why = self.wait_for("the Why window's text", lambda: self.find(
            app, lambda a: self.name(a) == "Why" and self.role(a) == "text"))

        table = self.wait_for("the card table", lambda: self.find(
            app, lambda a: self.name(a) == "Card table"))
        self.log("read", "found " + self.name(table))
        self.find_window()
        status_line = self.wait_for("the status line", lambda: self.find(
            app, lambda a: self.role(a) == "label" and "Vulnerable:" in self.name(a)))
        self.log("read", "status line: " + self.name(status_line))
        deck = self.wait_for("the deck", lambda: self.find(
            table, lambda a: self.name(a) == "Deck" and self.role(a) == "push button", depth=1))
        self.press(deck, "Deck")

        box = None
        calls_made = cards_played = 0
        trick_seen = {}
        last_status = ""
        scored = False
        while True:
            self.check_time("the end of the hand")
            self.pump()
            status = self.name(status_line)
            if status != last_status:
                self.log("read", "status line: " + status)
                last_status = status
            question = self.find(app, lambda a: self.role(a) == "label" and "just play it" in self.name(a))
            if question is not None:
                # A contract at the one level: played, not scored without play.
                self.log("read", "question: " + " / ".join(self.name(question).split("\n")))
                no = self.find(app, lambda a: self.role(a) == "push button" and self.name(a) == "No")
                if no is None:
                    raise Failure("the one-level question has no No button")
                self.press(no, "No")
                self.wait_for("the question to close", lambda: self.find(
                    app, lambda a: self.role(a) == "label" and "just play it" in self.name(a)) is None)
                continue
            if "Your call" in status:
                if box is None:
                    box = self.read_bidding_box(app)
                self.make_call(box, calls_made)
                calls_made += 1
                self.wait_for("the call to be taken", lambda: "Your call" not in self.name(status_line))
                continue
            if "Your card" in status:
                self.read_trick(table, trick_seen)
                self.play_card(table, cards_played)
                cards_played += 1
                continue
            if "Deal a new hand" in status and cards_played > 0:
                break
            if "Press Continue" in status or self.result_shown():
                cont = self.find(app, lambda a: self.role(a) == "push button" and self.name(a) == "Continue"
                                 and a.get_state_set().contains(Atspi.StateType.SHOWING))
                if cont is not None and self.enabled(cont):
                    if self.result_shown():
                        scored = True
                    self.press(cont, "Continue")
                    self.wait_for("the Continue window to close", lambda: not cont.get_state_set().contains(
                        Atspi.StateType.SHOWING))
                    continue
            self.read_trick(table, trick_seen)
            time.sleep(0.05)
        self.pump(0.5)
        self.check_heard(calls_made, cards_played, trick_seen, scored)

    def result_shown(self):
        return bool(self.heard) and re.match(r"^(You|They) ", self.heard[-1]) is not None

    def read_bidding_box(self, app):
        names = {}
        for name in ["Pass", "Rebid"] + BIDS:
            acc = self.find(app, lambda a, n=name: self.role(a) == "push button" and self.name(a) == n)
            if acc is None:
                raise Failure("the bidding box has no call named " + name)
            names[name] = acc
        dbl = self.find(app, lambda a: self.role(a) == "push button" and self.name(a) in ("Double", "Redouble"))
        if dbl is None:
            raise Failure("the bidding box has no Double button")
        names["Double"] = dbl
        self.log("read", "bidding box: " + ", ".join(n for n in names))
        return names

    def make_call(self, box, turn):
        enabled = [n for n in ["Pass", "Double"] + BIDS if self.enabled(box[n])]
        focused = [n for n in box if self.focused(box[n])]
        self.log("read", "calls enabled: " + ", ".join(enabled))
        self.log("read", "focus on: " + ", ".join(focused))
        # The first call is the cheapest bid, found by name; later ones Pass, so that the
        # auction ends and the hand is played.
        if turn == 0:
            bid = next(n for n in BIDS if n in enabled)
            self.press(box[bid], bid)
        else:
            # By keys: P moves the focus to Pass, Enter makes the call in focus.
            self.key("p", "focus on Pass")
            self.wait_for("the focus on Pass", lambda: self.focused(box["Pass"]))
            self.log("read", "focus on: Pass")
            self.key("Return", "make the call in focus")

    def read_trick(self, table, seen):
        trick = self.find(table, lambda a: self.name(a) == "Trick" and self.role(a) == "list", depth=1)
        if trick is None:
            return
        for item in self.children(trick):
            text = self.name(item)
            if text and text not in seen:
                seen[text] = True
                seat, _, card = text.partition(": ")
                if seat not in SEATS or not CARD.match(card):
                    raise Failure("a trick card reads " + text)
                self.log("read", "trick: " + text)

    def read_table(self, table):
        """The contract, the tricks and the auction, as the table reads them."""
        for part in self.children(table):
            if self.role(part) == "list" and self.name(part) == "Auction":
                self.log("read", "auction: " + ", ".join(self.name(c) for c in self.children(part)))
            elif self.name(part).startswith(("Contract:", "Tricks:")):
                self.log("read", self.name(part))

    def play_card(self, table, turn):
        if turn == 0:
            self.read_table(table)
            why = Atspi.Text.get_text(self.why, 0, Atspi.Text.get_character_count(self.why))
            self.log("read", "Why: " + why.replace("\n", " / "))
            if not why.strip():
                raise Failure("the Why window reads nothing on the user's turn")
        hands = [a for a in self.children(table) if self.role(a) == "list" and "'s hand" in self.name(a)]
        playable = []
        for hand in hands:
            cards = self.children(hand)
            names = [self.name(c) for c in cards]
            if names:
                for n in names:
                    if not CARD.match(n):
                        raise Failure("a card reads " + n)
                self.log("read", "%s: %s" % (self.name(hand), ", ".join(names)))
            playable += [(self.name(hand), c) for c in cards if self.enabled(c)]
        if not playable:
            self.pump(0.1)
            return
        hand_name, card = playable[0]
        card_name = self.name(card)
        self.log("read", "playable: " + ", ".join(self.name(c) for _, c in playable))
        if turn % 2 == 0:
            self.press(card, card_name + " from " + hand_name)
        else:
            # By keys: the suit letter brings the highlight to a card of that suit, Enter plays it.
            suit = CARD.match(card_name).group(2)
            self.key(suit[0].lower(), "highlight a card of " + suit)
            focus = self.wait_for("the highlight", lambda: next(
                (c for _, c in playable if self.focused(c) or
                 c.get_state_set().contains(Atspi.StateType.SELECTED)), None))
            card_name = self.name(focus)
            self.log("read", "highlighted: " + card_name)
            self.key("Return", "play " + card_name)
        seat = hand_name.split("'")[0]
        # The card leaves the hand: it is on the trick, or the trick is already gathered.
        self.wait_for("the card to be played", lambda: card_name not in
                      [self.name(c) for h in self.children(table) if self.name(h).startswith(seat + "'s hand")
                       for c in self.children(h)])
        self.log("did", "%s played the %s" % (seat, card_name))
        self.played.append((seat, card_name))

    played = []

    def check_heard(self, calls_made, cards_played, trick_seen, scored):
        plays = [h for h in self.heard if " plays the " in h]
        for h in plays:
            seat, _, card = h.partition(" plays the ")
            if seat not in SEATS or not CARD.match(card):
                raise Failure("announced: " + h)
        mine = {"%s plays the %s" % p for p in self.played}
        if mine & set(plays):
            raise Failure("the user's own cards were announced: %s" % sorted(mine & set(plays)))
        if len(plays) + cards_played != 52:
            raise Failure("%d cards announced and %d played by the user: not 52" % (len(plays), cards_played))
        if len(set(plays)) != len(plays):
            raise Failure("a card was announced twice")
        for text in trick_seen:
            seat, _, card = text.partition(": ")
            if (seat, card) not in self.played and "%s plays the %s" % (seat, card) not in plays:
                raise Failure("the trick showed %s, never announced" % text)
        wins = [h for h in self.heard if h.endswith(" wins the trick")]
        if len(wins) != 13:
            raise Failure("%d trick winners announced, not 13" % len(wins))
        calls = [h for h in self.heard if re.match(r"^(West|North|East) (passes|doubles|redoubles|bids (%s))$"
                                                   % "|".join(BIDS), h)]
        if len(calls) < 3:
            raise Failure("only %d calls of the other seats announced" % len(calls))
        if not any(h.startswith("The contract is ") for h in self.heard):
            raise Failure("the contract was not announced")
        if calls_made < 1:
            raise Failure("the user made no call")
        if not scored:
            raise Failure("no result was announced before Continue")
        self.log("result", "%d calls and %d cards by the user; %d calls and %d cards announced"
                 % (calls_made, cards_played, len(calls), len(plays)))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    walk = Walk(sys.argv[1], sys.argv[2])
    try:
        walk.run()
    except Failure as e:
        walk.log("FAILED", str(e))
        print("FAILED:", e)
        return 1
    finally:
        walk.stop()
    print("a whole hand played through the accessibility interfaces; log in", sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
