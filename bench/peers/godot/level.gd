# The level of bench/physics_bench.cpp (BM_PhysicsStep) built in Godot 3 and stepped by its own
# physics: COUNT colliders at the density of 200 on 40 x 40 m; a fifth trigger zones (Area), a
# tenth resting coins (RigidBody on a ground), one in a hundred walking characters
# (KinematicBody) each with a hand Area, the rest static scenery. The walkers are set in place
# each step, as ours are: no swept moves. Collision layers follow the same rule as ours: scenery
# never meets scenery; zones see what moves; hands see everything; coins rest on the ground only,
# as ours do.
#
#   godot3-server --fixed-fps 50 --path bench/peers/godot -s level.gd -- --colliders=2000
#
# --detached builds the same level and moves its walkers the same way, but never puts it in the
# scene tree: no physics, only the engine's loop and this script's work, to subtract.
# Prints one line: "godot colliders=N step_us=mean" over 2,000 steps after 50 to settle.
extends SceneTree

const SCENERY = 1
const COIN = 2
const CHARACTER = 4
const ZONE = 8
const HAND = 16
const GROUND = 32
const SETTLE = 50
const MEASURE = 2000

var walkers = []
var steps = 0
var started = 0
var count = 2000
var level = Spatial.new()


func box_shape(size):
	var shape = CollisionShape.new()
	shape.shape = BoxShape.new()
	shape.shape.extents = size * 0.5
	return shape


func place(node, rng, side, y):
	node.translation = Vector3(rng.randf_range(0, side), y, rng.randf_range(0, side))


func _init():
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--colliders="):
			count = int(arg.split("=")[1])
	var side = 40.0 * sqrt(count / 200.0)
	var rng = RandomNumberGenerator.new()
	rng.seed = 7
	if not "--detached" in OS.get_cmdline_args():
		get_root().add_child(level)

	var ground = StaticBody.new()
	ground.collision_layer = GROUND
	ground.collision_mask = 0
	ground.translation = Vector3(side * 0.5, -0.5, side * 0.5)
	ground.add_child(box_shape(Vector3(side + 10, 1, side + 10)))
	level.add_child(ground)

	var characters = count / 100
	var triggers = count / 5 - characters
	var coins = count / 10
	var scenery = count - count / 5 - coins - characters
	for i in range(triggers):
		var zone = Area.new()
		zone.collision_layer = ZONE
		zone.collision_mask = COIN | CHARACTER | HAND
		place(zone, rng, side, 0.5)
		zone.add_child(box_shape(Vector3(rng.randf_range(0.6, 2.5), 1, rng.randf_range(0.6, 2.5))))
		level.add_child(zone)
	for i in range(coins):
		var coin = RigidBody.new()
		coin.collision_layer = COIN
		coin.collision_mask = GROUND
		place(coin, rng, side, 0.05)
		coin.add_child(box_shape(Vector3(0.4, 0.1, 0.4)))
		level.add_child(coin)
	for i in range(scenery):
		var block = StaticBody.new()
		block.collision_layer = SCENERY
		block.collision_mask = 0
		place(block, rng, side, 0.75)
		block.rotation_degrees = Vector3(0, rng.randf_range(0, side) * 9, 0)
		block.add_child(box_shape(Vector3(rng.randf_range(0.6, 2.5), 1.5, rng.randf_range(0.6, 2.5))))
		level.add_child(block)
	for i in range(characters):
		var walker = KinematicBody.new()
		walker.collision_layer = CHARACTER
		walker.collision_mask = SCENERY
		place(walker, rng, side, 0)
		var body = CollisionShape.new()
		body.shape = SphereShape.new()
		body.shape.radius = 0.5
		body.translation = Vector3(0, 0.5, 0)
		walker.add_child(body)
		var model = Spatial.new()
		walker.add_child(model)
		var hand = Area.new()
		hand.collision_layer = HAND
		hand.collision_mask = SCENERY | COIN | CHARACTER | ZONE | HAND
		hand.translation = Vector3(0, 1, 0.5)
		hand.add_child(box_shape(Vector3(1, 1, 1)))
		model.add_child(hand)
		level.add_child(walker)
		walkers.append(walker)


# Once per physics step, before the physics server steps: the walkers move as ours do. With
# --fixed-fps at the physics rate each loop of the engine is one step, so the time between calls
# is a whole step.
func _iteration(_delta):
	if steps == SETTLE:
		started = OS.get_ticks_usec()
	if steps == SETTLE + MEASURE:
		var mean = float(OS.get_ticks_usec() - started) / MEASURE
		print("godot colliders=%d step_us=%.2f" % [count, mean])
		quit()
	for i in range(walkers.size()):
		var a = 0.02 * steps + i
		walkers[i].translation += Vector3(cos(a), 0, sin(a)) * 0.08
	steps += 1
	return false


func _finalize():
	if not level.is_inside_tree():
		level.free()
