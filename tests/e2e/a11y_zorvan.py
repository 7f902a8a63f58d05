"""What a screen reader meets in the real program: on a private Xvfb display,
with a private session bus and the AT-SPI registry that it starts and stops
itself, it reads the program's accessibility tree from outside, as a screen
reader does. Every window is found by its title, every text box by its name
and its label, every result label by its name, with its value after keys
typed into the boxes (one change event per change of the value); the toolbar
buttons before and after the raw-material dialog's OK, the prompt and the
fault box; and the menu that the Menu key opens in a text box, Qt's own, in
Portuguese. The toolbar buttons and the dialogs' OK are pressed through their
accessible action, the keys are synthesized by xdotool, on the Brazilian
ABNT2 keyboard, whose comma keys must type a point.

    a11y_zorvan.py <path of the zorvan executable>

Exits 77, CTest's skip, when a tool it needs is missing; 1 with a message
naming what was missing or wrong. Every wait has a time limit, and a
watchdog ends the run, and everything it started, when the whole takes too
long (a registry that cannot be reached, a call that never returns).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

TOOLS = ["Xvfb", "xdotool", "setxkbmap", "dbus-daemon", "/usr/libexec/at-spi-bus-launcher"]
WHOLE_RUN_SECONDS = 90  # the watchdog
WAIT_SECONDS = 15  # for a window, a name, a state

HERE = os.path.dirname(os.path.abspath(__file__))
X11_SCRIPT = os.path.join(HERE, "..", "..", "scripts", "x11.sh")
APP_ID = "io.github.zorvan.Zorvan"  # the name the program gives itself on the bus


def windows_table():
    """The windows' captions and toolbar buttons by their short names, from the
    table every end-to-end test shares (common.sh)."""
    rows = subprocess.run(["bash", os.path.join(HERE, "common.sh"), "windows"], check=True,
                          capture_output=True, text=True, timeout=10).stdout
    fields = [line.split("\t") for line in rows.splitlines()]
    return ({row[0]: row[1] for row in fields}, {row[0]: row[4] for row in fields})


CAPTION, BUTTON = windows_table()
MAIN = CAPTION["main"]
TOOLBAR = [BUTTON[name] for name in ("materia", "impostos", "despesas", "lucro", "preco", "prazo",
                                     "sobre")] + ["Sair"]
OBJECTIVES = {"Preço", "Lucro"}  # disabled until the raw-material dialog's OK

# The dialogs in the order they are opened: the toolbar button, the title,
# the text boxes in tab order (their names, which their labels also bear),
# the keys typed (xdotool key names; a string of digits, points and commas is
# typed one key at a time, starting in the box that has the focus; each digit,
# comma and BackSpace must change the box's text) and the result labels with
# the values they must show at the end.
DIALOGS = [
    (BUTTON["impostos"], CAPTION["impostos"], ["ICMS, %", "PIS/COFINS, %", "CPMF, %"], [], {}),
    (BUTTON["despesas"], CAPTION["despesas"], ["Comissão, %/NF", "Frete, %/volume"], [], {}),
    (BUTTON["prazo"], CAPTION["prazo"],
     ["Preço à vista, $", "Número de dias", "Taxa financeira, %"],
     ["100", "Tab", "30", "Tab", "2"], {"Preço total a prazo, $": "102"}),
    (BUTTON["sobre"], CAPTION["sobre"], [], [], {}),
    # The cost is left empty, so that OK asks for it (see PROMPT).
    (BUTTON["materia"], CAPTION["materia"],
     ["Custo, $/kg", "Peso Específico", "Perda, %", "Embalagem + Rótulo, $/l"],
     ["Tab", "End", "BackSpace", "1.2", "Tab", "3", "Tab", "0.30"], {}),
    # The price and the volume typed with the comma key and the keypad's
    # separator key of the Brazilian keyboard.
    (BUTTON["lucro"], CAPTION["lucro"], ["Preço, $", "Volume, l"],
     ["10,0", "Tab", "100", "KP_Separator", "0"],
     {"Fator": "2.165468", "Lucro, %": "116.5468", "Margem, %": "50.07218",
      "Fatura líq., $": "789.7", "Contribuição, $": "395.42"}),
    (BUTTON["preco"], CAPTION["preco"], ["Margem, %", "Lucro, %"], ["50"],
     {"Preço, $": "9.984919"}),
]
# What the boxes must show after those keys, where a key's character is not
# the one it types.
SHOWN = {CAPTION["lucro"]: ["10.0", "100.0"]}
# The keyboard the keys are typed on: the Brazilian ABNT2, whose comma key and
# keypad separator key type a comma elsewhere.
KEYBOARD = ["-rules", "evdev", "-model", "abnt2", "-layout", "br"]
# The raw-material dialog's OK with no cost: the prompt, its message and the
# answer typed into it, with the comma key.
PROMPT = (CAPTION["prompt"], "Matéria-prima deve ter um custo!", "2,50")
# What the Menu key opens in a text box: Qt's own menu, which the program has
# Qt draw in Brazilian Portuguese (each item without its shortcut).
BOX_MENU = ["Desfazer", "Refazer", "Recortar", "Copiar", "Colar", "Excluir", "Selecionar tudo"]
# A volume whose totals leave the range of amounts, typed into the profit
# dialog's volume: the fault box, its title and the fault's message.
FAULT = ("1000000000000000", CAPTION["fault"], "Estouro de capacidade.")


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def end_with_parent():
    """In a child: ends it when this script ends, even by a crash of the reader."""
    import ctypes
    ctypes.CDLL(None, use_errno=True).prctl(1, 15)  # PR_SET_PDEATHSIG, SIGTERM


class Processes:
    """What the run started, each in a session of its own, ended by its id."""

    def __init__(self, work):
        self.work = work
        self.started = []

    def start(self, name, command, env, **options):
        log = open(os.path.join(self.work, name + ".log"), "w")
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stderr=log,
                                   stdout=options.pop("stdout", log), start_new_session=True,
                                   preexec_fn=end_with_parent, **options)
        self.started.append((name, process))
        return process

    def log(self, name):
        try:
            with open(os.path.join(self.work, name + ".log")) as log:
                return log.read()
        except OSError:
            return ""

    def stop(self):
        # The bus launcher's own bus and the registry it activated live in
        # its session; the program's bus connection goes with the bus.
        for _, process in reversed(self.started):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, 15)
                except ProcessLookupError:
                    pass
        for _, process in reversed(self.started):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, 9)
                process.wait()


def reachable(session_bus):
    """Fails unless the accessibility bus answers: the reader's library would
    end this process without a word when it cannot reach it."""
    from gi.repository import Gio
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    try:
        session = Gio.DBusConnection.new_for_address_sync(session_bus, flags, None, None)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000,
                                  None)
        Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None, None).close_sync()
        session.close_sync()
    except GLib.Error as error:
        fail(f"the accessibility bus cannot be reached: {error.message}")


def until(what, probe, seconds=WAIT_SECONDS):
    """probe() until it gives something true, within `seconds`; else fail naming `what`."""
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        pump()
        try:
            found = probe()
            if found:
                return found
        except Failure:
            raise
        except Exception as error:  # the tree changes under the reader
            last = error
        time.sleep(0.1)
    fail(f"{what} within {seconds} s" + (f" (last error: {last})" if last else ""))


# --- reading the tree -------------------------------------------------------

def pump():
    """Delivers the events the bus brought, as a screen reader's main loop does."""
    if "GLib" in globals():
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)


def fresh(node):
    """The node read again from the program, not from the reader's cache."""
    node.clear_cache()
    return node


def walk(node):
    yield node
    for child in fresh(node):
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def descendants(root, role):
    return [node for node in walk(root) if node.getRoleName() == role and showing(node)]


def window(app, title, roles=("frame", "dialog")):
    """The showing top-level window `title`, waited for."""
    def probe():
        for node in fresh(app):
            if node is not None and node.name == title and showing(node):
                if node.getRoleName() not in roles:
                    fail(f"the window \"{title}\" is a {node.getRoleName()}, not a {'/'.join(roles)}")
                return node
    return until(f"no window \"{title}\" showing", probe)


def gone(app, title):
    until(f"the window \"{title}\" still showing",
          lambda: not any(n is not None and n.name == title and showing(n) for n in fresh(app)))


def button(root, name):
    found = [node for node in descendants(root, "push button") if node.name == name]
    if len(found) != 1:
        fail(f"{len(found)} push buttons named \"{name}\" in \"{root.name}\", not 1")
    return found[0]


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"the button \"{node.name}\" has no Press action (it has {names})")
    action.doAction(names.index("Press"))


def enabled(node):
    return fresh(node).getState().contains(pyatspi.STATE_ENABLED)


def text_of(box):
    return fresh(box).queryText().getText(0, -1)


def keys(words):
    """xdotool: digits, points and commas one key at a time, anything else as a
    key name."""
    names = {".": "period", ",": "comma"}
    for word in words:
        if all(c.isdigit() or c in names for c in word):
            for c in word:
                yield names.get(c, c)
        else:
            yield word


# --- the checks -------------------------------------------------------------

def check_toolbar(main, objectives_enabled):
    strip = [node for node in descendants(main, "push button") if node.name in TOOLBAR]
    names = [node.name for node in strip]
    if names != TOOLBAR:
        fail(f"the toolbar's push buttons are {names}, not {TOOLBAR}")
    for node in strip:
        want = objectives_enabled or node.name not in OBJECTIVES
        until(f"the toolbar button \"{node.name}\" {'enabled' if want else 'disabled'}",
              lambda: enabled(node) == want, seconds=5)


def check_boxes(dialog, names):
    boxes = descendants(dialog, "text")
    if [box.name for box in boxes] != names:
        fail(f"the text boxes of \"{dialog.name}\" are named {[b.name for b in boxes]}, not {names}")
    for box in boxes:
        labels = [relation.getTarget(i) for relation in box.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        if [(label.getRoleName(), label.name) for label in labels] != [("label", box.name)]:
            fail(f"the text box \"{box.name}\" of \"{dialog.name}\" is labelled by "
                 f"{[(label.getRoleName(), label.name) for label in labels]}, not its label")
    return boxes


def results(dialog, names):
    found = {node.name: node for node in descendants(dialog, "label") if node.name in names}
    missing = sorted(set(names) - set(found))
    if missing:
        fail(f"no result label named {missing} in \"{dialog.name}\"")
    return found


def type_and_follow(dialog, words, labels):
    """Types, key by key; after each key reads every result label's value.
    Returns, for each label, the values it went through."""
    def focused():
        return [box for box in descendants(dialog, "text")
                if fresh(box).getState().contains(pyatspi.STATE_FOCUSED)]

    went = {name: [fresh(label).description] for name, label in labels.items()}
    for key in keys(words):
        # The program takes the keys in order; the reader waits for each
        # key's effect before it reads.
        box = focused()
        before = text_of(box[0]) if box else None
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True, timeout=10)
        if box and (len(key) == 1 or key in ("BackSpace", "comma", "KP_Separator")):
            until(f"the key {key} in the box \"{box[0].name}\"",
                  lambda: text_of(box[0]) != before, seconds=5)
        elif key == "Tab":
            until(f"the focus moving on from {[b.name for b in box]} by Tab",
                  lambda: [b.name for b in focused()] != [b.name for b in box], seconds=5)
        for name, label in labels.items():
            value = fresh(label).description
            if value != went[name][-1]:
                went[name].append(value)
    return went


def check_box_menu(dialog):
    """The Menu key in the focused box of `dialog` opens Qt's menu of a text
    box, in Portuguese; Esc closes it. A popup menu is no window of the
    application's tree: a screen reader meets it, as here, by the focus
    event of the item that Down moves to."""
    until(f"the keyboard in a box of \"{dialog.name}\"", lambda: any(
        fresh(box).getState().contains(pyatspi.STATE_FOCUSED)
        for box in descendants(dialog, "text")), seconds=5)
    focused = []

    def on_focus(event):
        if event.detail1 and event.source.getRoleName() == "menu item":
            focused.append(event.source)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    try:
        subprocess.run(["xdotool", "key", "Menu"], check=True, timeout=10)
        time.sleep(0.5)  # the menu is up before Down is pressed
        subprocess.run(["xdotool", "key", "Down"], check=True, timeout=10)
        until("an item focused in a menu opened by the Menu key in a text box",
              lambda: focused, seconds=5)
        menu = focused[0].parent
        items = [node.name.split("\t")[0] for node in fresh(menu)
                 if node is not None and node.getRoleName() == "menu item"]
        subprocess.run(["xdotool", "key", "Escape"], check=True, timeout=10)
        until("the text box's menu closed by Esc", lambda: not showing(fresh(menu)), seconds=5)
    finally:
        pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    if items != BOX_MENU:
        fail(f"the Menu key in a box of \"{dialog.name}\" opens {items}, not {BOX_MENU}")
    print(f"the Menu key in a text box opens {items}")


def check_events(dialog, went, events):
    """One change event for each change of a result label's value."""
    time.sleep(0.5)
    pump()
    for name, values in went.items():
        changes = len(values) - 1
        received = events.pop(name, 0)
        if received != changes:
            fail(f"the result \"{name}\" of \"{dialog.name}\" changed {changes} times "
                 f"({' -> '.join(repr(v) for v in values)}), but a listener received "
                 f"{received} description-change events")


def run(app, program):
    main = window(app, MAIN, roles=("frame",))
    check_toolbar(main, objectives_enabled=False)

    events = {}

    def on_description(event):
        if event.source.getRoleName() == "label":
            events[event.source.name] = events.get(event.source.name, 0) + 1

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    time.sleep(0.5)  # the program hears of the new listener
    pump()
    events.clear()

    for picture, title, box_names, typed, wanted in DIALOGS:
        press(button(main, picture))
        dialog = window(app, title, roles=("dialog",))
        check_boxes(dialog, box_names)
        if title == "Impostos":
            check_box_menu(dialog)
        labels = results(dialog, wanted)
        went = type_and_follow(dialog, typed, labels)
        shown = {name: values[-1] for name, values in went.items()}
        if shown != wanted:
            fail(f"the results of \"{title}\" read {shown} after typing {typed}, not {wanted}")
        check_events(dialog, went, events)
        shown_texts = [text_of(box) for box in descendants(dialog, "text")]
        if title in SHOWN and shown_texts != SHOWN[title]:
            fail(f"the boxes of \"{title}\" show {shown_texts} after typing {typed}, "
                 f"not {SHOWN[title]}")

        if title == CAPTION["lucro"]:
            check_fault(app, dialog)
        press(button(dialog, "OK"))
        if title == CAPTION["materia"]:
            check_prompt(app)
        gone(app, title)
        print(f"\"{title}\": boxes {box_names}, results {wanted or 'none'}")
        if title == CAPTION["materia"]:
            check_toolbar(main, objectives_enabled=True)
            print("after its OK the toolbar's \"Preço\" and \"Lucro\" are enabled")

    press(button(main, "Sair"))
    try:
        status = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        fail("the program was still running 10 s after its \"Sair\" button was pressed")
    if status != 0:
        fail(f"the program ended with status {status}")


def check_prompt(app):
    title, message, answer = PROMPT
    prompt = window(app, title, roles=("dialog",))
    label = [node for node in descendants(prompt, "label") if node.name == message]
    if not label:
        fail(f"the prompt \"{title}\" has no label \"{message}\"")
    boxes = descendants(prompt, "text")
    if len(boxes) != 1 or not boxes[0].name:
        fail(f"the prompt \"{title}\" has the text boxes {[b.name for b in boxes]}, "
             "not one named answer field")
    box = boxes[0]
    labelled = [relation.getTarget(i).name for relation in box.getRelationSet()
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                for i in range(relation.getNTargets())]
    if labelled != [message] and box.description != message:
        fail(f"the prompt's answer field \"{box.name}\" does not tell its message")
    name = box.name
    until("the keyboard in the prompt's answer field",
          lambda: fresh(box).getState().contains(pyatspi.STATE_FOCUSED), seconds=5)
    for key in list(keys([answer])) + ["Return"]:
        subprocess.run(["xdotool", "key", key], check=True, timeout=10)
    gone(app, title)
    print(f"the prompt \"{title}\": message \"{message}\", answer field \"{name}\"")


def check_fault(app, dialog):
    volume, title, message = FAULT
    box = [b for b in descendants(dialog, "text") if b.name == "Volume, l"][0]
    until("the keyboard in the volume", lambda: fresh(box).getState().contains(
        pyatspi.STATE_FOCUSED), seconds=5)
    subprocess.run(["xdotool", "key", "ctrl+a", "BackSpace"] + list(keys([volume])), check=True,
                   timeout=30)
    alert = window(app, title, roles=("alert",))
    texts = [node.name for node in descendants(alert, "label")]
    if message not in texts:
        fail(f"the fault box \"{title}\" says {texts}, not \"{message}\"")
    press(button(alert, "OK"))
    gone(app, title)
    print(f"the fault box \"{title}\", an alert: \"{message}\"")


def main():
    global pyatspi, GLib
    program_path = sys.argv[1] if len(sys.argv) > 1 else sys.exit("usage: a11y_zorvan.py <zorvan>")
    for tool in TOOLS:
        if not shutil.which(tool):
            print(f"SKIPPED: {tool} is not installed (scripts/setup.sh installs it)")
            return 77
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import GLib  # noqa: F401
        from gi.repository import Atspi
    except (ImportError, ValueError):
        print("SKIPPED: python3-pyatspi is not installed (scripts/setup.sh installs it)")
        return 77
    if not os.access(program_path, os.X_OK):
        print(f"FAIL: no executable {program_path}", file=sys.stderr)
        return 1

    work = tempfile.mkdtemp()
    processes = Processes(work)
    step = ["starting"]

    def watchdog():
        print(f"FAIL: the run took longer than {WHOLE_RUN_SECONDS} s (while {step[0]})",
              file=sys.stderr, flush=True)
        processes.stop()
        shutil.rmtree(work, ignore_errors=True)
        os._exit(1)

    timer = threading.Timer(WHOLE_RUN_SECONDS, watchdog)
    timer.daemon = True
    timer.start()
    program = None
    try:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, GSETTINGS_BACKEND="memory",
                   NO_AT_BRIDGE="0")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)

        step[0] = "starting the session bus"
        bus = processes.start("session-bus", ["dbus-daemon", "--session", "--nofork",
                                              "--print-address=1"], env, stdout=subprocess.PIPE,
                              text=True)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        if not env["DBUS_SESSION_BUS_ADDRESS"]:
            fail("the session bus did not start: " + processes.log("session-bus"))

        step[0] = "starting Xvfb"
        # On a free display of the range every end-to-end test takes from
        # (scripts/x11.sh). Without -noreset the server would forget the
        # keyboard set below when setxkbmap, its only client yet, disconnects.
        os.mkdir(os.path.join(work, "x11"))
        xvfb = processes.start("xvfb", ["bash", X11_SCRIPT, "serve", os.path.join(work, "x11"),
                                        "-noreset"], env, stdout=subprocess.PIPE, text=True)
        display = xvfb.stdout.readline().strip()
        if not display:
            fail("Xvfb did not start: " + processes.log("xvfb"))
        env["DISPLAY"] = ":" + display
        subprocess.run(["setxkbmap", "-display", env["DISPLAY"]] + KEYBOARD, timeout=10)
        query = subprocess.run(["setxkbmap", "-display", env["DISPLAY"], "-query"], timeout=10,
                               capture_output=True, text=True).stdout
        if ["layout:", "br"] not in [line.split() for line in query.splitlines()]:
            fail(f"the Brazilian keyboard could not be set: {query!r}")

        step[0] = "starting the accessibility bus and its registry"
        processes.start("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately",
                                       "--a11y=1"], env)
        reachable(env["DBUS_SESSION_BUS_ADDRESS"])
        os.environ.update(env)  # for the reader, in this process
        import pyatspi as reader
        pyatspi = reader
        # A call that gets no answer fails after 5 s instead of waiting.
        Atspi.set_timeout(5000, 15000)

        step[0] = "starting the program"
        program = processes.start("zorvan", [program_path],
                                  dict(env, QT_QPA_PLATFORM="xcb",
                                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        # The program names itself by its desktop entry's id, which is also
        # its window class.
        app = until(f"no application \"{APP_ID}\" on the accessibility bus (is the registry "
                    "reachable?)",
                    lambda: next((a for a in fresh(pyatspi.Registry.getDesktop(0))
                                  if a is not None and a.name == APP_ID), None), seconds=20)
        step[0] = "reading the tree"
        run(app, program)
        print("PASS: every window, box, result, button, the prompt and the fault box as named")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        output = processes.log("zorvan")
        if output:
            print("--- the program's output:\n" + output, file=sys.stderr)
        return 1
    finally:
        timer.cancel()
        processes.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
