#!/usr/bin/env python3
"""Records the road's end-to-end scripts by playing the real game through the automation driver.

The road is random (where the trip starts, the orders, who waits at a stop, the obstacles), so
its scripts are plays recorded for one seed: this player drives the bus like a careful child
(it changes line before a barrier on its line, takes every stop it is offered and starts again,
and plays every road task it meets) and writes down only what advances the game or touches it, with the replies to check. The
recorded script then replays the same game. Re-record after a change to the road's randomness or
to a road task's play:

    tests/e2e/record_road.py build/release/app/bus-garage trip  > tests/e2e/road_trip.script
    tests/e2e/record_road.py build/release/app/bus-garage crash > tests/e2e/road_crash.script
    tests/e2e/record_road.py build/release/app/bus-garage crash-engine > tests/e2e/road_crash_engine.script
"""
import json
import math
import os
import subprocess
import sys
import tempfile

# scripts/e2e.sh adds --seed 7. The trip is played in a small window (drawn fastest); the crash in
# the window of the repair stations' own scripts, whose touches are its pixels.
ARGS = {"trip": ["--offline", "--screen", "320x180"], "crash": ["--offline", "--screen", "640x360"]}
ARGS["crash-engine"] = ARGS["crash"]
SEED = ["--seed", "7"]
HALF_WIDTH = 16 / 9  # the road's camera sees 2 units of height in landscape
SKY = {"trip": "tap 200 125", "crash": "tap 400 250", "crash-engine": "tap 400 250"}  # a touch on nothing: a line change
BARRIERS = ("Cone", "FallenTree", "RoadBarrier")
HALF = {"Cone": 0.1, "FallenTree": 0.25, "RoadBarrier": 0.22}
ANIMALS = ("Cat", "Dog", "Rabbit", "Pig", "Duck")
BUTTONS = "Road/Hud/ButtonsHolder/"
PANEL = "Road/Hud/FinishHolder/FinishPanel/"
TASK_BUTTONS = "Road/Hud/TaskButtons/"


class Game:
    def __init__(self, binary, mode):
        self.mode = mode
        self.args = ARGS[mode]
        self.data = tempfile.mkdtemp()
        self.proc = subprocess.Popen([binary, "--headless", "--script", "-", "--data-dir", os.path.join(self.data, "d")] + self.args + SEED,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.header = []  # the script's opening comments and options
        self.lines = []   # the script
        self.expect = []  # "#! expect:" texts, in order
        self.steps = 0    # frames stepped but not yet written

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        self.raw = self.proc.stdout.readline()
        reply = json.loads(self.raw)
        if not reply.get("ok"):
            raise SystemExit(f"record_road: {line}: {reply}")
        return reply

    def flush(self):
        if self.steps:
            self.lines.append(f"step {self.steps}")
            self.steps = 0

    def do(self, line, comment=None):
        """A command that acts: written to the script."""
        self.flush()
        if comment:
            self.lines.append("# " + comment)
        self.lines.append(line)
        return self.send(line)

    def step(self, frames):
        self.steps += frames
        return self.send(f"step {frames}")

    def ask(self, line):
        """A query the player needs: not written (queries change nothing)."""
        return self.send(line)

    def check(self, line, keys):
        """A query written to the script, expecting these keys of its reply (neighbours in the
        reply's sorted keys: one reply matches one expectation), as the reply wrote them: the
        game may write a number's digits otherwise than Python would."""
        reply = self.do(line)
        start = self.raw.index(json.dumps(keys[0]) + ":")
        end = start
        for key in keys:
            at = self.raw.index(json.dumps(key) + ":", end) + len(json.dumps(key)) + 1
            end = json.JSONDecoder().raw_decode(self.raw, at)[1]
        part = self.raw[start:end]
        assert json.loads("{" + part + "}") == {k: reply[k] for k in keys}, (line, part)
        self.expect.append(part)
        return reply

    def check_text(self, line, text):
        """A query written to the script, expecting `text` in its reply."""
        reply = self.do(line)
        assert text in json.dumps(reply, separators=(",", ":"), sort_keys=True), (line, reply)
        self.expect.append(text)
        return reply

    def x(self, path):
        return self.ask(f"node {path}")["position"][0]


def barrier_ahead(game, probe, bus_y, lift):
    """A barrier on the bus's line whose near edge is less than 0.7 ahead of the probe. `bus_y` is
    the bus's own y on the road; the road stands `lift` higher on the screen (above the banner)."""
    near_line = bus_y < -0.085
    for name in BARRIERS:
        for n in game.ask(f"nodes {name}")["nodes"]:
            if not n["active"]:
                continue
            x, y = n["position"][0], n["position"][1] - lift
            on_near = y < -0.54
            scale = 1 if on_near else 0.8
            gap = x - HALF[name] * scale - probe
            if on_near == near_line and -0.05 < gap < 0.7:
                return True
    return False


def seated(game):
    """The paths of the animals sitting in the bus."""
    paths = [n["path"] for kind in ANIMALS for n in game.ask(f"nodes {kind}")["nodes"] if "/BusSeat" in n["path"]]
    return sorted(paths)


def dodge_barrier(game):
    """Changes line when a barrier lies just ahead on the bus's line (not while it changes line);
    true when it did."""
    bus = game.ask("node Road/Bus")
    y = bus["localPosition"][1]
    on_a_line = abs(y + 0.12) < 1e-3 or abs(y + 0.05) < 1e-3
    if not (on_a_line and barrier_ahead(game, game.x("Road/Bus/RayCastTarget"), y, bus["position"][1] - y)):
        return False
    game.do(SKY[game.mode], "a barrier on the bus's line: the other line")
    game.step(4)
    return True


def pixels_per_unit(game):
    return int(game.args[game.args.index("--screen") + 1].split("x")[1]) / 2


def button_in(game, name):
    """A task button that has slid in at the right edge."""
    n = game.ask(f"node {TASK_BUTTONS}{name}")
    return n["activeInHierarchy"] and n["position"][0] < HALF_WIDTH - 0.3


def mend_bridge(game):
    """The broken bridge: each plank into its own gap, then the hammer on every nail."""
    game.step(10)  # the planks are ready once the panel has come
    for i in range(4):
        game.do(f"drag-node Plank{i} Place{i}", "a plank into its gap")
        game.step(10)
    game.step(130)
    below = -round(0.2 * pixels_per_unit(game))  # the hammer rides above the finger
    # Eight blows, one on each nail; a blow given while the hammer still swings home from the last
    # one does not count, so the nails are gone round again until the hammer leaves.
    for k in range(16):
        if k >= 8 and game.ask("node Hummer")["position"][1] > 1:  # up and away over the top
            break
        game.do("press-node Hummer", "the hammer onto a nail")
        game.step(1)
        game.do(f"move-node Nail{k % 8} 0 {below}")
        game.step(2)
        game.do("release")
        game.step(126)


def tow_the_car(game):
    """The tow truck: its button, the hook onto the car, and the winch cranked round."""
    game.do(f"tap-node {TASK_BUTTONS}btnEvakuator", "call the tow truck")
    while not game.ask("node Ramp0")["activeInHierarchy"]:
        game.step(10)
    game.step(100)
    game.do("drag-node Hook HookPlace", "the hook onto the car")
    game.step(70)
    game.do("press-node RopeControlTool", "round and round the winch")
    game.step(1)
    r = round(0.1 * pixels_per_unit(game))
    for i in range(200):
        a = i * 0.35
        game.do(f"move-node RopeControlTool {round(r * math.cos(a))} {round(r * math.sin(a))}")
        game.step(1)
    game.do("release")


def solve_task(game):
    """Plays the road task that waits for the child, if one does; true when it acted."""
    for name, comment in (("BtnHorn", "the horn scares the chickens"), ("BtnLight", "the lights on in the tunnel"),
                          ("BtnDvorniki", "the wipers")):
        if button_in(game, name):
            game.do(f"tap-node {TASK_BUTTONS}{name}", comment)
            game.step(130 if name == "BtnHorn" else 40)
            return True
    if button_in(game, "btnEvakuator"):
        tow_the_car(game)
        return True
    panel = game.ask("node Panel")
    if panel["activeInHierarchy"] and panel["localPosition"][1] < 0.71 and not game.ask("node Nail0")["activeInHierarchy"]:
        mend_bridge(game)
        return True
    return False


def drive(game, until, limit_seconds):
    """Plays until `until(game)` is true: line changes before barriers, every stop taken, every
    road task played."""
    edge = HALF_WIDTH
    for _ in range(int(limit_seconds * 60 / 4)):
        if until(game):
            return True
        if dodge_barrier(game) or solve_task(game):
            continue
        if game.x(BUTTONS + "BtnStopMove") < edge - 0.1:
            game.do(f"tap-node {BUTTONS}BtnStopMove", "a stop ahead: stop there")
        elif game.x(BUTTONS + "BtnStartMove") < edge - 0.1 and not game.ask(f"node {PANEL}btnReStart")["active"]:
            game.do(f"tap-node {BUTTONS}BtnStartMove", "on again")
            game.step(26)  # the pedal goes down and up while the button slides out
        game.step(4)
    return False


def open_road(game, visits, why):
    """Opens the garage `visits` times first (its random draws bring round `why`), then the road,
    and starts the bus with the key."""
    for visit in range(visits):
        game.do("load-scene main", None if visit else why)
    game.check("load-scene road", ["index", "ok", "scene"])
    game.step(60)
    game.do(f"tap-node {BUTTONS}BtnStartMove", "the key")


def trip(game):
    game.header += [
        "# Plays a whole trip on the road with touches only, as recorded by tests/e2e/record_road.py:",
        "# the key starts the bus, taps change lines (before every barrier on the bus's line), the",
        "# stop button stops it at every stop it is offered, the passengers get off and on, and the",
        "# orders are delivered; the finish panel counts the trip's coins into the saved balance, and",
        "# its garage button leads to the garage, whose counter shows the new balance.",
        "#! args: " + " ".join(game.args),
    ]
    game.do("set-setting coins int 20", "a balance to count the trip's coins into")
    game.do("set-setting busSelected int 5")
    game.check("load-scene road", ["index", "ok", "scene"])
    game.step(60)
    game.check("node Road/Bus", ["position"])
    game.do(f"tap-node {BUTTONS}BtnStartMove", "the key")
    game.step(60 * 3 + 20)
    game.check_text("sound", '"clip":"busRide","loop":true,"node":"soundSource2","playing":true')
    game.do(SKY["trip"], "to the far line and back, before the first obstacle comes")
    game.step(40)
    game.check("node Road/Bus", ["position"])
    game.do(SKY["trip"])
    game.step(40)
    game.check("node Road/Bus", ["position"])
    ended = drive(game, lambda g: g.ask(f"node {PANEL}SessionMoneyCounter")["position"][1] < 0.5, 15 * 60)
    if not ended:
        raise SystemExit("record_road: the trip did not end")
    game.flush()
    game.lines.append("# Every order delivered: the finish panel comes and counts.")
    game.step(60 * 2)
    for _ in range(3):
        game.check(f"node {PANEL}GlobalMoneyCounter/mh_spRen_1", ["sprite"])
        game.step(6)
    while not game.ask(f"node {PANEL}btnReStart")["active"]:
        game.step(4)
    game.check("setting coins", ["value"])
    balance = game.ask("setting coins")["value"]
    game.do(f"tap-node {PANEL}btnReStart", "the garage")
    game.step(60 * 3)
    game.check("screen", ["index", "ok", "scene"])
    digits = [("mh_spRen_1", balance % 10), ("mh_spRen_10", balance // 10 % 10)]
    for slot, digit in digits:
        reply = game.check(f"node Garage/CoinsCounter/{slot}", ["sprite"])
        assert reply["sprite"] == f"art/framework/digit_{digit}", reply
    game.do("quit")


def crash(game, repair, station, bus, dodge, visits=0):
    """Plays a crash that leads to `station`, or returns the station the seed led to instead (or
    None when nobody sat in the bus by then). The bus dodges `dodge` barriers before it crashes;
    the garage is opened `visits` times first, its random draws moving the road's on."""
    name = {3: "engine repair", 4: "jack station"}[station]
    game.header += [
        f"# Crashes the bus into an obstacle on purpose and comes back from the {name} to a road",
        "# that kept its place and its passengers, as recorded by tests/e2e/record_road.py: the bus",
        "# is driven carefully until animals have got on at a stop and then past a few barriers",
        "# more, until it keeps its line into one; the repair station is played as in its own",
        "# script, and the road opens again where the crash left it, the animals in their seats",
        "# and the bus stopped with the key face.",
        "#! args: " + " ".join(game.args),
    ]
    game.do(f"set-setting busSelected int {bus}", "the bus the repair station's own script plays with")
    open_road(game, visits, "the garage's random draws bring the crash round to the station")
    edge = HALF_WIDTH - 0.1
    if not drive(game, lambda g: seated(g) and g.x(BUTTONS + "BtnStartMove") < edge, 5 * 60):
        raise SystemExit("record_road: nobody got on in five minutes")
    game.do(f"tap-node {BUTTONS}BtnStartMove", "animals on board: on again")
    for _ in range(60 * 60 * 5):
        if game.ask("node Road/Bus/Explosion")["active"]:
            break
        if dodge and dodge_barrier(game):
            dodge -= 1
            if not dodge:
                game.lines.append("# From here on the bus keeps its line.")
            continue
        if solve_task(game):
            continue
        if game.x(BUTTONS + "BtnStartMove") < edge and not game.ask("node Road/Bus/Explosion")["active"]:
            game.do(f"tap-node {BUTTONS}BtnStartMove", "on again after a stop")
        game.step(2)
    else:
        raise SystemExit("record_road: no crash in five minutes")
    if not seated(game):
        return None
    game.flush()
    game.lines.append("# The crash: where the road stands, and who sits in the bus.")
    where = game.check("node Road/RoadTrack", ["localPosition"])
    passengers = seated(game)
    for path in passengers:
        game.check(f"node {path}", ["name", "ok"])
    game.step(60 * 3)
    screen = game.check("screen", ["index", "ok", "scene"])["index"]
    if screen != station:
        return screen
    body = repair[screen]
    game.lines.append(f"# The repair station {screen}, played as in its own script.")
    for line in body:
        if line.startswith("#") or not line.strip():
            game.lines.append(line)
            continue
        game.flush()
        game.lines.append(line)
        game.send(line)
    game.step(60 * 3)
    assert game.check("screen", ["index", "ok", "scene"])["index"] == 2, "the station did not end"
    after = game.check("node Road/RoadTrack", ["localPosition"])
    assert after["localPosition"] == where["localPosition"], (where, after)
    assert seated(game) == passengers, (passengers, seated(game))
    for path in passengers:
        game.check(f"node {path}", ["name", "ok"])
    game.check(f"node {BUTTONS}BtnStartMove/StopKey", ["active"])
    game.do(f"tap-node {BUTTONS}BtnStartMove", "and it drives on")
    game.step(60 * 4)
    moved = game.check("node Road/RoadTrack", ["localPosition"])
    assert moved["localPosition"][0] < where["localPosition"][0]
    game.do("quit")
    return station


def station_body(path, screen):
    """The commands of a station's own script between its load-scene and its end."""
    lines = open(path).read().splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith(f"load-scene road {screen}")) + 1
    body = [l for l in lines[start:] if not l.startswith(("#!", "quit", "screen"))]
    return body


def main():
    binary, which = sys.argv[1], sys.argv[2]
    here = os.path.dirname(os.path.abspath(__file__))
    game = Game(binary, which)
    if which == "trip":
        trip(game)
    else:
        # The crash's station follows the seed, not the bus: the play is tried dodging one barrier
        # more each time (and, after five, with the garage opened once more first) until the crash
        # leads to the wanted station with animals on board.
        stations = {3: ("engine_repair.script", 6), 4: ("jack.script", 1)}
        repair = {s: station_body(os.path.join(here, f), s) for s, (f, _) in stations.items()}
        want = 3 if which == "crash-engine" else 4
        for attempt in range(20):
            if crash(game, repair, want, stations[want][1], attempt % 5, attempt // 5) == want:
                break
            game.proc.kill()
            game = Game(binary, which)
        else:
            raise SystemExit("record_road: no crash led to the wanted station")
    game.proc.wait(timeout=60)
    print("\n".join(game.header + ["#! expect: " + e for e in game.expect] + game.lines))


if __name__ == "__main__":
    main()
