#!/usr/bin/python3
"""Plays one hand of Tessaro with keys alone and checks it through AT-SPI.

A separate process from the game, as a screen reader is: it reads the game's
accessibility tree over the AT-SPI bus, presses keys as a keyboard does
(tests/support/press_keys.py), and decides
from what it reads (the deal is random). Every wait polls with a generous
deadline, so a loaded machine only makes it slower.

usage: a11y_client.py <English|Russian> <folder with the game, its cards and config.ini>

The client listens before it starts the game: the game's accessibility bridge
sends only the kinds of events that some client has asked for, and reads that
list when it starts.
"""
import os
import re
import subprocess
import sys
import time

import gi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import press_keys  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TEXTS = {
    "English": {
        "dialog": "Choice Players",
        "choice": "Your choice",
        "buttons": ["Go !", "Discard", "Fold", "Call", "Bet +1", "Bet +5", "Bet +10", "Bet +15"],
        "menus": ["Game", "Language", "About"],
        "your_money": "Your Money",
        "my_money": "My Money",
        "my_rate": "My Rate",
        "pot": "General Rate",
        "hint": "Overwind not necessary You cards and click on button Discard",
        "notice": "Presently Your move!",
        "card": re.compile(r"^(Ace|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King)"
                           r" of (Clubs|Diamonds|Hearts|Spades)$"),
        "back": "card back",
        "marked": "card back, marked for exchange: ",
        "stage": "{name}, stage {stage} of 5",
        "win": "You Win!",
        "lose": "I have won",
        "tie": "The Tie up! The Rate is returned!",
    },
    "Russian": {
        "dialog": "Выбор партнерши",
        "choice": "Ваш выбор",
        "buttons": ["Расклад", "Смена карт", "Пас", "Продолжить", "Ставка +1", "Ставка +5",
                    "Ставка +10", "Ставка +15"],
        "menus": ["Игра", "Выбор языка", "О программе"],
        "your_money": "Ваши деньги",
        "my_money": "Мои деньги",
        "my_rate": "Моя ставка",
        "pot": "Общая ставка",
        "hint": "Переверните не нужные Вам карты и кликните на кнопку Смена карт",
        "notice": "Сейчас Ваш ход...",
        "card": re.compile(r"^(туз|двойка|тройка|четвёрка|пятёрка|шестёрка|семёрка|восьмёрка"
                           r"|девятка|десятка|валет|дама|король) (треф|бубен|червей|пик)$"),
        "back": "закрытая карта",
        "marked": "закрытая карта, отмечена для обмена: ",
        "stage": "{name}, стадия {stage} из 5",
        "win": "Ты выиграл !",
        "lose": "Я выиграла",
        "tie": "Ничья ! Ставка возвращена...",
    },
}



def po_texts(code):
    """The game's texts of po/<code>.po, by id: what the game was built from."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po", code + ".po")
    texts, context, field = {}, None, None
    parts = {"msgctxt": "", "msgid": "", "msgstr": ""}

    def unquote(text):
        return text[1:-1].encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")

    def flush():
        if parts["msgctxt"].isdigit() and parts["msgstr"]:
            texts[int(parts["msgctxt"])] = parts["msgstr"]
        for k in parts:
            parts[k] = ""

    with open(path, encoding="utf-8") as po:
        for line in po:
            line = line.strip()
            if line.startswith("msgctxt "):
                flush()
                field, rest = "msgctxt", line[8:]
            elif line.startswith("msgid "):
                if field == "msgstr":
                    flush()
                field, rest = "msgid", line[6:]
            elif line.startswith("msgstr "):
                field, rest = "msgstr", line[7:]
            elif line.startswith('"') and field:
                rest = line
            else:
                continue
            parts[field] += unquote(rest)
    flush()
    return texts


def texts_of(code):
    """The texts this client reads, for a language the game was translated into."""
    p = po_texts(code)
    ranks = "|".join(re.escape(p[12301 + k]) for k in range(13))
    suits = "|".join(re.escape(p[12314 + k]) for k in range(4))
    card = re.escape(p[12318]).replace("%1", "(" + ranks + ")", 1).replace("%2", "(" + suits + ")", 1)
    return {
        "dialog": p[12048],
        "choice": p[12061],
        "buttons": [p[i] for i in (12008, 12010, 12012, 12014, 12016, 12018, 12020, 12022)],
        "menus": [p[12001], p[12049], p[12005]],
        "your_money": p[12028],
        "my_money": p[12027],
        "my_rate": p[12024],
        "pot": p[12026],
        "hint": p[12029],
        "notice": p[12046],
        "card": re.compile("^" + card + "$"),
        "back": p[12319],
        "marked": p[12320].replace("%1", ""),
        "stage": p[12322].replace("%1", "{name}").replace("%2", "{stage}"),
        "win": p[12038],
        "lose": p[12040],
        "tie": p[12042],
    }


TEXTS["German"] = texts_of("de")
TEXTS["Chinese"] = texts_of("zh_CN")

DEADLINE = 60.0  # seconds for anything to appear; a loaded machine is slow, never this slow


class Failure(Exception):
    pass


def say(line):
    print(line, flush=True)


def key(*names):
    press_keys.press(*names)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, deadline=DEADLINE):
    """Polls probe() until it gives a true value and returns that value."""
    end = time.monotonic() + deadline
    while True:
        pump()
        try:
            value = probe()
        except GLib.Error:
            value = None  # an object went away while it was read; read again
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


def children(node):
    try:
        count = node.get_child_count()
    except GLib.Error:
        return []
    out = []
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except GLib.Error:
            continue
        if child is not None:
            out.append(child)
    return out


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def role(node):
    return node.get_role()


def name(node):
    return node.get_name() or ""


def has_state(node, state):
    return node.get_state_set().contains(state)


class Game:
    def __init__(self, language, pid=0):
        self.t = TEXTS[language]
        self.language = language
        self.pid = pid
        self.events = []
        self.listener = Atspi.EventListener.new(self.on_event)
        for kind in ("object:state-changed:showing", "object:property-change:accessible-name",
                     "object:state-changed:checked"):
            self.listener.register(kind)

    def on_event(self, event):
        # Kept as they come, without a call back to the game: on a loaded machine such a
        # call may time out, and the event would be lost. The game is the only
        # application on this private bus, so every event is its own.
        self.events.append((event.type, event.detail1, event.source))

    def alert_shown_since(self, start):
        """Alert windows that a screen reader heard appear (event number start or later)."""
        return [source for kind, shown, source in self.events[start:]
                if kind == "object:state-changed:showing" and shown == 1
                and role(source) == Atspi.Role.ALERT]

    def heard_since(self, start, kind, detail=None, pattern=None):
        """An event of this kind (and detail), from an object whose name now matches pattern."""
        return any(k == kind and (detail is None or d == detail)
                   and (pattern is None or pattern.match(name(source)))
                   for k, d, source in self.events[start:])

    def app(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def windows(self):
        app = self.app()
        return children(app) if app is not None else []

    def window(self, title):
        for window in self.windows():
            if name(window) == title and has_state(window, Atspi.StateType.SHOWING):
                return window
        return None

    def focus_main(self):
        """There is no window manager to give a window the keyboard focus: do as one would."""
        main = self.main()
        end = time.monotonic() + DEADLINE
        while not has_state(main, Atspi.StateType.ACTIVE):
            if time.monotonic() > end:
                raise Failure("the main window does not become active")
            subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tessaro ver.5.00a$",
                            "windowfocus"], check=False)
            for _ in range(20):
                pump()
                if has_state(main, Atspi.StateType.ACTIVE):
                    break
                time.sleep(0.1)

    def main(self):
        return wait_for("the main window", lambda: self.window("Tessaro ver.5.00a"))

    def find(self, root, predicate):
        return [node for node in walk(root) if predicate(node)]

    def labels(self):
        return [name(n) for n in self.find(self.main(), lambda n: role(n) == Atspi.Role.LABEL
                                           and has_state(n, Atspi.StateType.SHOWING))]

    def label_value(self, title):
        pattern = re.compile("^" + re.escape(title) + r" (-?\d+)$")
        for text in self.labels():
            match = pattern.match(text)
            if match:
                return int(match.group(1))
        return None

    def pictures(self):
        """(top, left, width, node) of every picture of the main window: cards (the player's
        are check boxes), banner, partner."""
        nodes = self.find(self.main(), lambda n: role(n) in (Atspi.Role.IMAGE, Atspi.Role.ICON,
                                                            Atspi.Role.CHECK_BOX))
        placed = []
        for node in nodes:
            box = node.get_extents(Atspi.CoordType.WINDOW)
            placed.append((box.y, box.x, box.width, node))
        return placed

    def cards(self):
        """(partner's five, player's five) as nodes: the two rows of five pictures."""
        rows = {}
        for y, x, _, node in self.pictures():
            rows.setdefault(y, []).append((x, node))
        five = [sorted(row, key=lambda p: p[0]) for y, row in sorted(rows.items()) if len(row) == 5]
        if len(five) != 2:
            return None
        return [n for _, n in five[0]], [n for _, n in five[1]]

    def card_names(self):
        found = self.cards()
        if found is None:
            return None
        return [name(n) for n in found[0]], [name(n) for n in found[1]]

    def notice_text(self):
        """The description of the move notice, shown or not."""
        return "\n".join(w.get_description() or "" for w in self.windows()
                         if role(w) == Atspi.Role.ALERT)

    def alerts(self):
        return [w for w in self.windows()
                if role(w) == Atspi.Role.ALERT and has_state(w, Atspi.StateType.SHOWING)]

    def alert_texts(self, alert):
        texts = [name(alert), alert.get_description() or ""]
        texts += [name(n) for n in walk(alert) if role(n) == Atspi.Role.LABEL]
        return "\n".join(texts)


def rank_of(card_name):
    return card_name.split(" ")[0]


def play(game):
    language, pid, t = game.language, game.pid, game.t
    # The letters in one language, the function keys in the other: both sets are played.
    moves = {"deal": "d", "call": "c", "discard": "x"} if language == "English" else \
        {"deal": "F1", "call": "F4", "discard": "F2"}
    main = game.main()
    say(f"{language}: the main window is in the tree, pid {pid}")
    game.focus_main()

    # Tool buttons and menus by their captions.
    buttons = {name(n) for n in game.find(main, lambda n: role(n) == Atspi.Role.PUSH_BUTTON)}
    missing = [b for b in t["buttons"] if b not in buttons]
    if missing:
        raise Failure(f"tool buttons without their names: {missing} (have {sorted(buttons)})")
    menus = {name(n) for bar in game.find(main, lambda n: role(n) == Atspi.Role.MENU_BAR)
             for n in children(bar)}
    if not set(t["menus"]) <= menus:
        raise Failure(f"menus {t['menus']} not all named (have {sorted(menus)})")
    say(f"  tool buttons: {', '.join(t['buttons'])}; menus: {', '.join(t['menus'])}")

    # New Game from the keyboard; the partner dialog opens.
    key("ctrl+n")
    dialog = wait_for("the partner dialog", lambda: game.window(t["dialog"]))
    say(f"  Ctrl+N: the dialog '{t['dialog']}' is open")

    def dialog_label():
        return [name(n) for n in walk(dialog)
                if role(n) == Atspi.Role.LABEL and name(n).startswith(t["choice"])]

    def checked_radio():
        return [name(n) for n in walk(dialog) if role(n) == Atspi.Role.RADIO_BUTTON
                and has_state(n, Atspi.StateType.CHECKED)]

    first = checked_radio()
    # Down selects the next partner without a preview: the line under the picture stays.
    key("Down")
    chosen = wait_for("the next partner selected",
                      lambda: (lambda c: c if c and c != first else None)(checked_radio()))[0]
    before = dialog_label()
    # P previews the focused partner: her name under the picture.
    key("p")
    wait_for("the preview of " + chosen,
             lambda: dialog_label() == [f"{t['choice']} {chosen}"])
    if before == [f"{t['choice']} {chosen}"]:
        raise Failure("selecting a partner with the arrow key changed the line under the picture")
    picture = [name(n) for n in walk(dialog) if role(n) in (Atspi.Role.IMAGE, Atspi.Role.ICON)]
    if chosen not in picture:
        raise Failure(f"the dialog's picture is not named after {chosen}: {picture}")
    say(f"  Down chose {chosen} without a preview ({before}); P previewed her; Enter starts")
    key("Return")
    wait_for("the dialog to close", lambda: game.window(t["dialog"]) is None)
    game.focus_main()

    stage_name = t["stage"].format(name=chosen, stage=1)
    wait_for("the partner picture named " + stage_name,
             lambda: any(name(n) == stage_name for _, _, _, n in game.pictures()))
    wait_for("both money labels at 800", lambda: game.label_value(t["your_money"]) == 800
             and game.label_value(t["my_money"]) == 800)
    say(f"  partner picture: '{stage_name}'; labels: {t['your_money']} 800, {t['my_money']} 800")

    # Deal.
    heard = len(game.events)
    key(moves["deal"])
    names = wait_for("five face-up cards of the player and five backs of the partner",
                     lambda: (lambda c: c if c and all(t["card"].match(x) for x in c[1])
                              and all(x == t["back"] for x in c[0]) else None)(game.card_names()))
    say(f"  {moves['deal']} dealt: {names[1]}; the partner's: {names[0]}")
    wait_for("the events that tell the new card names",
             lambda: game.heard_since(heard, "object:property-change:accessible-name",
                                      pattern=t["card"]))
    wait_for("the event that announces the notice", lambda: game.alert_shown_since(heard))
    # Each card was named once in the deal, and sent once: a second event would
    # make a reader that speaks name changes say every card twice.
    end = time.monotonic() + 1.0
    while time.monotonic() < end:
        pump()
        time.sleep(0.05)
    picture = [n for _, _, _, n in game.pictures() if name(n) == stage_name]
    for node in game.cards()[0] + game.cards()[1] + picture:
        sent = sum(1 for k, _, source in game.events[heard:]
                   if k == "object:property-change:accessible-name" and source.path == node.path)
        wanted = 0 if node in picture else 1
        if sent != wanted:
            raise Failure(f"'{name(node)}' was sent {sent} name changes in the deal, not {wanted}")
    say("  every card's new name was sent once; the unchanged picture sent none")
    my_rate = wait_for("the partner's bet", lambda: game.label_value(t["my_rate"]))
    # Read from the notice's description, which stays when the window has closed again:
    # a loaded machine may be slower than its two seconds.
    told = f"{t['my_rate']} {my_rate}\n{t['notice']}"
    wait_for("the notice to tell her bet", lambda: told in game.notice_text())
    say(f"  the notice is an alert that reads: {told.replace(chr(10), ' / ')}")

    # Two calls open the draw.
    key(moves["call"])
    key(moves["call"])
    wait_for("the exchange hint", lambda: t["hint"] in game.labels())
    say(f"  {moves['call']}, {moves['call']}: the draw is open; the hint is read: " + t["hint"])

    def player_names():
        c = game.card_names()
        return c[1] if c else None

    def player_nodes():
        c = game.cards()
        return c[1] if c else None

    hand = player_names()
    # A mark and an unmark on the first card: the back, then the face again.
    heard = len(game.events)
    key("1")
    wait_for("card 1 marked", lambda: player_names()[0] == t["marked"] + hand[0]
             and has_state(player_nodes()[0], Atspi.StateType.CHECKED))
    wait_for("the event of the checked card",
             lambda: game.heard_since(heard, "object:state-changed:checked", detail=1))
    say(f"  1: card 1 reads '{t['marked'] + hand[0]}', checked")
    key("1")
    wait_for("card 1 unmarked", lambda: player_names()[0] == hand[0]
             and not has_state(player_nodes()[0], Atspi.StateType.CHECKED))
    say(f"  1 again: card 1 reads '{hand[0]}', not checked")

    # Keep every card whose rank is held twice or more; mark the rest.
    ranks = [rank_of(n) for n in hand]
    to_mark = [k for k in range(5) if ranks.count(ranks[k]) < 2]
    for k in to_mark:
        key(str(k + 1))
    wait_for("the marks of cards " + str([k + 1 for k in to_mark]),
             lambda: all((player_names()[k] == t["marked"] + hand[k]) == (k in to_mark)
                         for k in range(5)))
    checked = [has_state(n, Atspi.StateType.CHECKED) for n in player_nodes()]
    if checked != [k in to_mark for k in range(5)]:
        raise Failure(f"checked states {checked} do not follow the marks {to_mark}")
    say(f"  marked {[k + 1 for k in to_mark]}: {player_names()}")

    key(moves["discard"])
    after = wait_for("the exchange", lambda: (lambda c: c if c and all(t["card"].match(x) for x in c)
                                              else None)(player_names()))
    kept = [after[k] == hand[k] for k in range(5) if k not in to_mark]
    if not all(kept):
        raise Failure(f"an unmarked card changed in the exchange: {hand} -> {after}")
    wait_for("the hint to go", lambda: t["hint"] not in game.labels())
    say(f"  {moves['discard']}: the exchange gave {after}")

    heard = len(game.events)
    key(moves["call"])
    key(moves["call"])
    results = (t["win"], t["lose"], t["tie"])

    def result_box():
        # The notice has closed and the fourth move brings none: an alert now is the result.
        for a in game.alerts():
            if t["notice"] not in game.alert_texts(a):
                return a
        return None

    box = wait_for("the message box of the showdown", result_box)
    text = game.alert_texts(box)
    if not any(r in text for r in results):
        raise Failure("the message box tells no result: " + text)
    wait_for("the event that announces the message box",
             lambda: any(t["notice"] not in game.alert_texts(source)
                         for source in game.alert_shown_since(heard)))
    said = [line for line in text.split("\n") if line and line != "Tessaro"]
    say(f"  {moves['call']}, {moves['call']}: showdown; the message box reads: {' / '.join(said)}")
    key("Return")
    wait_for("the box to close", lambda: result_box() is None)
    # Her cards are turned over after the result has been told.
    partner_cards = wait_for("the partner's cards face up",
                             lambda: (lambda c: c if c and all(t["card"].match(x) for x in c[0])
                                      else None)(game.card_names()))[0]
    say(f"  Enter closed it; her cards: {partner_cards}")

    mine = wait_for("the player's money", lambda: game.label_value(t["your_money"]))
    hers = wait_for("the partner's money", lambda: game.label_value(t["my_money"]))
    if mine + hers != 1600:
        raise Failure(f"money does not add up: {mine} + {hers}")
    if t["win"] in text and mine <= 800 or t["lose"] in text and mine >= 800 \
            or t["tie"] in text and mine != 800:
        raise Failure(f"the result '{text}' does not match the money {mine} / {hers}")
    say(f"  after the hand: {t['your_money']} {mine}, {t['my_money']} {hers}")

    if language == "English":
        # The Language menu by keys: F10 opens the menus, Right goes to Language,
        # whose first item is Russian. Every name follows at once.
        russian = TEXTS["Russian"]
        game.focus_main()
        key("F10", "Right", "Return")
        wait_for("the cards named in Russian",
                 lambda: (lambda c: c and all(russian["card"].match(x) for x in c[0] + c[1]))(
                     game.card_names()))
        stage = re.compile("^" + re.escape(russian["stage"].format(name=chosen, stage=0))
                           .replace("0", r"[1-5]") + "$")
        stage_name = wait_for("the partner picture named in Russian",
                              lambda: [name(n) for _, _, _, n in game.pictures()
                                       if stage.match(name(n))])[0]
        say(f"  F10, Right, Enter: Russian; the cards read {game.card_names()[1]}, "
            f"the picture '{stage_name}'")

    seen = {event[0] for event in game.events}
    say(f"  events seen: {sorted(seen)}")

    game.focus_main()
    key("ctrl+q")


def dump(game):
    """The game's tree as the client sees it, for the failure report."""

    def show(node, depth):
        try:
            line = f"{'  ' * depth}{node.get_role_name()} '{name(node)}'"
            states = [s.value_nick for s in node.get_state_set().get_states()
                      if s in (Atspi.StateType.CHECKED, Atspi.StateType.SHOWING)]
            print(line + (f" {states}" if states else ""), file=sys.stderr)
        except GLib.Error:
            return
        for child in children(node):
            show(child, depth + 1)

    app = game.app()
    if app is not None:
        show(app, 0)


def main():
    language, folder = sys.argv[1], sys.argv[2]
    Atspi.init()
    # Calls into the game wait up to ten seconds (a loaded machine answers late).
    Atspi.set_timeout(10000, 60000)
    game = Game(language)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    with open(os.path.join(folder, "tessaro.log"), "wb") as log:
        process = subprocess.Popen([os.path.join(folder, "tessaro"), "-ns"], cwd=folder,
                                   env=environment, stdout=log, stderr=subprocess.STDOUT)
    game.pid = process.pid
    status = 0
    try:
        play(game)
        # Ctrl+Q ended it.
        status = process.wait(timeout=DEADLINE)
        if status != 0:
            raise Failure(f"the game ended with status {status}")
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("FAIL: " + str(failure), file=sys.stderr, flush=True)
        if process.poll() is None:
            dump(game)
            process.kill()
            process.wait()
        status = 1
    if status != 0:
        with open(os.path.join(folder, "tessaro.log"), encoding="utf-8", errors="replace") as log:
            print("the game printed:", file=sys.stderr)
            for line in log:
                print("  | " + line.rstrip("\n"), file=sys.stderr)
        return 1
    print("PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
