extends SceneTree
# A text scene of 2,000 nodes with a script each (1,000 with one child, or
# 2,000 at the top), loaded from the file, instanced and added to the tree,
# then freed: mean time of one round, as the Homeday twin's LoadSceneNow.
const ROUNDS = 20
const PATH_TREE = "user://big_tree.tscn"
const PATH_FLAT = "user://big_flat.tscn"

func write_scene(path, hierarchy):
	var script = load("res://node_speed.gd")
	var top = Spatial.new()
	top.name = "Big"
	var roots = 1000 if hierarchy else 2000
	for i in roots:
		var n = Spatial.new()
		n.name = "Node%d" % i
		n.set_script(script)
		n.speed = 2.0
		n.translation = Vector3(i, 0, 0)
		top.add_child(n)
		n.owner = top
		if hierarchy:
			var c = Spatial.new()
			c.name = "Child"
			c.set_script(script)
			n.add_child(c)
			c.owner = top
	var packed = PackedScene.new()
	packed.pack(top)
	ResourceSaver.save(path, packed)
	top.free()

func measure(path):
	var total = 0
	for r in ROUNDS:
		var t0 = OS.get_ticks_usec()
		var packed = ResourceLoader.load(path, "", true)
		var inst = packed.instance()
		root.add_child(inst)
		inst.get_node("Node999")
		root.remove_child(inst)
		inst.free()
		total += OS.get_ticks_usec() - t0
	return total / 1000.0 / ROUNDS

func _init():
	write_scene(PATH_TREE, true)
	write_scene(PATH_FLAT, false)

var done = false

func _idle(_delta):
	if done:
		return false
	done = true
	print("RESULT load ms_hierarchy %f" % measure(PATH_TREE))
	print("RESULT load ms_flat %f" % measure(PATH_FLAT))
	quit()
	return false
