extends SceneTree
# A text scene of N nodes with a script each (half of them the child of the
# other half, or all at the top), loaded from the file, instanced and added
# to the tree, then freed: mean time of one round, as the Homeday twin's
# LoadSceneNow. 2,000 nodes either way; 10,000 and 50,000 flat, for the
# scaling.
const SIZES = [2000, 10000, 50000]

func path_of(count, hierarchy):
	return "user://big_%s_%d.tscn" % ["tree" if hierarchy else "flat", count]

func write_scene(count, hierarchy):
	var script = load("res://node_speed.gd")
	var top = Spatial.new()
	top.name = "Big"
	var roots = count / 2 if hierarchy else count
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
	ResourceSaver.save(path_of(count, hierarchy), packed)
	top.free()

func measure(count, hierarchy):
	var path = path_of(count, hierarchy)
	var rounds = max(2, 40000 / count)
	var total = 0
	for r in rounds:
		var t0 = OS.get_ticks_usec()
		var packed = ResourceLoader.load(path, "", true)
		var inst = packed.instance()
		root.add_child(inst)
		inst.get_node("Node999")
		root.remove_child(inst)
		inst.free()
		total += OS.get_ticks_usec() - t0
	return total / 1000.0 / rounds

func _init():
	write_scene(2000, true)
	for count in SIZES:
		write_scene(count, false)

var done = false

func _idle(_delta):
	if done:
		return false
	done = true
	print("RESULT load ms_hierarchy %f" % measure(2000, true))
	for count in SIZES:
		print("RESULT load ms_flat_%d %f" % [count, measure(count, false)])
	quit()
	return false
