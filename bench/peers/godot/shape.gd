# A scene of a built level's shape, as bench/peers/level-shape counts it from the game's state
# dump, run by Godot 3 at the game's rates (60 frames and 50 physics steps a second) with no
# game logic: only the engine's own cost of such a tree. Every object is a node (a collider's
# body and shape count as two). The solid colliders seen moving are KinematicBodies, the rest
# StaticBodies; the triggers seen moving are Areas set in place like them, the rest Areas that
# stay; the level's other bodies (coins at rest in their piles) KinematicBodies without a
# shape. Each frame, at the dump's mean rates (fractions carried over), `solid_moves` moving
# solids and `trigger_moves` moving triggers are set in place, and so are the rest of `moved`
# among plain nodes that each carry `followers / moved` children along. Collision layers follow
# the game's rule: scenery never meets scenery; triggers see what moves.
#
#   godot3-server --fixed-fps 60 --path bench/peers/godot -s shape.gd -- --objects=12289 ...
#
# --detached builds the same scene and makes the same moves, but never puts it in the scene
# tree: no physics and no transforms passed on, only the engine's loop and this script's work,
# to subtract.
# Prints one line: "godot shape frame_us=mean" over 3,000 frames after 120 to settle.
extends SceneTree

const SCENERY = 1
const MOVER = 4
const ZONE = 8
const SETTLE = 120
const MEASURE = 3000
const POOL = 8  # the plain moves take turns among this many times as many nodes

var counts = {
	"objects": 0, "solids": 0, "triggers": 0, "bodies": 0, "moved": 0, "followers": 0,
	"solid_moves": 0, "trigger_moves": 0, "width": 20, "depth": 20, "moving_solids": 0,
	"moving_triggers": 0
}
var movers = [[], [], []]  # moving solids, moving triggers, plain nodes
var rates = [0.0, 0.0, 0.0]
var due = [0.0, 0.0, 0.0]
var turn = [0, 0, 0]
var steps = []  # small moves round a circle, worked out once
var frames = 0
var started = 0
var made = 1
var rng = RandomNumberGenerator.new()
var level = Spatial.new()


func somewhere(y):
	return Vector3(rng.randf_range(0, counts.width), y, rng.randf_range(0, counts.depth))


# `object` (a StaticBody, KinematicBody or Area) with a box, put somewhere in the level.
func collider(object, layer, mask, height):
	object.collision_layer = layer
	object.collision_mask = mask
	object.translation = somewhere(height * 0.5)
	var shape = CollisionShape.new()
	shape.shape = BoxShape.new()
	shape.shape.extents = Vector3(rng.randf_range(0.6, 2.5), height, rng.randf_range(0.6, 2.5)) * 0.5
	object.add_child(shape)
	level.add_child(object)
	made += 2
	return object


func _init():
	for arg in OS.get_cmdline_args():
		var pair = arg.trim_prefix("--").split("=")
		if pair.size() == 2 and counts.has(pair[0]):
			counts[pair[0]] = float(pair[1])
	rng.seed = 7
	for i in range(64):
		steps.append(Vector3(cos(i * 0.1), 0, sin(i * 0.1)) * 0.08)
	if not "--detached" in OS.get_cmdline_args():
		get_root().add_child(level)
	var moving_solids = min(counts.moving_solids, counts.solids)
	var moving_triggers = min(counts.moving_triggers, counts.triggers)
	for i in range(int(counts.solids - moving_solids)):
		collider(StaticBody.new(), SCENERY, 0, 1.5)
	for i in range(int(moving_solids)):
		movers[0].append(collider(KinematicBody.new(), MOVER, SCENERY, 1.5))
	for i in range(int(counts.triggers - moving_triggers)):
		collider(Area.new(), ZONE, MOVER | ZONE, 1)
	for i in range(int(moving_triggers)):
		movers[1].append(collider(Area.new(), ZONE, MOVER | ZONE, 1))
	for i in range(int(max(counts.bodies - moving_solids, 0))):
		var body = KinematicBody.new()
		body.collision_layer = MOVER
		body.collision_mask = 0
		body.translation = somewhere(0)
		level.add_child(body)
		made += 1
	rates = [counts.solid_moves, counts.trigger_moves]
	rates.append(max(counts.moved - counts.solid_moves - counts.trigger_moves, 0))
	var children = int(round(counts.followers / max(counts.moved, 1)))
	for i in range(int(ceil(rates[2] * POOL))):
		if made + children + 1 > counts.objects:
			break
		var node = Spatial.new()
		node.translation = somewhere(0)
		for c in range(children):
			var child = Spatial.new()
			child.translation = Vector3(0, 0.1 * c, 0)
			node.add_child(child)
		level.add_child(node)
		movers[2].append(node)
		made += children + 1
	# The rest: scenery without colliders, in groups as the game's models are.
	var group = level
	while made < counts.objects:
		var node = Spatial.new()
		node.translation = somewhere(0)
		if made % 16 == 0:
			level.add_child(node)
			group = node
		else:
			group.add_child(node)
		made += 1


# Sets this frame's share of the `kind` movers in place, taking turns.
func move(kind):
	var nodes = movers[kind]
	if nodes.empty():
		return
	due[kind] += rates[kind]
	while due[kind] >= 1:
		due[kind] -= 1
		nodes[turn[kind] % nodes.size()].translation += steps[(frames + turn[kind]) % steps.size()]
		turn[kind] += 1


func _idle(_delta):
	frames += 1
	if frames == SETTLE:
		started = OS.get_ticks_usec()
	if frames == SETTLE + MEASURE:
		print("godot shape frame_us=%.2f" % [float(OS.get_ticks_usec() - started) / MEASURE])
		quit()
	for kind in range(3):
		move(kind)
	return false


func _finalize():
	if not level.is_inside_tree():
		level.free()
