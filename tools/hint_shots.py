#!/usr/bin/env python3
"""Writes a script that plays the walkthrough and, at the start of each of its milestones, opens the first
and the second hint and shoots them, named by the step the hints are about (hint1_NNN, hint2_NNN).

    tools/hint_shots.py > /tmp/hints.tscript
    build/terminus script /tmp/hints.tscript --shots /tmp/hints --screen 360x640

The step is worked out here from the walkthrough's own `expect field ... true` lines, in the order of the
hints' progress chain (src/hints/hint_tables.hpp), so each step is shot once, where the player stands when
it becomes the next thing to do."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def chain():
    text = (ROOT / "src/hints/hint_tables.hpp").read_text()
    body = text[text.index("kChain = {{"):text.index("}};", text.index("kChain = {{"))]
    keys = []
    for m in re.finditer(r"^\s*(clear|got|used)\((\d+)\)|^\s*(kKyukeiKey|k500yen|kGreenSealed)", body, re.M):
        if m[1] == "clear":
            keys.append({f"isClear_m{m[2]}"})
        elif m[1]:
            keys.append({("getImage" if m[1] == "got" else "AfterUseImage") + f"{int(m[2]):03d}"})
        else:
            keys.append({"kKyukeiKey": {"isKyukeiKey"}, "k500yen": {"is500yen"},
                         "kGreenSealed": {"isGreenSealed", "isGreenSealed_Comp"}}[m[3]])
    return keys


def step(keys, met):
    for n, k in enumerate(keys):
        if not (k & met):
            return n
    return len(keys)


def main():
    keys = chain()
    met, shot = set(), set()
    lines = (ROOT / "tests/scenarios/walkthrough.tscript").read_text().splitlines()
    out = []
    view = None

    def shoot(pause):
        n = step(keys, met)
        if n in shot:
            return
        shot.add(n)
        for level, button in ((1, 164), (2, 165)):
            out.extend([f"call PanelManager.PanelMove_expand_2 {button}", pause, f"shot hint{level}_{n:03d}",
                        "call PanelManager.PanelMove_expand_2 169", pause])
        # Closing a hint returns to the view the last SetArrows remembered, which is not always where the
        # player stands (a clear's reward view is not remembered): stand there again.
        if view:
            out.extend([f"goto {view}", "wait 0.2"])

    pending, previous = False, ""
    for i, line in enumerate(lines):
        # The game is at rest where a milestone starts, and before the player's next tap: a step met
        # halfway through a milestone is shot there, so that the sequences under way keep their time.
        at_rest = re.match(r"expect (view|arrows|visible|active)", previous) or re.match(r"wait 0\.\d", previous)
        starts = (line.startswith("# ") and out) or (line.startswith("tap") and not line.startswith("tap itembatu"))
        # A milestone may end in a wait for its sequence; only one that ends with its last check still
        # has a sequence running.
        following = next((l for l in lines[i + 1:] if l.strip()), "")
        if line.startswith("# ") and previous.startswith("wait") and following.startswith("tap"):
            at_rest = True
        if starts and at_rest and (pending or line.startswith("# ")):
            shoot("wait 0.5")
            pending = False
        out.append(line)
        if line.strip() and not line.startswith("#"):
            previous = line
        v = re.match(r"expect view (\S+ \S+)", line)
        if v:
            view = v[1]
        elif re.match(r"tap \S*(arrow|Expand|Shrink|back|map|Map)", line):
            view = None
        m = re.match(r"expect field (\S+) true", line)
        if m:
            met.add(m[1])
            pending = True

    missing = sorted(set(range(len(keys) + 1)) - shot)
    if missing:
        print(f"steps never shot: {missing}", file=sys.stderr)
    print("\n".join(out))


main()
