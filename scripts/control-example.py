#!/usr/bin/env python3
"""Plays a little through `pulpstand --control`: walks right for a second, reports where to."""
import json, subprocess, sys, tempfile
binary = sys.argv[1] if len(sys.argv) > 1 else "build/release/pulpstand"
game = subprocess.Popen([binary, "--headless", "--control", "--data-dir", tempfile.mkdtemp()],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
def send(line):  # one command, one JSON answer
    game.stdin.write(line + "\n"); game.stdin.flush()
    return json.loads(game.stdout.readline())
where = lambda: send("dump Level1/Player")["objects"][0]["position"]
send("step 10"); start = where()
for line in ["down 270 700", "step", "move 370 700", "step 60", "up", "step"]: send(line)
print("walked from", start, "to", where(), "by frame", send("step 0")["frame"])
send("quit"); sys.exit(game.wait())
