#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small screen reader for the real-display test: reads the program's
accessible tree over AT-SPI as a screen reader does, works its controls
through their actions and the Value interface, and listens for the events
that would make a screen reader speak.

It takes one request a line on standard input and answers each with one
line, "ok ..." or "failed: ...":

  tree DESCRIPTION        the whole tree: roles, German names, relations,
                          states, the field's range and step, no table rows,
                          and the chart's description
  toggle NAME             the "Toggle" action of the check box NAME; its
                          check must change and a state-changed event come
  increase                the field's "Increase" action: one up, and a
                          value-changed event
  set-value N             the field's value set through the Value interface
  press NAME DESCRIPTION  the "Press" action of the button NAME; the chart's
                          description must change to DESCRIPTION, with the
                          event that tells so

Fields of a request are separated by tabs. Listeners stay registered for the
whole run, as a screen reader's do.
"""

import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

APP_NAME = "tessavorn"
WAIT = 10.0  # seconds for the program or an event

heard = []  # events since the current request began


def listen(event):
    heard.append(event)


def pump(seconds, until=None):
    """Runs the main loop for up to seconds, or until until() holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        if until and until():
            return True
        time.sleep(0.02)
    return bool(until and until())


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP_NAME:
            return app
    return None


def walk(node):
    """The node and every node below it, depth first."""
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


# Roles are compared by their enum, never by getRoleName(): that is the
# English name at-spi2-core gives a role, and it changes between releases
# (the push button's is "push button" in 2.46 and "button" in 2.56).
def role_name(role):
    """The role's enum name, for messages: ATSPI_ROLE_PUSH_BUTTON."""
    return Atspi.Role(int(role)).value_name


def find(role, name):
    app = application()
    check(app is not None, "the program is not on the AT-SPI bus")
    found = [n for n in walk(app) if n.getRole() == role and n.name == name]
    check(len(found) == 1, f"{len(found)} nodes of role {role_name(role)} named {name!r}")
    return found[0]


def state(node, which):
    return node.getState().contains(which)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def do_action(node, name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(name in names, f"{node.name!r} has no action {name!r}, only {names}")
    check(action.doAction(names.index(name)), f"{name!r} of {node.name!r} failed")


def wait_for(kind, node, what):
    """Waits for an event of this kind from the node."""
    def arrived():
        return any(e.type == kind and e.source == node for e in heard)
    check(pump(WAIT, arrived), f"no {kind} event {what}")


def field():
    return find(Atspi.Role.SPIN_BUTTON, "Jahre zurück")


def chart():
    return find(Atspi.Role.IMAGE, "Sonnenfleckenzahl")


def tree(description):
    app = application()
    nodes = list(walk(app))[1:]
    roles = [n.getRole() for n in nodes]
    # The window, three panels, the chart, two labels, the list with its two
    # check boxes, the field and the button: a table store would add
    # thousands.
    check(len(nodes) == 12, f"{len(nodes)} nodes, the first: {[(role_name(r), n.name) for r, n in zip(roles, nodes)][:16]}")
    check(not any("\t" in n.name for n in nodes), "a table row is in the tree")
    check(Atspi.Role.FILLER not in roles, "a filler in the tree")
    check(roles.count(Atspi.Role.PANEL) == 3, f"{roles.count(Atspi.Role.PANEL)} panels")
    window = find(Atspi.Role.FRAME, "Tessavorn")
    check(window.parent == app, "the window is not the program's top level")

    picture = chart()
    check(picture.description == description, f"the chart says {picture.description!r}")

    checks = find(Atspi.Role.LIST, "Diagramme")
    check(labelled_by(checks) == ["Diagramme"], f"the list is labelled by {labelled_by(checks)}")
    items = [checks.getChildAtIndex(i) for i in range(checks.childCount)]
    check([i.name for i in items] == ["mittlere Sonnenfleckenzahl", "absolute Sonnenfleckenzahl"],
          f"the list holds {[i.name for i in items]}")
    for item in items:
        check(item.getRole() == Atspi.Role.CHECK_BOX, f"{item.name!r} is a {role_name(item.getRole())}")
        check(state(item, pyatspi.STATE_CHECKED), f"{item.name!r} is not checked")

    years = field()
    check(labelled_by(years) == ["Jahre zurück"], f"the field is labelled by {labelled_by(years)}")
    value = years.queryValue()
    limits = (value.currentValue, value.minimumValue, value.maximumValue, value.minimumIncrement)
    check(limits == (0, 0, 193, 1), f"the field's value, minimum, maximum and step are {limits}")

    find(Atspi.Role.PUSH_BUTTON, "Darstellung")
    return "the tree is right"


def toggle(name):
    item = find(Atspi.Role.CHECK_BOX, name)
    before = state(item, pyatspi.STATE_CHECKED)
    do_action(item, "Toggle")
    wait_for("object:state-changed:checked", item, f"from {name!r}")
    check(state(item, pyatspi.STATE_CHECKED) != before, f"{name!r} kept its check")
    return f"{name!r} is {'checked' if not before else 'not checked'}"


def increase():
    years = field()
    before = years.queryValue().currentValue
    do_action(years, "Increase")
    wait_for("object:property-change:accessible-value", years, "from the field")
    now = years.queryValue().currentValue
    check(now == before + 1, f"Increase took the field from {before} to {now}")
    return f"the field stepped from {before:g} to {now:g}"


def set_value(wanted):
    years = field()
    years.queryValue().currentValue = float(wanted)
    wait_for("object:property-change:accessible-value", years, "from the field")
    now = years.queryValue().currentValue
    check(now == float(wanted), f"the field holds {now}, not {wanted}")
    return f"the field holds {now:g}"


def press(name, description):
    picture = chart()
    do_action(find(Atspi.Role.PUSH_BUTTON, name), "Press")
    wait_for("object:property-change:accessible-description", picture, "from the chart")
    check(picture.description == description, f"the chart says {picture.description!r}")
    return "the chart's new description came"


STEPS = {"tree": tree, "toggle": toggle, "increase": increase, "set-value": set_value, "press": press}


def main():
    pyatspi.Registry.registerEventListener(
        listen, "object:state-changed:checked", "object:property-change:accessible-value",
        "object:property-change:accessible-description")
    # The program hears of the listeners, and so starts to send these events.
    if not pump(WAIT, lambda: application() is not None):
        print("failed: the program did not come onto the AT-SPI bus", flush=True)
        return 1
    pump(1.0)
    print("ok ready", flush=True)
    for line in sys.stdin:
        request = line.rstrip("\n").split("\t")
        pump(0.2)  # what is left of earlier steps
        heard.clear()
        try:
            answer = STEPS[request[0]](*request[1:])
            print(f"ok {answer}", flush=True)
        except Failed as failure:
            print(f"failed: {failure}", flush=True)
        except Exception as error:  # an AT-SPI call that broke
            print(f"failed: {type(error).__name__}: {error}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
