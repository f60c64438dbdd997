#!/usr/bin/python3
"""Reads the running Orbivane window's accessibility tree over AT-SPI, as a
screen reader does, and checks it. Run with Debian's /usr/bin/python3, which
has pyatspi.

Usage: accessibility_tree.py STEP
  enable    tell the accessibility bus that a screen reader runs, as Orca
            does when it starts (org.a11y.Status.ScreenReaderEnabled)
  start     the window as it opens: the frame, the fields, the pictures and
            the empty results
  results   the results of 06/01/2019 00:00:01, each read with its caption
  focused   after F6: the focus on the first result, read with its caption
  back      after Escape: the focus back on the button "Calcular"
  error     the error report, whose stop icon reads "Erro" and whose text
            is "'x' is not a valid integer value."
  fields    each field's text at every offset and boundary, its attribute
            runs, and which fields are editable: the reference field is
            read-only
  echo      types 9 into the focused field until its insertion reaches the
            bus, as Orca echoes typed characters

Each step polls until the tree shows what it checks or the time runs out,
and prints what a screen reader reads of each control it checked.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

TIMEOUT_SECONDS = 60
POLL_SECONDS = 0.2

FIELDS = [("Dia", "dd/mm/aaaa"), ("Mês", "dd/mm/aaaa"), ("Ano", "dd/mm/aaaa"),
          ("Hora", "hh:mm:ss"), ("Minuto", "hh:mm:ss"), ("Segundo", "hh:mm:ss")]
CAPTIONS = ["Semana GPS:", "Dia Juliano:", "Dia do Ano:", "Dia da semana:",
            "Segs da semana:", "Predita:", "Rápida:", "Precisa:"]
RESULTS = {"Semana GPS:": "2035", "Dia Juliano:": "2458490", "Dia do Ano:": "6",
           "Dia da semana:": "Domingo", "Segs da semana:": "1",
           "Predita:": "igu20350_00.sp3.Z", "Rápida:": "igr20350.sp3.Z",
           "Precisa:": "igs20350.sp3.Z"}
GROUP_TITLES = ["Entrada:", "Resultados:", "Efemérides Precisas:"]
REFERENCE_FIELD = "Endereço dos produtos do IGS"
ERROR_REPORT = "'x' is not a valid integer value."
BOUNDARIES = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
              pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
              pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]


class NotYet(Exception):
    """The tree does not show it yet."""


def enable():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while True:
        try:
            bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                                 GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, -1, None)
            return
        except GLib.Error as error:
            if time.monotonic() > deadline:
                sys.exit(f"FAIL: the accessibility bus never answered: {error.message}")
            time.sleep(POLL_SECONDS)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "orbivane":
            return app
    raise NotYet("no application 'orbivane' on the accessibility bus")


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def ancestors(node):
    parent = node.parent
    while parent is not None:
        yield parent
        parent = parent.parent


def labels(node):
    """The controls that label node, as Orca takes them: labelled-by
    targets that are not its ancestors (a group box is both)."""
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for index in range(relation.getNTargets()):
                target = relation.getTarget(index)
                if all(target != up for up in ancestors(node)):
                    found.append(target)
    return found


def reading(node):
    """What Orca speaks of a label: its label, then its name unless that is
    the label again."""
    label = labels(node)[0].name if labels(node) else ""
    if not label:
        return node.name
    return label if node.name == label else f"{label} {node.name}"


def main_frame():
    frames = [child for child in application() if child is not None and child.getRole() == pyatspi.ROLE_FRAME]
    if not frames:
        raise NotYet("no frame")
    return frames[0]


def result_labels(frame):
    """Each caption with the result label that it labels."""
    pairs = {}
    for node in descendants(frame):
        if node.getRole() != pyatspi.ROLE_LABEL:
            continue
        for label in labels(node):
            if label.name in CAPTIONS:
                pairs[label.name] = node
    if sorted(pairs) != sorted(CAPTIONS):
        raise NotYet(f"captions linked to results: {sorted(pairs)}")
    return pairs


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def start():
    frame = main_frame()
    check(frame.name == "Orbivane 1.0", f"the frame is named {frame.name!r}")
    print(f"frame: {frame.name!r}")
    nodes = list(descendants(frame))
    fields = [node for node in nodes if node.getRole() == pyatspi.ROLE_TEXT]
    by_name = {field.name: field for field in fields}
    for name, form in FIELDS:
        check(name in by_name, f"no field named {name!r} among {sorted(by_name)}")
        description = by_name[name].description
        check(form in description, f"{name}: description {description!r}")
        print(f"field: {name!r}, description {description!r}")
    check(not any(field.name in GROUP_TITLES for field in fields), "a field is named by its group")
    pictures = [node for node in nodes if node.getRole() == pyatspi.ROLE_IMAGE]
    check(len(pictures) == 2 and all(picture.name for picture in pictures),
          f"pictures: {[(p.name, p.getRoleName()) for p in pictures]}")
    check(not [node for node in nodes if node.getRole() == pyatspi.ROLE_FILLER and node.name == ""
               and node.childCount == 0 and node.getState().contains(pyatspi.STATE_SHOWING)],
          "an unnamed filler without children shows (a picture?)")
    for picture in pictures:
        print(f"picture: {picture.name!r}")
    for caption, result in result_labels(frame).items():
        check(result.name not in GROUP_TITLES, f"{caption} is named {result.name!r}")
        check(reading(result) == caption, f"{caption} empty reads {reading(result)!r}")
        print(f"result before: {reading(result)!r}")


def results():
    for caption, result in result_labels(main_frame()).items():
        expected = f"{caption} {RESULTS[caption]}"
        if reading(result) != expected:
            raise NotYet(f"{caption} reads {reading(result)!r}, not {expected!r}")
    for result in result_labels(main_frame()).values():
        print(f"result after: {reading(result)!r}")


def focused_node():
    found = [node for node in descendants(main_frame()) if node.getState().contains(pyatspi.STATE_FOCUSED)]
    if len(found) != 1:
        raise NotYet(f"{len(found)} controls have the focus")
    return found[0]


def focused():
    node = focused_node()
    expected = f"Semana GPS: {RESULTS['Semana GPS:']}"
    if node.getRole() != pyatspi.ROLE_LABEL or reading(node) != expected:
        raise NotYet(f"the focus is on a {node.getRoleName()} that reads {reading(node)!r}, not {expected!r}")
    print(f"focused: {reading(node)!r}")


def back():
    node = focused_node()
    if node.getRole() != pyatspi.ROLE_PUSH_BUTTON or node.name != "Calcular":
        raise NotYet(f"the focus is on a {node.getRoleName()} named {node.name!r}")
    print(f"focused: {node.name!r}")


def error():
    dialogs = [child for child in application() if child is not None and child.getRole() == pyatspi.ROLE_DIALOG]
    if not dialogs:
        raise NotYet("no dialog")
    images = [node for node in descendants(dialogs[0]) if node.getRole() == pyatspi.ROLE_IMAGE]
    check([image.name for image in images] == ["Erro"], f"the error report's images: {[i.name for i in images]}")
    # The refused text of ASCII alone stands bare: a screen reader would
    # speak and braille isolate marks around it.
    texts = [node.name for node in descendants(dialogs[0]) if node.getRole() == pyatspi.ROLE_LABEL]
    check(ERROR_REPORT in texts, f"the error report's texts: {texts!r}")
    print(f"error report: {dialogs[0].name!r}, icon {images[0].name!r}")


def read_every_offset(field):
    """Asks for the text before, at and after every offset by every boundary
    type, and the attribute run there: each call must come back (a field
    that loops never answers) with the span's own text, and the run must
    hold the offset and some text, since Orca reads up to its end."""
    text = field.queryText()
    whole = text.getText(0, -1)
    length = text.characterCount
    check(len(whole.encode("utf-16-le")) // 2 == length, f"{field.name}: {whole!r} is not {length} long")
    for offset in range(length + 1):
        for boundary in BOUNDARIES:
            for ask in (text.getTextBeforeOffset, text.getTextAtOffset, text.getTextAfterOffset):
                answer, start, end = ask(offset, boundary)
                check(0 <= start <= end <= length and answer == whole[start:end],
                      f"{field.name}: {ask.__name__}({offset}, {boundary}) gives {answer!r} at {start}..{end}")
        _, start, end = text.getAttributeRun(offset, False)
        if length > 0:
            check(start <= offset <= end and start < end,
                  f"{field.name}: the attribute run at {offset} is {start}..{end}")
    return whole


def fields():
    nodes = [node for node in descendants(main_frame()) if node.getRole() == pyatspi.ROLE_TEXT]
    by_name = {node.name: node for node in nodes}
    check(sorted(by_name) == sorted([name for name, _ in FIELDS] + [REFERENCE_FIELD]),
          f"text fields: {sorted(by_name)}")
    for name, field in by_name.items():
        whole = read_every_offset(field)
        state = field.getState()
        editable = state.contains(pyatspi.STATE_EDITABLE)
        read_only = state.contains(pyatspi.STATE_READ_ONLY)
        try:
            field.queryEditableText()
            offers_editing = True
        except NotImplementedError:
            offers_editing = False
        expected = name != REFERENCE_FIELD
        check(editable == expected and read_only != expected and offers_editing == expected,
              f"{name}: editable {editable}, read-only {read_only}, editable-text interface {offers_editing}")
        print(f"field: {name!r} reads {whole!r}, {'editable' if editable else 'read-only'}")


def echo():
    inserted = []

    def on_insert(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_TEXT:
            inserted.append(event.any_data)

    pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")
    context = GLib.MainContext.default()
    deadline = time.monotonic() + TIMEOUT_SECONDS
    # The program learns of the listener over the bus a little later; until
    # then it sends nothing, so the typing goes on until an insertion comes.
    while "9" not in inserted:
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: echo: no insertion of the typed 9 reached the bus; insertions: {inserted}")
        subprocess.run(["xdotool", "type", "9"], check=True)
        typed_at = time.monotonic()
        while "9" not in inserted and time.monotonic() < typed_at + 1:
            if not context.iteration(False):
                time.sleep(0.01)
    print(f"echo: inserted {inserted!r}")


def poll(step):
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while True:
        try:
            step()
            return
        except (NotYet, LookupError, GLib.Error) as reason:
            if time.monotonic() > deadline:
                sys.exit(f"FAIL: {step.__name__}: {reason}")
            time.sleep(POLL_SECONDS)
        except AssertionError as failure:
            sys.exit(f"FAIL: {step.__name__}: {failure}")


if __name__ == "__main__":
    steps = {"enable": enable, "start": lambda: poll(start), "results": lambda: poll(results),
             "focused": lambda: poll(focused), "back": lambda: poll(back), "error": lambda: poll(error),
             "fields": lambda: poll(fields), "echo": echo}
    if len(sys.argv) != 2 or sys.argv[1] not in steps:
        sys.exit(__doc__)
    steps[sys.argv[1]]()
