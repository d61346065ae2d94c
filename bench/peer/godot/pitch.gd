extends SceneTree
# 30 balls of radius 0.5 on a 30 x 20 pitch (X-Y plane, top at z = 0,
# gravity along -z) inside four walls, shot again every 200 steps, as the
# Homeday twin; no script is told of contacts, on either side. One physics
# step per frame (50 steps per second, fixed); the time of whole frames per
# step.
const WARM = 10
const STEPS = 2000
var balls = []
var step = 0
var start = 0

func box(at, size):
	var body = StaticBody.new()
	var shape = CollisionShape.new()
	shape.shape = BoxShape.new()
	shape.shape.extents = size / 2
	body.add_child(shape)
	body.translation = at
	root.add_child(body)

func ball(at):
	var body = RigidBody.new()
	var shape = CollisionShape.new()
	shape.shape = SphereShape.new()
	shape.shape.radius = 0.5
	body.add_child(shape)
	body.translation = at
	body.linear_damp = 0.7
	root.add_child(body)
	return body

func _init():
	Engine.iterations_per_second = 50
	var space = root.get_world().space
	PhysicsServer.area_set_param(space, PhysicsServer.AREA_PARAM_GRAVITY_VECTOR, Vector3(0, 0, -1))
	PhysicsServer.area_set_param(space, PhysicsServer.AREA_PARAM_GRAVITY, 9.81)
	box(Vector3(0, 0, -0.5), Vector3(30, 20, 1))
	box(Vector3(15.5, 0, 1), Vector3(1, 20, 2))
	box(Vector3(-15.5, 0, 1), Vector3(1, 20, 2))
	box(Vector3(0, 10.5, 1), Vector3(32, 1, 2))
	box(Vector3(0, -10.5, 1), Vector3(32, 1, 2))
	for i in 30:
		balls.append(ball(Vector3(-12 + 4 * (i % 6), -8 + 4 * (i / 6), 0.5)))

func _iteration(_delta):
	if step % 200 == 0:
		for i in balls.size():
			balls[i].apply_central_impulse(Vector3((i % 7) * 4 - 12, (i % 5) * 4 - 8, 0))
	step += 1
	if step == WARM:
		start = OS.get_ticks_usec()
	elif step == WARM + STEPS:
		var us = OS.get_ticks_usec() - start
		var height = 0.0
		for b in balls:
			height += b.translation.z
		print("RESULT physics us_per_step %f" % (float(us) / STEPS))
		print("RESULT physics mean_height %f" % (height / balls.size()))
		quit()
	return false
