#!/usr/bin/python3
"""Plays a match of Tessaro to its end with keys alone while Orca listens, and
checks what Orca spoke: a whole hand, Statistics and History; then (the hidden
console taking her money below zero) the hand that wins the match, quit after
its deal and taken up again with Continue; her pictures after it and her
gallery in the partner dialog; the card-back chooser and the menus.

Orca runs as Debian ships it, with its default settings; what it speaks is
read from its debug log (the "SPEECH OUTPUT" lines). The game's own
accessibility tree, read through AT-SPI as in tests/a11y, tells the test what
the table holds (the deal is random), so that it knows what Orca should have
said. After each key the test waits until Orca has been quiet for a while.

In English Orca is started after the game, in Russian before it, as a
player may do either.

Fails when an event of the game is not heard (the deal with her bet and the
five cards, each answer of hers, the draw hint, a mark, the new hand, the
result and the money after the hand, a preview in the partner dialog, the
match taken up, the end of the match, her pictures and her gallery, the
card-back chooser, the menus), when a key makes no move, or when one of Orca's
own commands changes the game.

usage: orca_client.py <English|Russian|German|Chinese> <folder with the game> [transcript file]
The sound server for speech is in ORCA_SOUND_SERVER.
"""
import gettext
import os
import random
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "a11y"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import press_keys  # noqa: E402
from a11y_client import (TEXTS, Atspi, Failure, Game, GLib, name, has_state, po_texts, pump,  # noqa: E402
                         role, wait_for, walk)

DEADLINE = 60.0
QUIET = 1.5  # seconds without a new line in Orca's log: it has said what it had to say
# What Orca 43 and 48, and Orca 51, write when speech-dispatcher cannot be reached.
NO_SPEECH = re.compile(r"ERROR: (?:Speech Dispatcher service failed to connect"
                       r"|Failed to connect to Speech Dispatcher)")
# How long a check listens on for what it wants to hear after Orca fell quiet:
# a busy Orca, or one waiting on a slow game, can pause before it speaks.
LISTEN_ON = 20.0

# What each language adds for this test: the texts the game speaks beside its labels.
SPOKEN = {
    "English": {"your_money": "Your Money",
                "my_money": "My Money", "my_rate": "My Rate",
                "statistics": "Statistics", "partner": "Partner", "hands_played": "Hands played: 1",
                "history": "History", "hand_one": "Hand 1"},
    "Russian": {"your_money": "Ваши деньги",
                "my_money": "Мои деньги", "my_rate": "Моя ставка",
                "statistics": "Статистика", "partner": "Партнёрша",
                "hands_played": "Сыграно раздач: 1"},
}
_russian = po_texts("ru")
SPOKEN["Russian"].update({"history": _russian[12240], "hand_one": _russian[12241].replace("%1", "1"),
                          "match_won": _russian[12043]})
SPOKEN["English"].update({"match_won": "I have lost", "backs": "Select Shirt",
                          "back_cell": "card back", "new_game": "New Game",
                          "first_language": "Russian", "home_page": "Home Page",
                          "about": "About", "refused": "The saved match cannot be continued"})
SPOKEN["Russian"].update({"backs": _russian[12047], "back_cell": _russian[12323].split("%1")[0].strip(),
                          "new_game": _russian[12002], "first_language": _russian[12050],
                          "home_page": _russian[12006], "about": _russian[12007],
                          "refused": _russian[12221].split("%1")[0].strip(" :")})


def spoken_from_po(texts, colons):
    """The spoken texts of a language read from its translation; colons: the
    characters that end the phrase of the refused kept match."""
    return {"your_money": texts[12028], "my_money": texts[12027], "my_rate": texts[12024],
            "statistics": texts[12202], "partner": texts[12204],
            "hands_played": texts[12208] + ": 1", "history": texts[12240],
            "hand_one": texts[12241].replace("%1", "1"), "match_won": texts[12043],
            "backs": texts[12047], "back_cell": texts[12323].split("%1")[0].strip(),
            "new_game": texts[12002], "first_language": texts[12050],
            "home_page": texts[12006], "about": texts[12007],
            "refused": texts[12221].split("%1")[0].strip(colons),
            # Where a card's name has no blank between suit and rank
            # ("Kreuz-Ass", "%2%1": 黑桃A), the rank is the name pattern's group for %1.
            "rank_group": 1 if texts[12318].index("%1") < texts[12318].index("%2") else 2}


_german = po_texts("de")
SPOKEN["German"] = spoken_from_po(_german, " :")
# The German match is played with the coach on.
SPOKEN["German"].update({
    "coach_hand": (_german.get(12410) or "Your hand: %1").split("%1")[0].strip(),
    "coach_marked": (_german.get(12411) or "If you exchange cards %1:").split("%1")[0].strip()})
# Up to the full-width colon that ends the phrase; Mandarin: espeak-ng's voice
# for zh, as speech-dispatcher asks for it.
SPOKEN["Chinese"] = dict(spoken_from_po(po_texts("zh_CN"), " :\uff1a"), voice="zh")

# Orca's own words, in the session's language as Orca takes them from its
# translations (the player's locale: LANG).
_orca_words = gettext.translation("orca", "/usr/share/locale", fallback=True)
FLAT_REVIEW_ON = _orca_words.gettext("Entering flat review.").rstrip(".\u3002")
CHECKED = _orca_words.pgettext("checkbox", "checked")
NOT_CHECKED = _orca_words.pgettext("checkbox", "not checked")


def unheard(heard, texts):
    """The texts that are not in what Orca said.

    Orca 51 drops the blank before a stop ("вчистую ! :-(" is said as
    "вчистую !:-("), which a listener does not hear either way."""
    def spoken(text):
        return re.sub(r"\s+(?=[!?:;])", "", text)
    return [x for x in texts if spoken(x) not in spoken(heard)]


def other_orcas():
    """The processes named "orca" of this user, as Orca itself looks for them."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/comm", encoding="utf-8") as comm:
                named = comm.read().strip() == "orca"
            if named and os.stat(f"/proc/{entry}").st_uid == os.getuid():
                found.append(int(entry))
        except (OSError, ValueError):
            continue
    return found


class Orca:
    """Orca started with its default settings and a debug log of its own."""

    def __init__(self, folder):
        self.log_path = os.path.join(folder, "orca.log")
        # Orca's own hook for a user's code, run once it has started: every line of
        # its debug log reaches the file at once, or a quiet log would hide the last
        # things said. Its settings stay the defaults.
        prefs = os.path.join(os.environ["XDG_DATA_HOME"], "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as hook:
            hook.write("import orca.debug\n"
                       "if orca.debug.debugFile is not None:\n"
                       "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        env = dict(os.environ, PULSE_SERVER=os.environ["ORCA_SOUND_SERVER"])
        self.out_path = os.path.join(folder, "orca.out")
        self.env = env
        self.process = None

    def start(self):
        """Starts Orca once no other Orca of this user runs.

        Orca refuses to start while a process named "orca" of the same user runs,
        on any display and in any root of the machine (another test run, say):
        this one waits its turn, and tries again when it lost a race for it."""
        end = time.monotonic() + 15 * 60
        while True:
            while other_orcas():
                if time.monotonic() > end:
                    raise Failure("another Orca of this user ran for 15 minutes")
                time.sleep(1)
            with open(self.out_path, "wb") as out:
                self.process = subprocess.Popen(["orca", "--debug-file=" + self.log_path],
                                                env=self.env, stdout=out,
                                                stderr=subprocess.STDOUT)
            started = time.monotonic()
            while self.process.poll() is None and not self.lines() \
                    and time.monotonic() - started < DEADLINE:
                time.sleep(0.2)
            if self.process.poll() is None:
                return
            time.sleep(1 + random.random() * 4)  # another one started first

    def start_speaking(self, transcript):
        """Starts Orca and waits until it has said what it says first.

        Debian testing's speech-dispatcher (0.12.1-5) dies as Orca starts it
        on an idle machine, and now and then on a busy one: its dummy speech
        module crashes when it is sent the audio settings, and the write to it
        kills speech-dispatcher with SIGPIPE. Orca then stays mute for good.
        After such a start, speech-dispatcher is started here with SIGPIPE
        ignored, so that it goes on without that module, and Orca again, which
        finds it running."""
        for attempt in range(3):
            self.start()
            wait_for("Orca to start", lambda: self.lines())
            self.wait_quiet()
            if not self.speechless():
                return
            transcript.append("(Orca could not reach speech-dispatcher, which had died; "
                              "speech-dispatcher and Orca started again)")
            print("Orca could not reach speech-dispatcher, which had died; speech-dispatcher "
                  "and Orca are started again", flush=True)
            self.stop()
            for pid in subprocess.run(["pgrep", "-u", str(os.getuid()), "-f",
                                       "speech-dispatcher|sd_"], capture_output=True,
                                      text=True).stdout.split():
                try:
                    with open(f"/proc/{pid}/environ", "rb") as environ:
                        ours = (b"XDG_RUNTIME_DIR=" + os.environ["XDG_RUNTIME_DIR"].encode()
                                in environ.read().split(b"\0"))
                    if ours:
                        os.kill(int(pid), 15)
                except (OSError, ValueError):
                    pass
            # The mute start's log is kept beside the next one's.
            os.replace(self.log_path, f"{self.log_path}.mute-{attempt + 1}")
            subprocess.run(["bash", "-c", "trap '' PIPE; exec speech-dispatcher --spawn"],
                           env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=DEADLINE)
        raise Failure("Orca could not reach speech-dispatcher in three starts")

    def speechless(self):
        """Whether Orca's log says that it could not connect to speech-dispatcher."""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return NO_SPEECH.search(log.read()) is not None
        except FileNotFoundError:
            return False

    def lines(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        # A text of several lines (a message box's) is one utterance over
        # several lines of the log: its line breaks are kept as blanks.
        return [re.sub(r"\s*\n\s*", " ", said) for said in
                re.findall(r"SPEECH OUTPUT: '(.*?)'(?=[ \t]*(?:\[?\{|$))", text, re.M | re.S)]

    def wait_quiet(self, at_least=0.8):
        """Waits until the log has not grown for QUIET seconds (and at_least has passed)."""
        start = time.monotonic()
        size, since = -1, time.monotonic()
        while True:
            pump()
            try:
                now = os.path.getsize(self.log_path)
            except FileNotFoundError:
                now = 0
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET and time.monotonic() - start >= at_least:
                return
            if time.monotonic() - start > DEADLINE:
                raise Failure("Orca never fell quiet")
            time.sleep(0.1)

    def heard_since(self, mark):
        return self.lines()[mark:]

    def languages_for(self, text):
        """The language speech-dispatcher was set to for each utterance that held text,
        from the debug log's lines on what Orca sent it."""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                sent = log.read()
        except FileNotFoundError:
            return []
        return [language for ssml, language in re.findall(
            r"SPEECH DISPATCHER: Speaking '(.*?)'[ \t]*\n[^\n]*ORCA rate[^\n]*\n[^\n]*SD rate[^\n]*"
            r"language (\S+)", sent, re.S) if text in re.sub(r"<[^>]*>", "", ssml)]

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Hand:
    """The keys of one hand and what Orca said after each."""

    def __init__(self, game, orca, transcript):
        self.game, self.orca, self.transcript = game, orca, transcript
        self.t = TEXTS[game.language]
        self.s = SPOKEN[game.language]
        # The last key's place in Orca's log, and what was heard after it (as
        # each check was given it) with the number of lines it holds.
        self.last_mark, self.last_heard = 0, {}

    def press(self, *keys, note=""):
        mark = len(self.orca.lines())
        pressed = time.time()
        for chord in keys:
            # Held as long as a person holds a key: Orca 51 runs a command's
            # handler a little after its press, and takes a command whose
            # release came first for a new one (its flat review starts over).
            press_keys.press(chord, hold=0.15)
        self.orca.wait_quiet()
        heard = self.orca.heard_since(mark)
        line = f"[{' '.join(keys)}]{' (' + note + ')' if note else ''}"
        if os.environ.get("TESSARO_ORCA_TIMES"):
            line += time.strftime(" %H:%M:%S", time.localtime(pressed)) + f".{int(pressed * 1000) % 1000:03d}"
        self.transcript.append(line)
        self.transcript.extend("    " + h for h in heard)
        print(line + "".join("\n    " + h for h in heard), flush=True)
        self.last_mark = mark
        self.last_heard = {" | ".join(heard): len(heard)}
        return " | ".join(heard)

    def listen_on(self, heard, enough):
        """What Orca said after the last key, listened to until enough(heard) holds
        or LISTEN_ON has passed; heard as it is when it is not the last key's."""
        if enough(heard) or heard not in self.last_heard:
            return heard
        said = self.orca.heard_since(self.last_mark)
        end = time.monotonic() + LISTEN_ON
        while not enough(" | ".join(said)) and time.monotonic() < end:
            pump()
            time.sleep(0.2)
            said = self.orca.heard_since(self.last_mark)
        later = said[self.last_heard[heard]:]
        if later:
            self.transcript.append("    (after a pause)")
            self.transcript.extend("    " + h for h in later)
            print("    (after a pause)" + "".join("\n    " + h for h in later), flush=True)
        heard = " | ".join(said)
        self.last_heard[heard] = len(said)
        return heard

    def snapshot(self):
        """What a move would change: the cards, the labels, the enabled buttons, the windows."""
        main = self.game.main()
        buttons = sorted(name(n) for n in walk(main) if role(n) == Atspi.Role.PUSH_BUTTON
                         and has_state(n, Atspi.StateType.ENABLED))
        checked = [has_state(n, Atspi.StateType.CHECKED) for n in (self.game.cards() or [[], []])[1]]
        windows = sorted(name(w) for w in self.game.windows()
                         if has_state(w, Atspi.StateType.SHOWING) and role(w) != Atspi.Role.ALERT
                         or role(w) == Atspi.Role.ALERT and has_state(w, Atspi.StateType.SHOWING)
                         and self.t["notice"] not in self.game.alert_texts(w))
        return (self.game.card_names(), sorted(self.game.labels()), buttons, checked, windows)

    def must_hear(self, heard, what, *texts):
        heard = self.listen_on(heard, lambda h: not unheard(h, texts))
        missing = unheard(heard, texts)
        if missing:
            raise Failure(f"{what}: Orca did not say {missing}; it said: {heard!r}")

    def hear_window(self, heard, what, *texts):
        """A window just opened must be heard with texts. Orca 51 on a loaded
        machine now and then says nothing at all of a window that has opened
        and holds the focus; a player who heard nothing asks Orca where the
        focus is (KP_Enter), and so does this test before it requires texts."""
        heard = self.listen_on(heard, lambda h: not unheard(h, texts))
        if unheard(heard, texts):
            self.transcript.append("(Orca said nothing of the window: where am I)")
            print("Orca said nothing of the window; where am I", flush=True)
            heard += " | " + self.press("KP_Enter", note="where am I")
        self.must_hear(heard, what, *texts)

    def must_be_voiced(self, what, text):
        """Where the language has a voice of its own, text went to it."""
        if "voice" not in self.s:
            return
        languages = self.orca.languages_for(text)
        if not languages or any(not x.lower().startswith(self.s["voice"]) for x in languages):
            raise Failure(f"{what}: '{text}' was not sent to speech-dispatcher in the voice "
                          f"of {self.s['voice']}; its languages: {languages}")

    def flat_review(self, note, *texts):
        """Orca's flat review from the top of the window, line by line: it must read texts.

        Flat review shows the window as it was when the review began, until the
        focus moves (Orca's design): a review of its own is begun here, as a
        player does with KP_Subtract, and ended after it."""
        for _ in range(2):
            if FLAT_REVIEW_ON in self.press("KP_Subtract", note="flat review on or off"):
                break
        else:
            raise Failure("flat review did not begin")
        heard = [self.press("orca+KP_Home", note="flat review: the top line, " + note)]

        def lines():
            # Each on a line of the table's own, not only in the game's last message.
            return " | ".join(line for line in heard if self.t["notice"] not in line)
        # Line by line, as far as a player goes to find them: with the coach
        # on, its lines come before the hint and the bets.
        for _ in range(24):
            if not unheard(lines(), texts):
                break
            heard.append(self.press("KP_Page_Up", note="flat review: the next line"))
        self.press("KP_Subtract", note="flat review off")
        self.must_hear(lines(), "flat review " + note, *texts)

    def review_for_any(self, note, texts):
        """Flat review of the focused window from its top: whether one of texts is read."""
        for _ in range(2):
            if FLAT_REVIEW_ON in self.press("KP_Subtract", note="flat review on or off"):
                break
        else:
            raise Failure("flat review did not begin")
        heard = [self.press("orca+KP_Home", note="flat review: the top line, " + note)]
        for _ in range(3):
            heard.append(self.press("KP_Page_Up", note="flat review: the next line"))
        self.press("KP_Subtract", note="flat review off")
        return any(x in " | ".join(heard) for x in texts)

    def orca_command_changes_nothing(self, keys, where):
        before = self.snapshot()
        heard = self.press(*keys, note="Orca's own command " + where)
        after = self.snapshot()
        if after != before:
            raise Failure(f"Orca's command {keys} changed the game {where}:\n"
                          f"  before {before}\n  after  {after}\n  Orca said {heard!r}")

    def move(self, key, note, done):
        """Presses a key that makes a move: done() must tell, soon after, that it was made.

        Every key acts exactly once, however late Orca answers Qt for it: one
        that made no move was lost, and the player would have heard nothing."""
        heard = self.press(key, note=note)
        # A lost key fails all the same; a sanitized game on a loaded machine
        # can take seconds to show its move to the accessibility tree.
        end = time.monotonic() + 30
        while not done():
            if time.monotonic() > end:
                raise Failure(f"{note}: {key} made no move; Orca said {heard!r}")
            time.sleep(0.1)
        return heard

    def pot(self):
        return self.game.label_value(self.t["pot"])

    def win_the_match(self):
        """On to the end of the match: the hidden console (F11) takes her money
        far below zero, so the next showdown wins it. The end is heard in the
        game's words after the boxes, and each of her pictures as it is shown."""
        game, t, s = self.game, self.t, self.s
        game.focus_main()
        typed = ["m", "k", "o", "space", "q", "w", "v", "z", "x", "Return"]
        for _ in range(8):
            self.press("F11", *typed, "F11", note="the console: 200 of her money to the player")
        heard = self.move("d", "Deal, her money below zero", lambda: (lambda c: c and all(
            t["card"].match(x) for x in c[1]))(game.card_names()))
        self.must_hear(heard, "the second deal", *game.card_names()[1])
        # The labels show the console's money from the deal on.
        hers = game.label_value(t["my_money"])
        if hers is None or hers >= 0:
            raise Failure(f"the console did not take her money below zero: {hers}")
        cards = game.card_names()[1]
        mine = game.label_value(t["your_money"])
        # Quit in the middle of the hand; the next day Continue brings it back.
        self.transcript.append("[ctrl+q] (quit; the game is started again)")
        self.restart()
        game.focus_main()
        self.orca.wait_quiet()
        heard = self.move("ctrl+r", "Continue", lambda: game.card_names() and
                          game.card_names()[1] == cards)
        self.must_hear(heard, "the match taken up", *cards, f"{s['your_money']} {mine}",
                       f"{s['my_money']} {hers}")
        pot = self.pot()
        self.move("c", "Call", lambda: self.pot() != pot)
        self.move("c", "Call: the draw opens", lambda: t["hint"] in game.labels())
        self.move("x", "Discard, keeping every card", lambda: t["hint"] not in game.labels())
        pot = self.pot()
        self.move("c", "Call", lambda: self.pot() != pot)
        results = (t["win"], t["lose"], t["tie"])
        self.move("c", "Call: the showdown that ends the match", lambda: any(
            any(r in game.alert_texts(a) for r in results) for a in game.alerts()))
        self.move("Return", "close the result box", lambda: any(
            s["match_won"] in game.alert_texts(a) for a in game.alerts()))
        heard = self.move("Return", "close the box of the won match", lambda: not any(
            s["match_won"] in game.alert_texts(a) for a in game.alerts()))
        heard = self.listen_on(heard, lambda h: any(r in h for r in results))
        if not any(r in heard for r in results):
            raise Failure(f"the match's last result: Orca said none of {results}: {heard!r}")
        mine = wait_for("the player's money", lambda: game.label_value(t["your_money"]))
        self.must_hear(heard, "the end of the match", f"{s['your_money']} {mine}",
                       s["match_won"].strip())
        game.focus_main()
        for stage in (1, 2):
            picture = t["stage"].format(name=self.partner, stage=stage)
            heard = self.move("v", f"her picture {stage}", lambda picture=picture: any(
                name(p[3]) == picture for p in game.pictures()))
            self.must_hear(heard, f"her picture {stage}", picture)
        # Beaten, her pictures can be looked at in the partner dialog: her gallery.
        dialog_title = t["dialog"]
        self.move("ctrl+n", "New Game after the won match", lambda: game.window(dialog_title))
        dialog = game.window(dialog_title)

        def chosen():
            return [name(n) for n in walk(dialog) if role(n) == Atspi.Role.RADIO_BUTTON
                    and has_state(n, Atspi.StateType.CHECKED)][0]

        while chosen() != self.partner:
            now = chosen()
            self.move("Down", "on to the beaten partner", lambda now=now: chosen() != now)
        pictured = re.compile(re.escape(t["stage"]).replace(r"\{name\}", re.escape(self.partner))
                              .replace(r"\{stage\}", r"\d"))
        seen = []
        for _ in range(2):
            heard = self.move("v", "her gallery", lambda: any(
                pictured.fullmatch(name(n)) and name(n) not in seen for n in walk(dialog)))
            # Named as on the table: "Anna, stage 2 of 5", "Anna，第 2 张图，共 5 张".
            shown = [name(n) for n in walk(dialog) if pictured.fullmatch(name(n))]
            self.must_hear(heard, "a picture of her gallery", *shown)
            seen.extend(shown)
        self.move("Escape", "the partner dialog closed", lambda: game.window(dialog_title) is None)

    def other_windows(self):
        """The card-back chooser and the menus, as a player reaches them by keys."""
        game, t, s = self.game, self.t, self.s
        game.focus_main()
        # Orca 43 reads the window's title first; Orca 48 may read only the
        # back that has the focus, which tells the player where they are.
        heard = self.move("ctrl+b", "the card-back chooser", lambda: game.window(s["backs"]))
        self.must_hear(heard, "the card-back chooser", s["back_cell"])
        heard = self.press("Right", note="the next card back")
        self.must_hear(heard, "the next card back", s["back_cell"])
        self.move("Escape", "close the chooser", lambda: game.window(s["backs"]) is None)
        game.focus_main()
        heard = self.press("F10", note="the menu bar")
        self.must_hear(heard, "the menu bar", t["menus"][0])
        heard = self.press("Down", note="the Game menu opened")
        self.must_hear(heard, "the Game menu", s["new_game"])
        self.press("Escape", note="the Game menu closed")
        self.press("Right", note="the Language menu")
        heard = self.press("Down", note="the Language menu opened")
        self.must_hear(heard, "the Language menu", s["first_language"])
        self.press("Escape", note="the Language menu closed")
        self.press("Right", note="the About menu")
        heard = self.press("Down", note="the About menu opened")
        self.must_hear(heard, "the About menu", s["home_page"])
        heard = self.press("Down", note="its About item")
        self.must_hear(heard, "the About item", s["about"])
        heard = self.press("Return", note="the About box")
        self.must_hear(heard, "the About box", "Tessaro ver.5.01b", "Five-card draw against a partner")
        self.move("Return", "close the About box",
                  lambda: not any(self.t["notice"] not in self.game.alert_texts(w)
                                  for w in self.game.alerts()))

    def play(self):
        game, t, s = self.game, self.t, self.s
        game.main()
        game.focus_main()
        self.orca.wait_quiet()

        # A kept match that cannot be read: Continue says so in a box. A slow
        # game (the sanitized one) may show it after Orca has gone quiet.
        mark = len(self.orca.lines())
        self.move("ctrl+r", "Continue a damaged kept match",
                  lambda: any(t["notice"] not in game.alert_texts(w) for w in game.alerts()))
        self.orca.wait_quiet()
        heard = " | ".join(self.orca.heard_since(mark))
        self.must_hear(heard, "the box of a damaged kept match", s["refused"])
        self.move("Return", "close the box",
                  lambda: not any(t["notice"] not in game.alert_texts(w) for w in game.alerts()))
        game.focus_main()

        self.move("ctrl+n", "New Game", lambda: game.window(t["dialog"]))
        dialog = game.window(t["dialog"])
        self.orca_command_changes_nothing(["KP_Enter"], "in the partner dialog")
        first = [name(n) for n in walk(dialog) if role(n) == Atspi.Role.RADIO_BUTTON
                 and has_state(n, Atspi.StateType.CHECKED)][0]

        def chosen():
            return [name(n) for n in walk(dialog) if role(n) == Atspi.Role.RADIO_BUTTON
                    and has_state(n, Atspi.StateType.CHECKED)][0]

        self.move("Down", "the next partner", lambda: chosen() != first)
        self.partner = chosen()
        choice = f"{t['choice']} {self.partner}"
        heard = self.move("p", "preview", lambda: any(
            name(n) == choice for n in walk(dialog) if role(n) == Atspi.Role.LABEL))
        self.must_hear(heard, "the preview", choice)
        self.move("Return", "OK", lambda: game.window(t["dialog"]) is None)
        game.focus_main()
        wait_for("both money labels at 800", lambda: game.label_value(t["your_money"]) == 800)

        heard = self.move("d", "Deal", lambda: (lambda c: c and all(
            t["card"].match(x) for x in c[1]))(game.card_names()))
        cards = game.card_names()[1]
        bet = game.label_value(t["my_rate"])
        self.must_hear(heard, "the deal", f"{s['my_rate']} {bet}", *cards)
        self.must_hear(heard, "the deal", t["notice"])
        self.must_be_voiced("the deal", cards[0])
        if "coach_hand" in s:
            self.must_hear(heard, "the coach after the deal", s["coach_hand"])

        for command in (["orca+f"], ["orca+1"]):
            self.orca_command_changes_nothing(command, "on the table")
        self.press("orca+h", note="learn mode on")
        self.orca_command_changes_nothing(["c"], "in learn mode")
        self.press("Escape", note="learn mode off")

        pot = self.pot()
        heard = self.move("c", "Call", lambda: self.pot() != pot)
        bet = game.label_value(t["my_rate"])
        self.must_hear(heard, "her answer", f"{s['my_rate']} {bet}", t["notice"])
        heard = self.move("c", "Call: the draw opens", lambda: t["hint"] in game.labels())
        self.must_hear(heard, "the draw", t["hint"])
        self.flat_review("after the draw opened", t["hint"],
                         f"{s['my_rate']} {game.label_value(t['my_rate'])}")

        hand = game.card_names()[1]
        # The rank: a name's first word, or its pattern's group where a name has no blank.
        group = s.get("rank_group")
        ranks = [t["card"].match(x).group(group) if group else x.split(" ")[0] for x in hand]
        to_mark = [k for k in range(5) if ranks.count(ranks[k]) < 2] or [0]

        def checked(k):
            return has_state(game.cards()[1][k], Atspi.StateType.CHECKED)

        for k in to_mark:
            heard = self.move(str(k + 1), f"mark card {k + 1}", lambda k=k: checked(k))
            heard = self.listen_on(heard, lambda h, k=k: hand[k] in h)
            if hand[k] not in heard:
                raise Failure(f"marking card {k + 1} was silent: {heard!r}")
            if "coach_marked" in s:
                self.must_hear(heard, "the coach's chances for the marked cards", s["coach_marked"])
        # The keyboard focus over the table: Tab reaches the player's cards; Space marks.
        focus = None
        for _ in range(14):
            heard = self.press("Tab")
            if any(hand[k] in heard for k in range(5)):
                focus = next(k for k in range(5) if hand[k] in heard)
                break
        if focus is None:
            raise Failure("Tab never reached the player's cards")
        for step in ("Space", "Space again"):
            now = checked(focus)
            heard = self.move("space", f"{step} on card {focus + 1}",
                              lambda now=now: checked(focus) != now)
            wanted = NOT_CHECKED if now else CHECKED

            def said_it(h, now=now, wanted=wanted):
                # "checked" on its own, not the end of "not checked".
                return wanted in (h if now else h.replace(NOT_CHECKED, ""))
            heard = self.listen_on(heard, said_it)
            if not said_it(heard):
                raise Failure(f"{step} on card {focus + 1} did not say '{wanted}': {heard!r}")

        heard = self.move("x", "Discard", lambda: t["hint"] not in game.labels())
        new = wait_for("the new hand", lambda: (lambda c: c if c and all(
            t["card"].match(x) for x in c[1]) else None)(game.card_names()))[1]
        self.must_hear(heard, "the new hand", *new)
        bet = game.label_value(t["my_rate"])
        self.must_hear(heard, "her answer after the draw", f"{s['my_rate']} {bet}", t["notice"])
        self.flat_review("after the draw", f"{s['my_rate']} {bet}", *new)

        pot = self.pot()
        self.move("c", "Call", lambda: self.pot() != pot)
        results = (t["win"], t["lose"], t["tie"])
        heard = self.move("c", "Call: showdown", lambda: any(
            any(r in game.alert_texts(a) for r in results) for a in game.alerts()))
        heard = self.listen_on(heard, lambda h: any(r in h for r in results))
        if not any(r in heard for r in results):
            # Orca reads an alert's text only from the labels it finds showing
            # when the box takes the focus; on a loaded machine it can speak the
            # title and the button alone. The player then reviews the box, as
            # anyone would who heard a box without its text.
            print("Orca read the result box without its text; flat review of the box", flush=True)
            self.transcript.append("(Orca read the box without its text: flat review of the box)")
            if not self.review_for_any("of the result box", results):
                # Seen now and then with Orca 43 and 48 alike: the box's text is
                # in the accessibility tree (the move above waited for it there),
                # yet Orca reads neither it nor, in flat review, its label. The
                # hand's end is then heard from the game itself when the box
                # closes: the result and the money, which are required below.
                print("KNOWN: Orca did not read the result box's text at all", flush=True)
                self.transcript.append("(Orca did not read the result box's text at all)")
        self.orca_command_changes_nothing(["KP_Enter"], "in the result box")
        heard = self.move("Return", "close the result box", lambda: not any(
            any(r in game.alert_texts(a) for r in results) for a in game.alerts()))
        mine = wait_for("the player's money", lambda: game.label_value(t["your_money"]))
        hers = wait_for("the partner's money", lambda: game.label_value(t["my_money"]))
        heard = self.listen_on(heard, lambda h: any(r in h for r in results))
        if not any(r in heard for r in results):
            raise Failure(f"the result after its box: Orca said none of {results}: {heard!r}")
        self.must_hear(heard, "the money after the hand", f"{s['your_money']} {mine}",
                       f"{s['my_money']} {hers}")
        self.must_be_voiced("the money after the hand", f"{s['your_money']} {mine}")

        # The record of the hand just played, read by Tab in the Statistics window.
        game.focus_main()
        # Orca 43 reads the window and its texts, Orca 48 the control with the
        # focus: the partner chooser, by its label.
        # Orca is still saying the money when the window is asked for, and
        # answers for the key late: it acts all the same.
        heard = self.move("ctrl+t", "Statistics", lambda: game.window(s["statistics"]))
        self.hear_window(heard, "the Statistics window", s["partner"])
        walked = []
        # A few stops from the chooser.
        for _ in range(12):
            walked.append(self.press("Tab"))
            if s["hands_played"] in walked[-1]:
                break
        self.must_hear(" | ".join(walked), "the record by Tab", s["hands_played"])
        self.move("Escape", "close Statistics", lambda: game.window(s["statistics"]) is None)

        # The hand in History: the newest row has the focus when the window
        # opens, and is read whole, up to the money after it.
        game.focus_main()
        heard = self.move("ctrl+h", "History", lambda: game.window(s["history"]))
        self.hear_window(heard, "the newest hand in History", s["hand_one"],
                       f"{s['your_money']} {mine}")
        self.move("Escape", "close History", lambda: game.window(s["history"]) is None)

        self.win_the_match()
        self.other_windows()

        game.focus_main()
        press_keys.press("ctrl+q")


def main():
    language, folder = sys.argv[1], sys.argv[2]
    transcript_file = sys.argv[3] if len(sys.argv) > 3 else ""
    Atspi.init()
    Atspi.set_timeout(10000, 60000)
    orca = Orca(folder)
    transcript = []
    status = 0
    failed = ""
    process = None
    # In English Orca starts after the game, as a player may start it; in Russian before.
    orca_first = language != "English"
    try:
        game = Game(language)
        if orca_first:
            orca.start_speaking(transcript)
        if language == "German":
            with open(os.path.join(folder, "config.ini"), "a", encoding="utf-8") as config:
                config.write("Coach=1\n")
        # A kept match that the game cannot read: the first thing the player meets.
        with open(os.path.join(folder, "match.txt"), "w", encoding="utf-8") as damaged:
            damaged.write("not a match of this game\n")
        with open(os.path.join(folder, "tessaro.log"), "wb") as log:
            process = subprocess.Popen([os.path.join(folder, "tessaro"), "-ns"], cwd=folder,
                                       stdout=log, stderr=subprocess.STDOUT)
        game.pid = process.pid
        if not orca_first:
            if subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                               "^Tessaro ver"], stdout=subprocess.DEVNULL,
                              timeout=DEADLINE).returncode != 0:
                raise Failure("the game's window did not appear")
            orca.start_speaking(transcript)
        transcript.append("(Orca started " + ("before" if orca_first else "after") + " the game)")

        def restart():
            """Quits the game and starts it again, as a player does the next day."""
            nonlocal process
            press_keys.press("ctrl+q")
            if process.wait(timeout=DEADLINE) != 0:
                raise Failure(f"the game ended with status {process.returncode} when it was quit")
            with open(os.path.join(folder, "tessaro.log"), "ab") as log:
                process = subprocess.Popen([os.path.join(folder, "tessaro"), "-ns"], cwd=folder,
                                           stdout=log, stderr=subprocess.STDOUT)
            game.pid = process.pid
            wait_for("the game's window again", lambda: game.app() is not None and game.main())

        hand = Hand(game, orca, transcript)
        hand.restart = restart
        hand.play()
        if process.wait(timeout=DEADLINE) != 0:
            raise Failure(f"the game ended with status {process.returncode}")
    except (Failure, subprocess.TimeoutExpired, GLib.Error) as failure:
        failed = "FAIL: " + str(failure)
        print(failed, file=sys.stderr, flush=True)
        status = 1
    finally:
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
        orca.stop()
    if transcript_file:
        with open(transcript_file, "w", encoding="utf-8") as out:
            out.write("\n".join(transcript) + "\n")
    try:
        with open(os.path.join(folder, "tessaro.log"), encoding="utf-8", errors="replace") as log:
            printed = log.read()
    except FileNotFoundError:
        printed = ""
    errors = printed.count("keyEventError")
    print(f"the game printed {errors} keyEventError lines", flush=True)
    if status != 0:
        # The game's own lines but for Qt's word on each key Orca answered
        # late, counted above; the failure again last, where a log's tail
        # shows it.
        kept = [line for line in printed.splitlines() if "keyEventError" not in line]
        print("the game printed:\n" + "\n".join(kept), file=sys.stderr)
        print(failed, file=sys.stderr, flush=True)
        return 1
    print("PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
