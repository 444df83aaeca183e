#!/usr/bin/env python3
"""Records the end-to-end scripts of the road tasks by playing the real game through the
automation driver, as tests/e2e/record_road.py records the road's.

Each script starts a trip a few units before its task (the stored "roadStart", read by the road
screen), drives into the task, plays it with the touches a child would make (the same player as
the road's: taps on the task's buttons, planks and hook dragged, the hammer on every nail, the
winch cranked round), checks what the task shows before and after, and that the trip goes on.
Re-record after a change to the road's randomness or to a task's play:

    tests/e2e/record_tasks.py build/release/app/bus-garage            # every task_*.script
    tests/e2e/record_tasks.py build/release/app/bus-garage tunnel     # one of them
"""
import os
import sys

from record_road import BUTTONS, HALF_WIDTH, Game, drive, open_road

MODE = "crash"  # the repair stations' window, 640x360


def road_x(binary, name):
    """Where the task's node stands on the road's loop, from a game of its own."""
    game = Game(binary, MODE)
    game.send("load-scene road")
    game.send("step 2")
    node = next(n for n in game.send(f"nodes {name}")["nodes"] if n["name"] == name)
    track = game.send("node Road/RoadTrack")["position"][0]
    game.send("quit")
    game.proc.wait(timeout=30)
    return node["position"][0] - track, node["path"]


def active(game, path):
    return game.ask(f"node {path}")["activeInHierarchy"]


def start_shown(game):
    return game.ask(f"node {BUTTONS}BtnStartMove")["position"][0] < HALF_WIDTH - 0.3


def nodes_line(game, name, path, on):
    return game.check_text(f"nodes {name}", f'"active":{"true" if on else "false"},"name":"{name}","path":"{path}"')


class Task:
    """One script: `met` is true once the task is under way (checked before the player acts),
    `solved` once the child has done it (or it ended) and the bus may go on."""

    def __init__(self, script, node, bus, ahead, story, met, on_met, solved, on_solved):
        self.script, self.node, self.bus, self.ahead, self.story = script, node, bus, ahead, story
        self.met, self.on_met, self.solved, self.on_solved = met, on_met, solved, on_solved


def prefix(path, name):
    return path.rsplit("/", 1)[0] + "/" + name if name else path


TASKS = {
    "traffic_light": Task(
        "task_traffic_light.script", "LightSignal", 1, 4.5,
        ["# The traffic light: the bus stops at the red light while the two cars cross, the light turns",
         "# green, and the gas pedal starts the bus again."],
        lambda g, p: active(g, p + "/TrafficLight/Red"),
        lambda g, p: nodes_line(g, "Red", p + "/TrafficLight/Red", True),
        lambda g, p: active(g, p + "/TrafficLight/Green") and start_shown(g),
        lambda g, p: nodes_line(g, "Green", p + "/TrafficLight/Green", True)),
    "drawbridge": Task(
        "task_drawbridge.script", "Bridge", 3, 4.5,
        ["# The drawbridge: it is up for the ship when the bus arrives, comes down in three steps, and",
         "# the gas pedal starts the bus over it."],
        lambda g, p: active(g, p + "/Left3") and g.ask("node " + p + "/Ship")["localPosition"][0] < 1.9,
        lambda g, p: nodes_line(g, "Left3", p + "/Left3", True),
        lambda g, p: active(g, p + "/Left0") and start_shown(g),
        lambda g, p: nodes_line(g, "Left0", p + "/Left0", True)),
    "chickens": Task(
        "task_chickens.script", "Chickens", 4, 4.5,
        ["# The chickens on the road: the horn button comes, three presses chase the six chickens off",
         "# the road two by two, and the gas pedal starts the bus again."],
        lambda g, p: g.ask("node Road/Hud/TaskButtons/BtnHorn")["position"][0] < HALF_WIDTH - 0.3,
        lambda g, p: nodes_line(g, "Chicken5", p + "/Chicken5", True),
        lambda g, p: start_shown(g),
        lambda g, p: g.check(f"node {p}/Chicken0", ["position"])),
    "tunnel": Task(
        "task_tunnel.script", "Tunnel", 6, 4.5,
        ["# The dark tunnel: the light button comes as the bus nears the tunnel, a press switches the",
         "# bus's headlights on, and the bus drives through without stopping."],
        lambda g, p: g.ask("node Road/Hud/TaskButtons/BtnLight")["position"][0] < HALF_WIDTH - 0.3,
        lambda g, p: g.check("node Road/Bus/Light", ["active"]),
        lambda g, p: active(g, "Road/Bus/Light"),
        lambda g, p: g.check("node Road/Bus/Light", ["active"])),
    "broken_bridge": Task(
        "task_broken_bridge.script", "BridgePuzzle", 7, 4.5,
        ["# The broken bridge: the camera pans to it and the controls go, the four planks are dragged",
         "# into their gaps, the hammer strikes each of the eight nails, the camera pans back with the",
         "# controls, and the gas pedal starts the bus over the mended bridge."],
        lambda g, p: g.ask("node Panel")["localPosition"][1] < 0.71,
        lambda g, p: g.check("node Road/Hud/ButtonsHolder", ["active"]),
        lambda g, p: start_shown(g),
        lambda g, p: nodes_line(g, "Plank3", p + "/Plank3", True)),
    "tow_truck": Task(
        "task_tow_truck.script", "Evakuator", 8, 4.5,
        ["# The broken-down car: the call button brings the tow truck while the camera pans, the hook",
         "# is dragged to the car, the winch is cranked round until the car is on the truck, the truck",
         "# drives off with it, and the gas pedal starts the bus again."],
        lambda g, p: g.ask("node Road/Hud/TaskButtons/btnEvakuator")["position"][0] < HALF_WIDTH - 0.3,
        lambda g, p: nodes_line(g, "Car", p + "/Car", True),
        lambda g, p: start_shown(g),
        lambda g, p: nodes_line(g, "Car", p + "/CarEvakuator/Car", False)),
    "rain": Task(
        "task_rain.script", "Puddle", 0, 3,
        ["# The rain: a puddle splashes the windscreen full of drops while the bus drives on, the wiper",
         "# button starts the wipers, and they clear the drops."],
        lambda g, p: active(g, "Dvorniki/DvornikiHolder") and g.ask("nodes Drop")["nodes"],
        lambda g, p: g.check("node Dvorniki/DvornikiHolder", ["active"]),
        lambda g, p: not g.ask("nodes Drop")["nodes"],
        lambda g, p: g.check_text("nodes Drop", '"nodes":[]')),
}


# A task met by chance (the traffic light, the drawbridge) is played when the road's random draw
# says so: a play that declines it is recorded again with the garage opened once more before the
# road, which draws its own random numbers and so moves the road's on.
GARAGE_VISITS = 8


def record(binary, task):
    x, path = road_x(binary, task.node)
    for visits in range(GARAGE_VISITS):
        game = Game(binary, MODE)
        game.header += ["# " + line[2:] for line in task.story] + [
            "# Recorded by tests/e2e/record_tasks.py; the trip starts a few units before the task.",
            "#! args: " + " ".join(game.args)]
        game.do(f"set-setting busSelected int {task.bus}")
        start = round(x - task.ahead, 2)
        game.do(f"set-setting roadStart float {start}", "the trip starts just before the task")
        open_road(game, visits, "the garage's random draws bring the road round to playing the task")
        game.step(200)
        if drive(game, lambda g: task.met(g, path), 40):
            break
        game.do("quit")
        game.proc.wait(timeout=60)
    else:
        raise SystemExit(f"record_tasks: the bus never met {task.node}")
    game.flush()
    task.on_met(game, path)
    if not drive(game, lambda g: task.solved(g, path), 90):
        raise SystemExit(f"record_tasks: {task.node} was never done")
    game.flush()
    task.on_solved(game, path)
    # The trip goes on past the task.
    if not drive(game, lambda g: -g.ask("node Road/RoadTrack")["localPosition"][0] > x + 3, 20):
        raise SystemExit(f"record_tasks: the bus did not go on after {task.node}")
    game.flush()
    game.check("screen", ["index", "ok", "scene"])
    game.do("quit")
    game.proc.wait(timeout=60)
    return "\n".join(game.header + ["#! expect: " + e for e in game.expect] + game.lines) + "\n"


def main():
    binary = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    for name in sys.argv[2:] or TASKS:
        text = record(binary, TASKS[name])
        with open(os.path.join(here, TASKS[name].script), "w") as f:
            f.write(text)
        print(f"record_tasks: {TASKS[name].script}")


if __name__ == "__main__":
    main()
